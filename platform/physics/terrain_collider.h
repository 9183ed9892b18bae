// The ground of a heightfield, triangulated as the terrain mesh is, facing up.
// Like a mesh collider it is solid from above only.
#pragma once

#include <memory>

#include "platform/content/heightfield.h"
#include "platform/core/asset_ref.h"
#include "platform/physics/collider.h"

namespace tl {

class TerrainCollider : public Collider {
public:
    /// Named heightfield from the asset library (scene data), or set with setHeightfield.
    AssetRef<Heightfield> terrainData;

    void setHeightfield(std::shared_ptr<const Heightfield> field);
    const Heightfield* heightfield() const;

    void describeShape(detail::ShapeDesc& out) const override;
    bool describes(const detail::ShapeDesc& built) const override;

private:
    std::shared_ptr<const Heightfield> field_;
};

}  // namespace tl
