// The gameplay scene without rendering:
// - BM_LevelFrame: one frame of game logic in a level: all its fish, the angler
//   casting and reeling (the autoplay bot presses the buttons), ripples, splashes
//   and the interface. The figure is the median frame (Google Benchmark's time is
//   the mean, which the frame that loads the results scene pulls up).
// - BM_FishFrame: the open lake's frame with no fish, its 20 fish, and ten times as
//   many, idle: what the fish cost.
// - BM_Instantiate: one ripple or splash made from its template in a level.
// - BM_LoadGamePlay: the scene built from its file: in a fresh engine (its meshes,
//   textures and sounds made too), after the menu (as in the game), and again.
// - BM_StartToSplashFrame: an engine made, the first scene loaded and its first
//   frame run, as the game starts headless.
//
//     ./game_level_bench --benchmark_filter=LevelFrame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/services/slow_assets.h"
#include "game_level_rig.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
    bench::LevelRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    rig.run(120);  // past the start panel, the first cast on its way
    std::vector<double> times;
    for (auto _ : state) {
        double s = rig.frame();
        state.SetIterationTime(s);
        times.push_back(s);
    }
    state.counters["median_us"] = bench::Median(times) * 1e6;
    int fish = 0;
    while (rig.engine.findComponent("FishScript", fish)) ++fish;
    state.counters["fish"] = fish;
    state.counters["objects"] = static_cast<double>(rig.engine.liveObjectCount());
}
BENCHMARK(BM_LevelFrame)
    ->Apply(bench::BusiestLevels)
    ->UseManualTime()
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

// Fish set `k` times over: 0 none, 1 the level's own, 10 nine more copies of each
// around its home, all left to swim (no angler at work).
void BM_FishFrame(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    tl::Engine engine(bench::HeadlessConfig());
    GameConstants::ResetForTests();
    bench::ChooseLevel(engine, 6, 0);
    engine.scenes.loadNow("GamePlay");
    engine.frames(2);
    std::vector<tl::GameObject*> fish;
    for (int i = 0; auto* c = engine.findComponent("FishScript", i); ++i)
        fish.push_back(&c->gameObject());
    if (k == 0)
        for (tl::GameObject* f : fish) f->SetActive(false);
    tl::TemplateRef fishTemplate = engine.templates.get("Fish");
    for (int copy = 1; copy < k; ++copy)
        for (tl::GameObject* f : fish) {
            const float a = static_cast<float>(copy) * 0.7f;
            const tl::Vec3 at =
                f->transform().position() + tl::Vec3(std::cos(a) * 2.5f, 0, std::sin(a) * 2.5f);
            engine.Instantiate(fishTemplate, at, tl::Quat(1, 0, 0, 0), f->transform().parent());
        }
    GameManager::time = 1e6f;  // the open lake's clock must not run out under the benchmark
    engine.frames(300);        // the ripples of every fish under way
    std::vector<double> times;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.frame(engine.config().frameDt);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        times.push_back(s);
    }
    int n = 0;
    while (engine.findComponent("FishScript", n)) ++n;
    if (!engine.scenes.activeScene() || engine.scenes.activeScene()->name() != "GamePlay")
        state.SkipWithError("the level ended under the benchmark");
    state.counters["fish"] = n;
    state.counters["median_us"] = bench::Median(times) * 1e6;
    state.counters["objects"] = static_cast<double>(engine.liveObjectCount());
}
BENCHMARK(BM_FishFrame)
    ->ArgName("times")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(12000)
    ->Unit(benchmark::kMicrosecond);

// One effect made from its template in the running level, as a fish or the lure
// makes them by the dozen a second; the ones made are cleared away untimed.
void BM_Instantiate(benchmark::State& state, const char* name) {
    tl::Engine engine(bench::HeadlessConfig());
    GameConstants::ResetForTests();
    bench::ChooseLevel(engine, 6, 0);
    engine.scenes.loadNow("GamePlay");
    engine.frames(2);
    tl::TemplateRef t = engine.templates.get(name);
    std::vector<tl::GameObject*> made;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        made.push_back(engine.Instantiate(t, tl::Vec3(0, 0.01f, 12), tl::Quat(1, 0, 0, 0)));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (made.size() == 256) {
            for (tl::GameObject* go : made) engine.Destroy(go);
            made.clear();
            engine.frame(engine.config().frameDt);
        }
    }
}
BENCHMARK_CAPTURE(BM_Instantiate, ripple, "Ripple")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Instantiate, splash, "SplashSound")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// 0: a fresh engine, nothing made yet; 1: a fresh engine that has shown the menu,
// as the game reaches the level (the slow assets it starts at launch are made by
// then: the splash alone shows for two seconds); 2: loaded again in the same engine.
void BM_LoadGamePlay(benchmark::State& state) {
    const int from = static_cast<int>(state.range(0));
    auto fresh = [from] {
        auto e = std::make_unique<tl::Engine>(bench::HeadlessConfig());
        bench::ChooseLevel(*e, 1, 3);
        if (from == 1) {
            PrefetchSlowAssets(*e);
            e->scenes.loadNow("Menu");
            e->assets.get<tl::AudioClip>("clip:music");
        }
        if (from == 2) e->scenes.loadNow("GamePlay");
        return e;
    };
    auto engine = fresh();
    for (auto _ : state) {
        if (from != 2) {
            state.PauseTiming();
            engine.reset();
            engine = fresh();
            state.ResumeTiming();
        }
        GameConstants::ResetForTests();
        engine->scenes.loadNow("GamePlay");
    }
    state.counters["objects"] = static_cast<double>(engine->liveObjectCount());
}
BENCHMARK(BM_LoadGamePlay)
    ->ArgName("from")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_StartToSplashFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = std::make_unique<tl::Engine>(bench::HeadlessConfig());
        engine->scenes.loadBuildOrder();
        engine->scenes.loadNow(engine->scenes.buildOrder().front());
        engine->frame(engine->config().frameDt);
        state.PauseTiming();  // not the engine's teardown
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToSplashFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
