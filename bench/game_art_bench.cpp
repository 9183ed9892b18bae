// Generation time of the game's heaviest art: the music loop, which a window makes on a
// worker thread from start-up.
#include <benchmark/benchmark.h>

#include "game/art/calm_music.h"

namespace {

void BM_CalmMusicLoop(benchmark::State& state) {
    for (auto _ : state) {
        tl::ClipData c = tl::calmMusicLoop();
        benchmark::DoNotOptimize(c.samples.data());
    }
}
BENCHMARK(BM_CalmMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
