// Tileable surface textures. Every term is periodic over the unit square: tileable noise,
// sines with whole numbers of cycles, per-pixel grain, or per-row/column features keyed
// by an index that wraps.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/content/detail/canvas.h"
#include "platform/content/detail/noise.h"
#include "platform/content/detail/rng.h"
#include "platform/content/textures.h"

namespace tl {
namespace {

using detail::mixSeed;
using detail::smoothstep;
using detail::tileFbm;
using detail::tileNoise;
using detail::tileRidge;

constexpr float kTau = 6.2831853f;

// Fills a square texture from a function of (uv, pixel grain in [0, 1)).
TextureData surface(int size, uint32_t seed, const std::function<glm::vec3(glm::vec2, float)>& f) {
    size = std::max(size, 1);
    TextureData t(size, size);
    // A seed of its own keeps the grain independent of the pattern's noise.
    const uint32_t grainSeed = mixSeed(seed, 999);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampled at pixel centres: size 4 gives 0.125 to 0.875. The last and first columns
            // are then one step apart across the wrap, and no column is doubled.
            const glm::vec2 uv((x + 0.5f) / size, (y + 0.5f) / size);
            t.setPixel(x, y, glm::vec4(f(uv, detail::pixelHash(x, y, grainSeed)), 1.0f));
        }
    }
    return t;
}

float unit(float n) {
    return 0.5f + 0.5f * n;
}  // [-1, 1] to [0, 1]

}  // namespace

TextureData grassTexture(int size, uint32_t seed) {
    // Each texture mixes in its own number, so one seed passed to several of them does not repeat
    // the same noise; s + 1 and s + 2 separate the layers within one.
    const uint32_t s = mixSeed(seed, 10);
    return surface(size, seed, [s](glm::vec2 uv, float grain) {
        const float patches = unit(tileFbm(uv, {4, 4}, 4, s));
        glm::vec3 c =
            glm::mix(glm::vec3(0.20f, 0.42f, 0.14f), glm::vec3(0.42f, 0.66f, 0.25f), patches);
        const float dry = smoothstep(0.25f, 0.6f, tileFbm(uv, {8, 8}, 2, s + 1));
        // Even the driest spots are only half blended, so the green patches still show through.
        c = glm::mix(c, glm::vec3(0.58f, 0.60f, 0.30f), 0.5f * dry);
        const float blades = tileNoise(uv, {64, 8}, s + 2);  // fast across, slow along: blades
        // Grain is centred on zero here, so it roughens the surface without shifting its average
        // brightness.
        c *= 1.0f + 0.18f * blades + 0.08f * (grain - 0.5f);
        return c;
    });
}

TextureData sandTexture(int size, uint32_t seed) {
    const uint32_t s = mixSeed(seed, 11);
    return surface(size, seed, [s](glm::vec2 uv, float grain) {
        const float warp = tileFbm(uv, {4, 4}, 3, s);
        // The 8 must stay whole for the ripples to meet at the tile's edge. The 0.8 need not,
        // because the warp it scales already tiles.
        const float ripple = std::sin(kTau * (8.0f * uv.y + 0.8f * warp));
        glm::vec3 c(0.86f, 0.78f, 0.58f);
        c *= 1.0f + 0.05f * ripple + 0.06f * tileFbm(uv, {8, 8}, 3, s + 1);
        // Scales between 0.92 and 1.08, centred on 1.
        c *= 0.92f + 0.16f * grain;
        return c;
    });
}

TextureData snowTexture(int size, uint32_t seed) {
    const uint32_t s = mixSeed(seed, 12);
    return surface(size, seed, [s](glm::vec2 uv, float grain) {
        const float drift = unit(tileFbm(uv, {4, 4}, 4, s));
        glm::vec3 c =
            glm::mix(glm::vec3(0.80f, 0.86f, 0.96f), glm::vec3(0.97f, 0.98f, 1.0f), drift);
        c *= 0.97f + 0.03f * grain;
        // About 4 pixels in 1000 pass if the grain is evenly spread, some 260 on a 256 square. It
        // comes last so that the shading above cannot dim them.
        if (grain > 0.996f) c = glm::vec3(1.0f);  // sparkle
        return c;
    });
}

TextureData iceTexture(int size, uint32_t seed) {
    const uint32_t s = mixSeed(seed, 13);
    return surface(size, seed, [s](glm::vec2 uv, float grain) {
        const float depth = unit(tileFbm(uv, {4, 4}, 4, s));
        glm::vec3 c =
            glm::mix(glm::vec3(0.42f, 0.66f, 0.84f), glm::vec3(0.74f, 0.89f, 0.97f), depth);
        // The powers thin the ridges to lines: 0.9 to the sixth is 0.53, but 0.5 gives only 0.016.
        // Taking the larger keeps crossings from growing brighter than the cracks themselves.
        const float cracks = std::max(std::pow(tileRidge(uv, {4, 4}, s + 1), 6.0f),
                                      0.6f * std::pow(tileRidge(uv, {8, 8}, s + 2), 8.0f));
        c = glm::mix(c, glm::vec3(0.95f, 0.98f, 1.0f), 0.8f * cracks);
        c += 0.04f * (grain - 0.5f);
        return c;
    });
}

TextureData woodTexture(int size, uint32_t seed) {
    const uint32_t s = mixSeed(seed, 14);
    constexpr int kBoards = 4;
    return surface(size, seed, [s](glm::vec2 uv, float grain) {
        // Boards run along u and are stacked in v: uv.y = 0.6 gives 2.4, which is board 2 at t =
        // 0.4 of its width.
        const float across = uv.y * kBoards;
        const int board = static_cast<int>(across) % kBoards;
        const float t = across - std::floor(across);
        // Seeded afresh at every pixel from the board's index, so all pixels of a board agree on
        // tint and joint. Those two draws must keep their order. The factor 16 keeps boards of
        // neighbouring s values apart.
        detail::Rng rng(static_cast<uint64_t>(s) * 16 + static_cast<uint64_t>(board));
        const float tint = rng.range(0.85f, 1.12f);
        const float joint = rng.uniform();
        // The board number shifts the noise seed, so the grain lines break off at a board's edge
        // instead of running on into the next.
        const float phase =
            t * 5.0f + 1.8f * tileFbm(uv, {2, 16}, 3, s + static_cast<uint32_t>(board));
        // unit() keeps the base of the power from going negative; the power narrows the dark
        // lines.
        const float grainLine = std::pow(unit(std::sin(kTau * phase)), 4.0f);
        glm::vec3 c =
            glm::mix(glm::vec3(0.58f, 0.38f, 0.21f), glm::vec3(0.38f, 0.23f, 0.12f), grainLine);
        c *= tint * (0.95f + 0.1f * grain);
        const float du = std::fabs(uv.x - joint);
        // t is divided by kBoards to bring it into uv units like du. 1 - du measures across the
        // wrap: a joint at 0.95 is 0.07 from uv.x = 0.02, not 0.93.
        const float seam = std::min(std::min(t, 1.0f - t) / kBoards, std::min(du, 1.0f - du));
        // Brightness falls to 0.45 in the gap and is full again 0.008 away, about 4 pixels on a
        // 512 texture.
        c *= 0.45f + 0.55f * smoothstep(0.0f, 0.008f, seam);  // gaps between boards
        return c;
    });
}

TextureData waterTexture(int size, uint32_t seed) {
    const uint32_t s = mixSeed(seed, 15);
    return surface(size, seed, [s](glm::vec2 uv, float grain) {
        const float body = unit(tileFbm(uv, {4, 4}, 4, s));
        glm::vec3 c =
            glm::mix(glm::vec3(0.07f, 0.28f, 0.44f), glm::vec3(0.17f, 0.50f, 0.62f), body);
        const float glints = std::pow(tileRidge(uv, {8, 8}, s + 1), 6.0f);
        // Added rather than mixed in, so glints brighten the water and keep its variation
        // underneath.
        c += glm::vec3(0.28f, 0.32f, 0.30f) * glints;
        c += 0.015f * (grain - 0.5f);
        return c;
    });
}

TextureData barkTexture(int size, uint32_t seed) {
    const uint32_t s = mixSeed(seed, 16);
    return surface(size, seed, [s](glm::vec2 uv, float grain) {
        const float plates = unit(tileFbm(uv, {16, 2}, 3, s));
        // Stretched along v: long cracks up the trunk between the bark plates.
        const float fissure = std::pow(tileRidge(uv, {16, 2}, s + 1), 6.0f);
        glm::vec3 c =
            glm::mix(glm::vec3(0.26f, 0.17f, 0.10f), glm::vec3(0.45f, 0.31f, 0.19f), plates);
        // The mix stops at 0.8, so some of the plate colour remains even in the deepest cracks.
        c = glm::mix(c, glm::vec3(0.12f, 0.07f, 0.04f), 0.8f * fissure);
        c *= 0.9f + 0.2f * grain;
        return c;
    });
}

TextureData rockTexture(int size, uint32_t seed) {
    const uint32_t s = mixSeed(seed, 17);
    return surface(size, seed, [s](glm::vec2 uv, float grain) {
        const float tone = unit(tileFbm(uv, {4, 4}, 5, s));
        glm::vec3 c =
            glm::mix(glm::vec3(0.38f, 0.37f, 0.35f), glm::vec3(0.64f, 0.62f, 0.58f), tone);
        // Only the noise's higher values pass 0.35, which leaves lichen in separate patches; the
        // next line tints them by at most 0.35.
        const float lichen = smoothstep(0.35f, 0.6f, tileFbm(uv, {8, 8}, 3, s + 1));
        c = glm::mix(c, glm::vec3(0.45f, 0.50f, 0.33f), 0.35f * lichen);
        // The high power leaves hairlines: 0.9 to the sixteenth is about 0.19, so only the crest
        // of a ridge darkens noticeably.
        c *= 1.0f - 0.3f * std::pow(tileRidge(uv, {8, 8}, s + 2), 16.0f);
        c *= 0.88f + 0.24f * grain;
        return c;
    });
}

}  // namespace tl
