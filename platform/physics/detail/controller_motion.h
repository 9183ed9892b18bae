// The controller's sweep-and-slide: up by the step height, across with up to
// three slides, then down onto the ground, with a retry without the step when
// the step would only have carried it up a slope too steep to stand on.
#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

#include "platform/physics/detail/world_impl.h"

namespace tl::detail {

struct MotionSettings {
    float skin = 0.08f;
    float stepOffset = 0.3f;
    float slopeLimitDegrees = 45.0f;
    bool wasGrounded = false;
};

struct MotionResult {
    Vec3 position{0.0f};  // capsule centre
    unsigned flags = 0;   // CollisionFlags
    std::vector<Body*> met;
};

MotionResult SolveMotion(WorldImpl& world, btConvexShape& capsule, const Filter& filter,
                         const Vec3& start, const Vec3& motion, const MotionSettings& s);

}  // namespace tl::detail
