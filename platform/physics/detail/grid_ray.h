// A ray against a square grid of heights, triangulated as the terrain is. The cells
// under the ray are walked in the order it meets them, so a ray straight down (the
// line and the lure's shadow ask a dozen of them every step) tests two triangles
// instead of walking a tree of a hundred thousand.
#pragma once

#include "platform/core/math.h"

namespace tl::detail {

struct HeightGrid {
    const Vec3* points = nullptr;  // n * n grid points; point (i, j) at points[j * n + i]
    int n = 0;
    float x0 = 0, z0 = 0;  // where grid point (0, 0) lies
    float cell = 0;        // distance between neighbouring grid points
    float lowest = 0, highest = 0;
};

/// The nearest triangle whose front (upper) side the ray o + t d meets for some t
/// with 0 < t < maxT (d need not be of unit length), judged as Bullet judges a
/// triangle, edges included within the same tolerance. Triangles are numbered as
/// the terrain mesh's: the cell between points (i, j) and (i + 1, j + 1) holds
/// triangles 2 (j (n - 1) + i) and the one after it.
bool GridRaycast(const HeightGrid& g, const Vec3& o, const Vec3& d, float maxT, float& t,
                 int& triangle);

}  // namespace tl::detail
