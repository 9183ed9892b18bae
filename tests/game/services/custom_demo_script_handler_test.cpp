/*
 * Opens the built AdsDemo scene, clicks its real buttons and checks what the demo handler, the ads
 * manager and the rank banner do in response. Each scene test calls openDemo, which replaces the
 * engine, loads the scene and looks up the manager and handler again, and then moves the clock
 * with the run helpers before asserting. The last test goes without scene and fixture and drives
 * the handler by hand on a bare engine.
 */
#include "game/services/custom_demo_script_handler.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/menu/custom_achivements.h"
#include "game/services/demo.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

// The demonstration scene as the build carries it.
struct DemoSceneTest : adstest::AdsTest {
    CustomDemoScriptHandler* handler = nullptr;

    // Resets the old engine before building the next, so two never exist at once and a test may
    // call this repeatedly. Frames last 1/64 s, which a float holds exactly, so summed frame times
    // do not drift. The start time is read before the first frame runs. The ASSERT at the end
    // requires a void return type.
    void openDemo(std::vector<std::string> settings = {}) {
        engine.reset();
        tl::EngineConfig c;
        c.frameDt = 1.0f / 64.0f;
        c.settingArgs = std::move(settings);
        engine.emplace(c);
        engine->scenes.loadBuildOrder();
        engine->scenes.loadNow("AdsDemo");
        startedAt = engine->time.time;
        engine->frames(1);
        manager = AdsManager::adsManager.get();
        handler = dynamic_cast<CustomDemoScriptHandler*>(
            engine->findComponent("CustomDemoScriptHandler"));
        ASSERT_NE(handler, nullptr);
    }
    // False covers a missing object, an object without a Button and a click the button refuses, so
    // callers assert on it before looking at effects.
    bool press(const std::string& name) {
        tl::GameObject* go = engine->scenes.activeScene()->find("Canvas/Buttons/" + name);
        auto* b = go ? go->GetComponent<tl::Button>() : nullptr;
        return b && b->click();
    }
};

TEST_F(DemoSceneTest, RecordingLogsThreeTimesShowsThree) {
    openDemo();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(press("RecordLogs"));
    EXPECT_EQ(handler->LogNumber, 3);
    EXPECT_EQ(handler->logsRecorded->text, "Logs Recorded: 3");
}

TEST_F(DemoSceneTest, TheRewardCounterMovesOnlyWhenAControlCallsIt) {
    openDemo();
    // With no listener on the event, the count of 1 below can come only from the button.
    EXPECT_EQ(AdsManager::rewardedCompleted.listenerCount(), 0u) << "joined to no event";
    ASSERT_TRUE(press("CountReward"));
    EXPECT_EQ(handler->reward, 1);
    EXPECT_EQ(handler->rewardAds->text, "User Rewarded: 1");
}

TEST_F(DemoSceneTest, EveryInterstitialTriggerWaitsForTheHoldOff) {
    // A fresh scene per button keeps an ad shown for one name from affecting the next.
    for (const char* name : {"BackToMenu", "Settings", "BackButton", "PauseMenu", "LevelEnd"}) {
        SCOPED_TRACE(name);
        openDemo();
        runToAfterStepThree(2.0);
        // The click itself succeeds during the hold-off; only the ad is held back. The same button
        // then has to work at 4.0.
        ASSERT_TRUE(press(name));
        EXPECT_FALSE(overlay().showing()) << "inside the hold-off nothing shows";
        runToAfterStepThree(4.0);
        ASSERT_TRUE(press(name));
        EXPECT_TRUE(overlay().showing());
        EXPECT_EQ(overlay().kind(), tl::AdOverlay::Kind::Interstitial);
    }
}

TEST_F(DemoSceneTest, TheRewardedTriggerShowsAVideoWithoutACallbackOfItsOwn) {
    openDemo();
    // The same moment at which the interstitial buttons are still held back: the rewarded video
    // shows anyway.
    runToAfterStepThree(2.0);
    ASSERT_TRUE(press("Rewarded"));
    ASSERT_TRUE(overlay().showing());
    EXPECT_EQ(overlay().kind(), tl::AdOverlay::Kind::Rewarded);
    runSeconds(5.0f);
    EXPECT_EQ(logCount("Finished"), 1);
    EXPECT_FALSE(manager->rewardAction) << "nothing stored, nothing granted";
}

TEST_F(DemoSceneTest, TheDemoShowsTheFirstRankTwoSecondsAfterTheSceneStarts) {
    openDemo();
    CustomAchivements* banner = CustomAchivements::customAchivements.get();
    ASSERT_NE(banner, nullptr);
    // The image must still be off after 1.9 s and on after 0.1 s more, which brackets the
    // two-second delay from both sides.
    runSeconds(1.9f);
    EXPECT_FALSE(banner->achivementImage->gameObject().activeSelf());
    runSeconds(0.1f);
    EXPECT_TRUE(banner->achivementImage->gameObject().activeSelf());
    EXPECT_EQ(banner->achivementText->text, banner->achivements[0].rankName + " Rank Achieved");
}

TEST(DemoAlone, WithoutTheBannerOrTheManagerNothingHappensAndNothingFails) {
    tl::Log::main().setStderr(false);
    {
        // The inner block destroys the engine before stderr is switched back on, so teardown
        // output stays quiet too. Captured lines are cleared after construction, which leaves only
        // the demo's own lines to check.
        tl::Engine engine;
        tl::Log::main().clearCaptured();
        tl::GameObject* go = engine.CreateObject("Demo");
        go->AddComponent<Demo>();
        auto* handler = go->AddComponent<CustomDemoScriptHandler>();
        // Runs past the two-second mark at which the demo would show its rank, here with no banner
        // to show it.
        engine.frames(200);
        handler->showBackToMMAd();
        handler->showSettingsAd();
        handler->showBackButtonAd();
        handler->showPauseMenuAd();
        handler->showLevelFailCompleteAd();
        handler->showRewardedAd();
        handler->recordLogs();  // no text to show it in
        handler->AdsManager_rewardedCompleted();
        // Both counters advance even though there is no text to write them to.
        EXPECT_EQ(handler->LogNumber, 1);
        EXPECT_EQ(handler->reward, 1);
        EXPECT_EQ(engine.findService<tl::AdOverlay>(), nullptr);
        // rfind with position 0 can match only at the start of the line, so this tests for a
        // prefix.
        for (const auto& line : tl::Log::main().captured())
            EXPECT_EQ(line.rfind("[error]", 0), std::string::npos) << line;
    }
    tl::Log::main().setStderr(true);
}

}  // namespace
