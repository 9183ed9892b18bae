// A rendered frame of a busy lake scene at 1280x720 on SDL's offscreen driver (software
// GL on a machine without a GPU): terrain, water, a forest, rocks, the boat, the angler
// with rod and line, fish, ripples, 3D text and an interface overlay. Also the frame's
// CPU side alone (what the null renderer does).
//
//     ./render_bench                      figures
//     TL_BENCH_SHOT=busy.png ./render_bench --benchmark_filter=GlFrame   also the picture
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/content/meshes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/text_mesh.h"
#include "platform/window/window.h"

namespace {

// Builds one fixed lake scene from named assets and times drawing it in two ways: through OpenGL
// in a window, up to glFinish, and through the null renderer, which needs no window. Both
// benchmarks call BuildBusyScene on an engine of their own, so their counters describe the same
// objects. Building the scene, and for OpenGL a first render, come before the timed loop. Inside
// the loop no engine frame runs and nothing is moved, so each pass draws the same scene again.
tl::TerrainParams LakeTerrain() {
    return {};
}

// Both assets are looked up by name during the call, so a mesh made at run time has to be put into
// the engine's assets first. The renderer is returned so that a caller can still change the
// object's transform.
tl::MeshRenderer* Place(tl::Engine& e, const std::string& mesh, const std::string& material,
                        tl::Vec3 position, float yaw = 0.0f, tl::Vec3 scale = tl::Vec3(1.0f)) {
    tl::GameObject* go = e.CreateObject(mesh);
    go->transform().setPosition(position);
    go->transform().setEulerAngles({0, yaw, 0});
    go->transform().setLocalScale(scale);
    auto* r = go->AddComponent<tl::MeshRenderer>();
    r->mesh = {mesh, e.assets.get<tl::Mesh>(mesh)};
    r->sharedMaterial = {material, e.assets.get<tl::Material>(material)};
    return r;
}

// Positions are pixels of a 1280x720 picture, each rectangle given by two opposite corners. The
// buttons just fit: the furthest right ends at 1160 + 110 = 1270, the lowest at 600 + 110 = 710.
void FillOverlay(tl::UiDrawList& ui) {
    ui.clear();
    ui.addRect({20, 20}, {420, 70}, {0.1f, 0.14f, 0.2f, 0.8f});  // clock and counter panel
    // Each letter is 12 wide with a gap of 4. The last one, i = 23, spans 398 to 410 and so stays
    // inside the panel, which ends at 420.
    for (int i = 0; i < 24; ++i)                                 // its "letters"
        ui.addRect({30.0f + 16 * i, 32}, {42.0f + 16 * i, 58}, {1, 1, 1, 1});
    const tl::Vec2 buttons[] = {{60, 560}, {200, 560}, {1060, 540}, {1160, 440}, {1160, 600}};
    for (tl::Vec2 b : buttons) ui.addRect(b, b + tl::Vec2(110, 110), {0.2f, 0.55f, 0.9f, 0.85f});
    ui.addRect({1180, 20}, {1260, 100}, {1, 1, 1, 0.9f});  // pause
}

// The scene a level of the lake mode shows, a little busier than the game's.
void BuildBusyScene(tl::Engine& e) {
    auto& settings = tl::RenderSettings::current(e);
    settings.skybox = {"sky:day", e.assets.get<tl::SkyMaterial>("sky:day")};
    settings.fog = true;
    settings.fogDensity = 0.006f;
    settings.fogColor = {0.72f, 0.85f, 0.96f, 1.0f};
    auto* sun = e.CreateObject("Sun")->AddComponent<tl::Light>();
    sun->transform().setEulerAngles({50, -30, 0});

    const tl::TerrainParams params = LakeTerrain();
    tl::Terrain terrain = tl::heightfieldTerrain(params);
    // Stored before the next line because Place finds meshes by name. The local terrain stays in
    // use below: its heightfield puts trees, rocks and the angler on the ground.
    e.assets.put("mesh:bench-terrain", std::make_shared<tl::Mesh>(terrain.mesh, "terrain"));
    Place(e, "mesh:bench-terrain", "terrain", {0, 0, 0});
    Place(e, "mesh:plane", "water", {0, 0, 0}, 0, {7, 1, 7});

    // A fixed seed gives the same layout on every run, which keeps timings comparable. The rocks
    // draw from the same sequence after the trees, so one more draw in the forest loop would move
    // them too.
    e.random = tl::Random(7);
    for (int i = 0; i < 60; ++i) {  // a ring of forest beyond the banks
        const float a = e.random.Range(0.0f, 6.283f), r = e.random.Range(36.0f, 70.0f);
        const tl::Vec3 p(std::cos(a) * r, 0, std::sin(a) * r);
        // Every third object is a tree and the others are pines, in variants 1 to 5: i = 0 gives
        // mesh:tree:1, i = 4 gives mesh:pine:5.
        const std::string kind = i % 3 ? "mesh:pine:" : "mesh:tree:";
        Place(e, kind + std::to_string(i % 5 + 1), "model",
              {p.x, terrain.heightfield.heightAt(p.x, p.z), p.z}, e.random.Range(0.0f, 360.0f));
    }
    for (int i = 0; i < 20; ++i) {
        const float a = e.random.Range(0.0f, 6.283f), r = e.random.Range(30.0f, 45.0f);
        const tl::Vec3 p(std::cos(a) * r, 0, std::sin(a) * r);
        Place(e, "mesh:rock:" + std::to_string(i % 4 + 1), "rock",
              {p.x, terrain.heightfield.heightAt(p.x, p.z), p.z}, 0, tl::Vec3(1.5f));
    }
    Place(e, "mesh:boat", "model", {6, 0, 12}, 40);
    const tl::Vec3 angler(0, terrain.heightfield.heightAt(0, -33), -33);
    Place(e, "mesh:angler", "model", angler);
    // The pitch is set after Place returns, since Place itself takes only a yaw.
    Place(e, "mesh:rod", "model", angler + tl::Vec3(0.3f, 1.2f, 0.4f))
        ->transform()
        .setEulerAngles({-35, 0, 0});
    const char* skins[] = {"fish-blue", "fish-red", "fish-yellow", "fish-green", "fish-gold"};
    // Fish lie 0.4 below the water plane at y = 0, in four rows from z = -18 to -10.5, and cycle
    // through the five skins.
    for (int i = 0; i < 15; ++i)
        Place(e, "mesh:fish", skins[i % 5], {-8.0f + 1.3f * i, -0.4f, -18.0f + (i % 4) * 2.5f},
              i * 30.0f, tl::Vec3(2.0f));
    // Ripples sit 0.02 above the water so that the two surfaces do not share a depth.
    for (int i = 0; i < 6; ++i)
        Place(e, "mesh:ring", "ripple", {-3.0f + i * 1.5f, 0.02f, -20.0f + i}, 0,
              tl::Vec3(0.6f + 0.2f * i));

    auto* line = e.CreateObject("Line")->AddComponent<tl::LineRenderer>();
    std::vector<tl::Vec3> points;
    const tl::Vec3 tip = angler + tl::Vec3(0.3f, 2.4f, 2.0f), lure(0.5f, 0, -20);
    // Nine points from rod tip to lure. The sag 1.5 * t * (1 - t) is zero at both ends and
    // greatest in the middle, 0.375 at t = 0.5.
    for (int i = 0; i < 9; ++i) {
        const float t = i / 8.0f;
        points.push_back(glm::mix(tip, lure, t) - tl::Vec3(0, 1.5f * t * (1 - t), 0));
    }
    line->SetPositions(points);
    line->setWidth(0.02f);

    auto* text = e.CreateObject("Wisdom")->AddComponent<tl::TextMesh>();
    text->text = "Patience is bait\nfor the big one";
    text->anchor = tl::TextAnchor::MiddleCenter;
    text->characterSize = 0.6f;
    text->transform().setPosition({0, 3, -22});

    auto* cam = e.CreateObject("Camera")->AddComponent<tl::Camera>();
    cam->transform().setPosition(angler + tl::Vec3(-0.6f, 1.8f, -2.5f));
    cam->transform().setEulerAngles({12, 0, 0});
    cam->farClipPlane = 300.0f;
    FillOverlay(e.service<tl::RenderWorld>().ui());
}

// Owns the engine and the window made from it. On failure window is null and error holds the
// reason, so callers check window before use.
struct OffscreenWindow {
    std::unique_ptr<tl::Engine> engine;
    std::unique_ptr<tl::Window> window;
    std::string error;

    OffscreenWindow() {
        // The last argument, 0, keeps a driver already chosen in the environment. This has to run
        // before the window is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        tl::EngineConfig c;
        c.settingArgs = {"window.width=1280", "window.height=720", "window.vsync=false"};
        engine = std::make_unique<tl::Engine>(c);
        window = tl::Window::Create(*engine, error);
    }
    // The window goes first, while the engine it was created from still exists.
    ~OffscreenWindow() { window.reset(); }
};

void BM_GlFrame(benchmark::State& state) {
    OffscreenWindow w;
    if (!w.window) {
        state.SkipWithError(("no GL context: " + w.error).c_str());
        return;
    }
    BuildBusyScene(*w.engine);
    tl::GlRenderer& r = w.window->renderer();
    r.render(1280, 720);  // uploads happen once, outside the timing
    glFinish();
    for (auto _ : state) {
        r.render(1280, 720);
        glFinish();  // software GL draws on flush; count all of it
    }
    // Read once after the loop; as the scene does not change, one frame's figures stand for them
    // all.
    state.counters["draws"] = r.stats().opaqueDraws + r.stats().transparentDraws;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
    state.counters["culled"] = r.stats().culled;  // every row has every column in CSV
    if (const char* shot = std::getenv("TL_BENCH_SHOT")) w.window->screenshot(shot);
}
BENCHMARK(BM_GlFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Times the same scene and picture size without a window or GL calls, and reports the same three
// counters, so the two results can be set side by side.
void BM_FrameCpuSide(benchmark::State& state) {
    tl::Engine engine;
    BuildBusyScene(engine);
    tl::NullRenderer& r = engine.service<tl::NullRenderer>();
    for (auto _ : state) r.render(1280, 720);
    state.counters["draws"] = r.stats().opaqueDraws + r.stats().transparentDraws;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
    state.counters["culled"] = r.stats().culled;
}
BENCHMARK(BM_FrameCpuSide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
