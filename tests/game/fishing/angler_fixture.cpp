/*
 * Builds and clears away the lakeside scene in which the angler tests run. The game constants and
 * the main log outlive a single test, so set-up and tear-down both reset the constants, and set-up
 * empties the captured lines that infoLines and logCount later read. The scenery is created before
 * the angler is put down on it.
 */
#include "angler_fixture.h"

#include "platform/base/log.h"
#include "platform/physics/physics.h"

tl::EngineConfig AnglerFixture::Config() {
    tl::EngineConfig c;
    c.frameDt = kDt;
    return c;
}

void AnglerFixture::SetUp() {
    GameConstants::ResetForTests();
    tl::Log::main().setStderr(false);
    tl::Log::main().clearCaptured();
    // A top is the centre plus half the height: 0 + 0.5 = 0.5 for the bank, -3.5 + 0.5 = -3 for
    // the bed and -0.05 + 0.05 = 0 for the surface.
    box("Bank", {0, 0, -10}, {40, 1, 20});
    box("Bed", {0, -3.5f, 20}, {40, 1, 40});
    box("Surface", {0, -0.05f, 20}, {40, 0.1f, 40}, 10);
    angler = engine.Instantiate(engine.templates.get("Angler0"));
    fisher = angler->GetComponentInChildren<FisherScript>();
    ASSERT_NE(fisher, nullptr);
    placeAngler({0, 0.5f, -2});
}

void AnglerFixture::TearDown() {
    tl::Log::main().setStderr(true);
    GameConstants::ResetForTests();
}

tl::GameObject* AnglerFixture::box(const std::string& name, tl::Vec3 center, tl::Vec3 size,
                                   int layer, const std::string& tag) {
    tl::GameObject* go = engine.CreateObject(name);
    go->layer = layer;
    go->tag = tag;
    go->transform().setLocalPosition(center);
    go->AddComponent<tl::BoxCollider>()->size = size;
    return go;
}

void AnglerFixture::placeAngler(tl::Vec3 feet) {
    angler->transform().setPosition(feet);
}

std::vector<std::string> AnglerFixture::infoLines() const {
    std::vector<std::string> out;
    const std::string prefix = "[info] ";
    for (const auto& l : tl::Log::main().captured())
        if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
}

int AnglerFixture::logCount(const std::string& line) const {
    int n = 0;
    for (const auto& l : infoLines()) n += l == line;
    return n;
}
