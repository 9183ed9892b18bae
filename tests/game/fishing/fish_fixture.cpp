/*
 * Builds a small world for fish tests and reads back what happened in it. Set-up registers the two
 * effect templates before any fish asks for them, then makes the lure and counter that each added
 * fish is wired to. Tests place fish, run frames, and count live effects or captured log lines.
 * Game constants, game time and the log outlive the engine, so they are reset around each test.
 */
#include "fish_fixture.h"

#include "game/effects/ripple_script.h"
#include "game/effects/splash_sound_script.h"
#include "game/level/game_manager.h"
#include "game/state/game_constants.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"

tl::EngineConfig FishFixture::Config() {
    tl::EngineConfig c;
    c.frameDt = kDt;
    c.assetsDir = TL_TEST_DATA_DIR "/fish";
    return c;
}

void FishFixture::SetUp() {
    GameConstants::ResetForTests();
    GameManager::time = 0;
    tl::Log::main().setStderr(false);
    tl::Log::main().clearCaptured();
    engine.templates.put("TestRipple",
                         R"({"name": "Ring", "components": [{"type": "rippleScript"}]})");
    engine.templates.put("TestSplash",
                         R"({"name": "Splash", "components": [{"type": "SplashSoundScript"}]})");
    lureObject = engine.CreateObject("Lure");
    lure = lureObject->AddComponent<LureScript>();
    placeLure({0, 50, 0});
    countText = engine.CreateObject("Count")->AddComponent<tl::Text>();
}

void FishFixture::TearDown() {
    tl::Log::main().setStderr(true);
    GameConstants::ResetForTests();
    GameManager::time = 0;
}

// The frame is run for the whole engine, so fish added earlier live through it too. The lure's
// place is saved and restored, so a test may set the lure before adding fish.
FishScript* FishFixture::addFish(const std::string& name, tl::Vec3 at, const std::string& tag) {
    tl::GameObject* go = engine.CreateObject(name);
    go->tag = tag;
    go->transform().setPosition(at);
    auto* fish = go->AddComponent<FishScript>();
    fish->lure = &lureObject->transform();
    fish->ripplePrefab = engine.templates.get("TestRipple");
    fish->splashSoundPrefab = engine.templates.get("TestSplash");
    fish->CountText = countText;
    const tl::Vec3 lureWas = lure->transform().position();
    placeLure({0, 50, 0});
    frame();
    placeLure(lureWas);
    go->transform().setPosition(at);
    fish->startPoint = at;
    return fish;
}

void FishFixture::put(FishScript& fish, const char* state, tl::Vec3 at, tl::Vec3 home) {
    fish.aistate = FishStateNamed(state).value();
    fish.transform().setPosition(at);
    fish.startPoint = home;
}

namespace {
template <class T>
std::vector<tl::GameObject*> Live(tl::Engine& engine, const char* cls) {
    std::vector<tl::GameObject*> out;
    // Indexes run from 0 until the lookup gives null: with two ripples, 0 and 1 are collected and
    // 2 ends the loop.
    for (int i = 0; auto* c = engine.findComponent(cls, i); ++i) out.push_back(&c->gameObject());
    return out;
}
}  // namespace

std::vector<tl::GameObject*> FishFixture::ripples() {
    return Live<rippleScript>(engine, "rippleScript");
}

std::vector<tl::GameObject*> FishFixture::splashes() {
    return Live<SplashSoundScript>(engine, "SplashSoundScript");
}

std::string FishFixture::sceneName() const {
    const tl::Scene* s = engine.scenes.activeScene();
    return s ? s->name() : "";
}

int FishFixture::logCount(const std::string& line) const {
    int n = 0;
    // The whole line must match: "Caught" counts "[info] Caught" but not "[info] Caught 2".
    for (const auto& l : tl::Log::main().captured()) n += l == "[info] " + line;
    return n;
}
