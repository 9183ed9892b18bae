// Throwing: a request waits until the line is wound in below 2, then the lure leaves
// from the cast point at 20 units a second; held reel buttons feather the cast.
#include <gtest/gtest.h>

#include "angler_fixture.h"
#include "platform/base/log.h"

namespace {

using Cast = AnglerFixture;

TEST_F(Cast, NoCastWhileTenUnitsAreOutThenLaunchAtOnce) {
    skipFirstSteps();
    fisher->reel.lineLength = 10;
    fisher->spindleSpin = 3.33f;  // winding in since an earlier back tap
    fisher->onPointerDownThrowButton();
    int steps = 0;
    while (!fisher->reel.casting && steps < 500) {
        const float before = fisher->reel.lineLength;
        step();
        ++steps;
        if (!fisher->reel.casting) {
            EXPECT_TRUE(fisher->allowCastNow);
            EXPECT_GE(fisher->reel.lineLength, 2.0f) << "no launch while " << before << " out";
        }
    }
    ASSERT_TRUE(fisher->reel.casting);
    EXPECT_GT(steps, 90);  // (10 - 2) / 0.083
    EXPECT_FALSE(fisher->allowCastNow);
    EXPECT_EQ(fisher->reel.lineLength, 1);
    EXPECT_EQ(fisher->reel.featherFactor, 1);
    EXPECT_TRUE(fisher->lureAbove);
    EXPECT_EQ(logCount("a Pointr up"), 1);
    const tl::Vec3 from = fisher->castpoint->transform().position();
    EXPECT_NEAR(glm::length(lure().position() - from), 0, 1e-5f);
    const tl::Vec3 aim = fisher->camHolder->transform().forward() * 20.0f;
    EXPECT_NEAR(glm::length(fisher->lureForces - aim), 0, 1e-4f);
}

TEST_F(Cast, ThrowAfterTheSkipLaunchesOnItsFirstStep) {
    skipFirstSteps();
    fisher->onPointerDownThrowButton();
    step();
    EXPECT_TRUE(fisher->reel.casting);
    // The lure flies free: the line pays out as it pulls.
    fisher->onPointerUpThrowButton();
    step(10);
    EXPECT_GT(fisher->reel.lineLength, 3);
    EXPECT_NEAR(fisher->reel.lineLength,
                tl::Distance(fisher->rodEnd->position(), lure().position()), 0.05f);
}

TEST_F(Cast, RightClickRequestsACastForAsLongAsThrowIsHeld) {
    skipFirstSteps();
    fisher->reel.lineLength = 3;
    engine.input.setKey("mouse 1", true);
    step();
    engine.input.setKey("mouse 1", false);
    EXPECT_TRUE(fisher->allowCastNow);
    EXPECT_FALSE(fisher->reel.casting);
    fisher->spindleSpin = 3.33f;
    step(30);
    EXPECT_FALSE(fisher->reel.casting) << "Throw is not held";
    fisher->onPointerDownThrowButton();
    step();
    EXPECT_TRUE(fisher->reel.casting);
}

TEST_F(Cast, FeatheringBrakesToZeroAfterOneSecond) {
    skipFirstSteps();
    fisher->onPointerDownThrowButton();
    step();
    fisher->onPointerUpThrowButton();
    ASSERT_TRUE(fisher->reel.casting);
    fisher->onPointerDownForwardReelButton();
    for (int i = 1; i <= 50; ++i) {
        step();
        ASSERT_TRUE(fisher->reel.casting);
        EXPECT_NEAR(fisher->reel.featherFactor, 1 - i * kDt, 1e-4f) << i;
    }
    step();
    EXPECT_EQ(fisher->reel.featherFactor, 0);
    // Braked: only the spin changes the length now.
    for (int i = 0; i < 10; ++i) {
        const float before = fisher->reel.lineLength;
        step();
        EXPECT_NEAR(fisher->reel.lineLength - before, 3.33f * 0.025f, 1e-4f);
    }
}

TEST_F(Cast, OutsideACastNothingPaysOut) {
    skipFirstSteps();
    fisher->reel.featherFactor = 1;
    step();
    EXPECT_EQ(fisher->reel.featherFactor, 0);
    // The lure hangs from the tip on its 1 unit of line.
    step(100);
    EXPECT_NEAR(tl::Distance(fisher->rodEnd->position(), lure().position()), 1, 0.02f);
    EXPECT_EQ(fisher->reel.lineLength, 1);
}

}  // namespace
