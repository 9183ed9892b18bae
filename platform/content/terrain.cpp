// Heightfield terrain around a lake basin. The sign of the height is decided by the
// distance to the water's edge alone, so "below zero" and "under water" are the same
// place; noise only changes how far below or above.
#include <algorithm>
#include <cmath>

#include "platform/content/detail/noise.h"
#include "platform/content/detail/rng.h"
#include "platform/content/meshes.h"

namespace tl {
namespace {

// Rises from 0 at e0 to 1 at e1 with zero slope at both ends, so blends built on it show no
// crease. The two edges must differ, because their distance is the divisor.
float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

struct WaterEdge {
    float signedDistance;  // < 0 in the water
    float depth;           // how deep the bed would be there (0 outside the water)
};

// The distance is measured along the ray from the basin's centre, not to the nearest point of the
// wobbling shore.
WaterEdge basinEdge(const TerrainParams& p, float x, float z) {
    const glm::vec2 d = glm::vec2(x, z) - p.basinCenter;
    const float r = glm::length(d);
    // Noise sampled on a circle, so the shore closes on itself without a seam.
    const float a = std::atan2(d.y, d.x);
    // The clamp bounds the wobble: a radius of 40 with shoreWobble 0.2 keeps the shore between 32
    // and 48 from the centre.
    const float w = std::clamp(
        detail::noise3({std::cos(a) * 1.7f, std::sin(a) * 1.7f, 0.5f}, detail::mixSeed(p.seed, 1)) *
            1.6f,
        -1.0f, 1.0f);
    // The floor keeps the shore positive, since the next line divides by it.
    const float shore = std::max(p.basinRadius * (1.0f + p.shoreWobble * w), 1e-3f);
    // A parabolic bowl: full depth at the centre, 0.75 of it halfway out and nothing at the shore,
    // so the bed meets the land at height zero.
    const float inside = r < shore ? 1.0f - (r / shore) * (r / shore) : 0.0f;
    return {r - shore, p.basinDepth * inside};
}

WaterEdge streamEdge(const TerrainParams& p, float x, float z) {
    // A huge distance with no depth makes the stream lose both the min and the max in
    // terrainHeight, leaving the basin alone.
    if (p.streamWidth <= 0.0f) return {1e30f, 0.0f};
    // One bend spans 0.6 of the terrain, so a size of 100 gives a period of 60.
    const float wave = 6.2831853f / std::max(p.size * 0.6f, 1.0f);
    // The centre line depends on x alone, so the stream runs along x, and its width is measured
    // along z even where it bends.
    const float middle =
        p.basinCenter.y + p.streamMeander * std::sin(x * wave) +
        0.3f * p.streamMeander *
            detail::noise3({x * wave * 0.7f, 0.25f, 0.5f}, detail::mixSeed(p.seed, 2));
    const float half = 0.5f * p.streamWidth;
    const float off = std::fabs(z - middle);
    const float inside = off < half ? 1.0f - (off / half) * (off / half) : 0.0f;
    return {off - half, p.streamDepth * inside};
}

}  // namespace

TerrainColors snowyTerrainColors() {
    return {.bed = {0.35f, 0.42f, 0.50f},
            .shore = {0.82f, 0.88f, 0.95f},
            .ground = {0.95f, 0.96f, 1.0f},
            .steep = {0.55f, 0.58f, 0.64f}};
}

float terrainHeight(const TerrainParams& p, float x, float z) {
    const WaterEdge basin = basinEdge(p, x, z);
    const WaterEdge stream = streamEdge(p, x, z);
    // The smaller distance joins the two waters: a point is wet if either one covers it.
    const float edge = std::min(basin.signedDistance, stream.signedDistance);
    const glm::vec2 q(x, z);
    if (edge < 0.0f) {
        // A factor in [0.75, 1] keeps the bed uneven without ever reaching the surface.
        const float bumps =
            0.875f + 0.125f * detail::fbm2(q * 0.08f, 3, detail::mixSeed(p.seed, 3));
        // Where basin and stream overlap the deeper bed wins, instead of the depths adding up.
        // Depths of 4 and 1 give a height between -4 and -3.
        return -std::max(basin.depth, stream.depth) * bumps;
    }
    // Both ramps are zero at the water's edge, so land and bed join there. With a bankWidth of 6
    // the bank is fully risen at 6, while the hills start at 3 and reach full strength at 24.
    const float rise = smoothstep(0.0f, p.bankWidth, edge);
    const float far = smoothstep(0.5f * p.bankWidth, 4.0f * p.bankWidth, edge);
    const float hills = 0.5f + 0.5f * detail::fbm2(q * 0.02f, 4, detail::mixSeed(p.seed, 4));
    const float lumps = 0.5f + 0.5f * detail::fbm2(q * 0.15f, 2, detail::mixSeed(p.seed, 5));
    // Clamping the hills at zero stops noise from digging land below the water level.
    return p.bankHeight * rise * (0.8f + 0.4f * lumps) + p.amplitude * std::max(hills, 0.0f) * far;
}

namespace {

// The order of the mixes matters: shore to ground by height, then bed colour below the waterline,
// then steep colour over either. Slope is 0 on flat ground; the steep colour starts at 0.45, about
// 57 degrees, and is complete at 0.8.
glm::vec3 groundColor(const TerrainColors& c, float h, float slope) {
    glm::vec3 col = glm::mix(c.shore, c.ground, smoothstep(0.4f, 1.2f, h));
    col = glm::mix(c.bed, col, smoothstep(-1.0f, 0.05f, h));
    return glm::mix(col, c.steep, smoothstep(0.45f, 0.8f, slope));
}

}  // namespace

// Needs at least two points a side, otherwise the neighbour spans below are zero and the slopes
// divide by zero. Vertices are pushed row by row, which the index arithmetic further down relies
// on.
MeshData terrainMesh(const Heightfield& field, const TerrainColors& colors, float uvTile) {
    MeshData m;
    const int n = field.n;
    const float cell = field.cellSize();
    m.colors.reserve(static_cast<size_t>(n) * n);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Inner points take the slope across two cells; at the borders the clamped neighbours
            // leave a one-sided slope across one. Dividing by the actual span keeps both correct.
            const int il = std::max(i - 1, 0), ir = std::min(i + 1, n - 1);
            const int jl = std::max(j - 1, 0), jr = std::min(j + 1, n - 1);
            const float dx = (field.at(ir, j) - field.at(il, j)) / (cell * (ir - il));
            const float dz = (field.at(i, jr) - field.at(i, jl)) / (cell * (jr - jl));
            const glm::vec3 normal = glm::normalize(glm::vec3(-dx, 1.0f, -dz));
            const glm::vec2 xz = field.gridPoint(i, j);
            const glm::vec3 pos(xz.x, field.at(i, j), xz.y);
            m.positions.push_back(pos);
            m.normals.push_back(normal);
            m.uvs.push_back(xz / uvTile);
            m.colors.emplace_back(groundColor(colors, pos.y, 1.0f - normal.y), 1.0f);
        }
    }
    const auto un = static_cast<uint32_t>(n);
    m.indices.reserve(static_cast<size_t>(n - 1) * (n - 1) * 6);
    for (uint32_t j = 0; j + 1 < un; ++j) {
        for (uint32_t i = 0; i + 1 < un; ++i) {
            // Corners of the cell: b is one step along x from a, d one along z, c is opposite.
            // With n = 3, cell (1, 1) has a = 4, b = 5, c = 8 and d = 7.
            const uint32_t a = j * un + i, b = a + 1, c = a + un + 1, d = a + un;
            // +x cross +z points down, so go from +z towards +x to face up.
            m.addTriangle(a, d, c);
            m.addTriangle(a, c, b);
        }
    }
    return m;
}

Terrain heightfieldTerrain(const TerrainParams& params) {
    Terrain t;
    Heightfield& field = t.heightfield;
    // Resolution counts cells, and a row has one point more: 64 cells need 65 points. Zero or less
    // still gives one cell, which terrainMesh needs.
    field.n = std::max(params.resolution, 1) + 1;
    field.size = params.size;
    field.heights.resize(static_cast<size_t>(field.n) * field.n);
    for (int j = 0; j < field.n; ++j) {
        for (int i = 0; i < field.n; ++i) {
            const glm::vec2 xz = field.gridPoint(i, j);
            field.heights[static_cast<size_t>(j) * field.n + i] = terrainHeight(params, xz.x, xz.y);
        }
    }
    // Every height must be filled in by now, because the normals read neighbouring points.
    t.mesh = terrainMesh(field, params.colors, params.uvTile);
    return t;
}

}  // namespace tl
