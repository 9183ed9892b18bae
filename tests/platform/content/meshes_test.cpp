/*
 * Runs the mesh generators and checks what callers depend on: valid triangles, repeatable output,
 * sizes, facing and texture coordinates. Two tables of named factories feed the checks that apply
 * to many shapes, while the later tests look at one generator each. Figures and trees come as
 * lists of coloured parts, which are merged into one mesh for whole-body checks and looked up by
 * name for single parts. Throughout, y is up and +z is forward.
 */
#include "platform/content/meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/platform/content/mesh_checks.h"

namespace tl {
namespace {

// A named factory instead of a finished mesh, so that a test can build the same shape more than
// once.
struct MeshCase {
    std::string name;
    std::function<MeshData()> make;
};

MeshData partsOf(const std::vector<ColoredPart>& parts) {
    return mergeParts(parts);
}

// Shared by the well-formedness and the determinism tests, so an entry added here gets both.
// Generators that return parts or a terrain are reduced to a single MeshData.
std::vector<MeshCase> everyMesh() {
    return {
        {"plane", [] { return plane(4, 2, 3); }},
        {"box",
         [] {
             return box({1, 2, 3});
         }},
        {"sphere", [] { return sphere(1.5f, 8, 12); }},
        {"cylinder", [] { return cylinder(0.5f, 2, 12); }},
        {"frustum", [] { return frustum(0.5f, 0.2f, 1, 9); }},
        {"cone", [] { return cone(1, 2, 10); }},
        {"capsule", [] { return capsule(0.4f, 2, 12, 3); }},
        {"capsuleAllCaps", [] { return capsule(0.5f, 1, 8, 3); }},
        {"ring", [] { return ring(0.5f, 1, 24); }},
        {"torus", [] { return torus(1, 0.25f, 12, 6); }},
        {"terrain",
         [] { return heightfieldTerrain({.size = 60, .resolution = 24, .basinRadius = 12}).mesh; }},
        {"angler", [] { return partsOf(anglerFigure()); }},
        {"pine", [] { return partsOf(pineTree(3)); }},
        {"snowyPine", [] { return partsOf(pineTree(3, 6, true)); }},
        {"leafTree", [] { return partsOf(leafTree(4)); }},
        {"rock", [] { return rock(5, 2); }},
        {"wake", [] { return wake(); }},
    };
}

TEST(Meshes, EveryMeshIsWellFormedAndWoundWithItsNormals) {
    for (const MeshCase& c : everyMesh()) {
        SCOPED_TRACE(c.name);
        const MeshData m = c.make();
        EXPECT_TRUE(test::wellFormed(m));
        EXPECT_TRUE(test::windingMatchesNormals(m));
    }
}

TEST(Meshes, GenerationIsDeterministic) {
    for (const MeshCase& c : everyMesh()) {
        SCOPED_TRACE(c.name);
        // Both meshes are built from scratch and compared exactly, with no tolerance. State
        // carried over from one call to the next, such as a shared random generator, would show up
        // here.
        const MeshData a = c.make(), b = c.make();
        EXPECT_EQ(a.positions, b.positions);
        EXPECT_EQ(a.indices, b.indices);
    }
}

// Adds the exact bounding box expected of the shape, which is why these cases are kept apart from
// the general table.
struct ConvexCase {
    std::string name;
    std::function<MeshData()> make;
    glm::vec3 min, max;
};

// Segment counts are multiples of 4 so the extreme points lie on vertices.
std::vector<ConvexCase> convexShapes() {
    // With 12 segments the vertices are 30 degrees apart, so a ring starting on an axis also has
    // vertices at 90, 180 and 270 degrees. With 9 segments they would be 40 degrees apart and miss
    // the far side, leaving the bounds short of the radius.
    return {
        {"sphere", [] { return sphere(1.5f, 8, 12); }, glm::vec3(-1.5f), glm::vec3(1.5f)},
        {"box",
         [] {
             return box({1, 2, 3});
         },
         {-0.5f, -1, -1.5f},
         {0.5f, 1, 1.5f}},
        {"cylinder", [] { return cylinder(0.5f, 2, 12); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"frustum",
         [] { return frustum(0.5f, 0.2f, 1, 8); },
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
        {"cone", [] { return cone(1, 2, 8); }, {-1, -1, -1}, {1, 1, 1}},
        {"capsule", [] { return capsule(0.4f, 2, 12, 3); }, {-0.4f, -1, -0.4f}, {0.4f, 1, 0.4f}},
    };
}

TEST(Meshes, ConvexShapesFaceOutwardAreClosedAndFitTheirSize) {
    for (const ConvexCase& c : convexShapes()) {
        SCOPED_TRACE(c.name);
        const MeshData m = c.make();
        EXPECT_TRUE(test::windingMatchesNormals(m));
        // The origin lies inside each of these shapes, and a convex shape seen from an inner point
        // has all its faces pointing away. That makes one fixed reference point enough.
        EXPECT_TRUE(test::facesOutward(m, glm::vec3(0.0f)));
        EXPECT_TRUE(test::closedSurface(m));
        const Bounds b = m.bounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.min[k], c.min[k], 1e-4f) << "axis " << k;
            EXPECT_NEAR(b.max[k], c.max[k], 1e-4f) << "axis " << k;
        }
    }
}

TEST(Meshes, SphereNormalsPointAlongTheRadius) {
    const MeshData m = sphere(2.0f, 6, 8);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // On a sphere centred on the origin, the direction to a vertex is also its true normal.
        // The limit of 0.999 allows about 2.6 degrees.
        EXPECT_GT(glm::dot(m.normals[i], glm::normalize(m.positions[i])), 0.999f) << i;
    }
}

TEST(Meshes, FlatShapesFaceUpAndSpanTheirSize) {
    struct Case {
        std::string name;
        MeshData mesh;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        {"plane", plane(4, 2, 3), {-2, 0, -1}, {2, 0, 1}},
        {"ring", ring(0.5f, 1, 24), {-1, 0, -1}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Here t is the position of a triangle's first corner in the index list, not a triangle
        // number, so it advances by 3.
        for (size_t t = 0; t < c.mesh.indices.size(); t += 3) {
            EXPECT_GT(test::faceNormal(c.mesh, t).y, 0.0f);
        }
        const Bounds b = c.mesh.bounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.min[k], c.min[k], 1e-5f);
            EXPECT_NEAR(b.max[k], c.max[k], 1e-5f);
        }
    }
}

// The streak picture fades a wake's arms at their edges and ends only if u runs
// across an arm and v from its head to its end.
TEST(Meshes, WakeArmsFaceUpWithUvAcrossAndAlongThem) {
    const MeshData m = wake();
    for (size_t t = 0; t < m.indices.size(); t += 3) EXPECT_GT(test::faceNormal(m, t).y, 0.0f);
    const Bounds b = m.bounds();
    EXPECT_NEAR(b.max.x, 0.45f, 0.02f);
    EXPECT_NEAR(b.min.x, -0.45f, 0.02f);
    EXPECT_NEAR(b.min.z, -1.0f, 0.03f);
    EXPECT_LE(b.max.z, 0.06f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec3 p = m.positions[i];
        const glm::vec2 uv = m.uvs[i];
        // The values are compared exactly because an arm has vertices only at its corners, with no
        // steps in between. The width measurement below relies on this when it selects vertices by
        // v.
        EXPECT_TRUE(uv.y == 0.0f || uv.y == 1.0f) << i;
        EXPECT_TRUE(uv.x == 0.0f || uv.x == 1.0f) << i;
        if (uv.y == 0.0f) {
            EXPECT_GT(p.z, 0.0f) << "the head is at the front";
        } else {
            EXPECT_LT(p.z, -0.9f) << "the end is at the back";
        }
    }
    // Across an arm's end, u = 0 and u = 1 lie on its two edges, wider apart than at
    // its head.
    auto widthAt = [&](float v) {
        // Starts with an inverted range, so the first matching vertex sets both ends. Keeping only
        // x > 0 picks the arm on one side; with both arms included, the result would be the
        // distance between them rather than the width of one.
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = 0; i < m.positions.size(); ++i)
            if (m.uvs[i].y == v && m.positions[i].x > 0) {
                lo = std::min(lo, m.positions[i].x);
                hi = std::max(hi, m.positions[i].x);
            }
        return hi - lo;
    };
    EXPECT_GT(widthAt(1.0f), 3.0f * widthAt(0.0f));
}

TEST(Meshes, RingUvRunsFromInnerToOuterEdge) {
    const MeshData m = ring(0.5f, 1.0f, 16);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const float r = glm::length(glm::vec2(m.positions[i].x, m.positions[i].z));
        // Maps the radius to u linearly: 0.5 gives 0, 0.75 gives 0.5 and 1.0 gives 1.
        EXPECT_NEAR(m.uvs[i].x, (r - 0.5f) / 0.5f, 1e-4f);
    }
}

TEST(Meshes, TorusIsClosedAndFitsItsRadii) {
    const MeshData m = torus(1.0f, 0.25f, 12, 8);
    EXPECT_TRUE(test::closedSurface(m));
    const Bounds b = m.bounds();
    // The ring lies flat in the xz plane, so its reach in x is both radii together, 1 + 0.25,
    // while its height is the tube radius alone.
    EXPECT_NEAR(b.max.x, 1.25f, 1e-4f);
    EXPECT_NEAR(b.max.y, 0.25f, 1e-4f);
    EXPECT_NEAR(b.min.y, -0.25f, 1e-4f);
}

TEST(Meshes, CapsuleUvFollowsTheProfileLength) {
    // v is proportional to distance along the outline, so it rises with height.
    const MeshData m = capsule(0.5f, 3.0f, 8, 4);
    // Compares every ordered pair, so nothing is assumed about the order in which the vertices are
    // stored. Vertices within 1e-4 in height count as the same level and are skipped, and v gets a
    // slack of 1e-6 for rounding. The cost is quadratic, so the segment counts are kept low.
    for (size_t i = 0; i < m.positions.size(); ++i) {
        for (size_t j = 0; j < m.positions.size(); ++j) {
            if (m.positions[i].y + 1e-4f < m.positions[j].y) {
                ASSERT_LT(m.uvs[i].y, m.uvs[j].y + 1e-6f);
            }
        }
    }
}

TEST(Angler, HasItsPartsStandsOnTheGroundAndFacesForward) {
    const auto parts = anglerFigure();
    for (const char* name :
         {"leftLeg", "rightLeg", "torso", "leftArm", "rightArm", "head", "hat"}) {
        EXPECT_NE(findPart(parts, name), nullptr) << name;
    }
    // Merged first, because the ground contact and the overall height belong to the whole figure
    // and not to a single part.
    const Bounds all = mergeParts(parts).bounds();
    EXPECT_NEAR(all.min.y, 0.0f, 1e-4f);
    EXPECT_GT(all.max.y, 1.7f);
    EXPECT_LT(all.max.y, 1.95f);
    const Bounds head = findPart(parts, "head")->mesh.bounds();
    EXPECT_GT(head.max.z, -head.min.z + 0.02f);  // the nose sticks out in front
    // For a figure with y up that faces +z, its own left is +x. The arm's pivot must also be
    // higher than the leg's, as a shoulder is above a hip.
    EXPECT_GT(findPart(parts, "leftArm")->mesh.bounds().center().x, 0.0f);
    EXPECT_GT(findPart(parts, "leftArm")->pivot.y, findPart(parts, "leftLeg")->pivot.y);
}

// The height limits are wide since the seed may change a tree's size, but the lowest point has to
// be at y = 0 so that a tree can be placed directly on the ground.
TEST(Trees, StandOnTheOriginAndVaryWithTheSeed) {
    struct Case {
        std::string name;
        std::function<std::vector<ColoredPart>(uint32_t)> make;
        float minHeight, maxHeight;
    };
    const Case cases[] = {
        {"pine", [](uint32_t s) { return pineTree(s); }, 4.5f, 8.5f},
        {"leaf", [](uint32_t s) { return leafTree(s); }, 3.5f, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = c.make(1), b = c.make(2);
        EXPECT_NE(findPart(a, "trunk"), nullptr);
        EXPECT_NE(findPart(a, "foliage"), nullptr);
        const Bounds bounds = mergeParts(a).bounds();
        EXPECT_NEAR(bounds.min.y, 0.0f, 1e-4f);
        EXPECT_GT(bounds.max.y, c.minHeight);
        EXPECT_LT(bounds.max.y, c.maxHeight);
        // Compares whole position lists, so a difference in any vertex is enough to tell the two
        // seeds apart.
        EXPECT_NE(mergeParts(a).positions, mergeParts(b).positions);
    }
}

TEST(Trees, SnowyPineAddsSnowCaps) {
    EXPECT_EQ(findPart(pineTree(1, 6.0f, false), "snow"), nullptr);
    const auto snowy = pineTree(1, 6.0f, true);
    ASSERT_NE(findPart(snowy, "snow"), nullptr);
    EXPECT_GT(findPart(snowy, "snow")->color.b, 0.9f);
    // The tree is asked for a height of 6, and with its caps on it may end up to 0.3 away from
    // that.
    EXPECT_NEAR(mergeParts(snowy).bounds().max.y, 6.0f, 0.3f);
}

TEST(Rock, FacesOutwardSitsOnTheGroundAndDiffersBySeed) {
    for (uint32_t seed : {1u, 2u, 3u, 99u}) {
        SCOPED_TRACE(seed);
        const MeshData m = rock(seed, 2.0f);
        const Bounds b = m.bounds();
        // Measured from the centre of the bounds, because a rock rests near y = 0 and the origin
        // is therefore close to its underside instead of in its middle.
        EXPECT_TRUE(test::facesOutward(m, b.center()));
        // The lowest point is the same for all four seeds, slightly under the ground plane, while
        // the width is free to vary between 1 and 3.
        EXPECT_NEAR(b.min.y, -0.16f, 1e-4f);
        EXPECT_GT(b.size().x, 1.0f);
        EXPECT_LT(b.size().x, 3.0f);
    }
    EXPECT_NE(rock(1).positions, rock(2).positions);
}

}  // namespace
}  // namespace tl
