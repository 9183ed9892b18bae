// Fish skins, laid out for fish()'s uv: columns from nose to tail, rows from belly to back.
#include "game/art/fish_skins.h"

#include <algorithm>
#include <cmath>

#include "platform/content/detail/canvas.h"
#include "platform/content/detail/noise.h"
#include "platform/content/detail/rng.h"

namespace tl {
namespace {

using detail::smoothstep;
constexpr float kTau = 6.2831853f;

// Lighter belly, darker back, a faint scale pattern and the lateral line.
glm::vec3 baseShade(glm::vec3 base, glm::vec2 uv) {
    const glm::vec3 belly = glm::mix(base, glm::vec3(1.0f), 0.6f);
    const glm::vec3 back = base * 0.55f;
    // Both ramps reach the plain base colour at v = 0.5, so the halves join without a step.
    glm::vec3 c = uv.y < 0.5f ? glm::mix(belly, base, smoothstep(0.0f, 0.5f, uv.y))
                              : glm::mix(base, back, smoothstep(0.5f, 1.0f, uv.y));
    // The product of sines stays within -1 to 1, so the scales change brightness by at most 6%.
    // The inner sine shifts the columns from row to row, which breaks up a plain grid.
    const float scales = std::sin(kTau * 24.0f * uv.x + 1.5f * std::sin(kTau * 8.0f * uv.y)) *
                         std::sin(kTau * 8.0f * uv.y);
    c *= 1.0f + 0.06f * scales;
    // The lateral line is 12% darker at v = 0.56 and gone 0.012 to either side.
    c *= 1.0f - 0.12f * (1.0f - smoothstep(0.0f, 0.012f, std::fabs(uv.y - 0.56f)));
    return c;
}

// Seven dark bars along the body, bent by noise so their edges are not straight.
glm::vec3 stripes(glm::vec3 c, glm::vec2 uv, uint32_t seed) {
    const float wobble = 0.25f * detail::noise3({uv.x * 3.0f, uv.y * 3.0f, 0.5f}, seed);
    const float bar =
        smoothstep(0.55f, 0.8f, 0.5f + 0.5f * std::sin(kTau * (7.0f * uv.x + wobble)));
    // Keeps bars off the head and tail: none before u = 0.08 or after 0.85, full strength from 0.2
    // to 0.75.
    const float onBody = smoothstep(0.08f, 0.2f, uv.x) * (1.0f - smoothstep(0.75f, 0.85f, uv.x));
    // The last factor fades the bars out towards the belly. At full strength 40% of the colour
    // remains.
    return c * (1.0f - 0.6f * bar * onBody * smoothstep(0.2f, 0.5f, uv.y));
}

glm::vec3 spots(glm::vec3 c, glm::vec2 uv, float aspect, uint32_t seed) {
    // Runs afresh for each pixel, and the same seed must replay the same 22 spots each time. The
    // draws may therefore never depend on uv, or the spots would break up.
    detail::Rng rng(seed);
    float dark = 0.0f;
    for (int k = 0; k < 22; ++k) {
        const glm::vec2 at(rng.range(0.08f, 0.85f), rng.range(0.35f, 0.97f));
        const float r = rng.range(0.018f, 0.04f);
        // Scaling x by the aspect measures distance in texture heights. At 128 x 64 a radius of
        // 0.04 becomes 0.08 of the height, about 5 pixels in both directions.
        const glm::vec2 d((uv.x - at.x) * aspect, uv.y - at.y);  // round on the texture
        // Taking the maximum keeps overlapping spots as dark as a single one.
        dark = std::max(dark, 1.0f - smoothstep(r * 0.7f * aspect, r * aspect, glm::length(d)));
    }
    return c * (1.0f - 0.6f * dark);
}

glm::vec3 goldRing(glm::vec3 c, glm::vec2 uv, uint32_t seed) {
    const glm::vec3 gold(1.0f, 0.84f, 0.30f);
    // The wide band is centred on u = 0.45, with a thin line on each side at 0.3 and 0.6.
    const float band = 1.0f - smoothstep(0.05f, 0.07f, std::fabs(uv.x - 0.45f));
    const float thin = std::max(1.0f - smoothstep(0.008f, 0.016f, std::fabs(uv.x - 0.3f)),
                                1.0f - smoothstep(0.008f, 0.016f, std::fabs(uv.x - 0.6f)));
    const float shimmer = 0.5f + 0.5f * detail::noise3({uv.x * 20.0f, uv.y * 10.0f, 0.5f}, seed);
    c = glm::mix(c, gold * (1.0f + 0.25f * shimmer), std::max(band, thin));
    // Gold times up to 1.25 can exceed 1, so the result is capped.
    return glm::min(c, glm::vec3(1.0f));
}

}  // namespace

TextureData fishSkin(glm::vec3 baseColor, FishPattern pattern, uint32_t seed, int width,
                     int height) {
    // A size of zero or less becomes 1, which keeps the aspect and uv divisions below valid.
    width = std::max(width, 1);
    height = std::max(height, 1);
    TextureData t(width, height);
    const uint32_t s = detail::mixSeed(seed, 20);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The half-pixel offset samples pixel centres, so uv never quite reaches 0 or 1.
            const glm::vec2 uv((x + 0.5f) / width, (y + 0.5f) / height);
            glm::vec3 c = baseShade(baseColor, uv);
            switch (pattern) {
                case FishPattern::Plain:
                    break;
                case FishPattern::Stripes:
                    c = stripes(c, uv, s);
                    break;
                case FishPattern::Spots:
                    c = spots(c, uv, aspect, s);
                    break;
                case FishPattern::GoldRing:
                    c = goldRing(c, uv, s);
                    break;
            }
            t.setPixel(x, y, glm::vec4(c, 1.0f));
        }
    }
    return t;
}

// The names are also the colour words FishMarkedSkin looks for in texture keys, so renaming one
// changes which keys are accepted.
FishSkinPreset fishSkinPreset(FishKind kind) {
    switch (kind) {
        case FishKind::Blue:
            return {"blue", {0.12f, 0.38f, 0.95f}, FishPattern::Plain};
        case FishKind::Red:
            return {"red", {0.90f, 0.14f, 0.12f}, FishPattern::Spots};
        case FishKind::Yellow:
            return {"yellow", {0.98f, 0.86f, 0.12f}, FishPattern::Stripes};
        case FishKind::Green:
            return {"green", {0.18f, 0.70f, 0.22f}, FishPattern::Spots};
        case FishKind::Orange:
            return {"orange", {1.0f, 0.50f, 0.06f}, FishPattern::Stripes};
        case FishKind::Gold:
            return {"gold", {1.0f, 0.76f, 0.16f}, FishPattern::GoldRing};
    }
    // Reached only by a value outside the enum, such as a cast from 6; it gets the blue look.
    return {"blue", {0.12f, 0.38f, 0.95f}, FishPattern::Plain};
}

TextureData fishSkin(FishKind kind, uint32_t seed) {
    const FishSkinPreset p = fishSkinPreset(kind);
    return fishSkin(p.color, p.pattern, seed);
}

}  // namespace tl
