// A rendered frame of a level of the real gameplay scene at 1280x720 (and 1920x1080) on SDL's
// offscreen driver (Mesa llvmpipe, software GL): the level's scenery, its fish,
// the angler casting (the autoplay bot at work), ripples and the interface. The
// game frame runs untimed; the draw is timed up to glFinish.
//
//     ./game_render_bench
//     TL_BENCH_SHOT=level.png ./game_render_bench --benchmark_filter=mode:6   the picture too
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/autoplay/angler_bot.h"
#include "game_level_rig.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/gl_renderer.h"
#include "platform/window/window.h"

namespace {

void LevelGlFrame(benchmark::State& state, int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    tl::EngineConfig c = bench::HeadlessConfig();
    c.settingArgs = {"window.width=" + std::to_string(width),
                     "window.height=" + std::to_string(height), "window.vsync=false"};
    tl::Engine engine(c);
    std::string error;
    auto window = tl::Window::Create(engine, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    const int mode = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
    GameConstants::ResetForTests();
    bench::ChooseLevel(engine, mode, level);
    engine.scenes.loadNow("GamePlay");
    engine.frames(1);
    // The level must not end under the benchmark: no target is met, no clock runs out.
    GameConstants::TotalEnemy = 1000;
    GameManager::time = 1e6f;
    AnglerBot bot(engine);
    tl::GlRenderer& r = window->renderer();
    auto gameFrame = [&] {
        window->pump();
        bot.step();
        engine.frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i) gameFrame();  // a cast on its way; textures uploaded
    r.render(width, height);
    glFinish();
    for (auto _ : state) {
        state.PauseTiming();
        gameFrame();
        state.ResumeTiming();
        r.render(width, height);
        glFinish();  // software GL draws on flush; count all of it
    }
    if (!engine.scenes.activeScene() || engine.scenes.activeScene()->name() != "GamePlay")
        state.SkipWithError("the level ended under the benchmark");
    state.counters["draws"] = r.stats().opaqueDraws + r.stats().transparentDraws;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
    if (const char* shot = std::getenv("TL_BENCH_SHOT")) window->screenshot(shot);
}
void BM_LevelGlFrame(benchmark::State& state) {
    LevelGlFrame(state, 1280, 720);
}
void BM_LevelGlFrameFullHd(benchmark::State& state) {
    LevelGlFrame(state, 1920, 1080);
}
BENCHMARK(BM_LevelGlFrame)
    ->Apply(bench::BusiestLevels)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_LevelGlFrameFullHd)
    ->Apply(bench::BusiestLevels)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
