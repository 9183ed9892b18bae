/*
 * Describes a sphere by its radius and checks a built shape against it.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/core/registry.h"
#include "platform/physics/detail/collider_fields.h"
#include "platform/physics/detail/shape_desc.h"

namespace tl {

void SphereCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Sphere;
    out.radius = radius;
}

bool SphereCollider::describes(const detail::ShapeDesc& built) const {
    // Exact comparison works because describeShape copies the radius unchanged. A shape marked
    // upright never matches, even with an equal radius.
    return built.kind == detail::ShapeKind::Sphere && built.radius == radius && !built.upright;
}

TL_REGISTER_AS(SphereCollider, "SphereCollider") {
    detail::ColliderFields(c);
    c.field("radius", &SphereCollider::radius);
}

}  // namespace tl
