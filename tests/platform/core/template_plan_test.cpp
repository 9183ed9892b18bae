// An instance made from a template's plan is the instance the builder makes from
// the description: the same objects, placings and components, every field the
// same, and references into the instance pointing at its own objects.
#include "platform/core/template_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "recorder.h"

namespace {

// The description below sets this by number: "mood": 1 is Wild, which differs from the probe's
// default.
enum class Mood { Calm, Wild };

struct Tuning {
    float pull = 1;
    std::string note;
};

// A field of every kind a template can set.
struct PlanProbe : tl::Component {
    // The starting values here differ from what kRich sets, so a field the plan forgets shows up
    // as a difference: flag would stay false instead of true, count 0 instead of -4.
    bool flag = false;
    int count = 0;
    Mood mood = Mood::Calm;
    float speed = 0;
    std::string label;
    tl::Vec3 offset{0.0f};
    tl::Quat turn{1, 0, 0, 0};
    std::vector<std::string> words;
    std::vector<float> weights;
    // kRich supplies two values for these three slots, so the plan must also agree with the
    // builder on the slot left over.
    std::array<int, 3> slots{};
    Tuning tuning;
    tl::Ref<tl::GameObject> self;
    tl::Ref<tl::GameObject> child;
    tl::Ref<tl::Transform> grandchild;
    tl::Ref<Recorder> recorder;
    tl::Ref<tl::GameObject> outside;
    std::vector<tl::Ref<tl::GameObject>> kids;
    tl::TemplateRef spawn;
    tl::Call onPress;
};

}  // namespace

TL_REGISTER_RECORD(Tuning) {
    c.field("pull", &Tuning::pull);
    c.field("note", &Tuning::note);
}

// The comparison walks the registered fields. A field added to the probe must be listed here and
// set in kRich, or the tests will not notice when the plan gets it wrong.
TL_REGISTER_COMPONENT(PlanProbe) {
    c.field("flag", &PlanProbe::flag);
    c.field("count", &PlanProbe::count);
    c.field("mood", &PlanProbe::mood);
    c.field("speed", &PlanProbe::speed);
    c.field("label", &PlanProbe::label);
    c.field("offset", &PlanProbe::offset);
    c.field("turn", &PlanProbe::turn);
    c.field("words", &PlanProbe::words);
    c.field("weights", &PlanProbe::weights);
    c.field("slots", &PlanProbe::slots);
    c.field("tuning", &PlanProbe::tuning);
    c.field("self", &PlanProbe::self);
    c.field("child", &PlanProbe::child);
    c.field("grandchild", &PlanProbe::grandchild);
    c.field("recorder", &PlanProbe::recorder);
    c.field("outside", &PlanProbe::outside);
    c.field("kids", &PlanProbe::kids);
    c.field("spawn", &PlanProbe::spawn);
    c.field("onPress", &PlanProbe::onPress);
}

namespace {

// Each way of referring to something appears here: the root itself as ".", a child, a deeper path,
// a component on another object, an object outside the template, and a null within a list. It also
// has a disabled component, an inactive child, and scale given both as one number and as three.
const char* kRich = R"({"name": "Rich", "tag": "Player", "layer": 7, "position": [1, 2, 3],
    "rotation": [10, 20, 30], "scale": 2,
    "components": [
      {"type": "PlanProbe", "flag": true, "count": -4, "mood": 1, "speed": 2.5,
       "label": "a label longer than a short string", "offset": [0.5, -1, 2],
       "turn": [0, 90, 0], "words": ["one", "two", "three"], "weights": [0.25, 4],
       "slots": [7, 8], "tuning": {"pull": 3, "note": "taut"},
       "self": ".", "child": "Arm", "grandchild": "Arm/Hand", "recorder": "Arm/Hand",
       "outside": "Landmark", "kids": ["Arm", "Arm/Hand", null], "spawn": "Plain",
       "onPress": {"call": "Recorder.PingWith", "arg": 3, "target": "Arm/Hand"}},
      {"type": "Recorder", "enabled": false, "label": "root"}],
    "children": [
      {"name": "Arm", "active": false, "position": [0, 1, 0], "scale": [1, 2, 3],
       "children": [{"name": "Hand", "tag": "Grip", "rotation": [0, 0, 45],
                     "components": [{"type": "Recorder", "label": "hand"}]}]},
      {"name": "Empty"}]})";

// Where a reference points: into the instance (its path from the instance's root)
// or elsewhere (its scene path).
std::string Where(const tl::Prop& p, const tl::GameObject& root) {
    const auto* view = std::get_if<tl::ObjectView>(&p.v);
    if (!view) {
        // Lists and records can hold references of their own, so their parts go through the same
        // test. The kids field comes out as "[own ...,own ...,null,]".
        if (const auto* list = std::get_if<tl::ListView>(&p.v)) {
            std::string s = "[";
            for (size_t i = 0; i < list->size; ++i) s += Where(list->at(i), root) + ",";
            return s + "]";
        }
        if (const auto* rec = std::get_if<tl::RecordView>(&p.v)) {
            std::string s = "{";
            for (const tl::FieldInfo& f : rec->cls->fields)
                s += f.name + "=" + Where(f.get(rec->ptr), root) + ",";
            return s + "}";
        }
        return p.toString();
    }
    if (!view->object) return "null";
    // Climbs from the object to the top of its scene tree, looking for this very root. Addresses
    // are compared, not names, because several Rich instances live side by side with equal paths:
    // a planned reference that wrongly pointed into the written instance would come out as "other"
    // and break the match.
    for (const tl::Transform* t = &view->object->transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return "own " + p.toString();
    return "other " + p.toString();
}

// Everything an instance is, written out; references are told apart by whose they are.
void Describe(const tl::GameObject& go, const tl::GameObject& root, std::string& out) {
    const tl::Transform& t = go.transform();
    out += go.path() + " tag=" + go.tag + " layer=" + std::to_string(go.layer) +
           " active=" + std::to_string(go.activeSelf()) + " at " +
           tl::Prop{t.localPosition()}.toString() + " turn " +
           tl::Prop{tl::EulerFromQuat(t.localRotation())}.toString() + " scale " +
           tl::Prop{t.localScale()}.toString() + "\n";
    for (const auto& c : go.components()) {
        const tl::ClassInfo* cls = c->classInfo();
        out += "  " + cls->name + " enabled=" + std::to_string(c->enabled()) + "\n";
        for (const tl::FieldInfo& f : cls->fields)
            out += "    " + f.name + "=" + Where(f.get(cls->self(c.get())), root) + "\n";
        if (const auto* probe = dynamic_cast<const PlanProbe*>(c.get())) {
            // A call's target is not among the reflected values.
            out +=
                "    onPress target " +
                (probe->onPress.target
                     ? Where(tl::Prop{tl::ObjectView{probe->onPress.target.get(), nullptr}}, root)
                     : std::string("none")) +
                "\n";
        }
    }
    // The root is passed down unchanged, so a reference from a child to its parent still counts as
    // the instance's own.
    for (const tl::Transform* k : t.children()) Describe(k->gameObject(), root, out);
}

std::string Describe(const tl::GameObject& root) {
    std::string out;
    Describe(root, root, out);
    return out;
}

struct TemplatePlanTest : ::testing::Test {
    tl::Engine engine;
    void SetUp() override {
        // Plain is put in first because the spawn field of Rich names it.
        engine.templates.put("Plain", R"({"name": "Plain"})");
        engine.templates.put("Rich", kRich);
        // The outside field of Rich is looked up in the scene, so this object must exist before
        // any instance is built; without it building ends in a LoadError.
        landmark = engine.CreateObject("Landmark");
    }
    // Where Engine::Instantiate puts a root when no scene is loaded.
    tl::Scene& scene() {
        tl::Scene* s = engine.scenes.activeScene();
        return s ? *s : engine.scenes.persistentScene();
    }
    // Kept so that a test can destroy it and make the lookup fail.
    tl::GameObject* landmark = nullptr;
};

TEST_F(TemplatePlanTest, AnInstanceFromThePlanIsTheOneTheBuilderMakes) {
    tl::TemplateRef t = engine.templates.get("Rich");
    // Calls the builder directly instead of going through Instantiate, which may use a plan, so
    // this side of the comparison is sure to be the builder's work.
    tl::GameObject* written = tl::BuildTemplateAsWritten(engine, scene(), *t.data, nullptr);
    auto plan = tl::TemplatePlan::Make(engine, *t.data);
    ASSERT_NE(plan, nullptr);
    tl::GameObject* planned = plan->build(engine, scene(), nullptr);
    // Two separate objects are needed, or the comparison would match an object against itself.
    ASSERT_NE(planned, written);
    EXPECT_EQ(Describe(*planned), Describe(*written));
    // The description above is only as good as what it covers.
    EXPECT_NE(Describe(*planned).find("own Rich/Arm/Hand (Recorder)"), std::string::npos);
    EXPECT_NE(Describe(*planned).find("other Landmark"), std::string::npos);
    EXPECT_NE(Describe(*planned).find("onPress target own Rich/Arm/Hand"), std::string::npos);
}

TEST_F(TemplatePlanTest, UnderAParentAndAgainAndAgain) {
    tl::GameObject* holder = engine.CreateObject("Holder");
    // The template's own position is (1, 2, 3), so under this parent an instance must stand at (6,
    // 2, 3) in the world.
    holder->transform().setLocalPosition({5, 0, 0});
    tl::TemplateRef t = engine.templates.get("Rich");
    tl::GameObject* written =
        tl::BuildTemplateAsWritten(engine, scene(), *t.data, &holder->transform());
    const std::string expected = Describe(*written);
    // The first pass still uses the builder and leaves a plan behind; the later passes use that
    // plan. All must match the same text.
    for (int i = 0; i < 3; ++i) {
        tl::GameObject* go = engine.Instantiate(t, &holder->transform());
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(Describe(*go), expected) << "instance " << i;
        EXPECT_EQ(go->transform().position(), tl::Vec3(6, 2, 3));
    }
    EXPECT_NE(t.data->plan, nullptr) << "made after the first instance";
    // One instance written by the builder and three from the loop.
    EXPECT_EQ(holder->transform().childCount(), 4);
}

TEST_F(TemplatePlanTest, InstancesWakeAsTheBuildersDo) {
    CallLog calls;
    Recorder::log = &calls;
    tl::TemplateRef t = engine.templates.get("Rich");
    engine.Instantiate(t);  // as written
    const std::vector<std::string> first = calls.entries;
    // The first run's entries were copied above; clearing them lets the second run be compared
    // alone.
    calls.entries.clear();
    engine.Instantiate(t);  // from the plan
    // The log is a local variable, while the engine belongs to the fixture and outlives this
    // function. Unhooking it here keeps recorders from writing to it after it is gone.
    Recorder::log = nullptr;
    EXPECT_EQ(calls.entries, first);
    // The disabled recorder wakes but is not enabled; the inactive arm's hand sleeps.
    EXPECT_EQ(first, (std::vector<std::string>{"root:awake"}));
}

TEST_F(TemplatePlanTest, NestedTemplatesAndOverridesKeepTheBuilder) {
    engine.templates.put("Nest", R"({"name": "Nest", "children": [{"template": "Plain"}]})");
    engine.templates.put("Over", R"({"name": "Over", "components": [{"type": "Recorder"}],
        "override": {".": {"Recorder": {"label": "x"}}}})");
    for (const char* name : {"Nest", "Over"}) {
        tl::TemplateRef t = engine.templates.get(name);
        const std::string first = Describe(*engine.Instantiate(t));
        // No plan, yet planRead is set: together they mean the template was looked at and found
        // unsuitable, as opposed to not looked at yet. The second instance below must therefore
        // come from the builder again and look the same.
        EXPECT_EQ(t.data->plan, nullptr) << name;
        EXPECT_TRUE(t.data->planRead) << name;
        EXPECT_EQ(Describe(*engine.Instantiate(t)), first) << name;
    }
}

TEST_F(TemplatePlanTest, AReferenceThatFindsNothingFailsAndLeavesNothingBehind) {
    tl::TemplateRef t = engine.templates.get("Rich");
    // This first instance succeeds and leaves the plan, so the failure further down happens while
    // building from the plan.
    ASSERT_NE(engine.Instantiate(t), nullptr);
    ASSERT_NE(t.data->plan, nullptr);
    engine.Destroy(landmark);
    // A frame runs before the objects are counted, so that removing the landmark does not disturb
    // the comparison at the end.
    engine.frame(0.01f);
    const size_t before = engine.liveObjectCount();
    try {
        engine.Instantiate(t);
        FAIL() << "the scene has no Landmark any more";
    } catch (const tl::LoadError& e) {
        const std::string what = e.what();
        // The message must lead to the mistake without a debugger: it names the template, the
        // object, the component with its field, and the name that was not found.
        EXPECT_NE(what.find("<template Rich>"), std::string::npos) << what;
        EXPECT_NE(what.find("object 'Rich'"), std::string::npos) << what;
        EXPECT_NE(what.find("PlanProbe.outside"), std::string::npos) << what;
        EXPECT_NE(what.find("Landmark"), std::string::npos) << what;
    }
    // The count is back at once, with no further frame, so the partly built instance was removed
    // before the error reached the caller.
    EXPECT_EQ(engine.liveObjectCount(), before);
}

TEST_F(TemplatePlanTest, AFirstInstanceThatFailedMakesNoPlan) {
    engine.templates.put("Lost", R"({"name": "Lost",
        "components": [{"type": "PlanProbe", "outside": "Nowhere"}]})");
    tl::TemplateRef t = engine.templates.get("Lost");
    EXPECT_THROW(engine.Instantiate(t), tl::LoadError);
    // A failed build leaves the template unexamined, so a later call starts over with the builder.
    // A plan is made only after an instance succeeds.
    EXPECT_FALSE(t.data->planRead);
    engine.CreateObject("Nowhere");
    tl::GameObject* go = engine.Instantiate(t);
    ASSERT_NE(go, nullptr);
    // Once the object exists, the same template resolves its reference, which shows that the
    // earlier failure was not remembered.
    EXPECT_EQ(go->GetComponent<PlanProbe>()->outside->name, "Nowhere");
    EXPECT_NE(t.data->plan, nullptr);
}

}  // namespace
