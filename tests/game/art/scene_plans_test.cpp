// Every scene of the game built from its plan is the scene built from its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_plan.h"
#include "support/scene_description.h"

namespace {

// Builds each scene file in the assets folder twice, once from the parsed JSON and once from a
// plan made of the same document, and requires both to give the same text description. Built fills
// a temporary scene through the callback, describes it, then destroys its objects, so the first
// build's objects are gone before the second begins.
std::string Built(tl::Engine& engine, const std::function<void(tl::Scene&)>& build) {
    tl::Scene scene(engine, "Built", -1);
    build(scene);
    std::string text = tl::testing::DescribeScene(scene);
    // The loop walks a copy of the roots, so it stays valid even if destroying an object alters
    // the scene's own list.
    for (tl::GameObject* r : std::vector<tl::GameObject*>(scene.roots())) r->destroyNow();
    engine.purgeDestroyed();
    return text;
}

TEST(ScenePlans, EveryGameSceneFromItsPlanIsTheSceneFromItsFile) {
    tl::Engine engine;
    int scenes = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(engine.config().assetsDir / "scenes")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".json" || name == "build") continue;
        std::ifstream in(entry.path());
        auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(in));
        const std::string file = entry.path().string();
        const std::string written =
            Built(engine, [&](tl::Scene& s) { tl::BuildSceneObjects(engine, s, *doc, file); });
        auto plan = tl::ScenePlan::Make(engine, doc, file);
        ASSERT_NE(plan, nullptr) << name;
        EXPECT_EQ(
            Built(engine, [&](tl::Scene& s) { tl::BuildSceneObjects(engine, s, *plan, file); }),
            written)
            << name;
        ++scenes;
    }
    // Without this bound an empty folder would pass with nothing compared.
    EXPECT_GE(scenes, 5);
}

}  // namespace
