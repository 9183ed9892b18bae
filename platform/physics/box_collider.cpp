/*
 * Writes the box's size into a shape description and checks a built one against it.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/registry.h"
#include "platform/physics/detail/collider_fields.h"
#include "platform/physics/detail/shape_desc.h"

namespace tl {

void BoxCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Box;
    out.size = size;
}

bool BoxCollider::describes(const detail::ShapeDesc& built) const {
    // The comparison is exact, so even a tiny change of size counts as a different shape.
    return built.kind == detail::ShapeKind::Box && built.size == size && !built.upright;
}

TL_REGISTER_AS(BoxCollider, "BoxCollider") {
    detail::ColliderFields(c);
    c.field("size", &BoxCollider::size);
}

}  // namespace tl
