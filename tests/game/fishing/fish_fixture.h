// Fish in an empty scene, with a bare lure they can chase, a counter text, and
// ripple and splash templates the test can count. The frame time is 1/64 s so that
// distances moved in a frame are exact floats; "GameOverScene" is an empty scene.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fishing/fish_script.h"
#include "game/fishing/lure_script.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

class FishFixture : public ::testing::Test {
public:
    static constexpr float kDt = 1.0f / 64.0f;

protected:
    static tl::EngineConfig Config();

    void SetUp() override;
    void TearDown() override;

    // A fish at `at`, set up by one frame with the lure far away, then put back
    // where it was asked to be and told that is home.
    FishScript* addFish(const std::string& name, tl::Vec3 at, const std::string& tag = "Untagged");
    void frame(int n = 1) { engine.frames(n); }
    void placeLure(tl::Vec3 p) { lure->transform().setPosition(p); }
    // Puts a fish in a state at a spot, home far away unless given.
    void put(FishScript& fish, const char* state, tl::Vec3 at,
             tl::Vec3 home = tl::Vec3(100, -1, 100));

    // Live copies of the effect templates, in creation order.
    std::vector<tl::GameObject*> ripples();
    std::vector<tl::GameObject*> splashes();
    std::string sceneName() const;
    int logCount(const std::string& line) const;

    tl::Engine engine{Config()};
    tl::GameObject* lureObject = nullptr;
    LureScript* lure = nullptr;
    tl::Text* countText = nullptr;
};
