// A capsule along one local axis. `height` is the whole length, caps included; a
// height under 2 radius makes a sphere.
#pragma once

#include "platform/physics/collider.h"

namespace tl {

class CapsuleCollider : public Collider {
public:
    enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

    float radius = 0.5f;
    float height = 2.0f;
    int direction = YAxis;

    void describeShape(detail::ShapeDesc& out) const override;
    bool describes(const detail::ShapeDesc& built) const override;
};

}  // namespace tl
