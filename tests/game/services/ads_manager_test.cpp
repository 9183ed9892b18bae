/*
 * Runs a real AdsManager against the local advert services and checks what it shows, logs,
 * requests and rewards. Each test calls start(), often with settings that make a load fail or an
 * advert be skipped, and most then run frames past start-up step three, because the manager has no
 * unit ids before it. Results are read from the manager's own members, the overlay and the
 * captured log. Rewards are counted by callbacks that refer to local variables, so none may fire
 * after its test or case has ended.
 */
#include "game/services/ads_manager.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/core/scene.h"

namespace {

using adstest::AdsTest;
using Kind = tl::AdOverlay::Kind;

bool ShowingInterstitial(tl::AdOverlay& o) {
    return o.showing() && o.kind() == Kind::Interstitial;
}

TEST_F(AdsTest, StartUpInitialisesBothServicesAndLogsEachStep) {
    start();
    runToAfterStepThree(2.0);
    // These progress lines are written at error level, which is why logCount gets true; without it
    // the same text would be looked for behind "[info] " and count 0.
    EXPECT_EQ(logCount("Internet is Available", true), 1);
    // Step three sets the hold-off to 3 and two seconds run off it. Frames of 1/64 s are exact in
    // binary, so the result is exactly 1 and plain equality works.
    EXPECT_EQ(manager->coolDown, 3.0f - 2.0f);
    EXPECT_TRUE(ads().initialized());
    EXPECT_TRUE(video().isInitialized());
    EXPECT_TRUE(video().testMode()) << "the settings ask for testing";
    EXPECT_EQ(manager->videoGameId, "tightline-android");
    EXPECT_EQ(logCount("Video ads initialization complete.", true), 1);
    for (const char* line :
         {"Banner is Loaded", "Interstitial is Loaded", "Rewarded is Loaded",
          "Advertising service initialized", "ads loaded with placement Rewarded_Android"})
        EXPECT_EQ(logCount(line, true), 1) << line;
    EXPECT_TRUE(manager->videoRewardedReady);
    EXPECT_TRUE(manager->interstitial && manager->interstitial->isLoaded());
    EXPECT_TRUE(manager->rewardedAd && manager->rewardedAd->isLoaded());
    EXPECT_TRUE(overlay().bannerShown()) << "the banner shows once loaded";
}

TEST_F(AdsTest, TheUnitIdsFollowTheTestingSetting) {
    struct Case {
        const char* testing;
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    };
    const Case cases[] = {
        {"true", "local-test/banner", "local-test/interstitial", "local-test/rewarded"},
        {"false", "tightline/banner-top", "tightline/interstitial-between-screens",
         "tightline/rewarded-second-chance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.testing);
        start({std::string("testing=") + c.testing});
        // start() runs one frame, 1/64 s, well short of the half second before step three.
        EXPECT_TRUE(manager->bannerAdId.empty()) << "chosen at start-up, not before";
        runToAfterStepThree(0.0);
        EXPECT_EQ(manager->bannerAdId, c.banner);
        EXPECT_EQ(manager->interstitialAdId, c.interstitial);
        EXPECT_EQ(manager->rewardedAdId, c.rewarded);
        runSeconds(1.0f);
        EXPECT_EQ(video().testMode(), std::string(c.testing) == "true");
    }
}

TEST_F(AdsTest, InterstitialsAreHeldBackJustAfterStartUp) {
    // The hold-off lasts 3 s: at 2 s one second is left and the call shows nothing, at 4 s it has
    // run out.
    const std::pair<double, bool> cases[] = {{2.0, false}, {4.0, true}};
    for (const auto& [at, shown] : cases) {
        SCOPED_TRACE(at);
        start();
        runToAfterStepThree(at);
        // The advert must be loaded, or the 2 s case would pass for the wrong reason.
        ASSERT_TRUE(manager->interstitial->isLoaded());
        manager->ShowInterstitialAds();
        EXPECT_EQ(ShowingInterstitial(overlay()), shown);
        EXPECT_EQ(engine->applicationPaused(), shown);
    }
}

TEST_F(AdsTest, ASecondInterstitialRightAfterTheFirstShowsIfTheReloadHasFinished) {
    // The reload starts when the first shows; the first stays 2 s on screen.
    const std::pair<const char*, bool> cases[] = {{"ads.latency=1", true},
                                                  {"ads.latency=3", false}};
    for (const auto& [latency, shown] : cases) {
        SCOPED_TRACE(latency);
        start({latency});
        // Four seconds cover both the 3 s hold-off and the first load, even with a latency of 3.
        runToAfterStepThree(4.0);
        manager->ShowInterstitialAds();
        ASSERT_TRUE(ShowingInterstitial(overlay()));
        while (overlay().showing()) engine->frames(1);
        manager->ShowInterstitialAds();
        // With a latency of 1 the reload ends a second before the first advert does; with 3 it
        // still has a second to go, so there is nothing to show.
        EXPECT_EQ(ShowingInterstitial(overlay()), shown);
        EXPECT_EQ(logCount("HandleAdOpening event received"), 1) << "opening reaches us next tick";
    }
}

struct RewardedCase {
    const char* name;
    std::vector<std::string> settings;
    const char* branch;  // "Here 1", "Here 2" or "" for neither
    int rewards;         // callbacks once the advert is over
    bool notice;
};

TEST_F(AdsTest, ARewardedRequestIsServedByTheReadyService) {
    const RewardedCase cases[] = {
        {"video ready", {}, "Here 1", 1, false},
        {"video ready, skipped", {"video.skip=true"}, "Here 1", 0, false},
        {"only the rewarded advert", {"video.failLoad=true"}, "Here 2", 1, false},
        {"rewarded advert, skipped", {"video.failLoad=true", "ads.skip=true"}, "Here 2", 0, false},
        {"neither", {"video.failLoad=true", "ads.failLoad=true"}, "", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.settings);
        runToAfterStepThree(4.0);
        int rewards = 0;
        // The manager keeps this callback after the advert ends, and it refers to a counter local
        // to this pass. The start() of the next pass replaces the engine, and the manager with it,
        // before any more frames run.
        manager->ShowRewardedAds([&] { ++rewards; });
        // The bool turns into 1 or 0, so a row also checks that the other branch was not taken.
        EXPECT_EQ(logCount("Here 1", true), std::string(c.branch) == "Here 1");
        EXPECT_EQ(logCount("Here 2", true), std::string(c.branch) == "Here 2");
        EXPECT_EQ(noticeShown(), c.notice);
        EXPECT_EQ(overlay().showing(), !c.notice);
        // runSeconds rounds to whole frames: 4.9 s gives 314 and 0.1 s gives 6, together 320
        // frames or exactly 5 s, the length of an advert. The first stretch therefore stops six
        // frames short of the end.
        runSeconds(4.9f);
        EXPECT_EQ(rewards, 0) << "nothing before the advert is over";
        runSeconds(0.1f);
        EXPECT_FALSE(engine->applicationPaused());
        runSeconds(3.0f);
        EXPECT_EQ(rewards, c.rewards) << "exactly once, and only when watched";
    }
}

TEST_F(AdsTest, TheVideoRewardComesFromTheShowCompleteReport) {
    start();
    runToAfterStepThree(4.0);
    int rewards = 0;
    manager->ShowRewardedAds([&] { ++rewards; });
    EXPECT_EQ(logCount("rewarded video ad was called", true), 1);
    EXPECT_EQ(logCount("initialization valueTrue", true), 1);
    runSeconds(5.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(logCount("Loaded and Showed", true), 1);
    EXPECT_EQ(logCount("Finished"), 1);
    EXPECT_EQ(logCount("Loaded Again", true), 1);
    EXPECT_FALSE(manager->videoRewardedReady) << "until the reload reports";
    runSeconds(1.0f);
    EXPECT_TRUE(manager->videoRewardedReady);
}

TEST_F(AdsTest, TheAdvertisingServicesRewardIsFollowedByTwoNewRequests) {
    start({"video.failLoad=true"});
    runToAfterStepThree(4.0);
    // Start-up has already asked for loads of its own, so only the difference counts.
    const int loadsBefore = ads().loadsRequested();
    int rewards = 0;
    manager->ShowRewardedAds([&] { ++rewards; });
    auto shown = manager->rewardedAd;
    runSeconds(5.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(logCount("HandleRewardedAdRewarded event received for 10 coins"), 1);
    EXPECT_EQ(logCount("Giving Reward on Eard Reward"), 1);
    EXPECT_EQ(logCount("HandleRewardedAdClosed event received"), 1);
    EXPECT_EQ(ads().loadsRequested(), loadsBefore + 2) << "one on earned, one on closed";
    EXPECT_NE(manager->rewardedAd, shown);
    EXPECT_TRUE(manager->rewardedAd->lastRequest().nonPersonalised())
        << "the later request is the reload with npa=1";
}

TEST_F(AdsTest, ShowRewardedVideoAdRewardsTheEarlierCallback) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"from the video service", {}},
        {"from the advertising service", {"video.failLoad=true"}},
    };
    for (const auto& [name, settings] : cases) {
        SCOPED_TRACE(name);
        start(settings);
        runToAfterStepThree(4.0);
        int rewards = 0;
        manager->ShowRewardedAds([&] { ++rewards; });
        runSeconds(5.0f);
        ASSERT_EQ(rewards, 1);
        runSeconds(1.5f);  // the reloads finish
        // It takes no callback, so the one handed to ShowRewardedAds is called again and the count
        // goes from 1 to 2.
        manager->ShowRewardedVideoAd();
        ASSERT_TRUE(overlay().showing());
        runSeconds(5.0f);
        EXPECT_EQ(rewards, 2);
    }
}

TEST_F(AdsTest, ShowRVAdShowsQuietlyAndLoadVideoRewardedAdMakesTheVideoReadyAgain) {
    start();
    runToAfterStepThree(2.0);
    tl::Log::main().clearCaptured();
    manager->ShowRVAd();
    ASSERT_TRUE(overlay().showing());
    EXPECT_EQ(overlay().kind(), Kind::Rewarded);
    EXPECT_EQ(logCount("initialization valueTrue", true), 0) << "no logs of its own";
    EXPECT_EQ(logCount("rewarded video ad was called", true), 0);
    runSeconds(5.0f);
    EXPECT_FALSE(overlay().showing());
    // Cleared by hand, so that true below has to come from a load reported within the next second.
    manager->videoRewardedReady = false;
    manager->LoadVideoRewardedAd();
    runSeconds(1.0f);
    EXPECT_TRUE(manager->videoRewardedReady);
}

TEST_F(AdsTest, APlacementLoadedForAnotherPlacementLeavesReadinessAlone) {
    // Only one frame runs, so no load of the manager's own has reported yet and the direct
    // OnAdLoaded calls are all that changes readiness.
    start();
    const struct {
        bool readyBefore;
        const char* placement;
        bool readyAfter;
    } cases[] = {
        {false, "Rewarded_iOS", false},
        {true, "Rewarded_iOS", true},
        {false, "Rewarded_Android", true},
    };
    for (const auto& c : cases) {
        manager->videoRewardedReady = c.readyBefore;
        manager->OnAdLoaded(c.placement);
        EXPECT_EQ(manager->videoRewardedReady, c.readyAfter) << c.placement;
    }
    EXPECT_EQ(manager->videoRewardedPlacement, "Rewarded_Android");
    EXPECT_EQ(manager->placements[1], "Rewarded_iOS");
}

TEST_F(AdsTest, AShowCompleteForAnotherPlacementGrantsNothing) {
    start();
    runToAfterStepThree(2.0);
    int rewards = 0;
    // Set directly, since no show is requested: the report is handed to the manager as the video
    // service would hand it.
    manager->rewardAction = [&] { ++rewards; };
    manager->OnShowComplete("Rewarded_iOS", tl::VideoShowCompletion::Completed);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(manager->videoRewardedReady);
    // The report is logged whatever the placement, but the reward and the reload, with its "Loaded
    // Again" line, depend on the placement being the manager's own.
    EXPECT_EQ(logCount("Loaded and Showed", true), 1);
    EXPECT_EQ(logCount("Loaded Again", true), 0);
}

TEST_F(AdsTest, WithoutANetworkAtStartUpEverythingStaysInert) {
    // With the network test failing, start-up does not get to step three, so the ids stay empty
    // and neither service is initialised.
    start({"network=none"});
    runToAfterStepThree(5.0);
    EXPECT_EQ(logCount("Internet is Available", true), 0);
    EXPECT_TRUE(manager->bannerAdId.empty());
    EXPECT_TRUE(manager->videoGameId.empty());
    EXPECT_FALSE(ads().initialized());
    EXPECT_FALSE(video().isInitialized());
    manager->ShowBannerAds();
    manager->ShowInterstitialAds();
    int rewards = 0;
    manager->ShowRewardedAds([&] { ++rewards; });
    manager->ShowRewardedVideoAd();
    runSeconds(6.0f);
    EXPECT_EQ(ads().loadsRequested(), 0);
    EXPECT_FALSE(overlay().showing());
    EXPECT_FALSE(overlay().bannerShown());
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsTest, HandleShowResultRewardsOnlyAFinishedShow) {
    const struct {
        AdsManager::ShowResult result;
        const char* name;
        const char* line;
        int rewards;
    } cases[] = {
        {AdsManager::ShowResult::Failed, "Failed", "Video failed to show", 0},
        {AdsManager::ShowResult::Skipped, "Skipped",
         "The player skipped the video - DO NOT REWARD!", 0},
        {AdsManager::ShowResult::Finished, "Finished", nullptr, 1},
    };
    start();
    for (const auto& c : cases) {
        tl::Log::main().clearCaptured();
        int rewards = 0;
        manager->rewardAction = [&] { ++rewards; };
        manager->HandleShowResult(c.result);
        EXPECT_EQ(logCount(c.name), 1);
        // Finished has no message of its own, and logCount takes a std::string, which cannot be
        // built from a null pointer.
        if (c.line) {
            EXPECT_EQ(logCount(c.line), 1);
        }
        EXPECT_EQ(rewards, c.rewards) << c.name;
    }
    // The stored callback still refers to the last row's counter, which no longer exists, so it is
    // dropped before Finished is sent again.
    manager->rewardAction = nullptr;
    manager->HandleShowResult(AdsManager::ShowResult::Finished);  // no callback stored: nothing
}

TEST_F(AdsTest, LoadFailuresAreOnlyLogged) {
    start({"ads.fill=0", "video.fill=0"});
    runToAfterStepThree(2.0);
    // Both adverts log the same text, so only the count of 2 shows that each of them failed.
    EXPECT_EQ(logCount("HandleFailedToReceiveAd event received with message: Code: 3, Message: No "
                       "ad to show., Domain: tightline.local-ads"),
              2)
        << "banner and interstitial";
    EXPECT_EQ(
        logCount("Error loading Ad Unit Rewarded_Android: NoFill - No fill for this placement."),
        1);
    EXPECT_FALSE(manager->videoRewardedReady);
}

TEST_F(AdsTest, HidingTheBannerRemovesItUntilTheNextShow) {
    start();
    runToAfterStepThree(2.0);
    ASSERT_TRUE(overlay().bannerShown());
    manager->HideBanner();
    EXPECT_FALSE(overlay().bannerShown());
    // Hiding drops the banner view altogether, so showing it again means a fresh load and the
    // banner is not back at once.
    EXPECT_EQ(manager->bannerView, nullptr);
    manager->HideBanner();  // nothing left to hide
    manager->ShowBannerAds();
    EXPECT_FALSE(overlay().bannerShown()) << "shown when it has loaded";
    runSeconds(1.0f);
    EXPECT_TRUE(overlay().bannerShown());
}

TEST_F(AdsTest, ALaterManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    start();
    AdsManager* first = manager;
    engine->Instantiate(engine->templates.get("Ads"));
    engine->frames(1);
    EXPECT_EQ(AdsManager::adsManager.get(), first);
    EXPECT_EQ(engine->findComponent("AdsManager", 1), nullptr) << "the copy is gone";
    engine->scenes.loadBuildOrder();
    engine->scenes.loadNow("AdsDemo");
    engine->frames(2);
    EXPECT_EQ(AdsManager::adsManager.get(), first);
    EXPECT_EQ(engine->findComponent("AdsManager", 1), nullptr);
    // The target still counts from the first manager's start, and it lies far enough ahead for a
    // copy's own start-up to have shown in the log.
    runToAfterStepThree(1.0);
    EXPECT_EQ(logCount("Internet is Available", true), 1) << "only the first starts up";
}

TEST_F(AdsTest, TheCoolDownRunsOnGameTime) {
    start();
    runToAfterStepThree(0.0);
    EXPECT_FLOAT_EQ(manager->coolDown, 3.0f);
    engine->time.timeScale = 0;
    // runSeconds counts frames, so it ends even while game time stands still.
    runSeconds(1.0f);
    EXPECT_FLOAT_EQ(manager->coolDown, 3.0f) << "a paused game holds it";
    engine->time.timeScale = 1;
    runSeconds(1.0f);
    EXPECT_FLOAT_EQ(manager->coolDown, 2.0f);
}

TEST_F(AdsTest, NoRewardTravelsThroughRewardedCompleted) {
    start();
    int raised = 0;
    // The event is static and the listener refers to a local, so it has to leave before the test
    // ends.
    SimpleEvent::Id id = AdsManager::rewardedCompleted.join([&] { ++raised; });
    runToAfterStepThree(4.0);
    int rewards = 0;
    manager->ShowRewardedAds([&] { ++rewards; });
    runSeconds(6.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(raised, 0);
    AdsManager::rewardedCompleted.raise();
    EXPECT_EQ(raised, 1) << "listeners do hear it when something raises it";
    AdsManager::rewardedCompleted.leave(id);
    AdsManager::rewardedCompleted.raise();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(AdsManager::rewardedCompleted.listenerCount(), 0u);
}

}  // namespace
