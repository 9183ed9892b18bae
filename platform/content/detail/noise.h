// Seeded Perlin noise on top of stb_perlin: plain fields for terrain and tileable fields
// (periodic over the unit square) for textures.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace tl::detail {

/// Perlin noise, roughly in [-1, 1]; each seed gives an unrelated field.
float noise3(glm::vec3 p, uint32_t seed);

/// Fractal sum of `octaves` octaves (each twice the frequency, half the weight), in [-1, 1].
float fbm2(glm::vec2 p, int octaves, uint32_t seed);

/// Noise over uv that repeats every 1.0 in u and v. `period` lattice cells fit in one
/// repeat along each axis; periods must be powers of two (at most 256).
float tileNoise(glm::vec2 uv, glm::ivec2 period, uint32_t seed);

/// Tileable fractal noise in [-1, 1]; the period doubles per octave (capped at 256).
float tileFbm(glm::vec2 uv, glm::ivec2 period, int octaves, uint32_t seed);

/// Tileable ridged noise in [0, 1]: 1 on thin lines where the noise crosses zero.
float tileRidge(glm::vec2 uv, glm::ivec2 period, uint32_t seed);

}  // namespace tl::detail
