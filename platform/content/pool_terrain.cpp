// Ground round a rectangular pool. Made from lattice value noise rather than Perlin
// noise: every level's scenery is built when the gameplay scene loads, so the grid
// must be cheap to fill.
#include <algorithm>
#include <cmath>

#include "platform/content/meshes.h"

namespace tl {
namespace {

float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float lattice(int x, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(z) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffffu) / 16777215.0f;
}

// Smoothly interpolated lattice values in [0, 1].
float valueNoise(glm::vec2 p, uint32_t seed) {
    const glm::vec2 f = glm::floor(p);
    const glm::vec2 t = p - f;
    const glm::vec2 u = t * t * (3.0f - 2.0f * t);
    const int x = static_cast<int>(f.x), z = static_cast<int>(f.y);
    const float a = lattice(x, z, seed), b = lattice(x + 1, z, seed);
    const float c = lattice(x, z + 1, seed), d = lattice(x + 1, z + 1, seed);
    return glm::mix(glm::mix(a, b, u.x), glm::mix(c, d, u.x), u.y);
}

float fractal(glm::vec2 p, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * valueNoise(p, seed + static_cast<uint32_t>(i) * 101u);
        total += weight;
        p *= 2.03f;
        weight *= 0.5f;
    }
    return sum / total;
}

// Signed distance to the rounded rectangle, negative inside.
float roundedBox(glm::vec2 p, glm::vec2 half, float r) {
    r = std::min({r, half.x, half.y});
    const glm::vec2 q = glm::abs(p) - (half - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Distance from the shore, negative in the water.
float shoreDistance(const PoolParams& p, glm::vec2 q) {
    return roundedBox(q, p.halfSize, p.corner) + p.wobble * fractal(q * 0.09f, 2, p.seed);
}

// Coloured by the distance from the shore rather than by height: the banks are low,
// so a band of wet sand at the water's edge blends into the grass behind it.
glm::vec3 groundColour(const PoolParams& p, float edge, float slope) {
    const TerrainColors& c = p.colors;
    glm::vec3 col = edge < 0.0f ? glm::mix(c.bed, c.shore, smooth(-2.0f, 0.0f, edge))
                                : glm::mix(c.shore, c.ground, smooth(0.4f, 2.2f, edge));
    return glm::mix(col, c.steep, smooth(0.35f, 0.7f, slope));
}

}  // namespace

float poolHeight(const PoolParams& p, float x, float z) {
    const glm::vec2 q(x, z);
    const float edge = shoreDistance(p, q);
    if (edge < 0.0f) {
        const float shelf = smooth(0.0f, p.shelfWidth, -edge);
        const float bumps = 0.85f + 0.15f * fractal(q * 0.15f, 2, p.seed + 7);
        return -(0.06f + p.bedDepth * shelf * bumps);
    }
    const float rise = smooth(0.0f, p.bankWidth, edge);
    const float lumps = 0.12f * (fractal(q * 0.2f, 2, p.seed + 13) - 0.5f) * rise;
    const float far = smooth(p.flatWidth, p.flatWidth * 2.5f, edge);
    const float hills = p.hills * far * (0.4f + 0.6f * fractal(q * 0.025f, 3, p.seed + 29));
    return 0.04f + (p.bankHeight - 0.04f) * rise + lumps + hills;
}

Terrain poolTerrain(const PoolParams& p) {
    Terrain t;
    Heightfield& field = t.heightfield;
    const float side = 2.0f * p.extent;
    field.n = std::max(static_cast<int>(std::ceil(side / std::max(p.cell, 0.1f))), 1) + 1;
    field.size = side;
    field.heights.resize(static_cast<size_t>(field.n) * field.n);
    for (int j = 0; j < field.n; ++j)
        for (int i = 0; i < field.n; ++i) {
            const glm::vec2 xz = field.gridPoint(i, j);
            field.heights[static_cast<size_t>(j) * field.n + i] = poolHeight(p, xz.x, xz.y);
        }
    t.mesh = terrainMesh(field, p.colors, p.uvTile);
    for (size_t v = 0; v < t.mesh.positions.size(); ++v) {
        const glm::vec3 at = t.mesh.positions[v];
        const float slope = 1.0f - t.mesh.normals[v].y;
        t.mesh.colors[v] = glm::vec4(groundColour(p, shoreDistance(p, {at.x, at.z}), slope), 1.0f);
    }
    return t;
}

MeshData poolGroundPart(const MeshData& ground, const PoolParams& p, float top, bool covered) {
    const glm::vec2 inner = p.halfSize - glm::vec2(p.cell);
    auto hidden = [&](uint32_t i) {
        const glm::vec3 at = ground.positions[i];
        return at.y < top && std::abs(at.x) <= inner.x && std::abs(at.z) <= inner.y;
    };
    // Only the vertices the part's triangles use, so that its bounds are its own.
    constexpr uint32_t kUnused = ~0u;
    std::vector<uint32_t> moved(ground.positions.size(), kUnused);
    MeshData part;
    auto vertex = [&](uint32_t i) {
        if (moved[i] == kUnused) {
            moved[i] = static_cast<uint32_t>(part.positions.size());
            part.positions.push_back(ground.positions[i]);
            part.normals.push_back(ground.normals[i]);
            part.uvs.push_back(ground.uvs[i]);
            if (!ground.colors.empty()) part.colors.push_back(ground.colors[i]);
        }
        return moved[i];
    };
    for (size_t t = 0; t + 2 < ground.indices.size(); t += 3) {
        const uint32_t a = ground.indices[t], b = ground.indices[t + 1], c = ground.indices[t + 2];
        if ((hidden(a) && hidden(b) && hidden(c)) != covered) continue;
        const uint32_t va = vertex(a), vb = vertex(b), vc = vertex(c);
        part.addTriangle(va, vb, vc);
    }
    return part;
}

}  // namespace tl
