// The level clock on the real gameplay scene: counting, the display, the time-out
// offer, the second-chance bar, the reward, pause and the snow urgent call.
#include <gtest/gtest.h>

#include "game/level/level_clock.h"
#include "level_fixture.h"
#include "platform/animation/animation.h"

namespace {

// Drives the level clock of the real gameplay scene frame by frame and checks what its steps
// change. A clock test starts a level, puts the static GameManager::time at a chosen value, runs a
// known number of frames and compares the time left, so a clock started twice shows up as time
// lost twice as fast. runningAt() and timedOut() prepare these starting points, and the tests then
// call the manager's handlers directly. While timeScale is 0 the steps can go on but take no time
// off, which several expected values rest on. The two text tests need no scene.
struct ClockText {
    float seconds;
    const char* shown;
};

TEST(LevelClockText, MinutesAndSecondsWithTheTrailingBlank) {
    const ClockText cases[] = {{83.4f, "01 : 23 "},  {600.0f, "10 : 00 "}, {0.0f, "00 : 00 "},
                               {59.99f, "00 : 59 "}, {39.98f, "00 : 39 "}, {3599.5f, "59 : 59 "},
                               {-0.02f, "-01 : 59 "}};
    for (const ClockText& c : cases)
        EXPECT_EQ(LevelClock::ClockText(c.seconds), c.shown) << c.seconds;
}

// 39.98 has no exact float, so the text must be the shortest one that stands for the value, not
// its full expansion, and a whole number carries no point or zeros.
TEST(LevelClockText, LogNumbersInTheirShortestSpelling) {
    EXPECT_EQ(LevelClock::Decimal(120.0f), "120");
    EXPECT_EQ(LevelClock::Decimal(39.98f), "39.98");
    EXPECT_EQ(LevelClock::Decimal(0.0f), "0");
}

struct ClockTest : LevelTest {
    // A running level whose clock is about to show `seconds` on the next step.
    GameManager& runningAt(float seconds, int mode = 1, int level = 2) {
        GameManager& gm = play(mode, level);
        EXPECT_TRUE(gm.isUpdate);
        // The next step takes dt() off again and lands on `seconds`. After N frames the time is
        // therefore seconds - (N - 1) * dt(), which is why 60 frames are checked against 59 steps
        // below.
        GameManager::time = seconds + dt();
        return gm;
    }
    // From a running level: the step that runs out of time.
    GameManager& timedOut() {
        // runningAt() adds the dt() back, so the time is 0.01 before the step. That is less than
        // one frame, and a single step brings the clock to its end.
        GameManager& gm = runningAt(0.01f - dt());
        engine.frames(1);
        return gm;
    }
};

TEST_F(ClockTest, EachFrameTakesItsTimeOffAndShowsTheClock) {
    GameManager& gm = runningAt(83.4f);
    engine.frames(1);
    EXPECT_NEAR(GameManager::time, 83.4f, 1e-4);
    EXPECT_EQ(gm.TimeText->text, "01 : 23 ");
    engine.frames(30);
    EXPECT_NEAR(GameManager::time, 83.4f - 30 * dt(), 1e-3);
}

TEST_F(ClockTest, AStartWhileTheClockRunsAddsNoSecondChain) {
    GameManager& gm = runningAt(50);
    // Three calls that may each start the clock, made while it already runs. With one chain 60
    // frames from 50 + dt() leave 50 - 59 * dt(); a second chain would take its own share off in
    // the same frames.
    gm.TimerCall();
    gm.Resume();
    gm.RewardedPopupOff();
    engine.frames(60);
    EXPECT_NEAR(GameManager::time, 50.0f - 59 * dt(), 1e-3);
}

TEST_F(ClockTest, TheClockWaitsBehindTheStartPanelUntilStartingGame) {
    GameManager& gm = play(1, 1);
    engine.frames(30);
    // Mode 1 level 1 opens with the start panel, so the full 60 seconds are still there after 30
    // frames. This test does not use runningAt(), so the 30 frames after StartingGame() take off
    // exactly 30 steps.
    EXPECT_FLOAT_EQ(GameManager::time, 60.0f);
    gm.StartingGame();
    EXPECT_FALSE(active(gm.StartPanal));
    EXPECT_FALSE(shown(gm.arrowImages, 5));
    EXPECT_EQ(engine.prefs.getInt(Keys::ObjectiveDialogue), 1);
    EXPECT_EQ(engine.prefs.getInt(Keys::ThroughArrow), 1);
    for (int on : {0, 2, 6}) EXPECT_TRUE(shown(gm.arrowImages, on)) << on;
    for (int off : {1, 3, 5}) EXPECT_FALSE(shown(gm.arrowImages, off)) << off;
    engine.frames(30);
    EXPECT_NEAR(GameManager::time, 60.0f - 30 * dt(), 1e-3);
}

TEST_F(ClockTest, TimeOutOpensTheOfferOnce) {
    GameManager& gm = timedOut();
    EXPECT_LE(GameManager::time, 0.0f);
    EXPECT_TRUE(active(gm.RewardedPopup));
    EXPECT_TRUE(gm.isAds);
    EXPECT_TRUE(GameConstants::IsControl);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.0f);
    EXPECT_EQ(engine.prefs.getInt(Keys::Rewarded), 1);
    EXPECT_FLOAT_EQ(gm.Loading->fillAmount, 0.003f) << "the bar grows in the same step";
    engine.frames(20);
    EXPECT_TRUE(gm.RewardedBtn->GetComponent<tl::Animation>()->isPlaying());
    EXPECT_EQ(logCount("fail"), 1);
    // One step came from timedOut() and 20 from the frames above. The steps go on although
    // timeScale is 0, while "fail" stays at one: later steps with the time still at its end must
    // not open the offer again.
    EXPECT_EQ(logCount("Calling,"), 21);
    EXPECT_TRUE(gm.isUpdate) << "the offer keeps the chain running";
}

// The bar grows by 0.003 a step. Step 333 brings it to 0.999, still short of full, and step 334 to
// 1.002, which ends the level. timedOut() has already made step 1, so 332 more frames reach the
// last step before the end.
TEST_F(ClockTest, TheFullBarEndsTheLevelOnItsStep334) {
    GameManager& gm = timedOut();  // step 1 of the bar
    engine.frames(332);
    EXPECT_EQ(sceneName(), "GamePlay");
    EXPECT_NEAR(gm.Loading->fillAmount, 0.999f, 1e-4);
    EXPECT_FALSE(GameConstants::Isfail);
    engine.frames(1);
    EXPECT_TRUE(logged("Filling"));
    EXPECT_TRUE(GameConstants::Isfail);
    EXPECT_TRUE(GameConstants::IsControl);
    EXPECT_EQ(engine.prefs.getInt(Keys::Rewarded), 0);
    EXPECT_EQ(sceneName(), "GameOverScene");
}

TEST_F(ClockTest, AClosedOfferStillFailsWhenTheBarIsFull) {
    GameManager& gm = timedOut();
    gm.RewardedPopupOff();
    EXPECT_FALSE(active(gm.RewardedPopup));
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1.0f);
    EXPECT_FALSE(GameConstants::IsControl);
    // Closing the offer hides the popup but does not stop or reset the bar: the 333 frames here
    // and the step in timedOut() make the same 334.
    engine.frames(333);
    EXPECT_TRUE(GameConstants::Isfail);
    EXPECT_EQ(sceneName(), "GameOverScene");
}

// The advertising manager hands the reward to the action it was given; the test
// plays that part.
TEST_F(ClockTest, TheRewardAddsFortySecondsAndCanBeOfferedAgain) {
    GameManager& gm = timedOut();
    engine.frames(10);
    // Read after ten frozen frames, so it is still the value just under zero at which the clock
    // ran out.
    const float left = GameManager::time;
    gm.HandleonRewardedVideoViewedSuccessfull();
    EXPECT_TRUE(logged("HAHAHAHHAHAHAHH", true));
    EXPECT_TRUE(logged("Rewarded Video Call"));
    EXPECT_FLOAT_EQ(gm.Loading->fillAmount, 0.0f);
    EXPECT_FALSE(GameConstants::IsControl);
    // The handler itself empties the bar, but the 40 seconds arrive with the next step. That step
    // still runs at timeScale 0, so exactly 40 is added, and it sets the scale back to 1 for the
    // steps after it.
    engine.frames(1);
    EXPECT_NEAR(GameManager::time, left + 40, 1e-4) << "no time passes in the frozen step";
    EXPECT_FALSE(active(gm.RewardedPopup));
    EXPECT_EQ(engine.prefs.getInt(Keys::Rewarded), 0);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1.0f);
    EXPECT_FALSE(gm.isAds);
    EXPECT_TRUE(gm.isUpdate);
    // The first step that takes time again: a little under 40 becomes a little less, and rounding
    // down shows 39.
    engine.frames(1);
    EXPECT_EQ(gm.TimeText->text, "00 : 39 ");

    GameManager::time = 0.001f;
    engine.frames(1);
    EXPECT_EQ(logCount("fail"), 2) << "a second time-out opens the offer again";
    EXPECT_TRUE(active(gm.RewardedPopup));
}

TEST_F(ClockTest, WithoutAdvertsTheRewardedButtonDoesNothing) {
    GameManager& gm = timedOut();
    gm.RewardedVideo();
    EXPECT_FALSE(active(gm.VideoAdMessage));
    EXPECT_TRUE(active(gm.RewardedPopup));
    EXPECT_TRUE(gm.isAds);
}

TEST_F(ClockTest, PauseStopsTheClockAndResumeStartsItOnce) {
    GameManager& gm = runningAt(50);
    engine.frames(1);
    gm.Pause();
    EXPECT_FALSE(gm.isUpdate);
    EXPECT_TRUE(GameConstants::IsControl);
    EXPECT_TRUE(GameConstants::IsPause);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.0f);
    EXPECT_TRUE(active(gm.PauseDialog));
    engine.frames(30);
    EXPECT_NEAR(GameManager::time, 50.0f, 1e-4);

    gm.Resume();
    EXPECT_TRUE(gm.isUpdate);
    EXPECT_FALSE(GameConstants::IsControl);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1.0f);
    EXPECT_FALSE(active(gm.PauseDialog));
    engine.frames(60);
    EXPECT_NEAR(GameManager::time, 50.0f - 60 * dt(), 1e-3);
}

TEST_F(ClockTest, PauseAndResumeInOneFrameKeepOneChain) {
    GameManager& gm = runningAt(50);
    // No frame runs between the two calls, so a step already waiting from before the pause could
    // live on beside the one Resume() starts. The time must show 59 steps from 50, as for a clock
    // that was never paused.
    gm.Pause();
    gm.Resume();
    engine.frames(60);
    EXPECT_NEAR(GameManager::time, 50.0f - 59 * dt(), 1e-3);
}

TEST_F(ClockTest, InfoStopsTheClockAndItsRewardShowsTheObjective) {
    GameManager& gm = runningAt(80, 3, 10);
    gm.InfoButton();
    EXPECT_TRUE(gm.IsInfo);
    EXPECT_FALSE(gm.isUpdate);
    EXPECT_TRUE(active(gm.InfoRewardPopup));
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.0f);
    engine.frames(5);
    // The handler is the one that grants the 40 seconds. With IsInfo set it shows the objective's
    // text instead, and the time stays at 80 + dt(), the value set before a single step ran.
    gm.HandleonRewardedVideoViewedSuccessfull();
    EXPECT_EQ(gm._gameObjectives->text, gm._objectives[3]);
    EXPECT_TRUE(active(gm.ObjectiveDescription));
    EXPECT_FALSE(active(gm.InfoRewardPopup));
    EXPECT_FALSE(gm.IsInfo);
    engine.frames(5);
    EXPECT_NEAR(GameManager::time, 80.0f + dt(), 1e-4) << "stopped until the player starts";
}

struct InfoCase {
    int mode, level, objective;
};

TEST_F(LevelTest, InfoRewardPicksTheObjectiveOfModeAndLevel) {
    // Mode 3 has three texts and mode 4 has two, so their rows sit on both sides of a change:
    // level 10 of mode 4 gives text 5 and level 11 gives text 6. IsInfo is set by hand, which
    // skips InfoButton() and its freeze.
    const InfoCase cases[] = {{1, 20, 0}, {2, 7, 1},  {3, 4, 2},  {3, 10, 3},
                              {3, 20, 4}, {4, 10, 5}, {4, 11, 6}, {5, 3, 7}};
    for (const InfoCase& c : cases) {
        GameManager& gm = play(c.mode, c.level);
        gm.IsInfo = true;
        gm.HandleonRewardedVideoViewedSuccessfull();
        EXPECT_EQ(gm._gameObjectives->text, gm._objectives[static_cast<size_t>(c.objective)])
            << "mode " << c.mode << " level " << c.level;
    }
}

TEST_F(ClockTest, HelpFreezesAndOpensTheDescription) {
    GameManager& gm = play(2, 1);
    gm.HelpCall();
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.0f);
    EXPECT_FALSE(active(gm.StartPanal));
    EXPECT_TRUE(active(gm.ObjectiveDescription));
    EXPECT_FALSE(shown(gm.arrowImages, 4));
    EXPECT_EQ(engine.prefs.getInt(Keys::HelpDialogue), 1);
    EXPECT_EQ(engine.prefs.getInt(Keys::Help), 1);
    gm.StartingGame();
    EXPECT_FALSE(active(gm.ObjectiveDescription));
    EXPECT_EQ(engine.prefs.getInt(Keys::ThroughArrow), 0) << "the throw hint is mode 1's";
}

TEST_F(ClockTest, SnowUrgentCallFreezesAtOneFiftyAndHidesBelowNinety) {
    GameManager& gm = runningAt(150, 4, 3);
    engine.frames(1);
    EXPECT_EQ(gm.temp, 1);
    EXPECT_TRUE(logged("Fish Active"));
    EXPECT_TRUE(active(gm.ColorFishes, 2));
    EXPECT_TRUE(active(gm.UrgentCallBg));
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.0f);
    engine.frames(4);
    EXPECT_EQ(gm.temp, 5) << "the steps go on while frozen";
    EXPECT_EQ(logCount("Fish Active"), 1);
    EXPECT_NEAR(GameManager::time, 150.0f, 1e-4);

    gm.UrgentPopup();
    EXPECT_FALSE(active(gm.UrgentCallBg));
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1.0f);

    // The step first brings the time to 89.99, under the limit of 90, and then takes another 20
    // seconds off, which leaves 69.99. It also puts the colour fish back to sleep.
    GameManager::time = 89.99f + dt();
    engine.frames(1);
    EXPECT_EQ(gm.newtemp, 1);
    EXPECT_NEAR(GameManager::time, 69.99f, 1e-3);
    EXPECT_FALSE(active(gm.ColorFishes, 2));
    EXPECT_TRUE(logged("Fish Hide Times Up"));
    EXPECT_TRUE(logged("0")) << "the call's count";
}

TEST_F(ClockTest, OtherModesHaveNoUrgentCall) {
    // The same 150 seconds that set off the call in mode 4, so only the mode can make the
    // difference.
    GameManager& gm = runningAt(150, 5, 14);
    engine.frames(1);
    EXPECT_EQ(gm.temp, 0);
    EXPECT_FALSE(active(gm.UrgentCallBg));
}

}  // namespace
