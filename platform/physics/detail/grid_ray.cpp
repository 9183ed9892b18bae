/*
 * Casts a ray at a height grid by walking its cells instead of testing every triangle. The ray is
 * first cut to the grid's extent, then followed from cell to cell in the order it crosses them,
 * and a cell's two triangles are tested only if the ray's heights there overlap those of its
 * corners. As cells come in order of distance, the first one with a hit ends the walk.
 */
#include "platform/physics/detail/grid_ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tl::detail {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Bullet's triangle ray test, front side only: the crossing of the triangle's plane
// and then the point within every edge, give or take a ten-thousandth.
bool RayTriangle(const Vec3& o, const Vec3& d, const Vec3& v0, const Vec3& v1, const Vec3& v2,
                 float maxT, float& t) {
    const Vec3 n = glm::cross(v1 - v0, v2 - v0);
    const float along = glm::dot(n, d);
    if (!(along < 0)) return false;  // seen from behind, edge on, or degenerate
    const float tt = glm::dot(n, v0 - o) / along;
    if (!(tt > 0) || !(tt < maxT)) return false;
    const Vec3 p = o + d * tt;
    // Each edge value below is a corner weight times dot(n, n), so scaling the slack the same way
    // keeps it relative to the triangle's size.
    const float tolerance = -0.0001f * glm::dot(n, n);
    const Vec3 a = v0 - p, b = v1 - p, c = v2 - p;
    if (glm::dot(glm::cross(a, b), n) < tolerance) return false;
    if (glm::dot(glm::cross(b, c), n) < tolerance) return false;
    if (glm::dot(glm::cross(c, a), n) < tolerance) return false;
    t = tt;
    return true;
}

// The part [t0, t1] of the ray within lo <= o + t d <= hi along one axis.
bool ClipAxis(float o, float d, float lo, float hi, float& t0, float& t1) {
    // A ray that does not move along this axis is either within the limits throughout or never,
    // and must not reach the division.
    if (d == 0) return o >= lo && o <= hi;
    float a = (lo - o) / d, b = (hi - o) / d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

int CellOf(float x, float x0, float cell, int cells) {
    const float f = std::floor((x - x0) / cell);
    if (!(f >= 0)) return 0;
    // A point on the far border would fall one cell outside: with x0 = 0, cell = 2 and 4 cells, x
    // = 8 gives 4 and is held to 3.
    return std::min(static_cast<int>(f), cells - 1);
}

}  // namespace

bool GridRaycast(const HeightGrid& g, const Vec3& o, const Vec3& d, float maxT, float& t,
                 int& triangle) {
    const int cells = g.n - 1;
    if (cells < 1 || !(g.cell > 0) || !(maxT > 0)) return false;
    const float span = g.cell * static_cast<float>(cells);
    float t0 = 0, t1 = maxT;
    if (!ClipAxis(o.x, d.x, g.x0, g.x0 + span, t0, t1) ||
        !ClipAxis(o.z, d.z, g.z0, g.z0 + span, t0, t1) ||
        !ClipAxis(o.y, d.y, g.lowest, g.highest, t0, t1))
        return false;

    const Vec3 start = o + d * t0;
    int i = CellOf(start.x, g.x0, g.cell, cells);
    int j = CellOf(start.z, g.z0, g.cell, cells);
    const int stepI = d.x > 0 ? 1 : -1, stepJ = d.z > 0 ? 1 : -1;
    const float deltaI = d.x != 0 ? g.cell / std::fabs(d.x) : kInf;
    const float deltaJ = d.z != 0 ? g.cell / std::fabs(d.z) : kInf;
    auto nextBorder = [&](int k, int step, float x0, float ox, float dx) {
        if (dx == 0) return kInf;
        // Moving up the axis the next border is the cell's far side, moving down its near side.
        // For x0 = 0, cell = 2, k = 1, ox = 3 and dx = 0.5 the border is 4, reached at t = 2.
        const float border = x0 + g.cell * static_cast<float>(k + (step > 0 ? 1 : 0));
        return (border - ox) / dx;
    };
    float nextI = nextBorder(i, stepI, g.x0, o.x, d.x);
    float nextJ = nextBorder(j, stepJ, g.z0, o.z, d.z);
    float enter = t0;
    while (enter <= t1) {
        const float exit = std::min(std::min(nextI, nextJ), t1);
        const Vec3& a = g.points[static_cast<size_t>(j) * g.n + i];
        const Vec3& b = g.points[static_cast<size_t>(j) * g.n + i + 1];
        const Vec3& dd = g.points[static_cast<size_t>(j + 1) * g.n + i];
        const Vec3& c = g.points[static_cast<size_t>(j + 1) * g.n + i + 1];
        const float low = std::min(std::min(a.y, b.y), std::min(c.y, dd.y));
        const float high = std::max(std::max(a.y, b.y), std::max(c.y, dd.y));
        const float y0 = o.y + d.y * enter, y1 = o.y + d.y * exit;
        // In a flat cell low equals high, so without some slack rounding could skip a surface the
        // ray does meet.
        const float margin = 1e-4f * g.cell;
        if (std::min(y0, y1) <= high + margin && std::max(y0, y1) >= low - margin) {
            float best = maxT;
            int found = -1;
            float tt;
            // Triangles are numbered two to a cell, row by row: with 4 cells a side, i = 1 and j =
            // 2 give 18 and 19.
            const int first = 2 * (j * cells + i);
            if (RayTriangle(o, d, a, dd, c, best, tt)) best = tt, found = first;
            // Passing best as the limit lets the second triangle win only if it is nearer.
            if (RayTriangle(o, d, a, c, b, best, tt)) best = tt, found = first + 1;
            if (found >= 0) {
                t = best;
                triangle = found;
                return true;
            }
        }
        if (nextI < nextJ) {
            i += stepI;
            enter = nextI;
            nextI += deltaI;
        } else {
            j += stepJ;
            enter = nextJ;
            nextJ += deltaJ;
        }
        // A vertical ray has no border to cross, so enter becomes infinite after its single cell.
        if (i < 0 || i >= cells || j < 0 || j >= cells || enter == kInf) break;
    }
    return false;
}

}  // namespace tl::detail
