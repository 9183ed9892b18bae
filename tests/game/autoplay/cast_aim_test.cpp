// The cast predictor against itself and against the real angler: the elevation
// it picks brings the lure to rest where it said.
#include "game/autoplay/cast_aim.h"

#include <gtest/gtest.h>

#include "game/fishing/fisher_script.h"
#include "game/fishing/mouse_look.h"
#include "game/state/game_constants.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"

namespace {

constexpr float kDt = 0.02f;
constexpr float kHeight = 2.6f;

TEST(CastAimTest, TheElevationFoundReachesTheDistanceAsked) {
    for (float d : {6.0f, 12.0f, 20.0f, 30.0f, 38.0f}) {
        auto e = CastAim::ElevationFor(d, kHeight, kDt);
        ASSERT_TRUE(e) << d;
        // The rest spot jumps by one step of flight where the entry step changes.
        EXPECT_NEAR(CastAim::RestDistance(*e, kHeight, kDt), d, CastAim::kCastSpeed * kDt + 0.05f)
            << d;
    }
}

TEST(CastAimTest, PicksTheFlatterOfTwoElevationsThatReach) {
    auto e = CastAim::ElevationFor(30, kHeight, kDt);
    ASSERT_TRUE(e);
    EXPECT_LT(*e, 45.0f);
    // A steeper cast lands nearer again past the furthest one.
    EXPECT_LT(CastAim::RestDistance(54, kHeight, kDt), CastAim::MaxReach(kHeight, kDt));
}

TEST(CastAimTest, NothingForSpotsTooFarOrTooNear) {
    const float reach = CastAim::MaxReach(kHeight, kDt);
    EXPECT_GT(reach, 40.0f);  // a 20 units a second throw from head height
    EXPECT_LT(reach, 50.0f);
    EXPECT_FALSE(CastAim::ElevationFor(reach + 1, kHeight, kDt));
    EXPECT_FALSE(CastAim::ElevationFor(0.5f, kHeight, kDt));
}

// The real angler on a bank above open water, cast at a chosen elevation.
class CastAimAnglerTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        GameConstants::ResetForTests();
        tl::Log::main().setStderr(false);
        box({0, 0, -10}, {40, 1, 20});
        box({0, -3.5f, 30}, {60, 1, 60});
        angler = engine.Instantiate(engine.templates.get("Angler0"));
        angler->transform().setPosition({0, 0.5f, -2});
        fisher = angler->GetComponentInChildren<FisherScript>();
        ASSERT_NE(fisher, nullptr);
        pitch = fisher->camHolder->GetComponent<MouseLook>();
        ASSERT_NE(pitch, nullptr);
    }
    void TearDown() override {
        tl::Log::main().setStderr(true);
        GameConstants::ResetForTests();
    }
    void box(tl::Vec3 centre, tl::Vec3 size) {
        tl::GameObject* go = engine.CreateObject("Box");
        go->transform().setLocalPosition(centre);
        go->AddComponent<tl::BoxCollider>()->size = size;
    }

    tl::Engine engine{[] {
        tl::EngineConfig c;
        c.frameDt = kDt;
        return c;
    }()};
    tl::GameObject* angler = nullptr;
    FisherScript* fisher = nullptr;
    MouseLook* pitch = nullptr;
};

TEST_P(CastAimAnglerTest, TheLureRestsWhereThePredictionSays) {
    const float elevation = GetParam();
    engine.frames(10);
    // Tilt the view through the look axis, as a player's mouse would.
    engine.input.setAxis("Mouse Y", (elevation - pitch->rotationY) / pitch->sensitivityY);
    engine.frames(1);
    engine.input.setAxis("Mouse Y", 0);
    const tl::Vec3 from = fisher->castpoint->transform().position();
    const float expected = CastAim::RestDistance(elevation, from.y, kDt);
    fisher->onPointerDownThrowButton();
    engine.frames(2);
    fisher->onPointerUpThrowButton();
    ASSERT_TRUE(fisher->reel.casting);
    engine.frames(150);
    const tl::Vec3 at = fisher->lure->position();
    EXPECT_LT(at.y, 0.0f);
    EXPECT_NEAR(glm::length(tl::Vec2(at.x - from.x, at.z - from.z)), expected, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Elevations, CastAimAnglerTest, ::testing::Values(-6.0f, 10.0f, 25.0f));

}  // namespace
