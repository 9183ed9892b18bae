#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "recorder.h"

namespace {

struct LifecycleTest : ::testing::Test {
    CallLog calls;
    tl::Engine engine;
    void SetUp() override { Recorder::log = &calls; }
    void TearDown() override { Recorder::log = nullptr; }
    Recorder* make(const std::string& label, tl::GameObject** out = nullptr) {
        tl::GameObject* go = engine.CreateObject(label);
        if (out) *out = go;
        auto* r = go->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    tl::GameObject* go = engine.CreateObject("a");
    Recorder* r = go->AddComponent<Recorder>();
    r->label = "a";
    // Awake and OnEnable of a component added to an active object run immediately.
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"r:awake", "r:enable"}));
    calls.entries.clear();
    engine.frame(0.02f);
    // 0.02 s is one fixed step; Start precedes both the fixed step and Update.
    EXPECT_EQ(calls.entries,
              (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, DeactivationDisablesHierarchyAndReactivationDoesNotRestart) {
    tl::GameObject* parent;
    Recorder* p = make("p", &parent);
    tl::GameObject* child = engine.CreateObject("c", &parent->transform());
    Recorder* c = child->AddComponent<Recorder>();
    c->label = "c";
    engine.frame(0.01f);
    calls.entries.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"p:disable", "c:disable"}));
    calls.entries.clear();
    engine.frame(0.01f);
    EXPECT_TRUE(calls.entries.empty()) << "no update for an inactive hierarchy";

    parent->SetActive(true);
    engine.frame(0.01f);
    EXPECT_EQ(calls.count("p:start"), 0);
    EXPECT_EQ(calls.count("p:awake"), 0);
    EXPECT_EQ(calls.count("p:enable"), 1);
    EXPECT_EQ(calls.count("c:update"), 1);
    (void)p;
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotEnabled) {
    tl::GameObject* go = engine.CreateObject("inactive");
    go->SetActive(false);
    Recorder* r = go->AddComponent<Recorder>();
    r->setEnabled(false);
    EXPECT_TRUE(calls.entries.empty());
    go->SetActive(true);
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"r:awake"}));
    r->setEnabled(true);
    EXPECT_EQ(calls.count("r:enable"), 1);
}

// Start waits for the first frame a component is active and enabled, however many
// frames pass before; one switched on by another's Start starts in that frame.
class Starter : public tl::Component {
public:
    tl::GameObject* wake = nullptr;
    void Start() override {
        if (Recorder::log) Recorder::log->add("starter", "start");
        if (wake) wake->SetActive(true);
    }
};

TEST_F(LifecycleTest, StartComesWhenAComponentIsFirstOnHoweverLateThatIs) {
    tl::GameObject* hidden;
    make("hidden", &hidden);
    hidden->SetActive(false);
    Recorder* off = make("off");
    off->setEnabled(false);
    tl::GameObject* late;
    make("late", &late);
    late->SetActive(false);
    Starter* starter = engine.CreateObject("starter")->AddComponent<Starter>();
    starter->wake = late;
    engine.frame(0.01f);
    EXPECT_EQ(calls.count("starter:start"), 1);
    EXPECT_EQ(calls.count("late:start"), 1) << "switched on by a Start: started that frame";
    EXPECT_EQ(calls.count("late:update"), 1);
    for (int i = 0; i < 50; ++i) engine.frame(0.01f);
    EXPECT_EQ(calls.count("hidden:start"), 0);
    EXPECT_EQ(calls.count("off:start"), 0);
    calls.entries.clear();
    hidden->SetActive(true);
    engine.frame(0.01f);
    EXPECT_EQ(calls.count("hidden:start"), 1);
    EXPECT_EQ(calls.count("off:start"), 0);
    off->setEnabled(true);
    engine.frame(0.01f);
    engine.frame(0.01f);
    EXPECT_EQ(calls.count("off:start"), 1);
    EXPECT_EQ(calls.count("hidden:start"), 1) << "once only";
    EXPECT_EQ(calls.count("starter:start"), 0);
    // A component with no Update of its own is left out of the loop, not broken.
    EXPECT_EQ(calls.count("off:update"), 2);
}

TEST_F(LifecycleTest, StartsGoInCreationOrderWhateverOrderObjectsWakeIn) {
    std::vector<tl::GameObject*> objects(4);
    for (int i = 0; i < 4; ++i) {
        make("s" + std::to_string(i), &objects[i]);
        objects[i]->SetActive(false);
    }
    engine.frame(0.01f);
    for (int i = 3; i >= 0; --i) objects[i]->SetActive(true);
    objects[2]->SetActive(false);  // woken and put back to sleep before the frame
    calls.entries.clear();
    engine.frame(0.001f);  // no fixed step
    EXPECT_EQ(calls.entries, (std::vector<std::string>{"s0:start", "s1:start", "s3:start",
                                                       "s0:update", "s1:update", "s3:update",
                                                       "s0:late", "s1:late", "s3:late"}));
    objects[2]->SetActive(true);
    calls.entries.clear();
    engine.frame(0.001f);
    EXPECT_EQ(calls.count("s2:start"), 1);
    EXPECT_EQ(calls.count("s0:start"), 0);
}

// Many made and destroyed frame after frame, as ripples are: the ones left keep
// their order, the destroyed are never called again, and new ones (often where
// the freed ones lay in memory) are called from their first frame.
TEST_F(LifecycleTest, DestroyingSomeOfManyLeavesTheRestCalledInOrder) {
    // Bystanders made first, so the lists are long and a few go at a time.
    for (int i = 0; i < 100; ++i) make("x");
    const size_t before = engine.liveObjectCount();
    std::vector<tl::GameObject*> objects(8);
    std::vector<Recorder*> recorders(8);
    // One digit each: a name put together by + trips a false -Wrestrict in GCC 12 at -O3.
    auto name = [](int i) { return std::string{'m', static_cast<char>('0' + i)}; };
    for (int i = 0; i < 8; ++i) recorders[i] = make(name(i), &objects[i]);
    engine.frame(0.001f);
    auto ours = [this] {
        std::vector<std::string> out;
        for (const std::string& e : calls.entries)
            if (e[0] == 'm') out.push_back(e);
        return out;
    };
    for (int round = 0; round < 3; ++round) {
        for (int i = 1; i < 8; i += 2) engine.Destroy(objects[i]);
        engine.Destroy(recorders[2]);  // the component alone; its object stays
        engine.frame(0.001f);
        EXPECT_EQ(engine.liveObjectCount(), before + 4);
        calls.entries.clear();
        engine.frame(0.001f);
        EXPECT_EQ(ours(), (std::vector<std::string>{"m0:update", "m4:update", "m6:update",
                                                    "m0:late", "m4:late", "m6:late"}));
        EXPECT_EQ(calls.count("x:update"), 100);
        for (int i = 1; i < 8; i += 2) recorders[i] = make(name(i), &objects[i]);
        calls.entries.clear();
        engine.frame(0.001f);
        EXPECT_EQ(calls.count("m1:start") + calls.count("m3:start") + calls.count("m5:start") +
                      calls.count("m7:start"),
                  4);
        EXPECT_EQ(calls.count("m7:update"), 1);
        EXPECT_EQ(calls.count("m2:update"), 0);
        EXPECT_EQ(engine.liveObjectCount(), before + 8);
    }
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndHandlesGoNull) {
    tl::GameObject* go;
    Recorder* r = make("d", &go);
    tl::Ref<tl::GameObject> ref(go);
    tl::Ref<Recorder> rref(r);
    engine.Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    engine.frame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_EQ(calls.count("d:disable"), 1);
    EXPECT_EQ(calls.count("d:destroy"), 1);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    tl::GameObject* go = engine.CreateObject("later");
    tl::Ref<tl::GameObject> ref(go);
    engine.Destroy(go, 1.5f);
    engine.frames(60);  // 1 s
    EXPECT_TRUE(ref);
    engine.time.timeScale = 0;
    engine.frames(120);
    EXPECT_TRUE(ref) << "game time stands still at scale 0";
    engine.time.timeScale = 1;
    engine.frames(31);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ApplicationPauseStopsGameFramesAndCallsBack) {
    Recorder* r = make("ap");
    engine.frames(2);
    int updates = r->updates;
    double t = engine.time.time;
    engine.setPaused(tl::Engine::PauseAdvert, true);
    engine.frames(300);
    EXPECT_EQ(r->updates, updates);
    EXPECT_DOUBLE_EQ(engine.time.time, t);
    engine.setPaused(tl::Engine::PauseAdvert, false);
    engine.frame(1.0f / 60);
    EXPECT_EQ(r->updates, updates + 1);
    EXPECT_NEAR(engine.time.deltaTime, 1.0f / 60, 1e-6) << "an ordinary frame after the pause";
    EXPECT_EQ(calls.count("ap:pause"), 1);
    EXPECT_EQ(calls.count("ap:resume"), 1);
}

TEST_F(LifecycleTest, QuitCallsEveryComponentOnceAndStopsFrames) {
    Recorder* r = make("q");
    engine.frames(1);
    engine.quit();
    engine.quit();
    int updates = r->updates;
    engine.frames(5);
    EXPECT_EQ(calls.count("q:quit"), 1);
    EXPECT_EQ(r->updates, updates);
    EXPECT_TRUE(engine.quitRequested());
}

// Which frame callbacks a class has is read off the class itself: its own overrides
// and the ones it inherits from a class between it and Component.
class OnlyLate : public tl::Component {
public:
    int lates = 0;
    void LateUpdate() override { ++lates; }
};
class LateHeir : public OnlyLate {};
class Silent : public tl::Component {};

TEST(FrameCallbacksTest, AClassHasTheCallbacksItOrAnAncestorOverrides) {
    struct Case {
        const char* name;
        uint8_t bits;
        uint8_t want;
    };
    const Case cases[] = {
        {"none", tl::CallbacksOf<Silent>(), 0},
        {"own", tl::CallbacksOf<OnlyLate>(), tl::kLateUpdate},
        {"inherited", tl::CallbacksOf<LateHeir>(), tl::kLateUpdate},
        {"all three", tl::CallbacksOf<Recorder>(),
         tl::kFixedUpdate | tl::kUpdate | tl::kLateUpdate},
    };
    for (const Case& c : cases) EXPECT_EQ(c.bits, c.want) << c.name;
}

TEST_F(LifecycleTest, InheritedCallbacksRunAndRegisteredClassesKeepTheirs) {
    LateHeir* heir = engine.CreateObject("heir")->AddComponent<LateHeir>();
    const tl::ClassInfo* cls = tl::Registry::instance().find("Recorder");
    ASSERT_NE(cls, nullptr);
    auto* byName = static_cast<Recorder*>(engine.CreateObject("named")->AddComponentByClass(*cls));
    byName->label = "named";
    engine.frame(0.02f);
    engine.frame(0.02f);
    EXPECT_EQ(heir->lates, 2);
    EXPECT_EQ(calls.count("named:fixed"), 2);
    EXPECT_EQ(calls.count("named:update"), 2);
    EXPECT_EQ(calls.count("named:late"), 2);
}

struct FixedCase {
    float scale;
    float frameDt;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, StepsMatchScaledTime) {
    const FixedCase& c = GetParam();
    CallLog calls;
    Recorder::log = &calls;
    tl::Engine engine;
    Recorder* r = engine.CreateObject("f")->AddComponent<Recorder>();
    engine.time.timeScale = c.scale;
    for (int i = 0; i < c.frames; ++i) engine.frame(c.frameDt);
    EXPECT_EQ(r->fixedSteps, c.expectedSteps);
    Recorder::log = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(FixedCase{1.0f, 1.0f / 60, 60, 50},  // 1 s at scale 1
                                           FixedCase{0.0f, 1.0f / 60, 60, 0},   // none at scale 0
                                           FixedCase{0.5f, 1.0f / 60, 60, 25},
                                           FixedCase{1.0f, 0.02f, 10, 10},
                                           // a 1/3 s frame is capped at 8 steps
                                           FixedCase{1.0f, 0.3f, 1, 8}));

TEST(TimeTest, InsideFixedStepDeltaIsFixedAndTimeIsFixedTime) {
    struct Probe : tl::Component {
        std::vector<float> dts;
        std::vector<double> times;
        void FixedUpdate() override {
            dts.push_back(engine().time.deltaTime);
            times.push_back(engine().time.time);
        }
    };
    tl::Engine engine;
    auto* p = engine.CreateObject("p")->AddComponent<Probe>();
    engine.frame(0.05f);  // two steps and a remainder
    ASSERT_EQ(p->dts.size(), 2u);
    EXPECT_FLOAT_EQ(p->dts[0], 0.02f);
    EXPECT_NEAR(p->times[0], 0.02, 1e-6);
    EXPECT_NEAR(p->times[1], 0.04, 1e-6);
    EXPECT_NEAR(engine.time.time, 0.05, 1e-6);
    EXPECT_FLOAT_EQ(engine.time.deltaTime, 0.05f);
}

}  // namespace

namespace {

// Only live, switched-on instances on active objects are found, in the order they
// were made, whether asked for all at once or one by one.
TEST_F(LifecycleTest, InstancesOfAClassAreFoundLiveAndInOrder) {
    std::vector<Recorder*> made;
    tl::GameObject* inactive = nullptr;
    for (char i = 0; i < 8; ++i)
        made.push_back(
            make(std::string{'r', static_cast<char>('0' + i)}, i == 5 ? &inactive : nullptr));
    made[2]->setEnabled(false);
    inactive->SetActive(false);
    engine.Destroy(&made[6]->gameObject());
    engine.frames(1);
    const std::vector<tl::Component*> want = {made[0], made[1], made[3], made[4], made[7]};
    EXPECT_EQ(engine.findComponents("Recorder"), want);
    for (size_t i = 0; i <= want.size(); ++i)
        EXPECT_EQ(engine.findComponent("Recorder", static_cast<int>(i)),
                  i < want.size() ? want[i] : nullptr);
    EXPECT_TRUE(engine.findComponents("Nothing").empty());
}

}  // namespace

namespace {

// Runs a hook from its update, as a game script switches others on and off.
class Switcher : public Recorder {
public:
    std::function<void()> onUpdate;
    void Update() override {
        Recorder::Update();
        if (onUpdate) onUpdate();
    }
};

// The frame loop passes what is switched off without reading it; what a callback
// switches on or off takes effect in the same pass for the ones after it in the
// order, and from the next pass for the ones before, whether the switch is the
// component's own or its object's, in every callback list.
TEST_F(LifecycleTest, SwitchingOthersDuringAPassActsOnTheOnesAfterAtOnce) {
    tl::GameObject* earlyObject;
    Recorder* early = make("e", &earlyObject);
    tl::GameObject* go = engine.CreateObject("s");
    auto* s = go->AddComponent<Switcher>();
    s->label = "s";
    tl::GameObject *offObject, *onObject, *offSelf, *onSelf;
    make("a", &offObject);
    make("b", &onObject);
    Recorder* c = make("c", &offSelf);
    Recorder* d = make("d", &onSelf);
    engine.frame(0.001f);  // every one started
    onObject->SetActive(false);
    d->setEnabled(false);
    earlyObject->SetActive(false);
    calls.entries.clear();

    s->onUpdate = [&] {
        offObject->SetActive(false);
        onObject->SetActive(true);
        c->setEnabled(false);
        d->setEnabled(true);
        earlyObject->SetActive(true);
    };
    engine.frame(0.001f);
    auto updated = [&] {
        std::vector<std::string> out;
        for (const std::string& e : calls.entries)
            if (e.ends_with(":update") || e.ends_with(":late")) out.push_back(e);
        return out;
    };
    EXPECT_EQ(updated(), (std::vector<std::string>{"s:update", "b:update", "d:update", "e:late",
                                                   "s:late", "b:late", "d:late"}));

    s->onUpdate = nullptr;
    calls.entries.clear();
    engine.frame(0.001f);
    EXPECT_EQ(updated(), (std::vector<std::string>{"e:update", "s:update", "b:update", "d:update",
                                                   "e:late", "s:late", "b:late", "d:late"}));
    (void)early;
    (void)offSelf;
    (void)onSelf;
}

}  // namespace

namespace {

// A second class to find among the recorders.
class Tally : public tl::Component {};

}  // namespace

TL_REGISTER_COMPONENT(Tally) {}

namespace {

// Instances of two classes made and destroyed round after round, objects and lone
// components, a few and then most at once: each class's instances are found, and
// only they, live and in the order they were made.
TEST_F(LifecycleTest, InstancesOfEachClassStayFoundInOrderAsOthersComeAndGo) {
    std::vector<tl::Component*> made;  // every one, in the order made
    auto makeSome = [&](int n) {
        for (int i = 0; i < n; ++i) {
            tl::GameObject* go = engine.CreateObject("o");
            made.push_back(go->AddComponent<Recorder>());
            if (i % 3 != 1) made.push_back(go->AddComponent<Tally>());
        }
    };
    auto live = [&](std::string_view cls) {
        std::vector<tl::Component*> out;
        for (tl::Component* c : made)
            if (c && c->classInfo()->name == cls) out.push_back(c);
        return out;
    };
    makeSome(40);
    engine.frames(1);
    for (int round = 0; round < 4; ++round) {
        const size_t every = round == 3 ? 1 : 3 + round;  // the last round most of them
        for (size_t i = round; i < made.size(); i += every) {
            tl::Component* c = made[i];
            if (!c) continue;
            if (i % 2) {
                engine.Destroy(c);
                made[i] = nullptr;
            } else {
                tl::GameObject& go = c->gameObject();
                for (tl::Component*& m : made)
                    if (m && &m->gameObject() == &go) m = nullptr;
                engine.Destroy(&go);
            }
        }
        engine.frames(1);
        makeSome(5);
        engine.frames(1);
        for (const char* cls : {"Recorder", "Tally"}) {
            const std::vector<tl::Component*> want = live(cls);
            EXPECT_EQ(engine.findComponents(cls), want) << cls << " round " << round;
            for (size_t i = 0; i <= want.size(); ++i)
                EXPECT_EQ(engine.findComponent(cls, static_cast<int>(i)),
                          i < want.size() ? want[i] : nullptr);
        }
    }
}

}  // namespace
