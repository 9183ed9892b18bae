// The fish, the rod and the boat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/art/boat_model.h"
#include "game/art/fish_model.h"
#include "game/art/rod_model.h"
#include "tests/platform/content/mesh_checks.h"

namespace tl {
namespace {

// Builds the fish, rod and boat from their generator functions and measures the geometry. One test
// puts all three through the shared mesh checks; the others look at bounds, vertex colours,
// texture coordinates, named parts and, for the hull, where a vertical line passes through it.
// Throughout, z runs along the length and y points up.
TEST(ArtModels, AreWellFormedWoundWithTheirNormalsAndDeterministic) {
    // The rod and the boat come as separate parts and are merged, so the checks see one mesh for
    // each model.
    const std::pair<const char*, std::function<MeshData()>> cases[] = {
        {"fish", [] { return fish(0.4f); }},
        {"rod", [] { return mergeParts(rod(2.0f).parts); }},
        {"boat", [] { return mergeParts(boat()); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Built twice and compared exactly: a generator that depended on random or leftover state
        // would differ.
        const MeshData m = make(), again = make();
        EXPECT_TRUE(test::wellFormed(m));
        EXPECT_TRUE(test::windingMatchesNormals(m));
        EXPECT_EQ(m.positions, again.positions);
        EXPECT_EQ(m.indices, again.indices);
    }
}

TEST(Fish, SpansItsLengthNoseForwardWithBendWeightRisingToTheTail) {
    const float L = 0.5f;
    const MeshData m = fish(L);
    const Bounds b = m.bounds();
    // For L = 0.5 the nose lies at z = 0.25 and the tail at -0.25, with a looser tolerance of
    // 0.005 at the tail.
    EXPECT_NEAR(b.max.z, 0.5f * L, 1e-3f);
    EXPECT_NEAR(b.min.z, -0.5f * L, 0.01f * L);
    EXPECT_GT(b.size().y, b.size().x);  // a fish is taller than it is wide
    // The loop indexes colors by position, so unequal sizes must stop the test here. The bend
    // weight is kept in the alpha channel.
    ASSERT_EQ(m.colors.size(), m.positions.size());
    float tipWeight = 0.0f;
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const float z = m.positions[i].z, w = m.colors[i].a;
        // With L = 0.5 this is z above 0.1 of at most 0.25: the front 30 percent must not bend at
        // all.
        if (z > 0.2f * L) {
            EXPECT_EQ(w, 0.0f) << "head vertex " << i;
        }
        if (z < -0.45f * L) tipWeight = std::max(tipWeight, w);
        // Compares every pair, so the order of vertices in the mesh does not matter; the 1e-4
        // margin leaves out vertices at practically the same z.
        for (size_t j = 0; j < m.positions.size(); ++j) {
            if (m.positions[j].z < z - 1e-4f) {
                ASSERT_GE(m.colors[j].a, w) << "weight must grow tailwards";
            }
        }
        EXPECT_GE(m.uvs[i].x, 0.0f);
        EXPECT_LE(m.uvs[i].x, 1.0f);
        EXPECT_GE(m.uvs[i].y, 0.0f);
        EXPECT_LE(m.uvs[i].y, 1.0f);
    }
    // Fails as well when no vertex lies in the last 5 percent, because tipWeight then stays 0.
    EXPECT_GT(tipWeight, 0.95f);
}

TEST(Fish, SkinUvPutsTheBellyAtZeroAndTheBackAtOne) {
    const MeshData m = fish(1.0f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3 p = m.positions[i];
        // Picks vertices on the middle plane, from half length forward to 0.3; at length 1 the
        // nose is at 0.5.
        if (std::fabs(p.x) < 1e-4f && p.z > 0.0f &&
            p.z < 0.3f) {  // the body's top and bottom lines
            EXPECT_NEAR(m.uvs[i].y, p.y > 0.0f ? 1.0f : 0.0f, 1e-3f) << "y " << p.y;
        }
    }
}

TEST(Rod, RunsFromButtToTipWithTheReelBelow) {
    const float length = 2.4f;
    const RodModel r = rod(length);
    EXPECT_EQ(r.tip, glm::vec3(0, 0, length));
    const Bounds blank = findPart(r.parts, "blank")->mesh.bounds();
    EXPECT_NEAR(blank.min.z, 0.0f, 1e-4f);
    EXPECT_NEAR(blank.max.z, length, 1e-4f);
    const Bounds reel = findPart(r.parts, "reel")->mesh.bounds();
    // The highest point of the reel is below the rod's axis at y = 0, and so is the whole reel.
    EXPECT_LT(reel.max.y, 0.0f);
    EXPECT_LT(r.reel.y, 0.0f);
    EXPECT_NE(findPart(r.parts, "guides"), nullptr);
    EXPECT_NE(findPart(r.parts, "handle"), nullptr);
}

// Heights where a vertical line through (x, z) crosses the mesh, highest first.
std::vector<float> crossings(const MeshData& m, float x, float z) {
    std::vector<float> ys;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        // Drops the height: in these 2D points the member y holds the model's z.
        const glm::vec2 p(x, z), A(a.x, a.z), B(b.x, b.z), C(c.x, c.z);
        // Twice the signed area of the flattened triangle. Dividing by it cancels the sign, so
        // triangles of either winding are hit.
        const float area = (B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y);
        // A vertical triangle flattens to a line, and the division below would be by zero.
        if (std::fabs(area) < 1e-12f) continue;
        const float u = ((B.x - p.x) * (C.y - p.y) - (C.x - p.x) * (B.y - p.y)) / area;
        const float v = ((C.x - p.x) * (A.y - p.y) - (A.x - p.x) * (C.y - p.y)) / area;
        const float w = 1.0f - u - v;
        // The weights u, v and w give the height at the hit. Edges count as inside, so a line
        // through a shared edge is reported once for each triangle.
        if (u >= 0 && v >= 0 && w >= 0) ys.push_back(u * a.y + v * b.y + w * c.y);
    }
    // Sorting through reverse iterators puts the highest first.
    std::sort(ys.rbegin(), ys.rend());
    return ys;
}

TEST(Boat, HullIsAClosedShellOpenAtTheTop) {
    const auto parts = boat(3.0f);
    const MeshData& hull = findPart(parts, "hull")->mesh;
    EXPECT_TRUE(test::closedSurface(hull, 1e-4f));
    const Bounds b = hull.bounds();
    EXPECT_NEAR(b.size().z, 3.0f, 1e-3f);
    EXPECT_LT(b.min.y, 0.0f);  // it sits in the water
    EXPECT_GT(b.max.y, 0.0f);
    // Straight down through the middle: the inner floor, then the outer bottom, both well
    // below the gunwale: there is room inside.
    const std::vector<float> ys = crossings(hull, 0.013f, 0.021f);
    // Must hold before ys is indexed. A deck over the hull would add crossings.
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_LT(ys[0], b.max.y - 0.25f);
    EXPECT_GT(ys[0], ys[1]);
    EXPECT_NE(findPart(parts, "seats"), nullptr);
}

}  // namespace
}  // namespace tl
