// GPU copies of meshes and textures, made on first use and made again when the data's
// revision moves. Copies not used for a while are freed, so meshes and textures that
// were destroyed do not pile up. Needs the GL context current.
#pragma once

#include "platform/render/detail/gl_api.h"

#include <cstdint>
#include <unordered_map>

#include "platform/core/mesh_data.h"
#include "platform/core/texture_data.h"
#include "platform/render/texture.h"

namespace tl {
class Mesh;
}

namespace tl::detail {

/// The vertex layout of every 3D draw: attributes 0 position, 1 normal, 2 uv, 3 colour.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

/// A vertex array over one vertex and one index buffer, refilled on demand.
class GpuBuffers {
public:
    GpuBuffers();
    ~GpuBuffers();
    GpuBuffers(const GpuBuffers&) = delete;
    GpuBuffers& operator=(const GpuBuffers&) = delete;
    GpuBuffers(GpuBuffers&& o) noexcept;

    /// Uploads the mesh data (missing normals, uvs or colours read as up, 0 and white).
    void fill(const MeshData& data, GLenum usage = GL_STATIC_DRAW);
    void bind() const { glBindVertexArray(vao_); }
    GLsizei indexCount() const { return indexCount_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
};

class GpuMeshCache {
public:
    /// The GPU copy of `mesh`, uploaded when new or changed.
    GpuBuffers& get(const Mesh& mesh, int64_t frame);
    /// How many copies went.
    size_t evictUnused(int64_t frame, int64_t maxAge);
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        GpuBuffers buffers;
        uint64_t revision = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

struct Sampling {
    bool smooth = true;
    bool repeat = true;
    bool mipmaps = true;
    bool operator==(const Sampling&) const = default;
};

class GpuTextureCache {
public:
    ~GpuTextureCache();
    /// The GL texture of `data` at `revision`, uploaded when new or changed; the white
    /// texture for invalid data.
    GLuint get(const TextureData& data, uint64_t revision, Sampling sampling, int64_t frame);
    /// The same for a texture asset, painting it when the GPU has no current copy and
    /// letting go of painted pixels once they are uploaded (painted again if the GL
    /// copy is evicted and the texture is drawn later).
    GLuint get(const Texture& texture, Sampling sampling, int64_t frame);
    /// A 1x1 white texture, for draws without one.
    GLuint white();
    /// How many copies went.
    size_t evictUnused(int64_t frame, int64_t maxAge);
    size_t size() const { return entries_.size(); }
    void clear();

private:
    struct Entry {
        GLuint id = 0;
        uint64_t revision = 0;
        Sampling sampling;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const TextureData*, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace tl::detail
