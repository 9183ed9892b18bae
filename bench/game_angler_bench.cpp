// One fixed step of the angler with a cast lure: reel, cast, flight with gravity and
// drag, the taut line, the line's 9 points lifted over the ground, the shadows,
// the ripples where the line cuts the water and the landing check (stages 1 to 14).
// The angler stands alone on a bank above a lake; each frame is exactly one fixed
// step (frame time 0.02 s), and a caster goes through whole casts: throw, flight,
// sinking, winding in, again. Median of single steps, and the collision queries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "game/fishing/fisher_script.h"
#include "game/state/game_constants.h"
#include "game_level_rig.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

namespace {

struct AnglerOnBank {
    AnglerOnBank() {
        GameConstants::ResetForTests();
        box({0, 0, -10}, {40, 1, 20}, 0);          // the bank, top at 0.5
        box({0, -3.5f, 20}, {40, 1, 40}, 0);       // the lake bed
        box({0, -0.05f, 20}, {40, 0.1f, 40}, 10);  // the water surface the line cuts
        tl::GameObject* angler = engine.Instantiate(engine.templates.get("Angler0"));
        angler->transform().setPosition({0, 0.5f, -2});
        fisher = angler->GetComponentInChildren<FisherScript>();
        engine.frames(10);
    }
    void box(tl::Vec3 centre, tl::Vec3 size, int layer) {
        tl::GameObject* go = engine.CreateObject("Box");
        go->layer = layer;
        go->transform().setLocalPosition(centre);
        go->AddComponent<tl::BoxCollider>()->size = size;
    }
    // A player's cast cycle, 4 seconds long: throw, let it fly and sink, wind in.
    void press(int step) {
        const int s = step % 200;
        if (s == 0) fisher->onPointerDownThrowButton();
        if (s == 2) fisher->onPointerUpThrowButton();
        if (s == 90) fisher->onPointerDownBackReelButton();
        if (s == 199) fisher->onPointerUpBackReelButton();
    }

    tl::Engine engine{[] {
        tl::EngineConfig c = bench::HeadlessConfig();
        c.frameDt = 0.02f;  // one fixed step a frame
        return c;
    }()};
    FisherScript* fisher = nullptr;
};

void BM_AnglerStep(benchmark::State& state) {
    AnglerOnBank a;
    std::vector<double> times;
    int step = 0, sweeps = 0, rays = 0, maxSweeps = 0, maxRays = 0;
    for (auto _ : state) {
        a.press(step++);
        const auto t0 = std::chrono::steady_clock::now();
        a.engine.frame(0.02f);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        times.push_back(s);
        const auto& q = a.fisher->lastStepQueries();
        sweeps += q.sweeps;
        rays += q.rays;
        maxSweeps = std::max(maxSweeps, q.sweeps);
        maxRays = std::max(maxRays, q.rays);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["median_us"] = bench::Median(times) * 1e6;
    state.counters["sweeps"] = sweeps / n;
    state.counters["rays"] = rays / n;
    state.counters["maxSweeps"] = maxSweeps;
    state.counters["maxRays"] = maxRays;
}
BENCHMARK(BM_AnglerStep)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
