/*
 * Checks how an engine loads scene files: what gets built, when a requested load takes effect,
 * which objects outlive it and what a failed load leaves behind. SceneTest points the engine at
 * the test data folder and gives the recorders a CallLog; a test then loads a scene, steps frames
 * by hand and reads the log or the objects. loadNow takes effect at once, while LoadScene and
 * LoadSceneAsync need frames to run before their result shows. Other tests rewrite a scene file
 * between loads, feed in broken scenes and check transform arithmetic.
 */
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "recorder.h"
#include "support/temp_dir.h"

namespace {

// References of every kind a scene can hold.
struct Linker : tl::Component {
    tl::Ref<tl::GameObject> target;
    tl::Ref<tl::GameObject> self;
    tl::Ref<tl::GameObject> sceneObject;
    tl::Call onPress;
};

}  // namespace

TL_REGISTER_COMPONENT(Linker) {
    c.field("target", &Linker::target);
    c.field("self", &Linker::self);
    c.field("sceneObject", &Linker::sceneObject);
    c.field("onPress", &Linker::onPress);
}

namespace {

tl::EngineConfig TestConfig() {
    tl::EngineConfig c;
    c.assetsDir = TL_TEST_DATA_DIR;
    return c;
}

struct SceneTest : ::testing::Test {
    // Declared before the engine, so it is destroyed after it.
    CallLog calls;
    tl::Engine engine{TestConfig()};
    void SetUp() override {
        Recorder::log = &calls;
        // The static outlives each test's engine. It must be empty before a scene loads, because
        // Keeper::Awake destroys its own object when it finds an instance already set.
        Keeper::instance.reset();
        engine.scenes.loadBuildOrder();
    }
    // Runs before the fixture's members are destroyed, so callbacks made while the engine goes
    // down are not logged.
    void TearDown() override { Recorder::log = nullptr; }
};

TEST_F(SceneTest, LoadsObjectsFieldsTemplatesAndOverrides) {
    engine.scenes.loadNow("Alpha");
    tl::Scene* s = engine.scenes.activeScene();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Alpha");
    EXPECT_EQ(s->buildIndex(), 0);
    tl::GameObject* root = s->find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().position(), tl::Vec3(1, 2, 3));
    // The path names each object from the root down, and the lookup finds inactive objects too.
    tl::GameObject* button = s->find("Root/Panel/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->activeInHierarchy()) << "its panel starts inactive";
    EXPECT_EQ(calls.count("button:awake"), 0) << "inactive objects are not awoken";
    EXPECT_EQ(calls.count("alpha:awake"), 1);

    tl::GameObject* thing = s->find("FromTemplate");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->tag, "fail");
    EXPECT_EQ(thing->layer, 10);
    EXPECT_EQ(thing->transform().position(), tl::Vec3(0, 5, 0));
    auto* link = thing->GetComponent<Linker>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->target.get(), s->find("FromTemplate/Inner"));
    EXPECT_EQ(link->self.get(), thing);
    EXPECT_EQ(link->sceneObject.get(), s->find("Root/Panel")) << "falls back to the scene root";
    EXPECT_EQ(s->find("FromTemplate/Inner")->GetComponent<Recorder>()->label, "overridden");
}

TEST_F(SceneTest, LoadRequestTakesEffectAtEndOfFrame) {
    engine.scenes.loadNow("Alpha");
    engine.frame(0.01f);
    engine.scenes.LoadScene("Beta");
    EXPECT_EQ(engine.scenes.activeScene()->name(), "Alpha");
    // Cleared so that the counts below cover only the frame in which the scenes change.
    calls.entries.clear();
    engine.frame(0.01f);
    EXPECT_EQ(engine.scenes.activeScene()->name(), "Beta");
    EXPECT_EQ(calls.count("alpha:update"), 1) << "the old scene runs its last frame";
    EXPECT_EQ(calls.count("alpha:destroy"), 1);
    EXPECT_EQ(calls.count("beta:awake"), 1);
    EXPECT_EQ(calls.count("beta:start"), 0) << "started before its first update, next frame";
    engine.frame(0.01f);
    EXPECT_EQ(calls.count("beta:start"), 1);
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsAndLaterCopiesRemoveThemselves) {
    engine.scenes.loadNow("Alpha");
    ASSERT_TRUE(Keeper::instance);
    EXPECT_EQ(Keeper::instance->value, 7);
    engine.scenes.LoadScene(1);  // by build index
    // The first frame ends with the change of scene; the second gives a copy that removed itself
    // in Awake time to be gone.
    engine.frames(2);
    EXPECT_EQ(engine.scenes.activeScene()->name(), "Beta");
    ASSERT_TRUE(Keeper::instance);
    EXPECT_EQ(Keeper::instance->value, 7) << "the first copy stays";
    int keepers = 0;
    // Looks through all loaded scenes, because a kept object no longer belongs to the scene it was
    // loaded with.
    for (tl::Scene* s : engine.loadedScenes())
        for (tl::GameObject* r : s->roots()) keepers += r->GetComponent<Keeper>() != nullptr;
    EXPECT_EQ(keepers, 1);
}

// Objects that change scenes and objects destroyed around them: each scene keeps
// owning exactly what is still its own, whatever order they come and go in.
TEST_F(SceneTest, ObjectsMovedBetweenScenesAndDestroyedStayCountedRight) {
    engine.scenes.loadNow("Alpha");
    tl::Scene& level = *engine.scenes.activeScene();
    tl::Scene& kept = engine.scenes.persistentScene();
    // Taken after the load, so the sums below hold however many objects Alpha brings and whatever
    // it has already moved to the persistent scene.
    const size_t levelBase = level.objectCount(), keptBase = kept.objectCount();
    std::vector<tl::Ref<tl::GameObject>> made;
    for (int i = 0; i < 12; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        made.emplace_back(engine.CreateObject(name));
    }
    tl::GameObject* child = engine.CreateObject("child", &made[1]->transform());
    engine.DontDestroyOnLoad(made[1].get());  // takes its child along
    engine.DontDestroyOnLoad(made[5].get());
    // Thirteen objects were made, o0 to o11 and the child. Three of them moved, o1 with its child
    // and o5, which leaves 10 here and puts 3 there.
    EXPECT_EQ(level.objectCount(), levelBase + 10);
    EXPECT_EQ(kept.objectCount(), keptBase + 3);
    // All four are still in the level, so it drops from 10 to 6. The child went along with o1, so
    // its end takes the kept scene from 3 to 2.
    for (int i : {0, 2, 11, 7}) engine.Destroy(made[i].get());
    engine.Destroy(child);
    engine.frame(0.01f);
    EXPECT_EQ(level.objectCount(), levelBase + 6);
    EXPECT_EQ(kept.objectCount(), keptBase + 2);
    // o5 is destroyed in the kept scene and o3 in the level, so each count drops by one.
    engine.Destroy(made[5].get());
    engine.Destroy(made[3].get());
    engine.frame(0.01f);
    EXPECT_EQ(level.objectCount(), levelBase + 5);
    EXPECT_EQ(kept.objectCount(), keptBase + 1);
    // The six survivors: o1 is a root of the kept scene, the other five are roots of the level.
    for (int i : {1, 4, 6, 8, 9, 10}) {
        ASSERT_TRUE(made[i]) << i;
        EXPECT_EQ(level.findRoot(made[i]->name) != nullptr, i != 1) << i;
    }
    EXPECT_EQ(kept.findRoot("o1"), made[1].get());
    engine.scenes.LoadScene(1);
    engine.frames(2);
    EXPECT_EQ(kept.objectCount(), keptBase + 1) << "a load leaves the kept object alone";
    EXPECT_TRUE(made[1]);
    EXPECT_FALSE(made[4]);
}

TEST_F(SceneTest, ReloadMakesFreshObjects) {
    engine.scenes.loadNow("Alpha");
    tl::Ref<tl::GameObject> before(engine.scenes.activeScene()->find("Root"));
    engine.scenes.ReloadActiveScene();
    engine.frame(0.01f);
    // The old Root is gone, so the reference reads as empty although an object of the same name
    // exists again.
    EXPECT_FALSE(before);
    EXPECT_NE(engine.scenes.activeScene()->find("Root"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressAndActivates) {
    engine.scenes.loadNow("Alpha");
    auto op = engine.scenes.LoadSceneAsync("Beta");
    std::vector<float> progress;
    // The file is parsed on another thread; give it all the frames it needs.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!op->isDone && std::chrono::steady_clock::now() < giveUp) {
        engine.frame(0.01f);
        progress.push_back(op->progress);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    // Progress may stand still between frames but must not fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(engine.scenes.activeScene()->name(), "Beta");
}

TEST_F(SceneTest, PlainLoadDuringBackgroundLoadWinsAndLeavesNothingHalfBuilt) {
    engine.scenes.loadNow("Alpha");
    auto op = engine.scenes.LoadSceneAsync("Beta");
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until the background load has got under way, so that the plain load really cuts into
    // it.
    while (op->progress < 0.1f && std::chrono::steady_clock::now() < giveUp) {
        engine.frame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine.scenes.LoadScene("Alpha");
    engine.frames(3);
    EXPECT_EQ(engine.scenes.activeScene()->name(), "Alpha");
    EXPECT_FALSE(op->isDone) << "the background load was dropped";
    EXPECT_EQ(calls.count("beta:awake"), 0);
    // The index counts from zero: 1 asks for the second recorder and 2 for a third, which could
    // only be left over from Beta.
    EXPECT_NE(engine.findComponent("Recorder", 1), nullptr);
    EXPECT_EQ(engine.findComponent("Recorder", 2), nullptr) << "only Alpha's two live recorders";
}

// A headless engine keeps parsed scene documents; a file written since is read anew,
// in a plain load and in a background one alike.
TEST(SceneDocumentTest, AFileWrittenSinceItWasLoadedIsReadAgain) {
    tl::testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    auto write = [&](const std::string& root) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the next load reads it.
        std::ofstream(dir.path() / "scenes" / "Doc.json")
            << R"({"objects": [{"name": ")" << root << R"("}]})";
    };
    tl::EngineConfig c;
    c.assetsDir = dir.path();
    tl::Engine engine(c);
    // An empty name stands for no scene or no roots, so a failed load shows as a mismatch instead
    // of a null access.
    auto root = [&]() -> std::string {
        tl::Scene* s = engine.scenes.activeScene();
        return s && !s->roots().empty() ? s->roots()[0]->name : "";
    };
    write("First");
    engine.scenes.loadNow("Doc");
    EXPECT_EQ(root(), "First");
    engine.scenes.loadNow("Doc");
    EXPECT_EQ(root(), "First") << "the kept document builds the same";
    // A name of another length, so the file differs from the last version in size and not only in
    // its time of writing. "Third" does the same below.
    write("SecondOne");
    engine.scenes.loadNow("Doc");
    EXPECT_EQ(root(), "SecondOne");
    write("Third");
    auto op = engine.scenes.LoadSceneAsync("Doc");
    for (int i = 0; i < 10 && !op->isDone; ++i) engine.frame(1.0f / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(root(), "Third");
}

TEST_F(SceneTest, ButtonCallInvokesFirstLiveInstance) {
    engine.scenes.loadNow("Alpha");
    auto* link = engine.scenes.activeScene()->find("FromTemplate")->GetComponent<Linker>();
    EXPECT_TRUE(link->onPress.invoke(engine));
    // PingWith(4) writes "ping4", so this one entry shows both which recorder was called and the
    // argument it got.
    EXPECT_EQ(calls.count("alpha:ping4"), 1);
}

// A scene's name without its extension, and the pieces of text its error message must contain.
struct BadCase {
    const char* scene;
    std::vector<const char*> mustName;
};

class BadSceneTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSceneTest, FailsNamingFileObjectAndField) {
    tl::Engine engine{TestConfig()};
    try {
        engine.scenes.loadNow(GetParam().scene);
        // Leaves the test at once, so the checks after the catch run only when the load has
        // thrown.
        FAIL() << "loaded a bad scene";
    } catch (const tl::LoadError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find(std::string(GetParam().scene) + ".json"), std::string::npos) << msg;
        for (const char* part : GetParam().mustName)
            EXPECT_NE(msg.find(part), std::string::npos) << "missing '" << part << "' in: " << msg;
    }
    EXPECT_EQ(engine.scenes.activeScene(), nullptr);
    EXPECT_EQ(engine.liveObjectCount(), 0u) << "nothing half-built is left behind";
}

// Each case runs as a test of its own with a fresh engine. The misspelt "lable" is the wrong key
// the message has to name, so it must stay misspelt.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(BadCase{"BadField", {"A/B", "lable", "unknown field"}},
                      BadCase{"BadRef", {"object 'A'", "target", "Nowhere/Here"}},
                      BadCase{"BadType", {"object 'A'", "value", "integer"}},
                      BadCase{"BadClass", {"NoSuchThing"}}, BadCase{"BadJson", {"parse"}},
                      BadCase{"BadCall", {"onPress", "Nope"}},
                      BadCase{"Missing", {"cannot open"}}));

TEST(TransformTest, ReparentKeepsWorldPlacement) {
    tl::Engine engine;
    tl::GameObject* a = engine.CreateObject("a");
    tl::GameObject* b = engine.CreateObject("b");
    a->transform().setPosition({10, 0, 0});
    a->transform().setEulerAngles({0, 90, 0});
    a->transform().setLocalScale(tl::Vec3(2));
    b->transform().setPosition({10, 0, 5});
    // Keeping the world placement means rewriting b's local values. Its offset from a is (0, 0,
    // 5); undoing the yaw gives (-5, 0, 0), and dividing by the scale of 2 gives a local position
    // of (-2.5, 0, 0) with a local scale of 0.5.
    b->transform().SetParent(&a->transform());
    EXPECT_NEAR(glm::length(b->transform().position() - tl::Vec3(10, 0, 5)), 0, 1e-4);
    EXPECT_NEAR(glm::length(b->transform().lossyScale() - tl::Vec3(1)), 0, 1e-4);
    // Yaw 90 turns forward (+Z) to +X.
    EXPECT_NEAR(glm::length(a->transform().forward() - tl::Vec3(1, 0, 0)), 0, 1e-4);
    // Going back to no parent must turn the local values into world ones again, so b stays where
    // it was.
    b->transform().SetParent(nullptr);
    EXPECT_NEAR(glm::length(b->transform().position() - tl::Vec3(10, 0, 5)), 0, 1e-4);
}

TEST(TransformTest, LookAtKeepsWorldUp) {
    tl::Engine engine;
    tl::GameObject* a = engine.CreateObject("a");
    a->transform().LookAt({0, 0, -5});
    EXPECT_NEAR(glm::length(a->transform().forward() - tl::Vec3(0, 0, -1)), 0, 1e-4);
    // Forward starts as +Z, so this is a half turn. Pitching over would reach the same direction
    // upside down, and only this check tells the two apart.
    EXPECT_NEAR(a->transform().up().y, 1, 1e-4);
    // Angles are in degrees and go through a quaternion and back. A pitch of 30 stays well away
    // from 90, where yaw and roll can no longer be told apart.
    tl::Vec3 e = tl::EulerFromQuat(tl::QuatFromEuler({30, 45, 0}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
}

}  // namespace
