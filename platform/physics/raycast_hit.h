// What a ray or sweep met first.
#pragma once

#include "platform/core/math.h"

namespace tl {

class Collider;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};    ///< on the surface met
    Vec3 normal{0.0f};   ///< unit, facing back along the query
    float distance = 0;  ///< from the origin to the hit (sweeps: how far the centre went)
    Collider* collider = nullptr;

    Transform* transform() const;
};

}  // namespace tl
