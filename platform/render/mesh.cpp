/*
 * Moves vertex data between MeshData and the revision-stamped channels, and keeps a bounding box
 * that is rebuilt only when asked for.
 */
#include "platform/render/mesh.h"

#include <algorithm>

namespace tl {

Mesh::Mesh(const MeshData& data, std::string n) : name(std::move(n)) {
    setData(data);
}

Mesh::Mesh(MeshData&& data, std::string n)
    : name(std::move(n)),
      vertices(std::move(data.positions)),
      normals(std::move(data.normals)),
      uvs(std::move(data.uvs)),
      colors(std::move(data.colors)),
      triangles(std::move(data.indices)) {}

// One number for the whole mesh: this relies on NextRevision giving growing values, so that a
// write to one channel raises the maximum.
uint64_t Mesh::revision() const {
    return std::max({vertices.revision(), normals.revision(), uvs.revision(), colors.revision(),
                     triangles.revision()});
}

MeshData Mesh::toData() const {
    MeshData d;
    d.positions = vertices;
    d.normals = normals;
    d.uvs = uvs;
    d.colors = colors;
    d.indices = triangles;
    return d;
}

void Mesh::setData(const MeshData& data) {
    vertices = data.positions;
    normals = data.normals;
    uvs = data.uvs;
    colors = data.colors;
    triangles = data.indices;
}

Bounds Mesh::bounds() const {
    // Only positions shape the box, so rewriting uvs or colours keeps the cached one.
    const uint64_t now = vertices.revision();
    if (boundsRevision_ != now) {
        bounds_ = Bounds();
        for (const Vec3& p : vertices) bounds_.include(p);
        boundsRevision_ = now;
    }
    return bounds_;
}

void Mesh::RecalculateNormals() {
    MeshData d = toData();
    d.computeNormals();
    // Only the normals are written back, so the other channels keep their revisions.
    normals = std::move(d.normals);
}

}  // namespace tl
