/*
 * Tests the video advert service from initialisation through load to show, by way of a listener
 * that turns each callback into a string. The fixture builds a new engine and service on each
 * start, and the same kind of listener serves all three calls, so a single list holds the whole
 * sequence in the order it happened. A placement has to be loaded before it can be shown, and
 * showing uses it up. While a video is on screen the game is paused and its clocks stand still.
 */
#include "platform/services/video_ad_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/ad_overlay.h"
#include "services_fixture.h"

namespace {

using servicestest::Config;
using servicestest::RunSeconds;

struct VideoTest : ::testing::Test {
    servicestest::QuietLog quiet;
    std::optional<tl::Engine> engine;
    tl::VideoAdService* video = nullptr;
    std::vector<std::string> events;

    // Each call returns a fresh listener, but they all write to the same list. Load and show
    // strings include the placement, so an answer for the wrong one fails the comparison.
    tl::VideoAdListener listener() {
        tl::VideoAdListener l;
        l.onInitializationComplete = [this] { events.push_back("init"); };
        l.onInitializationFailed = [this](tl::VideoInitError e, const std::string&) {
            events.push_back("initFailed " + std::string(tl::NameOf(e)));
        };
        l.onLoaded = [this](const std::string& p) { events.push_back("loaded " + p); };
        l.onFailedToLoad = [this](const std::string& p, tl::VideoLoadError e, const std::string&) {
            events.push_back("loadFailed " + p + " " + std::string(tl::NameOf(e)));
        };
        l.onShowFailure = [this](const std::string& p, tl::VideoShowError e, const std::string&) {
            events.push_back("showFailed " + p + " " + std::string(tl::NameOf(e)));
        };
        l.onShowStart = [this](const std::string& p) { events.push_back("start " + p); };
        l.onShowComplete = [this](const std::string& p, tl::VideoShowCompletion c) {
            events.push_back(
                std::string(c == tl::VideoShowCompletion::Completed ? "completed " : "skipped ") +
                p);
        };
        return l;
    }

    // The quarter second lets the initialisation answer, so its string is still in events when
    // start returns; a test that cares only for later strings must clear the list.
    void start(std::vector<std::string> settings = {}, std::string gameId = "tightline-android") {
        events.clear();
        engine.reset();
        tl::EngineConfig c = Config();
        c.settingArgs = std::move(settings);
        engine.emplace(c);
        video = &engine->service<tl::VideoAdService>();
        video->initialize(std::move(gameId), true, listener());
        RunSeconds(*engine, 0.25f);
    }
    // Expects an initialised service. The check of isReady makes a failed load show up here and
    // not as a puzzling show error later.
    void loadAndClear(const std::string& placement = "Rewarded_Android") {
        video->load(placement, listener());
        RunSeconds(*engine, 1.0f);
        ASSERT_TRUE(video->isReady(placement));
        events.clear();
    }
};

TEST_F(VideoTest, InitialisationReportsOnceWithTheGameIdAndTestMode) {
    start();
    EXPECT_EQ(events, std::vector<std::string>{"init"});
    EXPECT_TRUE(video->isInitialized());
    EXPECT_TRUE(video->testMode());
    EXPECT_EQ(video->gameId(), "tightline-android");
    video->initialize("other", false, listener());
    RunSeconds(*engine, 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"init"}) << "a second initialise changes nothing";
}

TEST_F(VideoTest, InitialisationFailuresNameTheirKind) {
    start({}, "");
    EXPECT_EQ(events, std::vector<std::string>{"initFailed InvalidArgument"});
    EXPECT_FALSE(video->isInitialized());
    start({"video.failInit=true"});
    EXPECT_EQ(events, std::vector<std::string>{"initFailed Internal"});
    EXPECT_FALSE(video->isInitialized());
}

TEST_F(VideoTest, LoadAnswersAfterTheLatency) {
    struct Case {
        std::vector<std::string> settings;
        bool initialise;
        std::string placement;
        std::string expected;
    };
    // Both Rewarded placements load, while the interstitial one is refused as InvalidArgument. The
    // refusals take the same latency as a successful load.
    const Case cases[] = {
        {{}, true, "Rewarded_Android", "loaded Rewarded_Android"},
        {{}, true, "Rewarded_iOS", "loaded Rewarded_iOS"},
        {{}, true, "Interstitial_Android", "loadFailed Interstitial_Android InvalidArgument"},
        {{"video.failLoad=true"}, true, "Rewarded_Android", "loadFailed Rewarded_Android Internal"},
        {{"video.fill=0"}, true, "Rewarded_Android", "loadFailed Rewarded_Android NoFill"},
        {{}, false, "Rewarded_Android", "loadFailed Rewarded_Android NotInitialized"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        start(c.settings, c.initialise ? "tightline-android" : "");
        // Drops the initialisation's own string, success or failure, so that only the load's
        // answer is compared.
        events.clear();
        video->load(c.placement, listener());
        // 58 of the 64 frames in one second; no outcome may arrive sooner.
        RunSeconds(*engine, 0.9f);
        EXPECT_TRUE(events.empty());
        RunSeconds(*engine, 0.1f);
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
        EXPECT_EQ(video->isReady(c.placement), c.expected.starts_with("loaded"));
    }
}

TEST_F(VideoTest, AShownVideoPausesTheGameAndCompletesAfterItsLength) {
    start();
    loadAndClear();
    auto* probe = servicestest::AddProbe(*engine);
    // Runs ordinary frames first, so the values saved below come from a game in motion.
    engine->frames(2);
    const double gameTime = engine->time.time;
    const double unscaled = engine->time.unscaledTime;
    const int updates = probe->updates;
    video->show("Rewarded_Android", listener());
    EXPECT_FALSE(video->isReady("Rewarded_Android")) << "a shown placement must load again";
    // 314 frames, six fewer than the video's 320.
    RunSeconds(*engine, 4.9f);
    EXPECT_EQ(events, std::vector<std::string>{"start Rewarded_Android"});
    EXPECT_EQ(probe->updates, updates);
    EXPECT_EQ(engine->time.time, gameTime) << "no game time passes";
    EXPECT_EQ(engine->time.unscaledTime, unscaled) << "nor unscaled game time";
    RunSeconds(*engine, 0.1f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"start Rewarded_Android", "completed Rewarded_Android"}));
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    // The iteration that ends the video goes on to run one game frame, so updates and game time
    // each move by a single step.
    EXPECT_EQ(probe->updates, updates + 1);
    EXPECT_FLOAT_EQ(engine->time.deltaTime, 1.0f / 64.0f)
        << "an ordinary frame, not the advert's length";
    EXPECT_DOUBLE_EQ(engine->time.time, gameTime + 1.0 / 64.0);
}

TEST_F(VideoTest, TheSkipSettingEndsTheVideoSkipped) {
    start({"video.skip=true"});
    loadAndClear();
    video->show("Rewarded_Android", listener());
    // One second is enough with the skip setting; without it the video would need its full five.
    RunSeconds(*engine, 1.0f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"start Rewarded_Android", "skipped Rewarded_Android"}));
    EXPECT_FALSE(engine->applicationPaused());
}

TEST_F(VideoTest, AShowThatCannotStartReportsWhy) {
    struct Case {
        std::vector<std::string> settings;
        std::string gameId;
        bool load;
        std::string placement;
        std::string expected;
    };
    // The injected failure affects only the show: its placement loads normally first. The other
    // cases never load anything.
    const Case cases[] = {
        {{},
         "tightline-android",
         false,
         "Rewarded_Android",
         "showFailed Rewarded_Android NotReady"},
        {{"video.failShow=true"},
         "tightline-android",
         true,
         "Rewarded_Android",
         "showFailed Rewarded_Android VideoPlayerError"},
        {{}, "", false, "Rewarded_Android", "showFailed Rewarded_Android NotInitialized"},
        {{}, "tightline-android", false, "Banner", "showFailed Banner InvalidArgument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        start(c.settings, c.gameId);
        if (c.load) loadAndClear(c.placement);
        events.clear();
        video->show(c.placement, listener());
        engine->frames(1);
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
        // A refused show must leave no pause behind, or the game would stay frozen with no advert
        // to end it.
        EXPECT_FALSE(engine->applicationPaused());
    }
}

TEST_F(VideoTest, TestModeSaysSoOnScreen) {
    start();
    loadAndClear();
    auto& overlay = engine->service<tl::AdOverlay>();
    video->show("Rewarded_Android", listener());
    // No frame has run since show, so the overlay is up at once and still has the full five
    // seconds left.
    ASSERT_TRUE(overlay.showing());
    EXPECT_EQ(overlay.kind(), tl::AdOverlay::Kind::Rewarded);
    EXPECT_EQ(overlay.secondsLeft(), 5);
}

TEST_F(VideoTest, HidingTheServicesBannerIsSafeAtAnyTime) {
    start();
    // No banner was shown before this call, so hiding has nothing to act on.
    video->hideBanner();
    EXPECT_FALSE(video->bannerShown());
}

}  // namespace
