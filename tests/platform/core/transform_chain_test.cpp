// Points through a chain of placements: the same as the matrices say, both ways,
// with rotation and uneven scale at every level, and a flattened level too. The
// world placement a transform keeps follows every change above it, and its
// placement version tells a holder of a copy when to look again.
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
            t.setLocalPosition(moves[i]);
            t.setLocalRotation(tl::QuatFromEuler(turns[i]));
            t.setLocalScale(scales[i]);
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
               tl::Vec3(c.levels[2]->localToWorldMatrix() * tl::Vec4(leaf.localPosition(), 1)));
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

// The world placement worked out afresh from the local ones, link by link.
struct Placement {
    tl::Vec3 position{0.0f};
    tl::Quat rotation{1, 0, 0, 0};
    tl::Vec3 scale{1.0f};
};
Placement FromLocals(const tl::Transform& t) {
    Placement p{t.localPosition(), t.localRotation(), t.localScale()};
    for (const tl::Transform* a = t.parent(); a; a = a->parent()) {
        p.position = a->localPosition() + a->localRotation() * (a->localScale() * p.position);
        p.rotation = a->localRotation() * p.rotation;
        p.scale = a->localScale() * p.scale;
    }
    return p;
}

TEST(TransformChainTest, TheKeptWorldPlacementFollowsEveryChangeAboveIt) {
    struct Case {
        const char* name;
        void (*change)(Chain&);
    };
    const Case cases[] = {
        {"root moved",
         [](Chain& c) {
             c.levels[0]->setLocalPosition({9, 9, 9});
         }},
        {"root moved in world",
         [](Chain& c) {
             c.levels[0]->setPosition({-1, 2, -3});
         }},
        {"middle turned",
         [](Chain& c) {
             c.levels[1]->Rotate({0, 45, 0});
         }},
        {"middle scaled",
         [](Chain& c) {
             c.levels[1]->setLocalScale({3, 1, 2});
         }},
        {"level 2 to the root, placement kept",
         [](Chain& c) { c.levels[2]->SetParent(c.levels[0]); }},
        {"level 2 to the root, locals kept",
         [](Chain& c) { c.levels[2]->SetParent(c.levels[0], false); }},
        {"level 2 made a root", [](Chain& c) { c.levels[2]->SetParent(nullptr, false); }},
        {"root moved twice unread",
         [](Chain& c) {
             c.levels[0]->setLocalPosition({1, 0, 0});
             c.levels[0]->setLocalPosition({0, 0, 5});
         }},
        {"leaf itself turned", [](Chain& c) { c.levels[3]->setRotation(tl::Quat(0, 0, 1, 0)); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chain c({0.5f, 2, 1});
        tl::Transform& leaf = *c.levels.back();
        // Every kept value read first, so that a change left unmarked shows.
        (void)leaf.position();
        (void)leaf.InverseTransformPoint(tl::Vec3(0));
        (void)c.levels[1]->rotation();
        const uint32_t before = leaf.placementVersion();
        k.change(c);
        EXPECT_NE(leaf.placementVersion(), before);
        const Placement want = FromLocals(leaf);
        ExpectNear(leaf.position(), want.position);
        ExpectNear(leaf.lossyScale(), want.scale);
        EXPECT_NEAR(tl::Angle(leaf.rotation(), want.rotation), 0, 0.1f);  // degrees
        const tl::Vec3 p(1, -2, 0.5f);
        ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(p)), p);
    }
}

TEST(TransformChainTest, ThePlacementVersionStaysWhileNothingMoves) {
    Chain c({1, 1, 1});
    tl::Transform& leaf = *c.levels.back();
    (void)leaf.position();
    const uint32_t v = leaf.placementVersion();
    (void)leaf.position();
    (void)c.levels[0]->TransformPoint(tl::Vec3(1));
    c.engine.CreateObject("sibling", c.levels[2]);  // a new child moves nobody
    EXPECT_EQ(leaf.placementVersion(), v);
    // A root is read without working its matrix out; a move after such a read,
    // and another after that, must each still show.
    tl::Transform& root = *c.levels[0];
    (void)root.position();
    uint32_t r = root.placementVersion();
    root.setLocalPosition({0, 1, 0});
    EXPECT_NE(root.placementVersion(), r);
    r = root.placementVersion();
    (void)root.position();
    root.setLocalPosition({0, 2, 0});
    EXPECT_NE(root.placementVersion(), r);
}

}  // namespace
