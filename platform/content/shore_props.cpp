// What stands at the water's edge: clumps of reeds, and the ice sheet of a frozen lake
// with its round fishing hole.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/detail/rng.h"
#include "platform/content/meshes.h"

namespace tl {

std::vector<ColoredPart> reeds(uint32_t seed) {
    detail::Rng rng(seed);
    MeshData blades, heads;
    const int count = rng.rangeInt(9, 14);
    for (int k = 0; k < count; ++k) {
        const float a = rng.range(0.0f, 6.2831853f), r = rng.range(0.0f, 0.35f);
        const float h = rng.range(0.9f, 1.7f);
        const glm::vec3 base(r * std::cos(a), 0.0f, r * std::sin(a));
        // Leaning out from the middle of the clump, a little each.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), base);
        m = glm::rotate(m, rng.range(0.05f, 0.25f),
                        glm::normalize(glm::vec3(std::sin(a), 0, -std::cos(a)) + 1e-4f));
        blades.append(cone(0.025f, h, 4), glm::translate(m, {0, 0.5f * h, 0}));
        if (k % 3 == 0)
            heads.append(capsule(0.035f, 0.22f, 6, 2), glm::translate(m, {0, h * 0.82f, 0}));
    }
    const float tone = rng.range(-0.05f, 0.05f);
    return {{"blades", blades, {0.42f + tone, 0.56f + tone, 0.24f, 1.0f}, {}},
            {"heads", heads, {0.36f, 0.22f, 0.12f, 1.0f}, {}}};
}

namespace {

// How far from c, along the unit direction d, the rectangle's boundary lies.
float toBoundary(glm::vec2 c, glm::vec2 d, glm::vec2 lo, glm::vec2 hi) {
    float t = 1e9f;
    for (int i = 0; i < 2; ++i) {
        if (d[i] > 1e-6f) t = std::min(t, (hi[i] - c[i]) / d[i]);
        if (d[i] < -1e-6f) t = std::min(t, (lo[i] - c[i]) / d[i]);
    }
    return std::max(t, 0.0f);
}

}  // namespace

MeshData iceSheet(const IceSheetParams& p) {
    // Rings of vertices round the hole, out to the sheet's edge: the lip bevels down into
    // the water, a bank of snow rings the hole, then the flat ice.
    struct Ring {
        float out;     // from the hole's edge
        float height;  // above the water
        glm::vec4 colour;
    };
    const glm::vec4 ice{0.80f, 0.90f, 0.98f, 1.0f}, lip{0.55f, 0.72f, 0.86f, 1.0f},
        snow{1.0f, 1.0f, 1.0f, 1.0f};
    const Ring rings[] = {{0.0f, -0.12f, lip},         {0.12f, 0.0f, lip},
                          {0.35f, p.top, ice},         {0.7f, p.top + 0.16f, snow},
                          {1.4f, p.top + 0.10f, snow}, {2.2f, p.top, ice},
                          {1e9f, p.top, ice}};
    const int kRings = static_cast<int>(std::size(rings));
    const int segments = std::max(p.segments, 8);
    MeshData m;
    for (int s = 0; s < segments; ++s) {
        const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec2 d(std::cos(a), std::sin(a));
        const float edge = toBoundary(p.holeCentre, d, p.min, p.max);
        for (const Ring& r : rings) {
            const float dist = std::min(p.holeRadius + r.out, edge);
            const glm::vec2 xz = p.holeCentre + d * dist;
            m.positions.emplace_back(xz.x, r.height, xz.y);
            m.uvs.push_back(xz / 4.0f);
            m.colors.push_back(r.colour);
            m.normals.emplace_back(0, 1, 0);
        }
    }
    // The sheet's corners, so its outline stays a rectangle.
    const auto corner = static_cast<uint32_t>(m.positions.size());
    for (glm::vec2 c : {p.min, glm::vec2(p.max.x, p.min.y), p.max, glm::vec2(p.min.x, p.max.y)}) {
        m.positions.emplace_back(c.x, p.top, c.y);
        m.uvs.push_back(c / 4.0f);
        m.colors.push_back(ice);
        m.normals.emplace_back(0, 1, 0);
    }
    const auto R = static_cast<uint32_t>(kRings);
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = static_cast<uint32_t>(s) * R;
        const uint32_t b = static_cast<uint32_t>((s + 1) % segments) * R;
        for (uint32_t k = 0; k + 1 < R; ++k) {
            // Angles grow from +x towards +z; outward then round that way faces down,
            // so each triangle goes round the other way.
            m.addTriangle(a + k, b + k, b + k + 1);
            m.addTriangle(a + k, b + k + 1, a + k + 1);
        }
    }
    // Fill between the outer ring and the corners: each corner joins the outer ring
    // vertices that lie in its quarter.
    for (int s = 0; s < segments; ++s) {
        const float a = 6.2831853f * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        const glm::vec2 d(std::cos(a), std::sin(a));
        // The corner nearest in angle sits in the quarter of (sign x, sign z).
        const int q = d.x >= 0 ? (d.y >= 0 ? 2 : 1) : (d.y >= 0 ? 3 : 0);
        const uint32_t o1 = static_cast<uint32_t>(s) * R + R - 1;
        const uint32_t o2 = static_cast<uint32_t>((s + 1) % segments) * R + R - 1;
        m.addTriangle(o1, o2, corner + static_cast<uint32_t>(q));
    }
    // The sheet's edge into the hole, down to its underside.
    const auto wall = static_cast<uint32_t>(m.positions.size());
    for (int s = 0; s < segments; ++s) {
        const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec2 d(std::cos(a), std::sin(a));
        const glm::vec2 xz = p.holeCentre + d * p.holeRadius;
        for (float y : {-0.12f, p.bottom}) {
            m.positions.emplace_back(xz.x, y, xz.y);
            m.uvs.push_back(xz / 4.0f);
            m.colors.push_back(lip);
            m.normals.emplace_back(-d.x, 0, -d.y);
        }
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = wall + 2 * static_cast<uint32_t>(s);
        const uint32_t b = wall + 2 * static_cast<uint32_t>((s + 1) % segments);
        m.addTriangle(a, b + 1, b);
        m.addTriangle(a, a + 1, b + 1);
    }
    return m;
}

}  // namespace tl
