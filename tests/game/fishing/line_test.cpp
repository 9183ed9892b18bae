// The drawn line, the lure's shadows, the ripples where the line cuts the water and
// the per-step budget of collision queries.
#include <gtest/gtest.h>

#include <cmath>

#include "angler_fixture.h"
#include "game/effects/ripple_script.h"
#include "game/fishing/line_math.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"

namespace {

using Line = AnglerFixture;

TEST_F(Line, NineVerticesFromTipToLureSaggingWithTheSlack) {
    skipFirstSteps();
    fisher->reel.casting = true;
    lure().setPosition({0.3f, 2, 6});  // over the water, in the air
    fisher->lureForces = {0, 0, 0};
    const float distance = tl::Distance(fisher->rodEnd->position(), lure().position());
    fisher->reel.lineLength = distance + 2;
    step();
    const tl::LineRenderer& line = *fisher->lineLine;
    ASSERT_EQ(line.positionCount, 9);
    const tl::Vec3 tip = fisher->rodEnd->position();
    const tl::Vec3 end = lure().position();
    EXPECT_NEAR(glm::length(line.GetPosition(0) - tip), 0, 1e-5f);
    EXPECT_NEAR(glm::length(line.GetPosition(8) - end), 0, 1e-5f);
    const float slack = fisher->reel.lineLength - tl::Distance(tip, end);
    for (int k = 1; k <= 7; ++k) {
        const tl::Vec3 want = SaggedLinePoint(tip, end - tip, k, slack);
        EXPECT_NEAR(glm::length(line.GetPosition(k) - want), 0, 1e-4f) << k;
    }
    EXPECT_LT(line.GetPosition(4).y, line.GetPosition(1).y);
}

TEST_F(Line, NoPointGoesBelowTheGround) {
    skipFirstSteps();
    fisher->reel.casting = true;
    placeAngler({0, 0.5f, -12});
    lure().setPosition({0, 0.7f, -4});  // just above the bank, far from the tip
    fisher->lureForces = {0, 0, 0};
    fisher->reel.lineLength = 30;  // a lot of slack: the middle would hang underground
    step();
    const tl::LineRenderer& line = *fisher->lineLine;
    for (int k = 1; k <= 7; ++k) EXPECT_NEAR(line.GetPosition(k).y, 0.55f, 1e-3f) << k;
}

TEST_F(Line, ShadowsOnTheGroundAndUnderWater) {
    skipFirstSteps();
    fisher->reel.casting = true;
    fisher->reel.lineLength = 45;
    auto& upper = fisher->lureShadow->transform();
    auto& bottom = fisher->lureShadow2->transform();

    // Over dry ground: both shadows on the bank, facing up.
    lure().setPosition({1, 3, -5});
    fisher->lureForces = {0, 0, 0};
    step();
    EXPECT_NEAR(upper.position().y, 0.52f, 1e-4f);
    EXPECT_NEAR(bottom.position().y, 0.52f, 1e-4f);
    EXPECT_NEAR(glm::dot(upper.forward(), tl::Vec3(0, 1, 0)), 1, 1e-4f);
    EXPECT_TRUE(fisher->shadow1Renderer->enabled());
    EXPECT_FALSE(fisher->shadow2Renderer->enabled());

    // Over the lake, above the water: the upper shadow lies on the surface.
    lure().setPosition({1, 3, 10});
    fisher->lureForces = {0, 0, 0};
    step();
    EXPECT_NEAR(upper.position().y, 0, 1e-5f);
    EXPECT_NEAR(bottom.position().y, -2.98f, 1e-4f);
    EXPECT_TRUE(fisher->shadow1Renderer->enabled());
    EXPECT_TRUE(fisher->shadow2Renderer->enabled());

    // Under water both lie on the bed.
    lure().setPosition({1, -1, 10});
    fisher->lureForces = {0, 0, 0};
    step();
    EXPECT_NEAR(upper.position().y, -2.98f, 1e-4f);
    EXPECT_FALSE(fisher->shadow1Renderer->enabled());
}

TEST_F(Line, ShadowRayReachesNinetyNine) {
    // Beyond the bank, with only a deep floor far below (its top at y = -96.5).
    box("Deep", {30, -97, -5}, {10, 1, 10});
    skipFirstSteps();
    fisher->reel.casting = true;
    fisher->reel.lineLength = 45;
    // 98.5 above the floor: found.
    lure().setPosition({30, 2, -5});
    fisher->lureForces = {0, 0, 0};
    step();
    EXPECT_NEAR(fisher->lureShadow2->transform().position().y, -96.48f, 1e-3f);
    // 100 above it: out of reach. The bottom shadow goes 9999 below the lure and the
    // upper one lies on the water.
    lure().setPosition({30, 3.5f, -5});
    fisher->lureForces = {0, 0, 0};
    step();
    const float y = lure().position().y;
    EXPECT_NEAR(fisher->lureShadow2->transform().position().y, y - 9999, 1e-2f);
    EXPECT_NEAR(fisher->lureShadow->transform().position().y, 0, 1e-5f);
    EXPECT_TRUE(fisher->shadow1Renderer->enabled());
    EXPECT_TRUE(fisher->shadow2Renderer->enabled());
}

class LineRipples : public AnglerFixture {
protected:
    // The lure resting on the lake bed with the line a little slack: one segment
    // of the line cuts the water at a fixed spot.
    void restLureOnTheBed(tl::Vec3 at) {
        lure().setPosition(at);
        fisher->lureAbove = false;
        fisher->lureForces = {0, 0, 0};
        fisher->reel.lineLength = tl::Distance(fisher->rodEnd->position(), at) + 0.3f;
    }
    // Line ripples made in the last step: they have had one frame of fading from 0.5.
    int newLineRipples() {
        int n = 0;
        for (auto* r : all<rippleScript>("rippleScript"))
            n += r->slow && r->small && r->fade > 0.5f - 0.015f;
        return n;
    }
};

TEST_F(LineRipples, AStillCrossingRipplesEveryThreeToSixTenths) {
    skipFirstSteps();
    restLureOnTheBed({0.3f, -2.899f, 8});
    std::vector<double> times;
    for (int i = 0; i < 250; ++i) {
        step();
        const int made = newLineRipples();
        EXPECT_LE(made, 1) << "one crossing, one ripple at a time";
        if (made) times.push_back(engine.time.time);
    }
    ASSERT_GE(times.size(), 8u);
    for (size_t i = 1; i < times.size(); ++i) {
        const double gap = times[i] - times[i - 1];
        EXPECT_GE(gap, 0.3 - 1e-6) << i;
        EXPECT_LE(gap, 0.6 + kDt + 1e-6) << i;
    }
    for (auto* r : all<rippleScript>("rippleScript")) {
        if (!r->small) continue;
        EXPECT_NEAR(r->transform().position().y, 0.01f, 1e-4f);
    }
}

TEST_F(LineRipples, ACrossingThatMovesRipplesAtOnce) {
    skipFirstSteps();
    restLureOnTheBed({0.3f, -2.899f, 8});
    step();
    ASSERT_EQ(newLineRipples(), 1);
    step();
    EXPECT_EQ(newLineRipples(), 0) << "waiting at the same spot";
    restLureOnTheBed({4.3f, -2.899f, 8});
    step();
    EXPECT_EQ(newLineRipples(), 1);
}

TEST_F(Line, QueryBudgetHoldsThroughACast) {
    skipFirstSteps();
    fisher->onPointerDownThrowButton();
    step();
    fisher->onPointerUpThrowButton();
    ASSERT_TRUE(fisher->reel.casting);
    for (int i = 0; i < 600; ++i) {
        if (i == 150) fisher->onPointerDownBackReelButton();  // brake, then wind in
        step();
        const auto& q = fisher->lastStepQueries();
        EXPECT_LE(q.sweeps, 2) << i;
        EXPECT_GE(q.rays, 8) << i;      // seven line points and the shadow
        EXPECT_LE(q.rays, 8 + 8) << i;  // and at most one per crossing segment
        EXPECT_EQ(fisher->lineLine->positionCount, 9);
    }
    EXPECT_LT(fisher->reel.lineLength, 2) << "wound back in";
}

}  // namespace
