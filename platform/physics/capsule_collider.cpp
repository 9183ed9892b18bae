/*
 * Describes the capsule for shape building, checks a built shape against the current fields and
 * registers those fields by name.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/core/registry.h"
#include "platform/physics/detail/collider_fields.h"
#include "platform/physics/detail/shape_desc.h"

namespace tl {

void CapsuleCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Capsule;
    out.radius = radius;
    out.height = height;
    out.axis = direction;
}

bool CapsuleCollider::describes(const detail::ShapeDesc& built) const {
    // Each value describeShape writes is compared here. A field added there needs a test here, or
    // a change to it goes unnoticed.
    return built.kind == detail::ShapeKind::Capsule && built.radius == radius &&
           built.height == height && built.axis == direction && !built.upright;
}

TL_REGISTER_AS(CapsuleCollider, "CapsuleCollider") {
    detail::ColliderFields(c);
    c.field("radius", &CapsuleCollider::radius);
    c.field("height", &CapsuleCollider::height);
    c.field("direction", &CapsuleCollider::direction);
}

}  // namespace tl
