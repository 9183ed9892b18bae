// A fish's looks: a body drawn larger than the fish, its mouth near the fish's own
// place, a wake on the surface while it chases, back to its own
// size once landed; the fish's own place, size and moves are those of the rules.
#include "game/fishing/fish_looks.h"

#include <gtest/gtest.h>

#include "fish_fixture.h"
#include "platform/animation/animation.h"
#include "platform/core/transform.h"

namespace {

struct FishLooksTest : FishFixture {
    // A fish with a body and a wake under it, its body drawn `scale` times larger.
    FishScript* lookedFish(tl::Vec3 at, float scale) {
        FishScript* fish = addFish("Fish", at);
        tl::GameObject* body = engine.CreateObject("Model", &fish->transform());
        body->AddComponent<tl::Animation>();
        tl::GameObject* wake = engine.CreateObject("Wake", &fish->transform());
        wake->SetActive(false);
        looks = fish->gameObject().AddComponent<FishLooks>();
        looks->model = &body->transform();
        looks->wake = &wake->transform();
        looks->readableScale = scale;
        frame();
        return fish;
    }
    FishLooks* looks = nullptr;
};

TEST_F(FishLooksTest, TheBodyGrowsTheFishDoesNot) {
    FishScript* fish = lookedFish({0, -1, 0}, 3);
    frame(5);
    EXPECT_EQ(looks->model->localScale(), tl::Vec3(3.0f));
    EXPECT_EQ(fish->transform().localScale(), tl::Vec3(1.0f));
    // The body is drawn behind the fish's place, so its mouth stays near it.
    const float back = -looks->model->localPosition().z;
    EXPECT_GT(back, 0.0f);
    EXPECT_LT(back, 0.5f * looks->bodyLength * 3.0f);
    EXPECT_EQ(FishStateName(fish->aistate), "idle");
    EXPECT_FALSE(looks->wake->gameObject().activeSelf()) << "no wake while circling";
}

TEST_F(FishLooksTest, AChasingFishLeavesAWakeOnTheSurfaceAtTheRulesSpeed) {
    FishScript* fish = lookedFish({0, -1, 0}, 2);
    placeLure({4, -0.5f, 0});
    frame(3);
    ASSERT_EQ(FishStateName(fish->aistate), "chase");
    const tl::Transform& wake = *looks->wake;
    EXPECT_TRUE(wake.gameObject().activeSelf());
    EXPECT_NEAR(wake.position().y, 0.012f, 1e-4f) << "on the surface, over the ripples";
    EXPECT_NEAR(wake.position().x, fish->transform().position().x, 1e-4f);
    EXPECT_NEAR(wake.forward().y, 0.0f, 1e-4f) << "lying flat";
    EXPECT_GT(wake.forward().x, 0.9f) << "pointing the way the fish swims, at the lure";
    // The chase keeps the rules' speed: 6 units a second.
    const tl::Vec3 p0 = fish->transform().position();
    frame(8);
    EXPECT_NEAR(tl::Distance(p0, fish->transform().position()), 6.0f * 8 * kDt, 1e-3f);
    frame(60);
    ASSERT_EQ(FishStateName(fish->aistate), "bitten");
    EXPECT_FALSE(wake.gameObject().activeSelf()) << "the wake is the chase's";
}

TEST_F(FishLooksTest, ALandedFishShrinksBackToItsOwnSize) {
    FishScript* fish = lookedFish({0, -1, 0}, 4);
    fish->aistate = FishState::Caught;
    frame(16);
    const float partWay = looks->bodyScale();
    EXPECT_LT(partWay, 4.0f);
    EXPECT_GT(partWay, 1.0f);
    frame(256);
    EXPECT_NEAR(looks->bodyScale(), 1.0f, 0.01f);
    EXPECT_NEAR(looks->model->localPosition().z, 0.0f, 0.01f) << "centred on its spot";
}

}  // namespace
