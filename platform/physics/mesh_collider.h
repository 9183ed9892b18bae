// A triangle mesh, solid from its front side only: the side its counter-clockwise
// faces look at. Queries and controllers coming from behind pass through, as they
// do through the back of the terrain. Mesh colliders never touch other meshes.
#pragma once

#include <memory>

#include "platform/core/asset_ref.h"
#include "platform/core/mesh_data.h"
#include "platform/physics/collider.h"

namespace tl {

class MeshCollider : public Collider {
public:
    /// Named mesh from the asset library (scene data), or set in code with setMesh.
    AssetRef<MeshData> sharedMesh;

    /// Replaces the mesh; the data must not change afterwards (it is read in place).
    void setMesh(std::shared_ptr<const MeshData> mesh);
    const MeshData* mesh() const;

    void describeShape(detail::ShapeDesc& out) const override;
    bool describes(const detail::ShapeDesc& built) const override;

private:
    std::shared_ptr<const MeshData> mesh_;
};

}  // namespace tl
