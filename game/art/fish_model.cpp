// The fish: a lathe-like body with an oval cross-section, thin two-sided fins and eyes.
// Vertex alpha carries the bend weight so a shader can swim it without bones.
#include "game/art/fish_model.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/detail/surface.h"
#include "platform/content/meshes.h"

namespace tl {
namespace {

constexpr double kPi = 3.141592653589793;

// Body outline along s (0 at the nose, 1 where the body narrows into the tail).
struct BodyShape {
    double length;
    double noseZ() const { return 0.5 * length; }
    double endZ() const { return -0.24 * length; }
    double z(double s) const { return noseZ() + (endZ() - noseZ()) * s; }
    double profile(double s) const {
        const double t = std::pow(std::clamp(s, 0.0, 1.0), 0.6);
        return std::pow(std::max(std::sin(kPi * t), 0.0), 0.7);
    }
    double halfHeight(double s) const { return 0.13 * length * profile(s); }
    double halfWidth(double s) const { return 0.062 * length * profile(s); }
    double sAt(double zz) const {
        return std::clamp((noseZ() - zz) / (noseZ() - endZ()), 0.0, 1.0);
    }
};

float along(float length, glm::vec3 p) {
    return std::clamp((0.5f * length - p.z) / length, 0.0f, 1.0f);
}

MeshData body(const BodyShape& shape, float length) {
    // u goes around (the minus on y makes du x dv face out), v from nose to tail.
    const auto f = [shape](double u, double v) {
        const double a = 2.0 * kPi * u;
        return glm::dvec3(shape.halfWidth(v) * std::cos(a), -shape.halfHeight(v) * std::sin(a),
                          shape.z(v));
    };
    const auto uv = [shape, length](double u, double v) {
        // Angle away from the belly (at a = pi/2), folded so both flanks share the skin.
        double fromBelly = std::fabs(std::remainder(2.0 * kPi * u - 0.5 * kPi, 2.0 * kPi)) / kPi;
        return glm::vec2(along(length, {0, 0, static_cast<float>(shape.z(v))}),
                         static_cast<float>(fromBelly));
    };
    return detail::gridSurface(detail::steps(10), detail::steps(12), f, false, uv);
}

MeshData fins(const BodyShape& shape, float length) {
    const float L = length;
    const auto skin = [L](float v) {
        return [L, v](glm::vec3 p) { return glm::vec2(along(L, p), v); };
    };
    const float thin = 0.006f * L;
    MeshData m;
    // Forked tail in the yz plane, fanned from its root (star-shaped from there).
    const float rootZ = -0.20f * L;
    m.append(detail::plate({0, 0, rootZ},
                           {{0, -0.035f * L, rootZ},
                            {0, -0.17f * L, -0.5f * L},
                            {0, 0, -0.39f * L},
                            {0, 0.17f * L, -0.5f * L},
                            {0, 0.035f * L, rootZ}},
                           thin, skin(1.0f)));
    // Dorsal fin, its base sunk a little into the back.
    const float frontZ = 0.12f * L, backZ = -0.08f * L;
    const float frontY = static_cast<float>(shape.halfHeight(shape.sAt(frontZ))) * 0.9f;
    const float backY = static_cast<float>(shape.halfHeight(shape.sAt(backZ))) * 0.9f;
    m.append(
        detail::plate({0, 0.5f * (frontY + backY), 0.5f * (frontZ + backZ)},
                      {{0, frontY, frontZ}, {0, frontY + 0.11f * L, -0.06f * L}, {0, backY, backZ}},
                      thin, skin(1.0f)));
    // Side fins behind the head, swept back and down.
    const float z0 = 0.24f * L, z1 = 0.17f * L;
    const float w = static_cast<float>(shape.halfWidth(shape.sAt(0.5f * (z0 + z1)))) * 0.8f;
    const float y = -0.3f * static_cast<float>(shape.halfHeight(shape.sAt(z0)));
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 a(side * w, y, z0), b(side * w, y, z1);
        const glm::vec3 tip(side * (w + 0.08f * L), y - 0.035f * L, 0.09f * L);
        m.append(detail::plate((a + b + tip) / 3.0f, {a, tip, b}, thin, skin(0.4f)));
    }
    return m;
}

MeshData eyes(const BodyShape& shape, float length) {
    MeshData m;
    const float z = 0.36f * length;
    const double s = shape.sAt(z);
    const float r = 0.022f * length;
    const float x = static_cast<float>(shape.halfWidth(s)) * 0.8f;
    const float y = static_cast<float>(shape.halfHeight(s)) * 0.3f;
    for (float side : {1.0f, -1.0f}) {
        m.append(sphere(r, 4, 6), glm::translate(glm::mat4(1.0f), {side * x, y, z}));
    }
    return m;
}

void paint(MeshData& m, glm::vec3 tint, float length) {
    m.colors.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const float t = along(length, m.positions[i]);
        const float x = std::clamp((t - 0.33f) / 0.67f, 0.0f, 1.0f);
        m.colors[i] = glm::vec4(tint, x * x * (3.0f - 2.0f * x));
    }
}

}  // namespace

MeshData fish(float length) {
    const BodyShape shape{length};
    MeshData out = body(shape, length);
    paint(out, glm::vec3(1.0f), length);
    MeshData f = fins(shape, length);
    paint(f, glm::vec3(0.85f), length);
    out.append(f);
    MeshData e = eyes(shape, length);
    paint(e, glm::vec3(0.05f), length);
    out.append(e);
    return out;
}

}  // namespace tl
