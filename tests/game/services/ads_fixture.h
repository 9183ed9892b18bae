// An engine with the advertising manager in it, built from a small template as a
// scene would carry it, and helpers to run to a moment after its start-up.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/services/ads_manager.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/advertising_service.h"
#include "platform/services/video_ad_service.h"

namespace adstest {

// The manager and its "no advert" notice, as the splash scene holds them.
inline constexpr const char* kManagerTemplate = R"({
  "name": "Ads",
  "components": [{"type": "AdsManager", "adsNotAvailable": "Notice"}],
  "children": [{"name": "Notice", "active": false}]
})";

// Start-up step 3 (network test passed, hold-off set) happens this long after the
// manager starts.
inline constexpr float kStepThree = 0.5f;

struct AdsTest : ::testing::Test {
    std::optional<tl::Engine> engine;
    AdsManager* manager = nullptr;

    AdsTest() {
        tl::Log::main().setStderr(false);
        tl::Log::main().clearCaptured();
    }
    ~AdsTest() override {
        engine.reset();
        tl::Log::main().setStderr(true);
    }

    // 1/64 s frames, so moments land exactly.
    void start(std::vector<std::string> settings = {}) {
        engine.reset();
        tl::Log::main().clearCaptured();
        tl::EngineConfig c;
        c.frameDt = 1.0f / 64.0f;
        c.settingArgs = std::move(settings);
        engine.emplace(c);
        engine->templates.put("Ads", kManagerTemplate);
        engine->Instantiate(engine->templates.get("Ads"));
        manager = AdsManager::adsManager.get();
        ASSERT_NE(manager, nullptr);
        startedAt = engine->time.time;
        engine->frames(1);
    }
    // Runs frames until `seconds` of game time have passed since start-up step 3.
    void runToAfterStepThree(double seconds) {
        const double target = startedAt + kStepThree + seconds;
        while (engine->time.time + 1e-6 < target) engine->frames(1);
    }
    void runSeconds(float s) { engine->frames(static_cast<int>(s * 64.0f + 0.5f)); }

    tl::AdOverlay& overlay() { return engine->service<tl::AdOverlay>(); }
    tl::AdvertisingService& ads() { return engine->service<tl::AdvertisingService>(); }
    tl::VideoAdService& video() { return engine->service<tl::VideoAdService>(); }
    tl::GameObject* notice() { return manager->adsNotAvailable.get(); }
    bool noticeShown() { return notice() && notice()->activeSelf(); }

    // Captured lines that are exactly this line, at this level.
    static int logCount(const std::string& text, bool error = false) {
        const std::string want = (error ? "[error] " : "[info] ") + text;
        int n = 0;
        for (const auto& line : tl::Log::main().captured())
            if (line == want) ++n;
        return n;
    }

    double startedAt = 0;
};

}  // namespace adstest
