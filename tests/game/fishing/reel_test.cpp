// The reel buttons: the spindle's spin, the line it pays out or winds in, and the
// log lines of each press.
#include <gtest/gtest.h>

#include "angler_fixture.h"
#include "platform/base/log.h"

namespace {

using Reel = AnglerFixture;

// The press sets the spin to -4 on each step instead of adding to it, so the result does not build
// up: settling adds 15 * 0.02 to give -3.7, and damping takes a tenth off to leave -3.33.
TEST_F(Reel, HeldForwardGivesMinusThreePointThreeThreeEveryStep) {
    skipFirstSteps();
    fisher->onPointerDownForwardReelButton();
    for (int i = 0; i < 10; ++i) {
        step();
        EXPECT_NEAR(fisher->spindleSpin, -3.33f, 1e-5f) << "step " << i;
        EXPECT_FLOAT_EQ(fisher->spindleRot, -0.01f);
    }
}

TEST_F(Reel, ForwardStepLogsInOrder) {
    skipFirstSteps();
    tl::Log::main().clearCaptured();
    fisher->onPointerDownForwardReelButton();
    step();
    // The second entry is the rotation -0.01, then "--", then the spin: 0 + 300 * -0.01 * 0.02 =
    // -0.06.
    const std::vector<std::string> want = {"Forward", "-0.01---0.06", "Enter in Reel",
                                           "Reel Throwing", "reel back"};
    EXPECT_EQ(infoLines(), want);
    // Cleared again so that index 1 below is the second line of this step, not of the one before.
    tl::Log::main().clearCaptured();
    step();
    // The rotation, "--", then the spin: from -3.33 it reads -3.39 before the kick.
    EXPECT_EQ(infoLines()[1], "-0.01---3.39");
}

// The mirror of the forward case: a kick to 4 settles to 3.7 and damps to 3.33. No rotation line
// is logged this way.
TEST_F(Reel, HeldBackGivesPlusThreePointThreeThreeAndLogsFour) {
    skipFirstSteps();
    tl::Log::main().clearCaptured();
    fisher->onPointerDownBackReelButton();
    step();
    const std::vector<std::string> want = {"Reverse", "4", "reel back"};
    EXPECT_EQ(infoLines(), want);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(fisher->spindleSpin, 3.33f, 1e-5f);
        step();
    }
}

// Back wins over forward, so each step takes 3.33 * 0.025 = 0.08325 off the line.
TEST_F(Reel, BothButtonsHeldWindIn) {
    skipFirstSteps();
    fisher->reel.lineLength = 10;
    fisher->onPointerDownForwardReelButton();
    fisher->onPointerDownBackReelButton();
    float before = fisher->reel.lineLength;
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_NEAR(fisher->spindleSpin, 3.33f, 1e-5f);
        EXPECT_NEAR(fisher->reel.lineLength, before - 3.33f * 0.025f, 1e-4f);
        before = fisher->reel.lineLength;
    }
}

TEST_F(Reel, ReleasedButtonKeepsItsSpin) {
    skipFirstSteps();
    fisher->onPointerDownForwardReelButton();
    step();
    fisher->onPointerUpForwardReelButton();
    // Damping must not run without a button: twenty steps at a tenth each would leave only about
    // -0.4.
    step(20);
    EXPECT_NEAR(fisher->spindleSpin, -3.33f, 1e-5f);
}

TEST_F(Reel, ForwardTapPaysOutToFiftyAndEndsTheCast) {
    skipFirstSteps();
    fisher->reel.casting = true;
    fisher->onPointerDownForwardReelButton();
    step();
    fisher->onPointerUpForwardReelButton();
    int steps = 0;
    float last = fisher->reel.lineLength;
    // One press is enough, since the spin outlives the release; the step cap only guards against a
    // line that stops growing.
    while (fisher->reel.lineLength < 50 && steps < 2000) {
        step();
        ++steps;
        // About 0.083 a step while the line is under the lure's pull.
        EXPECT_GE(fisher->reel.lineLength, last);
        last = fisher->reel.lineLength;
    }
    // The length must stop at exactly 50, and reaching it is what ends the cast, with no further
    // button pressed.
    EXPECT_EQ(fisher->reel.lineLength, 50);
    EXPECT_FALSE(fisher->reel.casting);
    step(10);
    EXPECT_EQ(fisher->reel.lineLength, 50);
    EXPECT_EQ(fisher->reel.featherFactor, 0);
}

TEST_F(Reel, BackTapWindsInToOneAndRests) {
    skipFirstSteps();
    fisher->reel.lineLength = 10;
    fisher->onPointerDownBackReelButton();
    step();
    fisher->onPointerUpBackReelButton();
    for (int i = 0; i < 200 && fisher->reel.lineLength > 1; ++i) {
        const float before = fisher->reel.lineLength;
        step();
        // The last step is a short one: 108 steps of 0.08325 bring 10 down to about 1.009, and the
        // next is cut off at 1, so the check on the full step size would fail there.
        if (fisher->reel.lineLength == 1) break;
        EXPECT_NEAR(before - fisher->reel.lineLength, 0.08325f, 1e-4f);
    }
    EXPECT_EQ(fisher->reel.lineLength, 1);
    step(20);
    EXPECT_EQ(fisher->reel.lineLength, 1);
}

TEST_F(Reel, ThreeButtonsCancelTheCast) {
    skipFirstSteps();
    fisher->reel.casting = true;
    fisher->reel.lineLength = 7.5f;
    fisher->onPointerDownForwardReelButton();
    fisher->onPointerDownBackReelButton();
    fisher->onPointerDownThrowButton();
    // Cleared after the presses so that the count covers the step alone.
    tl::Log::main().clearCaptured();
    step();
    EXPECT_FALSE(fisher->reel.casting);
    // The length logged is after this step's spin (+3.33 winds in 0.083).
    EXPECT_EQ(logCount("reel cast false by b7.41675"), 1) << ::testing::PrintToString(infoLines());
}

}  // namespace
