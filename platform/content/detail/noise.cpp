// The one translation unit that holds stb_perlin's implementation.
#define STB_PERLIN_IMPLEMENTATION
#include "platform/content/detail/noise.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace tl::detail {
namespace {

// stb_perlin takes an 8-bit seed; the rest of ours moves the sample plane along z, off the
// lattice (Perlin noise is zero on integer points).
float planeOffset(uint32_t seed) {
    // Seed 0x0200 gives 2 * 1.618 + 0.37 = 3.606.
    return static_cast<float>(seed >> 8 & 0xFF) * 1.618f + 0.37f;
}
int lowSeed(uint32_t seed) {
    return static_cast<int>(seed & 0xFF);
}

}  // namespace

float noise3(glm::vec3 p, uint32_t seed) {
    return stb_perlin_noise3_seed(p.x, p.y, p.z + planeOffset(seed), 0, 0, 0, lowSeed(seed));
}

float fbm2(glm::vec2 p, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // The z shift gives each octave its own slice; at p = 0 doubling changes nothing, and all
        // octaves would otherwise read one value.
        sum += weight * noise3(glm::vec3(p, static_cast<float>(o) * 7.31f), seed);
        total += weight;
        p *= 2.0f;
        weight *= 0.5f;
    }
    // Dividing by the summed weights (1.75 for three octaves) keeps the range independent of the
    // octave count; no octaves give 0.
    return total > 0.0f ? std::clamp(sum / total, -1.0f, 1.0f) : 0.0f;
}

float tileNoise(glm::vec2 uv, glm::ivec2 period, uint32_t seed) {
    // Floor, not truncation, so -0.25 maps to 0.75 and the pattern carries on across zero.
    const float u = uv.x - std::floor(uv.x);
    const float v = uv.y - std::floor(uv.y);
    return stb_perlin_noise3_seed(u * static_cast<float>(period.x),
                                  v * static_cast<float>(period.y), planeOffset(seed), period.x,
                                  period.y, 0, lowSeed(seed));
}

float tileFbm(glm::vec2 uv, glm::ivec2 period, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * tileNoise(uv, period, seed + static_cast<uint32_t>(o) * 131u);
        total += weight;
        // Doubling the period raises the frequency and still closes at the tile's edge. From 64 it
        // runs 128, 256, 256; octaves at the cap differ only by seed and weight.
        period = glm::min(period * 2, glm::ivec2(256));
        weight *= 0.5f;
    }
    return total > 0.0f ? std::clamp(sum / total, -1.0f, 1.0f) : 0.0f;
}

float tileRidge(glm::vec2 uv, glm::ivec2 period, uint32_t seed) {
    // Folding at zero makes the crease: 0 gives 1, 0.2 gives 0.5, and 0.4 or more gives 0.
    const float n = std::fabs(tileNoise(uv, period, seed));
    return std::clamp(1.0f - n * 2.5f, 0.0f, 1.0f);
}

}  // namespace tl::detail
