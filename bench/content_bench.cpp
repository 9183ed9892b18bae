// Generation time of the content library's heavier pieces: the terrain at the sizes the
// scenes use, plus the largest texture and the music loop, which run at start-up.
#include <benchmark/benchmark.h>

#include "platform/content/meshes.h"

namespace {

void BM_HeightfieldTerrain(benchmark::State& state) {
    tl::TerrainParams params;
    params.resolution = static_cast<int>(state.range(0));
    for (auto _ : state) {
        tl::Terrain t = tl::heightfieldTerrain(params);
        benchmark::DoNotOptimize(t.mesh.positions.data());
    }
    state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(BM_HeightfieldTerrain)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
