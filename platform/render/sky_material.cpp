/*
 * Works out a sky's colour in one direction: a two-sided gradient around the horizon, overlaid by
 * a hard-edged sun disc.
 */
#include "platform/render/sky_material.h"

#include <cmath>

namespace tl {

Color SkyMaterial::colorAt(const Vec3& direction) const {
    const float y = std::clamp(direction.y, -1.0f, 1.0f);
    // With exponent 2, y = 0.25 gives t = 0.5, halfway to the top colour; the floor of 0.01
    // prevents a division by zero.
    const float t = std::pow(std::abs(y), 1.0f / std::max(exponent, 0.01f));
    Color c = y >= 0.0f ? glm::mix(horizon, top, t) : glm::mix(horizon, bottom, t);
    if (sunSize > 0.0f && glm::length(sunDirection) > 0.0f) {
        const float cosAngle = glm::dot(glm::normalize(direction), glm::normalize(sunDirection));
        const float edge = std::cos(sunSize * kDeg2Rad);
        if (cosAngle > edge) c = sunColor;
    }
    c.a = 1.0f;
    return c;
}

}  // namespace tl
