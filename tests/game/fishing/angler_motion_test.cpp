// The angler's body: gravity, the five-step skip, walking with bob and footsteps,
// the rod poses, the freeze and the fatal contact.
#include <gtest/gtest.h>

#include <cmath>

#include "angler_fixture.h"
#include "game/fishing/mouse_look.h"
#include "platform/audio/audio.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"

namespace {

class Motion : public AnglerFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it creates the angler that placeAngler moves.
        AnglerFixture::SetUp();
        placeAngler({0, 0.5f, -12});  // room to walk before the shore at z = 0
    }
    tl::Vec3 horizontal(tl::Vec3 v) { return {v.x, 0, v.z}; }
    // Counts every started sound whose clip name begins with "clip:step". The total runs from the
    // start of the engine, so a caller that wants the steps of one moment must subtract an earlier
    // count.
    int footsteps() {
        int n = 0;
        for (const auto& s : engine.service<tl::Audio>().nullBackend()->started())
            n += s.clip.rfind("clip:step", 0) == 0;
        return n;
    }
};

// One step asks for 20 * 0.02 * 0.02 = 0.008 units downward. The same value is expected on ten
// steps in a row, which shows that fall speed does not build up while the ground holds the body.
TEST_F(Motion, OnTheGroundEachStepAsksToMoveDownTwentyDtSquared) {
    step(3);
    for (int i = 0; i < 10; ++i) {
        const float y = body().position().y;
        step();
        EXPECT_NEAR(fisher->moveDirection.y * kDt, -20 * kDt * kDt, 1e-6f);
        EXPECT_NEAR(body().position().y, y, 1e-3f) << "held up by the ground";
    }
}

TEST_F(Motion, InTheAirGravityAccumulates) {
    // The feet start 2.5 above the bank, so the two falls of 0.008 and 0.016 end well before a
    // landing could cut them short.
    placeAngler({0, 3, -12});
    const float y0 = body().position().y;
    step();
    EXPECT_NEAR(y0 - body().position().y, 20 * kDt * kDt, 1e-5f);
    const float y1 = body().position().y;
    step();
    EXPECT_NEAR(y1 - body().position().y, 2 * 20 * kDt * kDt, 1e-5f);
}

TEST_F(Motion, FirstFiveStepsOnlyApplyGravity) {
    // All three buttons go down before the first step and stay down, so the sixth step must act on
    // held state without any new press.
    fisher->onPointerDownMove();
    fisher->onPointerDownThrowButton();
    fisher->onPointerDownForwardReelButton();
    const tl::Vec3 start = horizontal(body().position());
    const tl::Vec3 lureAt = lure().position();
    const float line = fisher->reel.lineLength;
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_EQ(fisher->skippedFirstFrames, i + 1);
    }
    EXPECT_NEAR(glm::length(horizontal(body().position()) - start), 0, 1e-5f);
    EXPECT_EQ(fisher->spindleSpin, 0);
    EXPECT_FALSE(fisher->allowCastNow);
    EXPECT_EQ(fisher->reel.lineLength, line);
    EXPECT_EQ(lure().position(), lureAt);
    EXPECT_EQ(logCount("Free"), 0);
    step();
    // The first walking step covers 6 * 0.02 = 0.12 units, the full speed with no run-up.
    EXPECT_NEAR(glm::length(horizontal(body().position()) - start), 6 * kDt, 1e-4f);
    EXPECT_TRUE(fisher->reel.casting) << "the held Throw casts on the sixth step";
    EXPECT_EQ(logCount("Free"), 1);
    EXPECT_EQ(logCount("right click walk"), 1);
}

TEST_F(Motion, WalksAtSixUnitsASecondWithSpaceMoveOrBoth) {
    // The third case holds both inputs and expects the same 1.2 units over ten steps as either one
    // alone, so the two must not add up.
    struct Case {
        bool space, move;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    skipFirstSteps();
    for (const auto& c : cases) {
        engine.input.setKey("space", c.space);
        c.move ? fisher->onPointerDownMove() : fisher->onPointerUpMove();
        step();  // settles any change of state
        const tl::Vec3 before = horizontal(body().position());
        step(10);
        const float walked = glm::length(horizontal(body().position()) - before);
        EXPECT_NEAR(walked, 10 * 6 * kDt, 1e-3f) << c.space << c.move;
    }
}

TEST_F(Motion, WalksWhereTheCameraHolderFacesIgnoringItsPitch) {
    skipFirstSteps();
    // The yaw of 90 turns the walk, while the pitch of 40 must neither tilt nor shorten it: the
    // horizontal distance is still the full 0.12.
    fisher->camHolder->transform().setLocalEulerAngles({40, 90, 0});
    fisher->camHolder->GetComponent<MouseLook>()->setEnabled(false);  // no look control
    fisher->onPointerDownMove();
    const tl::Vec3 before = body().position();
    step();
    const tl::Vec3 d = horizontal(body().position() - before);
    const tl::Vec3 heading = horizontal(fisher->camHolder->transform().forward());
    EXPECT_NEAR(glm::length(d), 6 * kDt, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(d), glm::normalize(heading)), 1, 1e-4f);
}

TEST_F(Motion, HeadAndRodBobWhileWalkingAndStayWhenStopped) {
    skipFirstSteps();
    fisher->onPointerDownMove();
    step(7);
    const double t = engine.time.time;
    const tl::Vec3 cam = fisher->camHolder->transform().localPosition();
    EXPECT_NEAR(cam.y - fisher->camOffset.y, 0.1f * std::sin(16 * t), 1e-4f);
    const tl::Vec3 holder = fisher->rodHolder->position();
    const tl::Vec3 parent = fisher->rodHolder->parent()->position();
    // The rod holder bobs at half the height of the camera and runs half a second behind it. It is
    // measured against its parent's height, which takes the body's own movement out of the figure.
    EXPECT_NEAR(holder.y - parent.y, 0.05f * std::sin(16 * (t - 0.5)), 1e-4f);
    fisher->onPointerUpMove();
    step(5);
    // The camera keeps the exact offset it had when walking stopped; it does not ease back to
    // camOffset.
    EXPECT_EQ(fisher->camHolder->transform().localPosition(), cam);
}

TEST_F(Motion, FootstepsAtTheTroughsOfTheBobNeverOnTheFirstStep) {
    skipFirstSteps();
    fisher->onPointerDownMove();
    step();
    EXPECT_EQ(footsteps(), 0);
    int heard = 0;
    // Recomputes the bob from the engine's clock, so the expected footsteps are worked out apart
    // from the script's own state.
    auto sine = [&] { return static_cast<float>(std::sin(16.0 * engine.time.time)); };
    float last = sine();
    bool falling = false;
    for (int i = 0; i < 100; ++i) {
        step();
        const float s = sine();
        // A trough is the step on which the sine stops falling after having fallen on the step
        // before. Both slopes are needed, so falling must be updated only after this test, and the
        // first pass can never ask for a footstep.
        const bool wantStep = !(s - last < 0) && falling;
        falling = s - last < 0;
        last = s;
        const int now = footsteps();
        EXPECT_EQ(now - heard, wantStep ? 1 : 0) << "step " << i;
        heard = now;
    }
    // Two seconds hold about five periods of 0.39 s, so four leaves room for where in the wave the
    // loop begins.
    EXPECT_GE(heard, 4);  // one every pi/8 s over 2 s
}

// Each step moves the rod by rate * dt of the distance still left: 0.1 of it toward the pull pose,
// 0.04 toward idle and 0.2 toward cast. The position before the step must be saved, since the
// expected value starts from it.
TEST_F(Motion, RodBlendsTowardThePoseOfTheStep) {
    skipFirstSteps();
    auto& rod = *fisher->rod;
    // Throw held: the pull pose at rate 5.
    fisher->onPointerDownThrowButton();
    fisher->reel.lineLength = 30;  // no launch
    tl::Vec3 before = rod.localPosition();
    step();
    tl::Vec3 want = tl::Lerp(before, fisher->rodpos_pull->localPosition(), 5 * kDt);
    EXPECT_NEAR(glm::length(rod.localPosition() - want), 0, 1e-5f);
    // Walking wins over Throw: the idle pose at rate 2.
    fisher->onPointerDownMove();
    before = rod.localPosition();
    step();
    want = tl::Lerp(before, fisher->rodpos_idle->localPosition(), 2 * kDt);
    EXPECT_NEAR(glm::length(rod.localPosition() - want), 0, 1e-5f);
    // Neither: the cast pose at rate 10, rotation included.
    fisher->onPointerUpMove();
    fisher->onPointerUpThrowButton();
    // At 0.2 a step, 0.8 to the power of 100 of the distance remains, which is practically
    // nothing, so the pose can be compared directly.
    step(100);
    EXPECT_NEAR(glm::length(rod.localPosition() - fisher->rodpos_cast->localPosition()), 0, 1e-4f);
    EXPECT_NEAR(tl::Angle(rod.localRotation(), fisher->rodpos_cast->localRotation()), 0, 0.1f);
}

TEST_F(Motion, FrozenControlsStopEverything) {
    skipFirstSteps();
    fisher->onPointerDownMove();
    fisher->onPointerDownForwardReelButton();
    // One live step first sets the body and the reel going, so the freeze is tested against motion
    // under way.
    step();
    // True means frozen here, in spite of the name; false gives control back.
    GameConstants::IsControl = true;
    const tl::Vec3 at = body().position();
    const tl::Vec3 lureAt = lure().position();
    const float line = fisher->reel.lineLength;
    const float spin = fisher->spindleSpin;
    const tl::Vec3 lineMid = fisher->lineLine->GetPosition(4);
    step(20);
    EXPECT_EQ(body().position(), at);
    EXPECT_EQ(lure().position(), lureAt);
    EXPECT_EQ(fisher->reel.lineLength, line);
    EXPECT_EQ(fisher->spindleSpin, spin);
    EXPECT_EQ(fisher->lineLine->GetPosition(4), lineMid);
    GameConstants::IsControl = false;
    step();
    // The move button was never released, so walking resumes without a new press.
    EXPECT_NE(body().position(), at);
}

TEST_F(Motion, DelmeEndsTheStepAfterGravity) {
    fisher->delme = true;
    fisher->onPointerDownMove();
    step(20);
    // The counter of skipped steps never moves, so with delme set the script does not get as far
    // as counting, walking or logging "Free", even after 20 steps.
    EXPECT_EQ(fisher->skippedFirstFrames, 0);
    EXPECT_EQ(logCount("Free"), 0);
}

TEST_F(Motion, TouchingSomethingTaggedFailIsAFallIntoTheWater) {
    // The near face is at z = -11, one unit ahead of the angler. At 0.12 units a step contact
    // comes within nine steps, and the limit of 30 only keeps a failing test from looping on.
    box("Edge", {0, 1.5f, -10.5f}, {4, 2, 1}, 0, "fail");
    skipFirstSteps();
    fisher->onPointerDownMove();
    for (int i = 0; i < 30 && !GameConstants::Iswater; ++i) step();
    EXPECT_TRUE(GameConstants::Iswater);
    EXPECT_EQ(logCount("gamefail"), 1);
}

TEST_F(Motion, OtherContactsDoNothing) {
    box("Rock", {0, 1.5f, -10.5f}, {4, 2, 1});
    skipFirstSteps();
    fisher->onPointerDownMove();
    // The box is the one from the fall test without its tag. Thirty steps would cover 3.6 units,
    // far more than the gap of one, so the angler surely meets it.
    step(30);
    EXPECT_FALSE(GameConstants::Iswater);
    EXPECT_EQ(logCount("gamefail"), 0);
    EXPECT_FALSE(engine.scenes.loadPending());
}

TEST_F(Motion, FailContactAsksForTheResultsScene) {
    tl::GameObject* edge = box("Edge", {0, 1, 5}, {1, 1, 1}, 0, "fail");
    // Calls the contact handler directly, with the box far from the angler, so the scene request
    // is tested without walking or physics.
    fisher->OnControllerColliderHit(*edge->GetComponent<tl::Collider>());
    EXPECT_TRUE(GameConstants::Iswater);
    EXPECT_TRUE(engine.scenes.loadPending());
}

}  // namespace
