// Generation time of the content library's heavier pieces: the terrain at the sizes the
// scenes use, and the largest texture, which are made at start-up (the game's music loop:
// game_art_bench).
#include <benchmark/benchmark.h>

#include "platform/content/meshes.h"
#include "platform/content/textures.h"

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
BENCHMARK(BM_HeightfieldTerrain)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_HeightfieldTerrainWithStream(benchmark::State& state) {
    tl::TerrainParams params;
    params.streamWidth = 8.0f;
    for (auto _ : state) {
        tl::Terrain t = tl::heightfieldTerrain(params);
        benchmark::DoNotOptimize(t.mesh.positions.data());
    }
}
BENCHMARK(BM_HeightfieldTerrainWithStream)->Unit(benchmark::kMillisecond);

void BM_RockTexture512(benchmark::State& state) {
    for (auto _ : state) {
        tl::TextureData t = tl::rockTexture(512);
        benchmark::DoNotOptimize(t.rgba.data());
    }
}
BENCHMARK(BM_RockTexture512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
