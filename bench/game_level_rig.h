// A level of the real gameplay scene as the menu leaves it, played by the autoplay
// angler, for the game benchmarks: the frame is timed, the bot's thinking is not.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "game/autoplay/angler_bot.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace bench {

inline tl::EngineConfig HeadlessConfig() {
    tl::Log::main().setStderr(false);
    return tl::EngineConfig{};
}

// The busiest level of each mode: lake, stream with colour fish, boat, snow with
// colour fish, forest, open lake.
inline void BusiestLevels(benchmark::internal::Benchmark* b) {
    b->ArgNames({"mode", "level"});
    for (auto [mode, level] : {std::pair{1, 20}, {2, 16}, {3, 20}, {4, 20}, {5, 11}, {6, 0}})
        b->Args({mode, level});
}

inline void ChooseLevel(tl::Engine& engine, int mode, int level) {
    engine.prefs.setInt(Keys::Mode, mode);
    if (mode >= 1 && mode <= 5)
        engine.prefs.setInt(Keys::LevelOfMode[static_cast<size_t>(mode - 1)], level);
    engine.prefs.setInt(Keys::SelectRod, 0);
}

struct LevelRig {
    LevelRig(int mode, int level) : mode(mode), level(level) { load(); }

    void load() {
        bot.reset();
        GameConstants::ResetForTests();
        ChooseLevel(engine, mode, level);
        engine.scenes.loadNow("GamePlay");
        bot = std::make_unique<AnglerBot>(engine);
    }
    bool inLevel() const {
        tl::Scene* s = engine.scenes.activeScene();
        return s && s->name() == "GamePlay" && !engine.scenes.loadPending();
    }
    // Seconds of one frame of the game, the bot's presses made before it. A level
    // that ended is loaded again first (not timed).
    double frame() {
        if (!inLevel()) load();
        bot->step();
        const auto t0 = std::chrono::steady_clock::now();
        engine.frame(engine.config().frameDt);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }

    tl::Engine engine{HeadlessConfig()};
    std::unique_ptr<AnglerBot> bot;
    int mode, level;
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace bench
