// The scenes reach the manager and the reporter only through their service hooks;
// with the instances there, every hook takes effect.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/services/analytics_reporter.h"
#include "game/services/scene_services.h"
#include "platform/services/analytics_service.h"

namespace {

using adstest::AdsTest;

// Never calls start(), so there is neither manager nor reporter. Every hook has to return without
// effect, whatever the order or repetition of the calls.
TEST_F(AdsTest, WithoutTheInstancesEveryHookIsSkipped) {
    tl::Engine bare;
    EXPECT_FALSE(SceneServices::AdsAvailable());
    EXPECT_FALSE(SceneServices::VideoAdsReady());
    int rewards = 0;
    SceneServices::ShowBannerAds();
    SceneServices::ShowInterstitialAds();
    SceneServices::ShowRewardedAds([&] { ++rewards; });
    SceneServices::LogLevelStarted(1, 1);
    SceneServices::ShowBannerAds();
    SceneServices::ShowInterstitialAds();
    SceneServices::HideBanner();
    SceneServices::LogLevelCompleted(1, 1);
    SceneServices::LogLevelFailed(1, 1);
    // Ten frames give a deferred callback the chance to run before the count is checked.
    bare.frames(10);
    EXPECT_EQ(rewards, 0);
    // The level hooks must not bring an analytics service into being as a side effect.
    EXPECT_EQ(bare.findService<tl::AnalyticsService>(), nullptr);
}

// Availability and readiness are separate answers: the manager is available right after start(),
// while video ads become ready only later.
TEST_F(AdsTest, TheLevelHooksReachTheManager) {
    start();
    EXPECT_TRUE(SceneServices::AdsAvailable());
    EXPECT_FALSE(SceneServices::VideoAdsReady()) << "not before the video service is up";
    runToAfterStepThree(4.0);
    EXPECT_TRUE(SceneServices::VideoAdsReady());
    SceneServices::ShowInterstitialAds();
    EXPECT_TRUE(overlay().showing());
    while (overlay().showing()) engine->frames(1);
    // The interstitial has closed by itself in the loop above, so the rewarded video starts on a
    // free overlay. Five seconds let it finish, and the callback must have run exactly once.
    int rewards = 0;
    SceneServices::ShowRewardedAds([&] { ++rewards; });
    runSeconds(5.0f);
    EXPECT_EQ(rewards, 1);
    SceneServices::ShowBannerAds();
    runSeconds(1.0f);
    EXPECT_TRUE(overlay().bannerShown());
}

TEST_F(AdsTest, TheMenuHooksReachTheManager) {
    start();
    EXPECT_TRUE(SceneServices::AdsAvailable());
    runToAfterStepThree(4.0);
    // The banner is up by now without a hook having asked for it, which gives HideBanner something
    // to hide.
    ASSERT_TRUE(overlay().bannerShown());
    SceneServices::HideBanner();
    EXPECT_FALSE(overlay().bannerShown());
    SceneServices::ShowBannerAds();
    // Showing the banner again is given a second to take effect, while hiding it above is checked
    // at once.
    runSeconds(1.0f);
    EXPECT_TRUE(overlay().bannerShown());
    SceneServices::ShowInterstitialAds();
    EXPECT_TRUE(overlay().showing());
}

TEST_F(AdsTest, TheReportingHooksReachTheReporter) {
    start();
    // The reporter is built from template data by its type name, the way a scene would create it.
    engine->templates.put("Reporter",
                          R"({"name": "Reporter", "components": [{"type": "AnalyticsReporter"}]})");
    engine->Instantiate(engine->templates.get("Reporter"));
    engine->frames(1);
    // Mode and level differ in each call, so swapped arguments would show: (2, 10) must become
    // mode_2:level_10. A completed level is reported under the word "cleared".
    SceneServices::LogLevelStarted(2, 10);
    SceneServices::LogLevelFailed(2, 10);
    SceneServices::LogLevelCompleted(3, 1);
    const auto& sent = engine->service<tl::AnalyticsService>().sent();
    // Fatal on purpose, since the lines below index into the list.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["eventId"], "mode_2:level_10:started");
    EXPECT_EQ(sent[1]["eventId"], "mode_2:level_10:failed");
    EXPECT_EQ(sent[2]["eventId"], "mode_3:level_1:cleared");
}

}  // namespace
