/*
 * Exercises the operations on a MeshData itself: appending under a transform, recomputing normals,
 * taking bounds, and merging coloured parts. Generated boxes, spheres and cones serve as input,
 * and the shared mesh checks judge the result together with a few direct comparisons. The
 * transforms are picked to break a naive append: a turn with a shift, an uneven scale and a
 * mirror.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/meshes.h"
#include "tests/platform/content/mesh_checks.h"

namespace tl {
namespace {

TEST(MeshData, AppendMovesPositionsAndTurnsNormals) {
    MeshData m = box({1, 1, 1});
    const size_t before = m.vertexCount();
    // The turn applies to a point first and the shift second, so the copy spins in place and ends
    // centred on (5, 0, 0). A quarter turn leaves a unit cube's extent alone, hence the 5.5
    // expected below.
    const glm::mat4 t = glm::rotate(glm::translate(glm::mat4(1.0f), {5, 0, 0}),
                                    glm::half_pi<float>(), glm::vec3(0, 0, 1));
    m.append(box({1, 1, 1}), t);
    ASSERT_EQ(m.vertexCount(), 2 * before);
    EXPECT_TRUE(test::wellFormed(m));
    EXPECT_TRUE(test::windingMatchesNormals(m));
    EXPECT_NEAR(m.bounds().max.x, 5.5f, 1e-5f);
    for (size_t i = before; i < m.vertexCount(); ++i) {
        EXPECT_LT(m.indices[m.indices.size() - 1], m.vertexCount());
        // Seen from the moved box's centre, an outward normal has a positive dot product with its
        // corner.
        EXPECT_GT(glm::dot(m.normals[i], m.positions[i] - glm::vec3(5, 0, 0)), 0.0f);
    }
}

TEST(MeshData, AppendWithNonUniformScaleKeepsNormalsPerpendicular) {
    MeshData m;
    // Normals need the inverse transpose here: with x stretched by 3, a normal along (1, 1, 0) has
    // to turn towards (1/3, 1, 0).
    m.append(sphere(1.0f, 8, 12), glm::scale(glm::mat4(1.0f), {3.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(test::wellFormed(m));
    EXPECT_TRUE(test::windingMatchesNormals(m, 0.5f));
}

TEST(MeshData, MirroringTransformKeepsFrontFacesOutward) {
    MeshData m;
    // A scale of -1 on one axis has a negative determinant and flips the winding, so append has to
    // swap the corner order to keep the faces outward.
    m.append(cone(1.0f, 2.0f, 8), glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(test::facesOutward(m, glm::vec3(0.0f)));
    EXPECT_TRUE(test::windingMatchesNormals(m));
}

TEST(MeshData, AppendFillsMissingColoursWithWhite) {
    MeshData plain = box({1, 1, 1});
    MeshData tinted = box({1, 1, 1});
    tinted.setColor({1, 0, 0, 1});
    plain.append(tinted);
    ASSERT_EQ(plain.colors.size(), plain.positions.size());
    EXPECT_EQ(plain.colors.front(), glm::vec4(1.0f));
    EXPECT_EQ(plain.colors.back(), glm::vec4(1, 0, 0, 1));
}

TEST(MeshData, ComputeNormalsRecoversTheFacing) {
    MeshData m = sphere(1.0f, 10, 12);
    const std::vector<glm::vec3> original = m.normals;
    m.computeNormals();
    EXPECT_TRUE(test::wellFormed(m));
    for (uint32_t i : m.indices) {  // pole vertices left out of every triangle keep a default
        // A dot product of 0.9 allows about 26 degrees between the recomputed and the generated
        // normal.
        EXPECT_GT(glm::dot(m.normals[i], original[i]), 0.9f) << i;
    }
}

TEST(MeshData, BoundsOfNothingIsEmpty) {
    const MeshData m;
    EXPECT_TRUE(m.bounds().empty());
    EXPECT_EQ(m.bounds().size(), glm::vec3(0.0f));
}

TEST(MeshData, MergePartsBakesPartColours) {
    const std::vector<ColoredPart> parts = {{"a", box({1, 1, 1}), {1, 0, 0, 1}, {}},
                                            {"b", box({1, 1, 1}), {0, 0, 1, 1}, {}}};
    const MeshData m = mergeParts(parts);
    ASSERT_EQ(m.colors.size(), m.positions.size());
    EXPECT_EQ(m.colors.front(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.colors.back(), glm::vec4(0, 0, 1, 1));
}

}  // namespace
}  // namespace tl
