/*
 * Supplies the heightfield that a collision shape is built from and tells whether a built shape
 * still matches it; a field set in code takes precedence over the named asset.
 */
#include "platform/physics/terrain_collider.h"

#include "platform/core/registry.h"
#include "platform/physics/detail/collider_fields.h"
#include "platform/physics/detail/shape_desc.h"

namespace tl {

void TerrainCollider::setHeightfield(std::shared_ptr<const Heightfield> field) {
    // Passing null gives the choice back to terrainData.
    field_ = std::move(field);
}

const Heightfield* TerrainCollider::heightfield() const {
    return field_ ? field_.get() : terrainData.get();
}

void TerrainCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Heightfield;
    out.heightfield = field_ ? field_ : terrainData.ptr;
}

bool TerrainCollider::describes(const detail::ShapeDesc& built) const {
    // Compares pointers, not heights, so only a different Heightfield object makes this false.
    return built.kind == detail::ShapeKind::Heightfield &&
           built.heightfield == (field_ ? field_ : terrainData.ptr);
}

TL_REGISTER_AS(TerrainCollider, "TerrainCollider") {
    detail::ColliderFields(c);
    c.field("terrainData", &TerrainCollider::terrainData);
}

}  // namespace tl
