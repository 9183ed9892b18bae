/*
 * Runs the advertising service and checks which events its handles report, in which order and at
 * what moment. A typical test starts an engine with chosen settings, initialises the service,
 * creates a handle, hooks its callbacks, loads it and then shows it; the fixture's callbacks
 * append short strings to one shared list that is compared with the expected sequence. Answers
 * arrive while frames run, so a test has to advance the engine between a call and its check.
 * Full-screen adverts go through the overlay and pause the game, while banners leave it running.
 */
#include "platform/services/advertising_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services_fixture.h"

namespace {

using servicestest::Config;
using servicestest::RunSeconds;

// The service, initialised, with a record of what its handles report.
struct AdsTest : ::testing::Test {
    servicestest::QuietLog quiet;
    std::optional<tl::Engine> engine;
    tl::AdvertisingService* ads = nullptr;
    std::vector<std::string> events;

    // Replaces any earlier engine, so the service pointer is fetched again. With initialise false
    // the service is left untouched for tests that watch the initialisation itself.
    void start(std::initializer_list<std::string> settings = {}, bool initialise = true,
               bool headless = true) {
        engine.emplace(Config(settings, headless));
        ads = &engine->service<tl::AdvertisingService>();
        if (!initialise) return;
        ads->initialize([] {});
        RunSeconds(*engine, 0.25f);
        ASSERT_TRUE(ads->initialized());
    }

    // Hooks the callbacks that interstitials, rewarded adverts and banners share. It has to run
    // before the frames that deliver a load's answer, or that answer goes unrecorded.
    void record(tl::AdUnit& u) {
        u.onAdLoaded = [this] { events.push_back("loaded"); };
        u.onAdFailedToLoad = [this](const tl::AdError& e) {
            events.push_back("failed " + std::to_string(e.code));
        };
        u.onAdOpening = [this] { events.push_back("opening"); };
        u.onAdClosed = [this] { events.push_back("closed"); };
    }
    // Needs an initialised service and returns a handle that is ready to show: the second of
    // frames covers the load latency, and the list is then cleared so that a test sees only what
    // showing adds.
    std::shared_ptr<tl::RewardedAd> loadedRewarded() {
        auto r = ads->createRewarded("local-test/rewarded");
        record(*r);
        r->onAdFailedToShow = [this](const tl::AdError& e) {
            events.push_back("failedToShow " + std::to_string(e.code));
        };
        r->onUserEarnedReward = [this](const tl::AdReward& w) {
            events.push_back("reward " + std::to_string(static_cast<int>(w.amount)) + " " + w.type);
        };
        r->loadAd({});
        RunSeconds(*engine, 1.0f);
        events.clear();
        return r;
    }
};

TEST_F(AdsTest, InitialisationCompletesOnTheMainLoopAfterItsLatency) {
    start({}, false);
    int calls = 0;
    ads->initialize([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // 0.2 s rounds to 13 frames and 0.05 s to 3; together they make 16 frames, or 0.25 s, by which
    // the callback has arrived.
    RunSeconds(*engine, 0.2f);
    EXPECT_EQ(calls, 0);
    RunSeconds(*engine, 0.05f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ads->initialized());
    RunSeconds(*engine, 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsTest, FailedInitialisationNeverReportsReady) {
    start({"ads.failInit=true"}, false);
    int calls = 0;
    ads->initialize([&] { ++calls; });
    RunSeconds(*engine, 2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(ads->initialized());
}

struct LoadCase {
    const char* name;
    std::vector<std::string> settings;
    std::string unitId;
    bool initialise;
    std::string expected;
};

TEST_F(AdsTest, LoadAnswersAfterTheLatencyWithAnAdvertOrAReason) {
    // Code 0 stands for both an injected failure and a service that was not initialised; 3 means
    // that the fill rate left nothing to show.
    const LoadCase cases[] = {
        {"filled", {}, "local-test/interstitial", true, "loaded"},
        {"failure injected", {"ads.failLoad=true"}, "local-test/interstitial", true, "failed 0"},
        {"no fill", {"ads.fill=0"}, "local-test/interstitial", true, "failed 3"},
        {"no unit id", {}, "", true, "failed 1"},
        {"not initialised", {}, "local-test/interstitial", false, "failed 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // The previous case's handle is already gone here, since it lives inside the loop body, so
        // it doesn't outlive its engine.
        engine.reset();
        engine.emplace([&] {
            tl::EngineConfig cfg = Config();
            cfg.settingArgs = c.settings;
            return cfg;
        }());
        ads = &engine->service<tl::AdvertisingService>();
        if (c.initialise) {
            ads->initialize({});
            RunSeconds(*engine, 0.25f);
        }
        auto ad = ads->createInterstitial(c.unitId);
        record(*ad);
        ad->loadAd({});
        // 58 frames, just short of the 64 that make up one second; even the failures wait that
        // long.
        RunSeconds(*engine, 0.9f);
        EXPECT_TRUE(events.empty());
        RunSeconds(*engine, 0.1f);
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
        EXPECT_EQ(ad->isLoaded(), c.expected == "loaded");
    }
}

TEST_F(AdsTest, TheRequestExtrasReachTheService) {
    start();
    auto ad = ads->createRewarded("local-test/rewarded");
    ad->loadAd(tl::AdRequest{}.addExtra("npa", "1"));
    EXPECT_TRUE(ad->lastRequest().nonPersonalised());
    // The second request replaces the first, so the npa extra isn't carried over.
    ad->loadAd({});
    EXPECT_FALSE(ad->lastRequest().nonPersonalised());
}

TEST_F(AdsTest, AWatchedRewardedAdvertRewardsThenClosesWhileTheGameWaits) {
    start();
    auto* probe = servicestest::AddProbe(*engine);
    auto ad = loadedRewarded();
    ad->show();
    EXPECT_FALSE(ad->isLoaded()) << "a shown advert must be loaded again";
    EXPECT_TRUE(engine->applicationPaused());
    // Counted after show, since the frames spent on loading also updated the probe.
    int before = probe->updates;
    // 314 frames; the 6 that follow complete the 320 of a five-second advert.
    RunSeconds(*engine, 4.9f);
    EXPECT_EQ(probe->updates, before) << "no game frame while the advert shows";
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    RunSeconds(*engine, 0.1f);
    // The reward comes before the close, so a close handler can already rely on it.
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "reward 10 coins", "closed"}));
    EXPECT_FALSE(engine->applicationPaused());
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->updates, before + 1) << "the closing iteration runs a game frame";
}

TEST_F(AdsTest, ASkippedRewardedAdvertOnlyCloses) {
    // Ends the advert within one second instead of five, so no reward string appears.
    start({"ads.skip=true"});
    auto ad = loadedRewarded();
    ad->show();
    RunSeconds(*engine, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_FALSE(engine->applicationPaused());
}

TEST_F(AdsTest, ARewardedShowThatCannotStartReportsWhy) {
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        bool load;
        bool otherShowing;
        std::string expected;
    };
    const Case cases[] = {
        {"not loaded", {}, false, false, "failedToShow 4"},
        {"failure injected", {"ads.failShow=true"}, true, false, "failedToShow 0"},
        {"another advert on screen", {}, true, true, "failedToShow 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        engine.emplace([&] {
            tl::EngineConfig cfg = Config();
            cfg.settingArgs = c.settings;
            return cfg;
        }());
        ads = &engine->service<tl::AdvertisingService>();
        ads->initialize({});
        RunSeconds(*engine, 0.25f);
        std::shared_ptr<tl::RewardedAd> ad;
        if (c.load) {
            ad = loadedRewarded();
        } else {
            ad = ads->createRewarded("local-test/rewarded");
            ad->onAdFailedToShow = [this](const tl::AdError& e) {
                events.push_back("failedToShow " + std::to_string(e.code));
            };
        }
        // Occupies the overlay directly, without a handle of the service, so this advert adds no
        // strings of its own.
        if (c.otherShowing) engine->service<tl::AdOverlay>().show({});
        // True only in the case with the other advert. A show that fails must neither pause the
        // game nor release the pause that advert holds.
        bool pausedBefore = engine->applicationPaused();
        events.clear();
        ad->show();
        engine->frames(1);
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
        EXPECT_EQ(engine->applicationPaused(), pausedBefore);
    }
}

TEST_F(AdsTest, AnInterstitialClosesByItselfInHeadlessRuns) {
    start();
    auto ad = ads->createInterstitial("local-test/interstitial");
    record(*ad);
    ad->loadAd({});
    RunSeconds(*engine, 1.0f);
    ad->show();
    // 122 frames, six short of the 128 in two seconds.
    RunSeconds(*engine, 1.9f);
    EXPECT_TRUE(engine->applicationPaused());
    RunSeconds(*engine, 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(engine->applicationPaused());
}

TEST_F(AdsTest, InAWindowTheInterstitialWaitsForThePlayerAfterItsLock) {
    start({}, true, /*headless=*/false);
    auto& overlay = engine->service<tl::AdOverlay>();
    auto ad = ads->createInterstitial("local-test/interstitial");
    record(*ad);
    ad->loadAd({});
    RunSeconds(*engine, 1.0f);
    ad->show();
    RunSeconds(*engine, 1.0f);
    EXPECT_FALSE(overlay.close()) << "locked for 2 s";
    // Six seconds in all, well beyond the lock, and nothing closes it by itself.
    RunSeconds(*engine, 5.0f);
    EXPECT_TRUE(engine->applicationPaused()) << "it waits for the close";
    EXPECT_TRUE(overlay.close());
    engine->frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_FALSE(engine->applicationPaused());
}

TEST_F(AdsTest, ABannerShowsOnlyOnceLoadedAndGoesForGoodWhenDestroyed) {
    start();
    auto& overlay = engine->service<tl::AdOverlay>();
    auto banner = ads->createBanner("local-test/banner", tl::AdSize::Banner(), tl::AdPosition::Top);
    record(*banner);
    banner->show();
    EXPECT_FALSE(overlay.bannerShown());
    banner->loadAd({});
    RunSeconds(*engine, 1.0f);
    banner->show();
    EXPECT_TRUE(overlay.bannerShown());
    EXPECT_NE(overlay.bannerCaption().find("local-test/banner"), std::string::npos);
    EXPECT_FALSE(engine->applicationPaused()) << "the banner pauses nothing";
    // Leaves a load under way when the banner is destroyed; the two seconds of frames below would
    // be ample for its answer to arrive if it were still delivered.
    banner->loadAd({});
    banner->destroy();
    EXPECT_FALSE(overlay.bannerShown());
    RunSeconds(*engine, 2.0f);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"}) << "no event after destroy";
}

TEST_F(AdsTest, AHandleTheOwnerDroppedHearsNothing) {
    start();
    int heard = 0;
    {
        auto ad = ads->createInterstitial("local-test/interstitial");
        ad->onAdLoaded = [&] { ++heard; };
        // The block ends before a frame runs, so the handle is released with its load unanswered.
        ad->loadAd({});
    }
    RunSeconds(*engine, 2.0f);
    EXPECT_EQ(heard, 0);
}

}  // namespace
