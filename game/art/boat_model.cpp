// A small rowing boat: an outer and an inner hull surface joined by a rim and a transom,
// so the shell is closed and has a visible thickness. Seats and oars are boxes and
// cylinders.
#include "game/art/boat_model.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/detail/surface.h"
#include "platform/content/meshes.h"

namespace tl {
namespace {

constexpr double kPi = 3.141592653589793;

// The hull along s (0 at the transom, 1 at the bow) and across u (0 port gunwale, 0.5 keel,
// 1 starboard gunwale).
struct Hull {
    double length, wall;
    double halfBeam() const { return 0.2 * length; }
    double width(double s) const {
        const double t = (s - 0.4) / 0.6;
        return halfBeam() * std::sqrt(std::max(1.0 - t * t, 0.0));
    }
    double gunwale(double s) const { return 0.1 * length + 0.03 * length * s * s; }
    double depth(double s) const { return 0.15 * length * (1.0 - 0.35 * s * s * s); }
    double z(double s) const { return length * (s - 0.5); }
    // The inside is the outside pulled in by the wall thickness.
    double innerZ(double s) const { return -0.5 * length + wall + (length - 4.0 * wall) * s; }

    static double squarish(double c) { return c < 0 ? -std::pow(-c, 0.6) : std::pow(c, 0.6); }

    glm::dvec3 outer(double u, double s) const {
        const double a = kPi * (u - 0.5);
        return {width(s) * std::sin(a), gunwale(s) - depth(s) * squarish(std::cos(a)), z(s)};
    }
    glm::dvec3 inner(double u, double s) const {
        const double a = kPi * (u - 0.5);
        const double k = (halfBeam() - wall) / halfBeam();
        return {k * width(s) * std::sin(a), gunwale(s) - (depth(s) - wall) * squarish(std::cos(a)),
                innerZ(s)};
    }
};

constexpr int kAcross = 10, kAlong = 12;

// A flat-shaded strip between two polylines, each quad facing up.
MeshData rim(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    MeshData m;
    for (size_t k = 0; k + 1 < a.size(); ++k) {
        const std::vector<glm::vec3> q = {a[k], a[k + 1], b[k + 1], b[k]};
        glm::vec3 n = detail::polygonNormal(q);
        if (glm::length(n) <= 1e-12f) continue;
        n = glm::normalize(n.y < 0.0f ? -n : n);
        m.append(detail::fan(0.25f * (q[0] + q[1] + q[2] + q[3]), q, n,
                             [](glm::vec3 p) { return glm::vec2(p.z, p.x); }));
    }
    return m;
}

MeshData hullShell(const Hull& h) {
    const auto uv = [&h](double u, double s) {
        return glm::vec2(static_cast<float>(s * h.length), static_cast<float>(u * 1.5));
    };
    const std::vector<double> us = detail::steps(kAcross), ss = detail::steps(kAlong);
    MeshData m = detail::gridSurface(
        us, ss, [&h](double u, double s) { return h.outer(u, s); }, false, uv);
    m.append(detail::gridSurface(
        us, ss, [&h](double u, double s) { return h.inner(u, s); }, true, uv));
    for (double u : {0.0, 1.0}) {
        std::vector<glm::vec3> out, in;
        for (double s : ss) {
            out.emplace_back(h.outer(u, s));
            in.emplace_back(h.inner(u, s));
        }
        m.append(rim(out, in));
    }
    // The transom panels are fanned from the middle of their top edge, so the stern rim
    // passes through those two points too (no T-junction).
    const float top = static_cast<float>(h.gunwale(0));
    const glm::vec3 outerMid(0, top, static_cast<float>(h.z(0)));
    const glm::vec3 innerMid(0, top, static_cast<float>(h.innerZ(0)));
    m.append(rim({glm::vec3(h.outer(0, 0)), outerMid, glm::vec3(h.outer(1, 0))},
                 {glm::vec3(h.inner(0, 0)), innerMid, glm::vec3(h.inner(1, 0))}));
    std::vector<glm::vec3> outerEnd, innerEnd;
    for (double u : us) {
        outerEnd.emplace_back(h.outer(u, 0));
        innerEnd.emplace_back(h.inner(u, 0));
    }
    const auto flat = [](glm::vec3 p) { return glm::vec2(p.x, p.y); };
    m.append(detail::fan(outerMid, outerEnd, {0, 0, -1}, flat));
    m.append(detail::fan(innerMid, innerEnd, {0, 0, 1}, flat));
    return m;
}

glm::mat4 at(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

MeshData seats(const Hull& h) {
    MeshData m;
    for (double s : {0.12, 0.5, 0.8}) {
        const float z = static_cast<float>(h.z(s));
        const float wide = 2.0f * static_cast<float>(h.inner(1.0, s).x) * 0.98f;
        const float y = static_cast<float>(h.gunwale(s)) - 0.04f * static_cast<float>(h.length);
        m.append(
            box({wide, 0.01f * static_cast<float>(h.length), 0.08f * static_cast<float>(h.length)}),
            at({0, y, z}));
    }
    return m;
}

MeshData oars(const Hull& h) {
    MeshData m;
    const float L = static_cast<float>(h.length);
    const float y = static_cast<float>(h.gunwale(0.5)) - 0.028f * L;  // on the seats
    for (float side : {1.0f, -1.0f}) {
        // Shipped oars, blades towards the wide stern so they stay inside the hull.
        glm::mat4 where = glm::rotate(at({side * 0.1f * L, y, -0.05f * L}), glm::half_pi<float>(),
                                      glm::vec3(1, 0, 0));
        m.append(cylinder(0.007f * L, 0.72f * L, 8), where);
        m.append(box({0.045f * L, 0.004f * L, 0.15f * L}), at({side * 0.1f * L, y, -0.38f * L}));
    }
    return m;
}

}  // namespace

std::vector<ColoredPart> boat(float length) {
    const Hull h{length, 0.01 * length};
    return {
        {"hull", hullShell(h), {0.55f, 0.34f, 0.18f, 1.0f}, {}},
        {"seats", seats(h), {0.72f, 0.52f, 0.30f, 1.0f}, {}},
        {"oars", oars(h), {0.80f, 0.64f, 0.42f, 1.0f}, {}},
    };
}

}  // namespace tl
