// A sphere; a non-uniform scale takes its largest axis.
#pragma once

#include "platform/physics/collider.h"

namespace tl {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void describeShape(detail::ShapeDesc& out) const override;
    bool describes(const detail::ShapeDesc& built) const override;
};

}  // namespace tl
