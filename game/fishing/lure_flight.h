// The lure's hand-made flight model, one physics step of dt seconds at a time:
// gravity in the air, capped sinking and horizontal drag in the water, and the
// pull of a taut line.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

// Velocity after one step at height y (above the surface when y > 0).
inline tl::Vec3 LureForcesAfterStep(tl::Vec3 f, float y, float dt) {
    if (y > 0) {
        f.y -= 10 * dt;
        return f;
    }
    f.y = std::max(f.y - 4 * dt, -2.0f);
    f.x = f.x - f.x * dt * 8;
    f.z = f.z - f.z * dt * 8;
    return f;
}

// Where a taut line of this length holds the lure: on the straight line from the
// tip toward the lure.
inline tl::Vec3 TautLineTarget(const tl::Vec3& tip, const tl::Vec3& lure, float lineLength) {
    const tl::Vec3 u = glm::normalize(tip - lure);
    return tip - u * lineLength;
}
