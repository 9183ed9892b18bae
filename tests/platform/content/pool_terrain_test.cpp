// A pool's ground split by a sheet over its rectangle: the hidden part is drawn only
// where the sheet's opening is seen, so a triangle in the wrong part either leaves a
// hole in the visible ground or draws hidden ground over the whole screen.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "platform/content/meshes.h"

namespace tl {
namespace {

PoolParams Pool() {
    PoolParams p;
    p.halfSize = {25.0f, 20.0f};
    p.extent = 70.0f;
    p.cell = 2.0f;
    p.seed = 4;
    return p;
}

// Each triangle by its corners' positions, which survive a part's renumbering.
using Corners = std::tuple<float, float, float, float, float, float, float, float, float>;
std::multiset<Corners> Triangles(const MeshData& m) {
    std::multiset<Corners> out;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        out.emplace(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z);
    }
    return out;
}

TEST(PoolGround, CoveredAndOpenPartsMakeTheWholeOnce) {
    const PoolParams p = Pool();
    const MeshData whole = poolTerrain(p).mesh;
    for (float top : {0.05f, -1.0f, 10.0f}) {
        SCOPED_TRACE(top);
        const MeshData covered = poolGroundPart(whole, p, top, true);
        const MeshData open = poolGroundPart(whole, p, top, false);
        EXPECT_EQ(covered.indices.size() + open.indices.size(), whole.indices.size());
        auto all = Triangles(covered);
        const auto rest = Triangles(open);
        all.insert(rest.begin(), rest.end());
        EXPECT_EQ(all, Triangles(whole)) << "each triangle in one part, as it was";
        for (const MeshData* part : {&covered, &open}) {
            EXPECT_EQ(part->normals.size(), part->positions.size());
            EXPECT_EQ(part->uvs.size(), part->positions.size());
            EXPECT_EQ(part->colors.size(), part->positions.size());
            EXPECT_LE(part->positions.size(), part->indices.size()) << "only vertices it uses";
        }
    }
}

TEST(PoolGround, CoveredIsTheBedUnderTheSheetOnly) {
    const PoolParams p = Pool();
    const MeshData whole = poolTerrain(p).mesh;
    const float top = 0.05f;
    const MeshData covered = poolGroundPart(whole, p, top, true);
    ASSERT_FALSE(covered.empty());
    for (uint32_t i : covered.indices) {
        const glm::vec3 at = covered.positions[i];
        ASSERT_LT(at.y, top);
        ASSERT_LE(std::abs(at.x), p.halfSize.x - p.cell);
        ASSERT_LE(std::abs(at.z), p.halfSize.y - p.cell);
    }
    // The middle of the pool is deep bed, hidden; the far land is open.
    const MeshData open = poolGroundPart(whole, p, top, false);
    size_t farLand = 0;
    for (uint32_t i : open.indices) farLand += whole.positions[i].x > 40.0f;
    EXPECT_GT(farLand, 0u);
    // Most of the cells a cell inside the rectangle (the bed's banks rise at its edge).
    const float inner = (2.0f * (p.halfSize.x - p.cell) / p.cell) *
                        (2.0f * (p.halfSize.y - p.cell) / p.cell);
    EXPECT_GT(static_cast<float>(covered.triangleCount()), 0.9f * 2.0f * inner);
    // Nothing is below a sheet under the deepest bed.
    EXPECT_TRUE(poolGroundPart(whole, p, -10.0f, true).empty());
}

}  // namespace
}  // namespace tl
