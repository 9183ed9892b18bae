/*
 * Checks the generated terrain and the height lookup on its grid. Water level is y = 0 throughout:
 * the basin and the stream must lie below it and the banks above. The same heights are reachable
 * through the mesh, the stored grid and terrainHeight, and the tests hold the three to each other.
 * The lookup is tested separately on a small grid filled in by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/content/meshes.h"
#include "tests/platform/content/mesh_checks.h"

namespace tl {
namespace {

// A map of 100 units in 50 cells gives cells of 2 units and 51 points along each side.
TerrainParams small() {
    TerrainParams p;
    p.size = 100.0f;
    p.resolution = 50;
    p.basinRadius = 20.0f;
    return p;
}

TEST(Terrain, HeightsAreDeterministicPerSeed) {
    TerrainParams p = small();
    const Terrain a = heightfieldTerrain(p), b = heightfieldTerrain(p);
    EXPECT_EQ(a.heightfield.heights, b.heightfield.heights);
    p.seed = 2;
    EXPECT_NE(heightfieldTerrain(p).heightfield.heights, a.heightfield.heights);
}

TEST(Terrain, GridAndMeshMatchTheParameters) {
    const TerrainParams p = small();
    const Terrain t = heightfieldTerrain(p);
    const Heightfield& h = t.heightfield;
    EXPECT_EQ(h.n, 51);
    EXPECT_FLOAT_EQ(h.size, 100.0f);
    // Points are one more than cells on each side, while each of the 50 by 50 cells gives two
    // triangles, 5000 in all.
    ASSERT_EQ(h.heights.size(), 51u * 51u);
    ASSERT_EQ(t.mesh.vertexCount(), h.heights.size());
    EXPECT_EQ(t.mesh.triangleCount(), 2u * 50u * 50u);
    EXPECT_TRUE(test::wellFormed(t.mesh));
    for (size_t k = 0; k < t.mesh.indices.size(); k += 3) {
        ASSERT_GT(test::faceNormal(t.mesh, k).y, 0.0f) << "triangle " << k / 3 << " faces down";
    }
    for (int j = 0; j < h.n; j += 7) {
        for (int i = 0; i < h.n; i += 5) {
            // Vertices are stored row by row in the order of the grid: j = 7 and i = 5 give 7 * 51
            // + 5 = 362.
            const glm::vec3 v = t.mesh.positions[static_cast<size_t>(j) * h.n + i];
            // Exact equality is intended: mesh, grid and function must agree to the last bit, or
            // objects placed by height would not match the drawn ground.
            EXPECT_EQ(v.y, h.at(i, j));
            EXPECT_EQ(glm::vec2(v.x, v.z), h.gridPoint(i, j));
            EXPECT_EQ(v.y, terrainHeight(p, v.x, v.z));
        }
    }
    const Bounds b = t.mesh.bounds();
    EXPECT_FLOAT_EQ(b.min.x, -50.0f);
    EXPECT_FLOAT_EQ(b.max.z, 50.0f);
}

struct BasinCase {
    std::string name;
    TerrainParams params;
};

TEST(Terrain, BelowWaterInsideTheBasinAndAboveOnTheBanks) {
    std::vector<BasinCase> cases;
    cases.push_back({"default", small()});
    TerrainParams round = small();
    round.shoreWobble = 0.0f;
    cases.push_back({"round", round});
    TerrainParams offset = small();
    offset.basinCenter = {10.0f, -5.0f};
    offset.seed = 9;
    cases.push_back({"offset", offset});
    TerrainParams wobbly = small();
    wobbly.shoreWobble = 0.25f;
    wobbly.amplitude = 15.0f;
    cases.push_back({"wobbly", wobbly});
    for (const BasinCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TerrainParams& p = c.params;
        const Heightfield h = heightfieldTerrain(p).heightfield;
        // Starts at water level, so it stays 0 if no point lies below the water.
        float deepest = 0.0f;
        for (int j = 0; j < h.n; ++j) {
            for (int i = 0; i < h.n; ++i) {
                const float r = glm::length(h.gridPoint(i, j) - p.basinCenter);
                const float height = h.at(i, j);
                deepest = std::min(deepest, height);
                // The wobble moves the shoreline in and out. With radius 20 and wobble 0.25,
                // points nearer than 15 must be under water and points beyond 25 must be dry; the
                // band between may be either, so it is not checked.
                if (r < p.basinRadius * (1.0f - p.shoreWobble) - 1e-3f) {
                    ASSERT_LT(height, 0.0f) << "in the basin at r " << r;
                }
                if (r > p.basinRadius * (1.0f + p.shoreWobble) + 1e-3f) {
                    ASSERT_GT(height, 0.0f) << "on the bank at r " << r;
                }
            }
        }
        EXPECT_LE(deepest, -0.7f * p.basinDepth);
        EXPECT_GE(deepest, -p.basinDepth);
    }
}

TEST(Terrain, StreamCutsBelowWaterAcrossTheMap) {
    TerrainParams p = small();
    p.streamWidth = 6.0f;
    p.streamMeander = 0.0f;  // straight along z = 0, so the test knows where it runs
    for (float x = -49.0f; x <= 49.0f; x += 3.5f) {
        EXPECT_LT(terrainHeight(p, x, 0.0f), 0.0f) << x;
        // A width of 6 reaches 3 to each side of z = 0, so 2.5 is still in the stream and 3.5 is
        // already on its bank.
        EXPECT_LT(terrainHeight(p, x, 2.5f), 0.0f) << x;
        // Near the middle the basin itself is under water, so the bank is checked only beyond 1.1
        // * 20 = 22 units.
        if (std::fabs(x) > 1.1f * p.basinRadius) {
            EXPECT_GT(terrainHeight(p, x, 3.5f), 0.0f) << x;
        }
    }
}

TEST(Terrain, BanksRiseToTheirHeightPastTheShore) {
    TerrainParams p = small();
    p.shoreWobble = 0.0f;
    p.amplitude = 0.0f;
    // One unit beyond the end of the bank's slope. With wobble and amplitude at 0 the distance is
    // the same in each direction, and the hills add nothing to the height.
    const float past = p.basinRadius + p.bankWidth + 1.0f;
    for (float a = 0.0f; a < 6.28f; a += 0.5f) {
        const float h = terrainHeight(p, past * std::cos(a), past * std::sin(a));
        EXPECT_GE(h, 0.8f * p.bankHeight - 1e-4f);
        EXPECT_LE(h, 1.2f * p.bankHeight + 1e-4f);
    }
}

TEST(Heightfield, HeightAtInterpolatesTheGrid) {
    Heightfield h;
    h.n = 3;
    h.size = 4.0f;         // points at -2, 0, 2
    h.heights = {0, 1, 2,  //
                 3, 4, 5,  //
                 6, 7, 8};
    struct Case {
        float x, z, expected;
    };
    // The points are 2 units apart, so x = 0.5 is at column (0.5 + 2) / 2 = 1.25, and in the first
    // row that reads 1.25. The middle of the last cell is the mean of 4, 5, 7 and 8, which is 6.
    const Case cases[] = {
        {-2, -2, 0},       {0, 0, 4},      {2, 2, 8},  // on grid points
        {-1, -2, 0.5f},    {-2, -1, 1.5f},             // along edges
        {-1, -1, 2.0f},    {1, 1, 6.0f},               // cell middles: mean of the corners
        {0.5f, -2, 1.25f},                             // quarter of the way along an edge
        {-9, -9, 0},       {9, 0, 5},      {0, 9, 7},  // outside: the nearest edge
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(h.heightAt(c.x, c.z), c.expected, 1e-5f) << c.x << ", " << c.z;
    }
    // In this cell the height grows by 1 per 2 units along x and by 3 per 2 units along z. The
    // slopes are 0.5 and 1.5, and the normal points along (-0.5, 1, -1.5).
    const glm::vec3 n = h.normalAt(-1.0f, -1.0f);
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    EXPECT_LT(n.x, 0.0f);  // rising towards +x, so the normal leans back
    EXPECT_LT(n.z, n.x);   // and rising three times faster towards +z
}

// A default grid has no heights to read, so the lookup has to answer 0 without touching the list.
TEST(Heightfield, EmptyGridReadsAsFlat) {
    const Heightfield h;
    EXPECT_EQ(h.heightAt(1.0f, 2.0f), 0.0f);
}

}  // namespace
}  // namespace tl
