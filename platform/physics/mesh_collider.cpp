/*
 * Supplies the mesh that a collision shape is built from and tells whether a built shape still
 * matches it; a mesh set in code takes precedence over the named asset.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/core/registry.h"
#include "platform/physics/detail/collider_fields.h"
#include "platform/physics/detail/shape_desc.h"

namespace tl {

void MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
}

const MeshData* MeshCollider::mesh() const {
    return mesh_ ? mesh_.get() : sharedMesh.get();
}

void MeshCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Mesh;
    out.mesh = mesh_ ? mesh_ : sharedMesh.ptr;
}

bool MeshCollider::describes(const detail::ShapeDesc& built) const {
    // Compares the pointers, not the triangles, so only a different MeshData object makes this
    // false.
    return built.kind == detail::ShapeKind::Mesh && built.mesh == (mesh_ ? mesh_ : sharedMesh.ptr);
}

TL_REGISTER_AS(MeshCollider, "MeshCollider") {
    detail::ColliderFields(c);
    c.field("sharedMesh", &MeshCollider::sharedMesh);
}

}  // namespace tl
