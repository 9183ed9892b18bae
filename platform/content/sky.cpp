/*
 * Colours the sky by blending from the horizon towards the top or bottom colour by the square root
 * of the height, so up = 0.25 is already halfway; three functions supply ready-made gradients.
 */
#include "platform/content/sky.h"

#include <algorithm>
#include <cmath>

namespace tl {

glm::vec3 SkyGradient::sample(float up) const {
    const float t =
        std::sqrt(std::clamp(std::fabs(up), 0.0f, 1.0f));  // the horizon band stays thin
    return up >= 0.0f ? glm::mix(horizon, top, t) : glm::mix(horizon, bottom, t);
}

SkyGradient daySky() {
    return {{0.22f, 0.47f, 0.86f}, {0.72f, 0.85f, 0.96f}, {0.55f, 0.62f, 0.68f}};
}

SkyGradient sunsetSky() {
    return {{0.24f, 0.20f, 0.45f}, {0.98f, 0.62f, 0.38f}, {0.30f, 0.22f, 0.30f}};
}

SkyGradient overcastSky() {
    return {{0.58f, 0.62f, 0.68f}, {0.84f, 0.86f, 0.89f}, {0.70f, 0.72f, 0.75f}};
}

}  // namespace tl
