/*
 * Drives the advert overlay through a running engine and checks what the player sees, which end is
 * reported and whether the game is paused. The fixture's helpers build full-screen adverts whose
 * end callback appends to one shared list, so a test shows an advert, runs some frames and
 * compares that list. The view is null until something has been shown, so a test must show an
 * advert or a banner before it reads the view.
 */
#include "platform/services/ad_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/render_world.h"
#include "platform/services/ad_overlay_view.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "services_fixture.h"

namespace {

using servicestest::Config;
using servicestest::RunSeconds;
using End = tl::AdOverlay::End;

struct OverlayTest : ::testing::Test {
    // Declared before the engine, so it is built first and destroyed last, and stderr stays quiet
    // through the engine's start and shutdown.
    servicestest::QuietLog quiet;
    tl::Engine engine{Config({}, /*headless=*/false)};
    tl::AdOverlay& overlay = engine.service<tl::AdOverlay>();
    std::vector<End> ends;

    tl::AdOverlay::FullScreen rewarded(float seconds = 5.0f) {
        tl::AdOverlay::FullScreen f;
        f.kind = tl::AdOverlay::Kind::Rewarded;
        f.caption = "Test video";
        f.seconds = seconds;
        f.onEnd = [this](End e) { ends.push_back(e); };
        return f;
    }
    // Leaves the kind at its default, which is Interstitial, and sets no length.
    tl::AdOverlay::FullScreen interstitial() {
        tl::AdOverlay::FullScreen f;
        f.caption = "Test interstitial";
        f.onEnd = [this](End e) { ends.push_back(e); };
        return f;
    }
    const tl::AdOverlayView& view() const { return *overlay.view(); }
    // Looks at the whole hierarchy, so a button under a hidden parent counts as inactive; a null
    // component does too.
    static bool active(tl::Component* c) { return c && c->gameObject().activeInHierarchy(); }
};

TEST_F(OverlayTest, NothingIsBuiltUntilAnAdvertShows) {
    RunSeconds(engine, 1.0f);
    EXPECT_EQ(overlay.view(), nullptr);
    EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(OverlayTest, ARewardedAdvertCountsDownAndCompletesByItself) {
    ASSERT_TRUE(overlay.show(rewarded()));
    EXPECT_TRUE(engine.applicationPaused());
    EXPECT_EQ(view().countdown()->text, "Reward in 5 s");
    EXPECT_TRUE(active(view().skipButton()));
    EXPECT_FALSE(active(view().closeButton()));
    RunSeconds(engine, 1.0f);
    EXPECT_EQ(view().countdown()->text, "Reward in 4 s");
    // Four more seconds bring the total to the advert's five, which ends it with no click.
    RunSeconds(engine, 4.0f);
    EXPECT_EQ(ends, std::vector<End>{End::Completed});
    EXPECT_FALSE(engine.applicationPaused());
    // The view is kept after the end; its full-screen root is merely switched off.
    EXPECT_FALSE(view().fullScreen()->activeSelf());
}

TEST_F(OverlayTest, TheSkipButtonEndsItWithoutTheReward) {
    overlay.show(rewarded());
    RunSeconds(engine, 2.0f);
    ASSERT_TRUE(view().skipButton()->click());
    EXPECT_EQ(ends, std::vector<End>{End::Skipped});
    EXPECT_FALSE(engine.applicationPaused());
    EXPECT_FALSE(overlay.close()) << "nothing left to close";
}

TEST_F(OverlayTest, TheInterstitialCloseButtonAppearsAfterItsLock) {
    overlay.show(interstitial());
    EXPECT_FALSE(active(view().closeButton()));
    EXPECT_FALSE(active(view().skipButton()));
    EXPECT_EQ(view().countdown()->text, "Close in 2 s");
    EXPECT_FALSE(overlay.skip()) << "interstitials are not skipped";
    RunSeconds(engine, 2.0f);
    ASSERT_TRUE(active(view().closeButton()));
    // The end of the lock only offers the button; the advert goes on until it is clicked.
    EXPECT_TRUE(ends.empty());
    ASSERT_TRUE(view().closeButton()->click());
    EXPECT_EQ(ends, std::vector<End>{End::Closed});
    EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(OverlayTest, OnlyOneFullScreenAdvertAtATime) {
    EXPECT_TRUE(overlay.show(interstitial()));
    EXPECT_FALSE(overlay.show(rewarded()));
    // The refused show leaves the first advert in place.
    EXPECT_EQ(overlay.kind(), tl::AdOverlay::Kind::Interstitial);
}

TEST_F(OverlayTest, ItKeepsDrawingWhileNoGameFrameRuns) {
    overlay.show(rewarded());
    auto& world = engine.service<tl::RenderWorld>();
    // Emptied by hand so that whatever the list holds after the next iteration was drawn in that
    // iteration.
    world.ui().clear();
    engine.frames(1);
    EXPECT_FALSE(world.ui().empty()) << "the paused loop still refills the interface";
}

TEST_F(OverlayTest, TheFullScreenAdvertCatchesPressesMeantForTheGame) {
    tl::GameObject* game = engine.CreateObject("GameCanvas");
    game->AddComponent<tl::Canvas>()->sortOrder = 50;
    tl::GameObject* b = engine.CreateObject("Play", &game->transform());
    // Large enough to cover the corner tested below, so the button is found there until the advert
    // hides it.
    b->AddComponent<tl::RectTransform>()->sizeDelta = {1280, 720};
    b->AddComponent<tl::Button>();
    auto& events = engine.service<tl::UiEventSystem>();
    const tl::Vec2 corner{20, 700};
    EXPECT_EQ(events.buttonAt(corner), b->GetComponent<tl::Button>());
    overlay.show(interstitial());
    EXPECT_TRUE(events.pointerOverUi(corner));
    EXPECT_EQ(events.buttonAt(corner), nullptr) << "the advert's backdrop hides the game";
}

TEST_F(OverlayTest, TheBannerIsCentredAtTheTopAndPausesNothing) {
    // Ownership goes by address: owner and stranger both hold 0, yet only &owner hides the banner.
    int owner = 0;
    int clicks = 0;
    overlay.showBanner(&owner, "Test banner", [&] { ++clicks; });
    EXPECT_FALSE(engine.applicationPaused());
    tl::GameObject* banner = view().banner();
    ASSERT_TRUE(banner->activeInHierarchy());
    tl::UiRect r = banner->GetComponent<tl::RectTransform>()->pixelRect();
    EXPECT_FLOAT_EQ(r.min.y, 0.0f);
    EXPECT_FLOAT_EQ(r.center().x, 640.0f);
    EXPECT_LT(r.width(), 640.0f) << "the corners stay free";
    EXPECT_GT(r.height(), 0.0f);
    banner->GetComponent<tl::Button>()->click();
    EXPECT_EQ(clicks, 1);
    int stranger = 0;
    overlay.hideBanner(&stranger);
    EXPECT_TRUE(overlay.bannerShown()) << "only its owner hides it";
    overlay.hideBanner(&owner);
    EXPECT_FALSE(banner->activeInHierarchy());
}

TEST_F(OverlayTest, HeadlessSkipSettingEndsTheAdvertAfterASecond) {
    auto f = rewarded();
    f.skipAfter = tl::AdOverlay::kAutoSkipSeconds;
    overlay.show(f);
    // RunSeconds rounds to whole frames: 0.9 s is 58 and 0.1 s is 6, together 64 frames of 1/64 s,
    // so the full second is reached exactly on the last one.
    RunSeconds(engine, 0.9f);
    EXPECT_TRUE(ends.empty());
    RunSeconds(engine, 0.1f);
    EXPECT_EQ(ends, std::vector<End>{End::Skipped});
}

}  // namespace
