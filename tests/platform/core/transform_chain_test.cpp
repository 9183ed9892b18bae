// Points through a chain of placements: the same as the matrices say, both ways,
// with rotation and uneven scale at every level, and a flattened level too.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

void ExpectNear(tl::Vec3 a, tl::Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct Chain {
    tl::Engine engine;
    std::vector<tl::Transform*> levels;
    explicit Chain(tl::Vec3 middleScale) {
        const tl::Vec3 moves[] = {{3, -2, 5}, {0.5f, 1, -4}, {-7, 0.25f, 2}, {1, 1, 1}};
        const tl::Vec3 turns[] = {{10, 40, 0}, {-25, 5, 60}, {0, -90, 15}, {33, 12, -8}};
        const tl::Vec3 scales[] = {{2, 1, 1}, middleScale, {1, 3, 0.25f}, {1.5f, 1.5f, 1.5f}};
        tl::Transform* parent = nullptr;
        for (int i = 0; i < 4; ++i) {
            std::string name = "L";
            name += std::to_string(i);
            tl::GameObject* go = engine.CreateObject(name, parent);
            tl::Transform& t = go->transform();
            t.localPosition = moves[i];
            t.localRotation = tl::QuatFromEuler(turns[i]);
            t.localScale = scales[i];
            levels.push_back(&t);
            parent = &t;
        }
    }
};

TEST(TransformChainTest, PointsGoThroughTheChainAsTheMatricesSay) {
    Chain c({0.5f, 2, 1});
    tl::Transform& leaf = *c.levels.back();
    const tl::Mat4 m = leaf.localToWorldMatrix();
    for (tl::Vec3 p : {tl::Vec3(0), tl::Vec3(1, 2, 3), tl::Vec3(-4, 0.5f, 9)}) {
        ExpectNear(leaf.TransformPoint(p), tl::Vec3(m * tl::Vec4(p, 1)));
        const tl::Vec3 world = leaf.TransformPoint(p);
        ExpectNear(leaf.InverseTransformPoint(world), p);
        ExpectNear(leaf.InverseTransformPoint(p), tl::Vec3(glm::inverse(m) * tl::Vec4(p, 1)));
    }
    ExpectNear(leaf.position(),
               tl::Vec3(c.levels[2]->localToWorldMatrix() * tl::Vec4(leaf.localPosition, 1)));
    const tl::Vec3 goal(4, -1, 2);
    leaf.setPosition(goal);
    ExpectNear(leaf.position(), goal);
}

TEST(TransformChainTest, AFlattenedLevelStillMapsPointsIntoTheWorld) {
    Chain c({1, 0, 1});
    tl::Transform& leaf = *c.levels.back();
    const tl::Vec3 p(1, 2, 3);
    ExpectNear(leaf.TransformPoint(p), tl::Vec3(leaf.localToWorldMatrix() * tl::Vec4(p, 1)));
    // No inverse exists; the answer is the matrices' own (not finite), not a crash.
    const tl::Vec3 back = leaf.InverseTransformPoint(p);
    const tl::Vec3 viaMatrix = tl::Vec3(leaf.worldToLocalMatrix() * tl::Vec4(p, 1));
    EXPECT_EQ(std::isfinite(back.x), std::isfinite(viaMatrix.x));
}

}  // namespace
