// The shape of the fishing line and the surface tests the lure and the line use.
// The water surface is the plane y = 0.
#pragma once

#include <array>

#include "platform/core/math.h"

// How far each of the seven inner points hangs, as a share of the slack.
inline constexpr std::array<float, 9> kLineSag = {0,     0.2f,  0.35f, 0.45f, 0.5f,
                                                  0.45f, 0.35f, 0.2f,  0};
inline constexpr int kLinePoints = 9;

// Inner point k (1 to 7) of a line from tip along v with this much slack, before it
// is lifted out of the ground.
inline tl::Vec3 SaggedLinePoint(const tl::Vec3& tip, const tl::Vec3& v, int k, float slack) {
    return tip + v * (static_cast<float>(k) / 8.0f) - tl::Vec3(0, 1, 0) * slack * kLineSag[k];
}

// A segment cuts the surface going down from above it, or coming up from at or
// below it; ending exactly on it from above is not a cut.
inline bool CrossesSurface(float fromY, float toY) {
    return (fromY > 0 && toY < 0) || (fromY <= 0 && toY > 0);
}

inline tl::Vec3 Reflect(const tl::Vec3& v, const tl::Vec3& n) {
    return v - 2 * glm::dot(v, n) * n;
}
