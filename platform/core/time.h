// Game time as the frame loop keeps it. Scaled values stand still at time scale 0.
#pragma once

#include <cstdint>

namespace tl {

struct Time {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real (or scripted) seconds since start
    float deltaTime = 0;      // scaled; fixedDeltaTime inside a fixed step
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    int maxFixedStepsPerFrame = 8;
    bool inFixedStep = false;
};

}  // namespace tl
