// Primitive shapes. Each is a parametric surface whose parameter order makes du x dv point
// outwards (see detail::gridSurface), plus flat caps.
#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/content/detail/surface.h"
#include "platform/content/meshes.h"

namespace tl {
namespace {

constexpr double kTau = 6.283185307179586;

// A flat disc in the plane y = `y`, facing up or down.
MeshData disc(float radius, float y, int segments, bool up) {
    std::vector<glm::vec3> rim;
    for (int k = 0; k < segments; ++k) {
        const float a = static_cast<float>(kTau) * k / segments;
        // The negative sine runs the rim the same way round as the walls in frustum().
        rim.emplace_back(radius * std::cos(a), y, -radius * std::sin(a));
    }
    // Maps the disc into the unit square with its centre at (0.5, 0.5). It divides by radius,
    // which must not be zero.
    const auto uv = [radius](glm::vec3 p) {
        return glm::vec2(0.5f + 0.5f * p.x / radius, 0.5f + 0.5f * p.z / radius);
    };
    return detail::fan({0.0f, y, 0.0f}, rim, {0.0f, up ? 1.0f : -1.0f, 0.0f}, uv);
}

}  // namespace

MeshData plane(float width, float depth, int segments) {
    segments = std::max(segments, 1);
    const double w = width, d = depth;
    // v grows towards -z, so +x cross -z gives +y and the plane faces up.
    return detail::gridSurface(
        detail::steps(segments), detail::steps(segments),
        [w, d](double u, double v) { return glm::dvec3((u - 0.5) * w, 0.0, (0.5 - v) * d); });
}

MeshData box(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    MeshData m;
    // Each face is a corner and two edges whose cross product points outwards: here -z cross +y
    // gives +x. Swapping the edges would turn the face inwards.
    m.append(detail::quad({h.x, -h.y, h.z}, {0, 0, -size.z}, {0, size.y, 0}));   // +x
    m.append(detail::quad({-h.x, -h.y, -h.z}, {0, 0, size.z}, {0, size.y, 0}));  // -x
    m.append(detail::quad({-h.x, h.y, h.z}, {size.x, 0, 0}, {0, 0, -size.z}));   // +y
    m.append(detail::quad({-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}));  // -y
    m.append(detail::quad({-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, size.y, 0}));   // +z
    m.append(detail::quad({h.x, -h.y, -h.z}, {-size.x, 0, 0}, {0, size.y, 0}));  // -z
    return m;
}

MeshData sphere(float radius, int rings, int segments) {
    // Fewer than two rings or three segments would enclose no volume.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    const double r = radius;
    return detail::gridSurface(
        detail::steps(segments), detail::steps(rings), [r](double u, double v) {
            // u goes round the axis and v climbs from the bottom pole to the top one. At both ends
            // sin(b) vanishes, so the whole row gathers at the pole.
            const double a = kTau * u, b = 0.5 * kTau * v;
            return glm::dvec3(r * std::sin(b) * std::cos(a), -r * std::cos(b),
                              -r * std::sin(b) * std::sin(a));
        });
}

// Centred on the origin, from -height / 2 to height / 2, with the radius changing linearly between
// the ends. cylinder() and cone() are special cases of it.
MeshData frustum(float bottomRadius, float topRadius, float height, int segments) {
    segments = std::max(segments, 3);
    const double r0 = bottomRadius, r1 = topRadius, h = height;
    MeshData m = detail::gridSurface(
        detail::steps(segments), detail::steps(1), [r0, r1, h](double u, double v) {
            const double a = kTau * u, r = r0 + (r1 - r0) * v;
            return glm::dvec3(r * std::cos(a), (v - 0.5) * h, -r * std::sin(a));
        });
    // An end of zero radius gets no cap: a cone's tip needs none, and disc() would divide by zero.
    if (topRadius > 0.0f) m.append(disc(topRadius, 0.5f * height, segments, true));
    if (bottomRadius > 0.0f) m.append(disc(bottomRadius, -0.5f * height, segments, false));
    return m;
}

MeshData cylinder(float radius, float height, int segments) {
    return frustum(radius, radius, height, segments);
}

MeshData cone(float radius, float height, int segments) {
    return frustum(radius, 0.0f, height, segments);
}

MeshData capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    const double r = radius;
    // height counts the caps. Below twice the radius there is no straight part left, and the
    // result is a sphere taller than was asked for.
    const double straight = std::max(static_cast<double>(height) - 2.0 * r, 0.0);
    // v follows the profile's length, so a texture is not squeezed on the caps.
    const double cap = 0.25 * kTau * r / (0.5 * kTau * r + straight);
    std::vector<double> vs = detail::steps(rings, 0.0, cap);
    if (straight > 0.0) vs.push_back(1.0 - cap);
    // The row at 1 - cap is already in the list, or equals cap when there is no straight part.
    // Skipping values that do not increase avoids a band of no height.
    for (double v : detail::steps(rings, 1.0 - cap, 1.0)) {
        if (v > vs.back() + 1e-12) vs.push_back(v);
    }
    const auto profile = [r, straight, cap](double v) {  // (ring radius, y)
        // Without a straight part cap is 0.5, so one of the two cap branches takes every v and the
        // last line's division by 1 - 2 cap, then zero, is never reached.
        if (v <= cap) {
            const double b = 0.25 * kTau * v / cap;
            return glm::dvec2(r * std::sin(b), -0.5 * straight - r * std::cos(b));
        }
        if (v >= 1.0 - cap) {
            const double b = 0.25 * kTau * (v - (1.0 - cap)) / cap;
            return glm::dvec2(r * std::cos(b), 0.5 * straight + r * std::sin(b));
        }
        return glm::dvec2(r, -0.5 * straight + straight * (v - cap) / (1.0 - 2.0 * cap));
    };
    return detail::gridSurface(detail::steps(segments), vs, [profile](double u, double v) {
        const glm::dvec2 p = profile(v);
        const double a = kTau * u;
        return glm::dvec3(p.x * std::cos(a), p.y, -p.x * std::sin(a));
    });
}

MeshData ring(float innerRadius, float outerRadius, int segments) {
    segments = std::max(segments, 3);
    const double r0 = innerRadius, r1 = outerRadius;
    // Here u runs across the band and v round it, unlike the walls above, so that the flat ring
    // faces up.
    return detail::gridSurface(detail::steps(1), detail::steps(segments),
                               [r0, r1](double u, double v) {
                                   const double r = r0 + (r1 - r0) * u, a = kTau * v;
                                   return glm::dvec3(r * std::cos(a), 0.0, -r * std::sin(a));
                               });
}

MeshData torus(float radius, float tubeRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    const double big = radius, small = tubeRadius;
    return detail::gridSurface(
        detail::steps(segments), detail::steps(sides), [big, small](double u, double v) {
            const double a = kTau * u, b = kTau * v;
            // radius reaches to the middle of the tube, so radius 1 with tubeRadius 0.25 spans
            // 0.75 to 1.25 from the axis. b = 0 is the outer equator.
            const double r = big + small * std::cos(b);
            return glm::dvec3(r * std::cos(a), small * std::sin(b), -r * std::sin(a));
        });
}

MeshData wake() {
    MeshData m;
    const glm::vec3 up(0, 1, 0);
    // Each arm is a strip from near the head to its end, u across and v along it, so
    // that a streak picture fades it at its edges and its end.
    constexpr float kHeadHalfWidth = 0.02f, kEndHalfWidth = 0.09f;
    for (float side : {1.0f, -1.0f}) {
        // The arms mirror each other about x = 0 and trail towards -z, each widening from 0.04 at
        // the head to 0.18 at the end.
        const glm::vec3 head(side * 0.02f, 0, 0.05f), end(side * 0.375f, 0, -0.95f);
        const glm::vec3 along = glm::normalize(end - head);
        // Both arms run towards -z, so across points towards -x in both and the same winding
        // serves the two.
        const glm::vec3 across = glm::cross(up, along);
        const uint32_t a = m.addVertex(head - across * kHeadHalfWidth, up, {0, 0});
        const uint32_t b = m.addVertex(head + across * kHeadHalfWidth, up, {1, 0});
        const uint32_t c = m.addVertex(end + across * kEndHalfWidth, up, {1, 1});
        const uint32_t d = m.addVertex(end - across * kEndHalfWidth, up, {0, 1});
        // Counter-clockwise seen from above.
        m.addTriangle(a, c, b);
        m.addTriangle(a, d, c);
    }
    return m;
}

}  // namespace tl
