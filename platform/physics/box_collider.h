// A box centred on the collider's centre, aligned with the object's axes.
#pragma once

#include "platform/physics/collider.h"

namespace tl {

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};  ///< whole size in local units

    void describeShape(detail::ShapeDesc& out) const override;
    bool describes(const detail::ShapeDesc& built) const override;
};

}  // namespace tl
