/*
 * Drives UI buttons with simulated pointers, simulated keys and direct calls, and reads the
 * outcome from a component that counts what was called. The scene comes from JSON in which buttons
 * name their operations as class and op, so a press travels from the event system to the button
 * under the point and on to the counter by name. The fixture gives a test its own engine and
 * scene, so counts start at zero. The down and up of one press must carry the same pointer id,
 * since a button is held by the pointer that pressed it. The ButtonData test stands apart from the
 * fixture and checks reflection and a load error.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_screen.h"
#include "ui_test_util.h"

namespace {

// Counts the operations buttons call.
struct UiCallCounter : tl::Component {
    // Keyed by the op name, as written in the registration below, so a test asks for a count with
    // the same string the scene data uses.
    std::map<std::string, int> calls;
    // Holds the argument of the latest Pick and stays 0 until one arrives; the scene binds 3 so
    // that a lost argument shows.
    int lastArg = 0;
    void MoveDown() { ++calls["MoveDown"]; }
    void MoveUp() { ++calls["MoveUp"]; }
    void Throw() { ++calls["Throw"]; }
    void ThrowDown() { ++calls["ThrowDown"]; }
    void Pick(int n) { ++calls["Pick"], lastArg = n; }
    // Uses find because operator[] would insert and cannot be called on a const object. An op that
    // was never called reads as 0, and so does a misspelt one, so an expectation of 0 proves
    // something only if the name is right.
    int count(const std::string& op) const {
        auto it = calls.find(op);
        return it == calls.end() ? 0 : it->second;
    }
};

}  // namespace

// These strings are the second half of names such as "UiCallCounter.MoveDown" in kControls.
// Renaming one means changing the scene data, the counter's own map key and the expectations along
// with it.
TL_REGISTER_COMPONENT(UiCallCounter) {
    c.op("MoveDown", &UiCallCounter::MoveDown);
    c.op("MoveUp", &UiCallCounter::MoveUp);
    c.op("Throw", &UiCallCounter::Throw);
    c.op("ThrowDown", &UiCallCounter::ThrowDown);
    // Unlike the other ops this one takes an int, which the scene supplies through the "arg" of
    // its call entry.
    c.op("Pick", &UiCallCounter::Pick);
}

namespace {

using namespace tl;

// The gameplay controls as scene data: a hold button at the bottom left, a tap
// button at the bottom right bound to space, a level button passing an argument.
constexpr const char* kControls = R"({
  "name": "Canvas",
  "components": [{"type": "Canvas", "matchWidthOrHeight": 1}],
  "children": [
    {"name": "Counter", "components": [{"type": "UiCallCounter"}]},
    {"name": "Move", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [40, 40], "sizeDelta": [200, 100]},
      {"type": "Image", "color": "#3080ff"},
      {"type": "Button", "onPointerDown": ["UiCallCounter.MoveDown"],
       "onPointerUp": ["UiCallCounter.MoveUp"], "key": "w", "keyHold": true}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "Move", "alignment": "MiddleCenter"}]}]},
    {"name": "Throw", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
       "anchoredPosition": [-40, 40], "sizeDelta": [160, 160]},
      {"type": "Image"},
      {"type": "Button", "onClick": ["UiCallCounter.Throw"],
       "onPointerDown": ["UiCallCounter.ThrowDown"], "key": "space"}]},
    {"name": "Level3", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
      {"type": "Image", "sprite": "sprite:button", "imageType": "Sliced"},
      {"type": "Button", "onClick": [{"call": "UiCallCounter.Pick", "arg": 3}]}]}
  ]})";

// Pixel centres at 1280x720 (window y down).
const Vec2 kMoveAt{140, 630};
// The button is 160 square and sits 40 in from the right and bottom edges: x 1080..1240 and y
// 520..680, so its centre is (1160, 600). Changing the layout in kControls means working these
// points out again.
const Vec2 kThrowAt{1160, 600};
// The button is 100 square and centred in the window, so it spans x 590..690 and y 310..410.
const Vec2 kLevelAt{640, 360};
// In the same column as the level button but 210 pixels above its top edge, and clear of both
// corner buttons.
const Vec2 kNothingAt{640, 100};

// The raw pointers refer to objects in the tree that the engine member holds, so they are good for
// as long as the fixture lives and are not deleted here.
struct ButtonTest : ::testing::Test {
    Engine engine;
    GameObject* canvas = nullptr;
    UiCallCounter* counter = nullptr;
    Button* move = nullptr;
    Button* throwButton = nullptr;
    Button* level = nullptr;

    void SetUp() override {
        engine.templates.put("Controls", kControls);
        canvas = engine.Instantiate(engine.templates.get("Controls"));
        ASSERT_NE(canvas, nullptr);
        // The names passed to Find must match the children in kControls, because the results are
        // used straight away, before the check at the end.
        counter = canvas->transform().Find("Counter")->gameObject().GetComponent<UiCallCounter>();
        move = canvas->transform().Find("Move")->gameObject().GetComponent<Button>();
        throwButton = canvas->transform().Find("Throw")->gameObject().GetComponent<Button>();
        level = canvas->transform().Find("Level3")->gameObject().GetComponent<Button>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_TRUE(counter && move && throwButton && level);
    }
    UiEventSystem& events() { return engine.service<UiEventSystem>(); }
    // Feeds one event straight into the event system, without running a frame. That is why the
    // pointer tests can check their counts on the very next line.
    void pointer(int id, PointerEvent::Kind kind, Vec2 at) { events().onPointer({id, kind, at}); }
};

// Follows the order of a full press: the down call at once, the click only with the release. The
// two presses use different ids, so nothing left from the first could hide a fault in the second.
TEST_F(ButtonTest, DownUpClickSequenceReachesItsCalls) {
    pointer(1, PointerEvent::Kind::Down, kThrowAt);
    EXPECT_EQ(counter->count("ThrowDown"), 1);
    EXPECT_EQ(counter->count("Throw"), 0) << "no click before the release";
    EXPECT_TRUE(throwButton->isPressed());
    EXPECT_EQ(events().heldButton(1), throwButton);
    // Moves to (1190, 570), still within x 1080..1240 and y 520..680. A click therefore needs a
    // release somewhere inside the button, not at the point where it was pressed.
    pointer(1, PointerEvent::Kind::Up, kThrowAt + Vec2(30, -30));
    EXPECT_EQ(counter->count("Throw"), 1) << "released inside the button";
    EXPECT_FALSE(throwButton->isPressed());

    pointer(2, PointerEvent::Kind::Down, kLevelAt);
    pointer(2, PointerEvent::Kind::Up, kLevelAt);
    EXPECT_EQ(counter->count("Pick"), 1);
    EXPECT_EQ(counter->lastArg, 3) << "the argument bound in data";
}

TEST_F(ButtonTest, ReleaseOutsideSendsUpButNoClick) {
    pointer(1, PointerEvent::Kind::Down, kThrowAt);
    // The pointer leaves the button but stays down, so the hold must outlive the hover; what
    // decides about the click is where the release lands.
    pointer(1, PointerEvent::Kind::Move, kNothingAt);
    EXPECT_TRUE(throwButton->isPressed()) << "dragging off does not let go";
    pointer(1, PointerEvent::Kind::Up, kNothingAt);
    EXPECT_FALSE(throwButton->isPressed());
    EXPECT_EQ(counter->count("Throw"), 0);

    // Ends over a different button. Move must get the up call because it was the one pressed, and
    // Throw must stay silent because its press never began.
    pointer(2, PointerEvent::Kind::Down, kMoveAt);
    pointer(2, PointerEvent::Kind::Up, kThrowAt);
    EXPECT_EQ(counter->count("MoveUp"), 1) << "the release goes to the button pressed";
    EXPECT_EQ(counter->count("Throw"), 0) << "and never clicks the one it ends over";
}

TEST_F(ButtonTest, ReleasingOverTheLabelStillClicks) {
    Call click;
    click.cls = "UiCallCounter";
    click.op = "Throw";
    // The Move button has no onClick in the scene data, so a click on it would leave no trace.
    // Binding Throw here makes it countable.
    move->onClick.push_back(click);
    // A label that catches pointers covers the button's middle.
    canvas->transform().Find("Move/Label")->gameObject().GetComponent<Text>()->raycastTarget = true;
    pointer(1, PointerEvent::Kind::Down, kMoveAt);
    EXPECT_EQ(counter->count("MoveDown"), 1) << "pressing the label presses its button";
    pointer(1, PointerEvent::Kind::Up, kMoveAt);
    EXPECT_EQ(counter->count("Throw"), 1) << "and releasing over it clicks";
}

// Takes the ways a button can be out of play one at a time, on different buttons, so that each
// refusal has a single cause.
TEST_F(ButtonTest, NotInteractableOrInactiveRefuses) {
    level->interactable = false;
    EXPECT_FALSE(level->pointerDown(7));
    EXPECT_FALSE(level->click());
    pointer(1, PointerEvent::Kind::Down, kLevelAt);
    pointer(1, PointerEvent::Kind::Up, kLevelAt);
    EXPECT_EQ(counter->count("Pick"), 0);
    // Being locked stops the calls but not the hit: the image still catches the pointer, while
    // buttonAt reports no usable button there.
    EXPECT_TRUE(events().pointerOverUi(kLevelAt)) << "a locked button still hides the world";
    EXPECT_EQ(events().buttonAt(kLevelAt), nullptr);

    throwButton->gameObject().SetActive(false);
    EXPECT_FALSE(throwButton->pointerDown(7));
    pointer(2, PointerEvent::Kind::Down, kThrowAt);
    EXPECT_EQ(counter->count("ThrowDown"), 0);
    EXPECT_FALSE(events().pointerOverUi(kThrowAt)) << "inactive elements catch nothing";

    move->setEnabled(false);
    EXPECT_FALSE(move->pointerDown(7));
    // Enabled again before the scale changes, so that the refused press below can only be due to
    // the zero scale.
    move->setEnabled(true);
    move->gameObject().transform().setLocalScale(Vec3(0));
    pointer(3, PointerEvent::Kind::Down, kMoveAt);
    EXPECT_EQ(counter->count("MoveDown"), 0) << "a button scaled to nothing cannot be hit";
}

TEST_F(ButtonTest, PublicApiMatchesThePointerRules) {
    // Calls the button directly, with no event system or position involved, so ownership by
    // pointer id is tested on its own.
    EXPECT_TRUE(move->pointerDown(100));
    EXPECT_FALSE(move->pointerDown(100)) << "the same pointer cannot press twice";
    EXPECT_FALSE(move->pointerUp(101, true)) << "another pointer does not hold it";
    EXPECT_TRUE(move->pointerUp(100, false));
    // A count of 1 also shows that the refused second down and the refused up from pointer 101
    // made no calls.
    EXPECT_EQ(counter->count("MoveDown"), 1);
    EXPECT_EQ(counter->count("MoveUp"), 1);
    EXPECT_TRUE(throwButton->click());
    EXPECT_EQ(counter->count("Throw"), 1);
    EXPECT_EQ(counter->count("ThrowDown"), 0) << "click alone sends no down";
}

// Holds are kept per pointer id, which is what lets a player move and throw together. A single
// shared "current button" would fail when the second finger goes down or lifts.
TEST_F(ButtonTest, TwoPointersHoldTwoButtonsAtOnce) {
    pointer(1, PointerEvent::Kind::Down, kMoveAt);   // mouse or first finger
    pointer(2, PointerEvent::Kind::Down, kThrowAt);  // second finger
    EXPECT_TRUE(move->isPressed());
    EXPECT_TRUE(throwButton->isPressed());
    EXPECT_EQ(events().heldButton(1), move);
    EXPECT_EQ(events().heldButton(2), throwButton);
    pointer(2, PointerEvent::Kind::Up, kThrowAt);
    EXPECT_TRUE(move->isPressed()) << "releasing one finger keeps the other's button";
    EXPECT_EQ(counter->count("Throw"), 1);
    EXPECT_EQ(counter->count("MoveUp"), 0);
    pointer(1, PointerEvent::Kind::Up, kMoveAt);
    EXPECT_EQ(counter->count("MoveUp"), 1);
}

TEST_F(ButtonTest, HiddenWhileHeldLetsGoWithoutCalls) {
    pointer(1, PointerEvent::Kind::Down, kMoveAt);
    // Deactivating drops the hold at once. The later release then finds nothing to let go of, even
    // though the button is active again under the same point, so MoveUp stays at 0.
    move->gameObject().SetActive(false);
    EXPECT_FALSE(move->isPressed());
    move->gameObject().SetActive(true);
    pointer(1, PointerEvent::Kind::Up, kMoveAt);
    EXPECT_EQ(counter->count("MoveUp"), 0);
}

TEST_F(ButtonTest, KeyboardShortcutsTapAndHold) {
    engine.input.setKey("space", true);
    // Keys are seen when a frame runs, unlike the pointer events, so a setKey shows no effect
    // until frames is called.
    engine.frames(1);
    EXPECT_EQ(counter->count("ThrowDown"), 1);
    EXPECT_EQ(counter->count("Throw"), 1) << "a tap key clicks on its way down";
    // Without keyHold the down and the click both happen in the frame of the key press, and the
    // button is already released when that frame ends.
    EXPECT_FALSE(throwButton->isPressed());
    engine.frames(3);
    EXPECT_EQ(counter->count("Throw"), 1) << "holding the key does not repeat";
    // The frames run for the "w" key below pass with space up, so the later press of space is a
    // new one. Otherwise the locked check at the end would pass merely because a held key does not
    // repeat.
    engine.input.setKey("space", false);

    engine.input.setKey("w", true);
    engine.frames(2);
    EXPECT_TRUE(move->isPressed()) << "a hold key holds its button";
    EXPECT_EQ(counter->count("MoveDown"), 1);
    engine.input.setKey("w", false);
    engine.frames(1);
    EXPECT_FALSE(move->isPressed());
    EXPECT_EQ(counter->count("MoveUp"), 1);

    throwButton->interactable = false;
    engine.input.setKey("space", true);
    engine.frames(1);
    EXPECT_EQ(counter->count("Throw"), 1) << "a locked button ignores its key";
}

TEST_F(ButtonTest, DragsStartingOnNothingAreLeftToTheGame) {
    EXPECT_FALSE(events().pointerOverUi(kNothingAt));
    EXPECT_TRUE(events().pointerOverUi(kMoveAt));
    // Pointer 5 is still down when pointer 6 presses, so the answer has to be kept per id and not
    // for the UI as a whole.
    pointer(5, PointerEvent::Kind::Down, kNothingAt);
    EXPECT_FALSE(events().pointerStartedOnUi(5));
    EXPECT_EQ(events().heldButton(5), nullptr);
    pointer(6, PointerEvent::Kind::Down, kMoveAt);
    EXPECT_TRUE(events().pointerStartedOnUi(6));
    pointer(6, PointerEvent::Kind::Up, kMoveAt);
    // The mark lasts as long as the press; after the up the same id can start a drag that belongs
    // to the game.
    EXPECT_FALSE(events().pointerStartedOnUi(6));
}

TEST_F(ButtonTest, TopMostCanvasAndElementWin) {
    // A panel over the level button on a later canvas takes the press.
    GameObject* over = uitest::MakeCanvas(engine, "Over", 1.0f, 5);
    GameObject* panel = uitest::MakeRect(engine, "Panel", over,
                                         {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {300, 300}});
    // The panel has an image but no Button, so it blocks without being a button itself, and
    // buttonAt gives null. It spans x 490..790 and y 210..510, which covers the level button
    // completely.
    panel->AddComponent<Image>();
    EXPECT_EQ(events().buttonAt(kLevelAt), nullptr);
    panel->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(events().buttonAt(kLevelAt), level)
        << "a graphic that catches nothing lets it through";
    panel->GetComponent<Image>()->raycastTarget = true;
    // Catches pointers again, but its canvas is now drawn before the other, so only the order can
    // explain why the level button is hit.
    over->GetComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(events().buttonAt(kLevelAt), level) << "drawn first, hit last";
}

TEST_F(ButtonTest, HitTestingFollowsTheWindowSize) {
    // The canvas matches height, so 1080 / 720 gives a factor of 1.5: the centre of Move goes from
    // (140, 630) to (210, 945). No frame runs in between, so hit testing must read the new size at
    // once.
    engine.service<UiScreen>().size = {1920, 1080};
    EXPECT_EQ(events().buttonAt(kMoveAt * 1.5f), move);
    EXPECT_EQ(events().buttonAt(kThrowAt * 1.5f), throwButton);
}

TEST(ButtonData, ReflectedFieldsLoadFromSceneData) {
    const ClassInfo* cls = Registry::instance().find("Button");
    ASSERT_NE(cls, nullptr);
    // Scene data sets these by name, so renaming a field in the class would break scenes even
    // though the C++ still compiled.
    for (const char* f : {"interactable", "onClick", "onPointerDown", "onPointerUp", "normalColor",
                          "pressedColor", "disabledColor", "key", "keyHold", "targetGraphic"})
        EXPECT_NE(cls->field(f), nullptr) << f;
    Engine engine;
    engine.templates.put("Bad", R"({"name": "B", "components": [
        {"type": "Canvas"}, {"type": "Text", "alignment": "Sideways"}]})");
    try {
        engine.Instantiate(engine.templates.get("Bad"));
        // FAIL records the failure and returns from the test, so the handler below runs only for a
        // LoadError.
        FAIL() << "loaded a bad alignment";
    } catch (const LoadError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("alignment"), std::string::npos) << msg;
        // MiddleCenter does not occur in the bad scene, so finding it shows that the message
        // offers valid names and doesn't just echo the input.
        EXPECT_NE(msg.find("MiddleCenter"), std::string::npos) << "lists the names: " << msg;
    }
}

}  // namespace
