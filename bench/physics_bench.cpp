// Collision queries against the largest scenery mesh the game ships: the
// 256 x 256-cell terrain of the content library, as a terrain collider and as a
// mesh collider of the rendered mesh. The calls go through the engine as game code
// makes them, so the placement check before each query is counted too.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/content/meshes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"

namespace {

struct TerrainWorld {
    explicit TerrainWorld(bool asMesh) {
        tl::TerrainParams params;
        params.resolution = 256;
        terrain = tl::heightfieldTerrain(params);
        tl::GameObject* go = engine.CreateObject("Terrain");
        if (asMesh)
            go->AddComponent<tl::MeshCollider>()->setMesh(
                std::make_shared<tl::MeshData>(terrain.mesh));
        else
            go->AddComponent<tl::TerrainCollider>()->setHeightfield(
                std::make_shared<tl::Heightfield>(terrain.heightfield));
        tl::Physics::SyncTransforms(engine);  // builds the tree outside the timing
        // Spots spread over the land and the lake bed, the same every run.
        for (int i = 0; i < 64; ++i) {
            const float x = -70.0f + 140.0f * static_cast<float>((i * 37) % 64) / 64.0f;
            const float z = -70.0f + 140.0f * static_cast<float>((i * 11) % 64) / 64.0f;
            spots.emplace_back(x, terrain.heightfield.heightAt(x, z), z);
        }
    }
    tl::Engine engine;
    tl::Terrain terrain;
    std::vector<tl::Vec3> spots;
};

TerrainWorld& World(bool asMesh) {
    static TerrainWorld field(false), mesh(true);
    return asMesh ? mesh : field;
}

// pointAbove and the shadow ray: 99 units straight down from above a spot.
void BM_RaycastDown(benchmark::State& state) {
    TerrainWorld& w = World(state.range(0) != 0);
    size_t i = 0, hits = 0;
    tl::RaycastHit hit;
    for (auto _ : state) {
        const tl::Vec3& p = w.spots[i++ % w.spots.size()];
        hits += tl::Physics::Raycast(w.engine, p + tl::Vec3(0, 50, 0), {0, -1, 0}, hit, 99, 1);
        benchmark::DoNotOptimize(hit.point);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastDown)->ArgName("mesh")->Arg(0)->Arg(1);

// The lure's flight step: a 0.1 sphere moving 0.5 units, slanting into the ground.
void BM_SphereCastLureStep(benchmark::State& state) {
    TerrainWorld& w = World(state.range(0) != 0);
    size_t i = 0, hits = 0;
    tl::RaycastHit hit;
    const tl::Vec3 dir = glm::normalize(tl::Vec3(1, -1, 0.5f));
    for (auto _ : state) {
        const tl::Vec3& p = w.spots[i++ % w.spots.size()];
        hits +=
            tl::Physics::SphereCast(w.engine, p + tl::Vec3(0, 0.35f, 0), 0.1f, dir, hit, 0.5f, 1);
        benchmark::DoNotOptimize(hit.point);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SphereCastLureStep)->ArgName("mesh")->Arg(0)->Arg(1);

// A worst case for the sweep: the same sphere dropped 99 units onto the ground.
void BM_SphereCastDown(benchmark::State& state) {
    TerrainWorld& w = World(state.range(0) != 0);
    size_t i = 0;
    tl::RaycastHit hit;
    for (auto _ : state) {
        const tl::Vec3& p = w.spots[i++ % w.spots.size()];
        tl::Physics::SphereCast(w.engine, p + tl::Vec3(0, 50, 0), 0.1f, {0, -1, 0}, hit, 99, 1);
        benchmark::DoNotOptimize(hit.point);
    }
}
BENCHMARK(BM_SphereCastDown)->ArgName("mesh")->Arg(0)->Arg(1);

// The same ray with a scene's worth of props beside the terrain (state.range(0)
// boxes under 20 parents): what finding the candidates among them adds, and what
// checking every collider's placement adds.
struct PropsWorld {
    explicit PropsWorld(int props) : w(false) {
        std::vector<tl::GameObject*> parents;
        for (int i = 0; i < 20; ++i) {
            parents.push_back(w.engine.CreateObject("Group"));
            parents.back()->transform().setLocalPosition({-60.0f + 6.0f * i, 0, 40});
        }
        for (int i = 0; i < props; ++i) {
            tl::GameObject* prop = w.engine.CreateObject("Prop", &parents[i % 20]->transform());
            prop->transform().setLocalPosition({0, 1, 0.5f * static_cast<float>(i / 20)});
            prop->AddComponent<tl::BoxCollider>()->size = {0.4f, 2, 0.4f};
        }
        tl::Physics::SyncTransforms(w.engine);
    }
    TerrainWorld w;
};

void BM_RaycastAmongProps(benchmark::State& state) {
    PropsWorld p(static_cast<int>(state.range(0)));
    size_t i = 0;
    tl::RaycastHit hit;
    for (auto _ : state) {
        const tl::Vec3& s = p.w.spots[i++ % p.w.spots.size()];
        tl::Physics::Raycast(p.w.engine, s + tl::Vec3(0, 50, 0), {0, -1, 0}, hit, 99, 1);
        benchmark::DoNotOptimize(hit.point);
    }
}
BENCHMARK(BM_RaycastAmongProps)->ArgName("props")->Arg(0)->Arg(50)->Arg(200)->Arg(1000);

// The lure's step among the same props, slanting across their rows.
void BM_SphereCastAmongProps(benchmark::State& state) {
    PropsWorld p(static_cast<int>(state.range(0)));
    size_t i = 0;
    tl::RaycastHit hit;
    const tl::Vec3 dir = glm::normalize(tl::Vec3(1, -1, 0.5f));
    for (auto _ : state) {
        const tl::Vec3& s = p.w.spots[i++ % p.w.spots.size()];
        tl::Physics::SphereCast(p.w.engine, s + tl::Vec3(0, 0.35f, 0), 0.1f, dir, hit, 0.5f, 1);
        benchmark::DoNotOptimize(hit.point);
    }
}
BENCHMARK(BM_SphereCastAmongProps)->ArgName("props")->Arg(0)->Arg(50)->Arg(200)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
