// A scene built from its plan is the scene the builder makes from the description:
// the same objects from the same templates, the same components and every field the
// same, references resolved in the same frames. The manager keeps a plan with its
// document and reads it again when the templates it holds may have changed.
#include "platform/core/scene_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "recorder.h"
#include "support/scene_description.h"
#include "support/temp_dir.h"

namespace {

struct Knot {
    float pull = 1;
    std::vector<std::string> notes;
};

// References and values of the kinds a scene's plan hands to the fields.
struct PlanLink : tl::Component {
    tl::Ref<tl::GameObject> target;
    tl::Ref<tl::Transform> self;
    std::vector<tl::Ref<tl::GameObject>> list;
    std::vector<Knot> knots;
    float weight = 0;
    tl::Call onPress;
};

}  // namespace

TL_REGISTER_RECORD(Knot) {
    c.field("pull", &Knot::pull);
    c.field("notes", &Knot::notes);
}

TL_REGISTER_COMPONENT(PlanLink) {
    c.field("target", &PlanLink::target);
    c.field("self", &PlanLink::self);
    c.field("list", &PlanLink::list);
    c.field("knots", &PlanLink::knots);
    c.field("weight", &PlanLink::weight);
    c.field("onPress", &PlanLink::onPress);
}

namespace {

// A part whose references resolve inside it first, then in the scene.
const char* kPart = R"({"name": "Part", "tag": "Piece", "layer": 3,
    "components": [{"type": "PlanLink", "target": "Inner", "self": ".",
                    "list": ["Inner", "Lake/Shore", null], "weight": 0.5,
                    "onPress": {"call": "Recorder.PingWith", "arg": 2, "target": "Inner"}}],
    "children": [{"name": "Inner", "rotation": [0, 45, 0],
                  "components": [{"type": "Recorder", "label": "inner"}]}]})";
// A template within a template, overridden from the outer one.
const char* kNest = R"({"name": "Nest", "scale": 2,
    "children": [{"template": "Part", "name": "Held", "position": [1, 0, 0],
                  "override": {"Inner": {"Recorder": {"label": "held"}}}}]})";
const char* kScene = R"({"name": "Doc", "objects": [
    {"name": "Lake", "position": [1, 2, 3], "components": [{"type": "Recorder", "label": "lake"}],
     "children": [{"name": "Shore", "active": false, "scale": [1, 2, 3],
                   "components": [{"type": "PlanLink", "enabled": false, "target": "Lake",
                                   "knots": [{"pull": 2, "notes": ["a", "b"]}, {"pull": 3}]}]}]},
    {"template": "Part", "name": "Renamed", "tag": "Other", "active": false,
     "components": [{"type": "Recorder", "label": "extra"}],
     "override": {".": {"PlanLink": {"target": "Lake", "weight": 4}},
                  "Inner": {"Recorder": {"label": "over"}}},
     "children": [{"name": "Added", "components": [{"type": "PlanLink", "target": "Renamed/Inner"}]}]},
    {"template": "Nest"},
    {"template": "Part", "position": [0, 5, 0]}]})";

struct ScenePlanTest : ::testing::Test {
    tl::Engine engine;
    void SetUp() override {
        engine.templates.put("Part", kPart);
        engine.templates.put("Nest", kNest);
    }
    // Built into a scene of its own and taken down with it.
    std::string described(const std::function<void(tl::Scene&)>& build) {
        tl::Scene scene(engine, "Doc", -1);
        build(scene);
        std::string text = tl::testing::DescribeScene(scene);
        for (tl::GameObject* r : std::vector<tl::GameObject*>(scene.roots())) r->destroyNow();
        engine.purgeDestroyed();
        return text;
    }
};

TEST_F(ScenePlanTest, ASceneFromItsPlanIsTheOneFromItsDescription) {
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(kScene));
    const std::string written =
        described([&](tl::Scene& s) { tl::BuildSceneObjects(engine, s, *doc, "Doc.json"); });
    auto plan = tl::ScenePlan::Make(engine, doc, "Doc.json");
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->current(engine));
    const std::string planned =
        described([&](tl::Scene& s) { tl::BuildSceneObjects(engine, s, *plan, "Doc.json"); });
    EXPECT_EQ(planned, written);
    // The description is only as good as what it covers.
    for (const char* part :
         {"Renamed tag=Other layer=3 active=0", "Renamed/Inner", "Renamed/Added",
          "target=here Renamed/Inner", "target=here Lake", "weight=4", "label=\"over\"",
          "Nest/Held/Inner", "label=\"held\"", "Part tag=Piece", "Lake/Shore tag=Untagged",
          "list=[here Part/Inner,here Lake/Shore,null,]", "notes=[\"a\",\"b\",]",
          "PlanLink enabled=0"})
        EXPECT_NE(planned.find(part), std::string::npos) << part << " in\n" << planned;
}

TEST_F(ScenePlanTest, NoPlanForWhatIsNotASceneDescription) {
    for (const char* text : {R"([1, 2])", R"({"objects": [{"components": []}]})",
                             R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                             R"({"objects": [{"name": "A", "components":
                                  [{"type": "Recorder", "lable": "x"}]}]})"}) {
        auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
        EXPECT_EQ(tl::ScenePlan::Make(engine, doc, "Doc.json"), nullptr) << text;
    }
}

TEST_F(ScenePlanTest, ATemplatePutSinceMakesThePlanOutOfDate) {
    auto doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(kScene));
    auto plan = tl::ScenePlan::Make(engine, doc, "Doc.json");
    ASSERT_NE(plan, nullptr);
    engine.templates.put("Unrelated", R"({"name": "Unrelated"})");
    EXPECT_FALSE(plan->current(engine));
}

// Through the scene manager of a headless engine, with the files in a folder.
struct ScenePlanLoadTest : ::testing::Test {
    tl::testing::TempDir dir;
    std::unique_ptr<tl::Engine> engine;
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "scenes");
        std::filesystem::create_directories(dir.path() / "templates");
        std::ofstream(dir.path() / "scenes" / "Doc.json") << kScene;
        writeTemplate("Part", kPart);
        writeTemplate("Nest", kNest);
        tl::EngineConfig c;
        c.assetsDir = dir.path();
        engine = std::make_unique<tl::Engine>(c);
    }
    void writeTemplate(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / "templates" / (name + ".json")) << text;
    }
    std::string loaded() {
        engine->scenes.loadNow("Doc");
        return tl::testing::DescribeScene(*engine->scenes.activeScene());
    }
};

TEST_F(ScenePlanLoadTest, EveryLoadBuildsTheSameSceneInAPlainLoadAndABackgroundOne) {
    const std::string first = loaded();  // from the description
    EXPECT_NE(first.find("Nest/Held/Inner"), std::string::npos) << first;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(loaded(), first) << "load " << i + 2;
    auto op = engine->scenes.LoadSceneAsync("Doc");
    for (int i = 0; i < 20 && !op->isDone; ++i) engine->frame(1.0f / 60);
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(tl::testing::DescribeScene(*engine->scenes.activeScene()), first);
}

TEST_F(ScenePlanLoadTest, ATemplateChangedSinceIsBuiltAsItIsNowAndItsErrorsNamed) {
    const std::string first = loaded();
    loaded();  // the plan is made and used
    engine->templates.put("Part",
                          std::string(kPart).replace(std::string(kPart).find("Piece"), 5, "Fresh"));
    const std::string changed = loaded();
    EXPECT_NE(changed, first);
    EXPECT_NE(changed.find("Part tag=Fresh"), std::string::npos) << changed;
    EXPECT_EQ(loaded(), changed) << "planned again from the new template";
    engine->templates.put("Part", R"({"name": "Part", "components": [{"type": "PlanLink"}],
        "children": [{"name": "Inner", "components": [{"type": "Recorder", "lable": "x"}]}]})");
    try {
        loaded();
        FAIL() << "the part now has a field no recorder has";
    } catch (const tl::LoadError& e) {
        const std::string what = e.what();
        for (const char* part :
             {"<template Part>", "object 'Renamed/Inner'", "Recorder.lable", "unknown field"})
            EXPECT_NE(what.find(part), std::string::npos) << part << " in " << what;
    }
    engine->templates.put("Part", kPart);
    EXPECT_EQ(loaded(), first);
}

// A background load begun from a plan goes on from it when, meanwhile, a changed
// template makes a plain load read the document's plan again.
TEST_F(ScenePlanLoadTest, ABackgroundLoadKeepsThePlanItBeganFrom) {
    const std::string first = loaded();
    loaded();
    auto op = engine->scenes.LoadSceneAsync("Doc");
    engine->frame(1.0f / 60);  // begun: the builder has the plan
    ASSERT_FALSE(op->isDone);
    engine->templates.put("Part",
                          std::string(kPart).replace(std::string(kPart).find("Piece"), 5, "Fresh"));
    EXPECT_NE(loaded(), first);  // planned again, the old plan let go by the document
    for (int i = 0; i < 20 && !op->isDone; ++i) engine->frame(1.0f / 60);
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(tl::testing::DescribeScene(*engine->scenes.activeScene()), first);
}

TEST_F(ScenePlanLoadTest, AFileWrittenSinceGetsAPlanOfItsOwn) {
    const std::string first = loaded();
    loaded();
    std::ofstream(dir.path() / "scenes" / "Doc.json")
        << R"({"objects": [{"name": "Lake", "children": [{"name": "Shore"}]},
                           {"template": "Nest", "name": "OnlyNest"}]})";
    const std::string second = loaded();
    EXPECT_EQ(second.find("Renamed"), std::string::npos) << second;
    EXPECT_NE(second.find("OnlyNest/Held/Inner"), std::string::npos) << second;
    EXPECT_EQ(loaded(), second);
}

}  // namespace
