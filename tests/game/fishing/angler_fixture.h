// An angler from its template standing on a bank above a lake: the bank's top is
// at y = 0.5 for z < 0, the lake bed at y = -3 for z > 0, and the water surface
// (layer 10) at y = 0 over the lake. Every step is one physics step of 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fishing/fisher_script.h"
#include "game/state/game_constants.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

class AnglerFixture : public ::testing::Test {
protected:
    static tl::EngineConfig Config();

    void SetUp() override;
    void TearDown() override;

    // A solid box centred at `center`; the scenery of the lake is made of these.
    tl::GameObject* box(const std::string& name, tl::Vec3 center, tl::Vec3 size, int layer = 0,
                        const std::string& tag = "Untagged");
    // Places the angler (its template root) with its feet at `feet`.
    void placeAngler(tl::Vec3 feet);
    void step(int n = 1) { engine.frames(n); }
    // Runs the five steps that only apply gravity.
    void skipFirstSteps() { step(5); }

    tl::Transform& lure() { return *fisher->lure; }
    tl::Transform& body() { return fisher->transform(); }
    // Every live instance of a component class, in creation order.
    template <class T>
    std::vector<T*> all(const char* className) {
        std::vector<T*> out;
        for (int i = 0; auto* c = engine.findComponent(className, i); ++i)
            out.push_back(static_cast<T*>(c));
        return out;
    }
    // Information lines logged since the test began, without their level prefix.
    std::vector<std::string> infoLines() const;
    int logCount(const std::string& line) const;

    tl::Engine engine{Config()};
    tl::GameObject* angler = nullptr;
    FisherScript* fisher = nullptr;
};

constexpr float kDt = 0.02f;
