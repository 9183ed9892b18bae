// A half-line for queries: where it starts and which way it points.
#pragma once

#include "platform/core/math.h"

namespace tl {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0, 0, 1};  ///< need not be unit length

    Vec3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};

}  // namespace tl
