// Trees and rocks. Low poly on purpose: faceted shading reads well at a distance and keeps
// a forest cheap.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/detail/noise.h"
#include "platform/content/detail/rng.h"
#include "platform/content/detail/surface.h"
#include "platform/content/meshes.h"

namespace tl {
namespace {

// Moves a mesh by p without turning it; turned() and the part placements below build on this.
glm::mat4 at(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}
// The mesh is turned about its own vertical axis first and moved to p afterwards, so yaw never
// shifts where it stands.
glm::mat4 turned(glm::vec3 p, float yaw) {
    return glm::rotate(at(p), yaw, glm::vec3(0, 1, 0));
}

// One random factor scales all three channels, so the shade varies while the hue holds unless a
// channel reaches the clamp.
glm::vec4 jitter(detail::Rng& rng, glm::vec3 c, float amount) {
    const float k = 1.0f + amount * rng.signedUnit();
    return {glm::clamp(c * k, 0.0f, 1.0f), 1.0f};
}

}  // namespace

std::vector<ColoredPart> pineTree(uint32_t seed, float height, bool snowy) {
    detail::Rng rng(seed);
    // A positive height is used as given and draws nothing from rng, so the same seed yields
    // different tiers than with a random height.
    const float H = height > 0.0f ? height : rng.range(5.0f, 8.0f);
    MeshData trunk;
    // A frustum is centred on its origin, so lifting it by half its 0.4 H height puts the foot at
    // y = 0.
    trunk.append(frustum(0.035f * H, 0.02f * H, 0.4f * H, 7), at({0, 0.2f * H, 0}));
    MeshData foliage, snow;
    for (int k = 0; k < 4; ++k) {
        // Tiers overlap: the first spans 0.22 H to 0.56 H while the second starts at 0.39 H. The
        // last ends at 0.968 H, just under the nominal height.
        const float base = (0.22f + 0.17f * k) * H;
        const float r = 0.26f * H * (1.0f - 0.2f * k) * rng.range(0.9f, 1.1f);
        const float h = 0.34f * H * (1.0f - 0.1f * k);
        const float yaw = rng.range(0.0f, 6.2831853f);
        foliage.append(cone(r, h, 8), turned({0, base + 0.5f * h, 0}, yaw));
        if (snowy) {
            // A slightly wider cone over the upper half of the tier, like a snow cap.
            const float ch = 0.55f * h;
            // Sharing the tier's yaw lines up the facets. At the cap's rim the tier has narrowed
            // to about 0.55 r, so 0.58 r stays just outside it.
            snow.append(cone(0.58f * r, ch, 8),
                        turned({0, base + h - 0.5f * ch + 0.01f * H, 0}, yaw));
        }
    }
    std::vector<ColoredPart> parts = {
        {"trunk", trunk, jitter(rng, {0.36f, 0.24f, 0.14f}, 0.1f), {}},
        {"foliage",
         detail::faceted(foliage, 1.0f / H),
         jitter(rng, {0.12f, 0.36f, 0.18f}, 0.15f),
         {}},
    };
    if (snowy)
        parts.push_back({"snow", detail::faceted(snow, 1.0f / H), {0.95f, 0.97f, 1.0f, 1.0f}, {}});
    return parts;
}

std::vector<ColoredPart> leafTree(uint32_t seed) {
    detail::Rng rng(seed);
    const float H = rng.range(4.0f, 7.0f);
    MeshData trunk;
    trunk.append(frustum(0.05f * H, 0.03f * H, 0.6f * H, 7), at({0, 0.3f * H, 0}));
    for (int k = 0; k < 2; ++k) {
        const float yaw = rng.range(0.0f, 6.2831853f);
        // Read right to left: the branch is raised by half its length so that it pivots at its
        // lower end, tilted 0.7 radians, turned, then set on the trunk at 0.45 H.
        glm::mat4 branch = glm::rotate(turned({0, 0.45f * H, 0}, yaw), 0.7f, glm::vec3(0, 0, 1));
        trunk.append(frustum(0.025f * H, 0.015f * H, 0.3f * H, 6), branch * at({0, 0.15f * H, 0}));
    }
    MeshData canopy;
    const int blobs = rng.rangeInt(4, 6);
    for (int k = 0; k < blobs; ++k) {
        const float a = 6.2831853f * (k + rng.uniform() * 0.5f) / blobs;
        // Blob 0 sits on the trunk's axis as the crown; the others are spread round it, lower and
        // smaller.
        const float out = k == 0 ? 0.0f : rng.range(0.12f, 0.2f) * H;
        const glm::vec3 c(out * std::cos(a), H * (k == 0 ? 0.78f : rng.range(0.6f, 0.75f)),
                          out * std::sin(a));
        const float r = (k == 0 ? 0.27f : rng.range(0.17f, 0.23f)) * H;
        canopy.append(sphere(r, 5, 7),
                      glm::scale(turned(c, rng.range(0.0f, 6.28f)), {1.0f, 0.85f, 1.0f}));
    }
    return {
        {"trunk", trunk, jitter(rng, {0.40f, 0.28f, 0.18f}, 0.1f), {}},
        {"foliage",
         detail::faceted(canopy, 1.0f / H),
         jitter(rng, {0.30f, 0.56f, 0.20f}, 0.15f),
         {}},
    };
}

MeshData rock(uint32_t seed, float size) {
    // size must be above zero, since the faceting scale at the end divides by it.
    MeshData m = sphere(0.5f * size, 5, 8);
    const uint32_t noiseSeed = detail::mixSeed(seed, 11);
    for (glm::vec3& p : m.positions) {
        // Displacing along the direction keeps the rock star-shaped, so no face folds over.
        const glm::vec3 dir = glm::normalize(p);
        const float bump = detail::noise3(dir * 1.4f, noiseSeed) +
                           0.4f * detail::noise3(dir * 3.1f, noiseSeed + 1);
        // The clamp holds the radius to between 0.65 and 1.35 times the original. The bump depends
        // on direction alone, so vertices that share a position stay together.
        p *= 1.0f + 0.35f * std::clamp(bump, -1.0f, 1.0f);
        p.y *= 0.65f;
    }
    float lowest = 0.0f;
    for (const glm::vec3& p : m.positions) lowest = std::min(lowest, p.y);
    // Flattening comes before this, so the lowest vertex ends exactly 0.08 size below y = 0.
    for (glm::vec3& p : m.positions) p.y -= lowest + 0.08f * size;  // sunk a little into the ground
    return detail::faceted(m, 1.0f / size);
}

}  // namespace tl
