// A mesh asset: the vertex channels of a MeshData behind setters that stamp a new
// revision, so the GPU copy is uploaded again after game code rewrites uvs or
// positions. Read a channel like a vector, write it back by assignment:
//     std::vector<Vec2> uvs = mesh.uvs;   ...   mesh.uvs = uvs;
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/mesh_data.h"
#include "platform/render/revision.h"

namespace tl {

/// One vertex channel. Reads are free; every write stamps a new revision.
template <class T>
class MeshChannel {
public:
    MeshChannel() = default;
    explicit MeshChannel(std::vector<T> v) : data_(std::move(v)) {}
    MeshChannel(const MeshChannel& o) : data_(o.data_) {}
    MeshChannel& operator=(const MeshChannel& o) {
        data_ = o.data_;
        touch();
        return *this;
    }
    MeshChannel& operator=(std::vector<T> v) {
        data_ = std::move(v);
        touch();
        return *this;
    }

    operator const std::vector<T>&() const { return data_; }
    const std::vector<T>& get() const { return data_; }
    /// Writable access; the revision moves now, so finish the edit before the next draw.
    std::vector<T>& edit() {
        touch();
        return data_;
    }
    void set(size_t i, const T& v) {
        if (i >= data_.size()) return;
        data_[i] = v;
        touch();
    }

    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    const T& operator[](size_t i) const { return data_[i]; }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }
    const T* data() const { return data_.data(); }
    uint64_t revision() const { return revision_; }

private:
    void touch() { revision_ = NextRevision(); }
    std::vector<T> data_;
    uint64_t revision_ = NextRevision();
};

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(const MeshData& data, std::string name = {});
    /// Takes the data's storage rather than copying it.
    explicit Mesh(MeshData&& data, std::string name = {});

    std::string name;
    MeshChannel<Vec3> vertices;  ///< positions
    MeshChannel<Vec3> normals;
    MeshChannel<Vec2> uvs;
    MeshChannel<Vec4> colors;  ///< empty, or one per vertex
    MeshChannel<uint32_t> triangles;

    /// Changes whenever any channel changes.
    uint64_t revision() const;
    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return triangles.size() / 3; }
    MeshData toData() const;
    /// Replaces every channel.
    void setData(const MeshData& data);
    /// Box around the vertices, remembered until the next change.
    Bounds bounds() const;
    void RecalculateNormals();

private:
    mutable Bounds bounds_;
    mutable uint64_t boundsRevision_ = 0;
};

}  // namespace tl
