#include "platform/physics/sphere_collider.h"

#include "platform/core/registry.h"
#include "platform/physics/detail/collider_fields.h"
#include "platform/physics/detail/shape_desc.h"

namespace tl {

void SphereCollider::describeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeKind::Sphere;
    out.radius = radius;
}

TL_REGISTER_AS(SphereCollider, "SphereCollider") {
    detail::ColliderFields(c);
    c.field("radius", &SphereCollider::radius);
}

}  // namespace tl
