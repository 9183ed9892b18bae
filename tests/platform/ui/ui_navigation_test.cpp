// Steering the interface without a pointer: focus moves with the axes to the nearest
// button that way, Submit presses it, and the focus frame and key caps are drawn.
#include "platform/ui/ui_navigation.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/registry.h"
#include "platform/input/input_bindings.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_screen.h"
#include "ui_test_util.h"

namespace {

// Tallies the calls the buttons make, so a test can tell which handler ran and how often. Click
// uses its argument as an index without checking it, so each "arg" has to stay within 0 to 7; the
// menu below uses 0 to 4.
struct NavCounter : tl::Component {
    int clicks[8] = {};
    int downs = 0, ups = 0;
    void Click(int n) { ++clicks[n]; }
    void Down() { ++downs; }
    void Up() { ++ups; }
};

}  // namespace

// These names are what the "NavCounter.Click" strings in the menu and the op of a hand-built Call
// refer to. Renaming one here means changing it there too.
TL_REGISTER_COMPONENT(NavCounter) {
    c.op("Click", &NavCounter::Click);
    c.op("Down", &NavCounter::Down);
    c.op("Up", &NavCounter::Up);
}

namespace {

using namespace tl;
using uitest::MakeCanvas;
using uitest::MakeRect;

// A menu of four buttons in a square, a keyed hold button and a dialog that covers
// the right column when shown. Window centres (y down) in the comments.
constexpr const char* kMenu = R"({
  "name": "Canvas",
  "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Counter", "components": [{"type": "NavCounter"}]},
    {"name": "A", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, 100], "sizeDelta": [160, 80]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"call": "NavCounter.Click", "arg": 0}]}]},
    {"name": "B", "components": [
      {"type": "RectTransform", "anchoredPosition": [200, 100], "sizeDelta": [160, 80]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"call": "NavCounter.Click", "arg": 1}]}]},
    {"name": "C", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, -100], "sizeDelta": [160, 80]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"call": "NavCounter.Click", "arg": 2}]}]},
    {"name": "D", "components": [
      {"type": "RectTransform", "anchoredPosition": [200, -100], "sizeDelta": [160, 80]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"call": "NavCounter.Click", "arg": 3}],
       "onPointerDown": ["NavCounter.Down"], "onPointerUp": ["NavCounter.Up"]}]},
    {"name": "Hold", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -280], "sizeDelta": [160, 80]},
      {"type": "Image"}, {"type": "Button", "key": "Throw", "keyHold": true,
       "onPointerDown": ["NavCounter.Down"]}]},
    {"name": "Dialog", "active": false, "components": [
      {"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [400, 500]},
      {"type": "Image"}],
     "children": [{"name": "Ok", "components": [
      {"type": "RectTransform", "sizeDelta": [120, 60]},
      {"type": "Image"}, {"type": "Button", "onClick": [{"call": "NavCounter.Click", "arg": 4}]}]}]}
  ]})";

// Each test gets its own engine and a new copy of the menu. In the menu's units (y up) B spans 120
// to 280 across and 60 to 140 up, and the dialog 0 to 400 and -250 to 250, so showing the dialog
// hides B and D whole and leaves A and C open.
struct UiNavigationTest : ::testing::Test {
    Engine engine;
    GameObject* canvas = nullptr;
    NavCounter* counter = nullptr;

    void SetUp() override {
        engine.templates.put("Menu", kMenu);
        canvas = engine.Instantiate(engine.templates.get("Menu"));
        ASSERT_NE(canvas, nullptr);
        counter = find("Counter")->GetComponent<NavCounter>();
        engine.frames(1);
    }
    // The path has to exist, because the result is dereferenced at once. A slash steps down to a
    // child, as in "Dialog/Ok".
    GameObject* find(const std::string& path) {
        return &canvas->transform().Find(path)->gameObject();
    }
    Button* button(const std::string& path) { return find(path)->GetComponent<Button>(); }
    UiEventSystem& events() { return engine.service<UiEventSystem>(); }
    // One push of the stick or the arrow keys, then back to rest.
    void steer(float h, float v) {
        engine.input.setAxis("Horizontal", h);
        engine.input.setAxis("Vertical", v);
        engine.frames(1);
        // The frame at rest makes the next call a new push. An axis left over would count as held
        // and wait out the repeat pause.
        engine.input.setAxis("Horizontal", 0);
        engine.input.setAxis("Vertical", 0);
        engine.frames(1);
    }
    // Press and release get a frame each, since the click comes only with the release.
    void submit() {
        engine.input.setKey("Submit", true);
        engine.frames(1);
        engine.input.setKey("Submit", false);
        engine.frames(1);
    }
};

TEST_F(UiNavigationTest, FocusShowsOnTheFirstPushAndMovesTheWayPushed) {
    EXPECT_EQ(events().focused(), nullptr) << "no focus before the player steers";
    steer(0, -1);
    EXPECT_EQ(events().focused(), button("A")) << "the first push shows the first button";

    // The steps form a chain, each starting where the last one ended: A, B, D, C and back to A.
    // The last two push against the edge of the menu. A positive vertical axis means up, although
    // window pixels count down.
    const struct {
        float h, v;
        const char* to;
    } steps[] = {{1, 0, "B"}, {0, -1, "D"}, {-1, 0, "C"},
                 {0, 1, "A"}, {0, 1, "A"},  // nothing above: focus stays
                 {-1, 0, "A"}};
    for (const auto& s : steps) {
        steer(s.h, s.v);
        EXPECT_EQ(events().focused(), button(s.to)) << "to " << s.to;
    }
}

TEST_F(UiNavigationTest, KeyedButtonsAreLeftToTheirKeys) {
    for (const FocusTarget& t : FocusTargets(engine, {1280, 720}))
        EXPECT_NE(t.button, button("Hold"));
    // Focus is set directly, because a first push would only show it and not move it. Hold lies
    // 180 units below C and 200 to its right, so a downward push could reach it if keyed buttons
    // were stops.
    events().setFocus(button("C"));
    steer(0, -1);
    EXPECT_EQ(events().focused(), button("C")) << "the keyed button below is not a stop";
}

// The two halves of submit() are written out here so that the state between press and release can
// be checked. D is the button that has handlers for down, up and click.
TEST_F(UiNavigationTest, SubmitPressesAndReleasesTheFocusedButton) {
    events().setFocus(button("D"));
    engine.input.setKey("Submit", true);
    engine.frames(1);
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->clicks[3], 0) << "a click comes with the release";
    EXPECT_TRUE(button("D")->isPressed());
    engine.input.setKey("Submit", false);
    engine.frames(1);
    EXPECT_EQ(counter->ups, 1);
    EXPECT_EQ(counter->clicks[3], 1);
    EXPECT_EQ(counter->clicks[0] + counter->clicks[1] + counter->clicks[2], 0);
}

TEST_F(UiNavigationTest, SubmitWithoutFocusOnlyShowsIt) {
    // This whole press, release included, is spent on showing the focus, so no counter may move.
    // Only the second one reaches A.
    submit();
    EXPECT_EQ(events().focused(), button("A"));
    for (int c : counter->clicks) EXPECT_EQ(c, 0);
    submit();
    EXPECT_EQ(counter->clicks[0], 1);
}

TEST_F(UiNavigationTest, ADialogTakesTheFocusAndCoveredButtonsCannot) {
    events().setFocus(button("B"));
    find("Dialog")->SetActive(true);
    engine.frames(1);
    EXPECT_EQ(events().focused(), button("Dialog/Ok"))
        << "the focused button was covered: focus moves to what is left";
    // From Ok at (200, 0), D is straight below but covered. C is also lower, by 100, but 400 to
    // the side, and the push must not jump there either.
    steer(0, -1);
    EXPECT_EQ(events().focused(), button("Dialog/Ok")) << "D lies under the dialog";
    // A and C are equally far from Ok, 400 to the left and 100 up or down. The expected winner is
    // A, which comes first in the menu.
    steer(-1, 0);
    EXPECT_EQ(events().focused(), button("A")) << "the left column is still in the open";
    submit();
    EXPECT_EQ(counter->clicks[0], 1);
}

TEST_F(UiNavigationTest, APointerPressHidesTheFocus) {
    events().setFocus(button("A"));
    // The press lands near the window's bottom-left corner, away from the buttons: pressing empty
    // space is enough to hide the focus.
    events().onPointer({0, PointerEvent::Kind::Down, {100, 700}});
    events().onPointer({0, PointerEvent::Kind::Up, {100, 700}});
    EXPECT_EQ(events().focused(), nullptr);
    submit();
    EXPECT_EQ(counter->clicks[0], 0) << "Submit shows the focus again before it presses";
}

TEST_F(UiNavigationTest, AHeldPushRepeatsAfterAPause) {
    // Six buttons in a row.
    GameObject* row = MakeCanvas(engine, "Row", 1.0f, 5);
    std::vector<Button*> buttons;
    for (int i = 0; i < 6; ++i) {
        GameObject* b = MakeRect(engine, "B" + std::to_string(i), row,
                                 {{0, 0}, {0, 0}, {0, 0}, {40.0f + 200 * i, 600}, {150, 80}});
        b->AddComponent<Image>();
        Call c;
        c.cls = "NavCounter";
        c.op = "Down";
        b->AddComponent<Button>()->onPointerDown.push_back(c);
        buttons.push_back(b->GetComponent<Button>());
    }
    // With the menu hidden, the six buttons of the row are the only stops left. The frame lets
    // this take effect before the focus is set.
    canvas->SetActive(false);
    engine.frames(1);
    events().setFocus(buttons[0]);
    engine.input.setAxis("Horizontal", 1);
    engine.frames(1);  // the push itself
    EXPECT_EQ(events().focused(), buttons[1]);
    engine.frames(20);  // a third of a second: still waiting
    EXPECT_EQ(events().focused(), buttons[1]);
    // By now the push has been held for about 0.67 s and must have repeated exactly twice. With
    // 0.15 s between repeats, that puts the first one between about 0.37 s and 0.52 s after the
    // push.
    engine.frames(20);  // past the pause, then every 0.15 s
    EXPECT_EQ(events().focused(), buttons[3]);
}

// The vertices `after` has beyond `before` (the lists differ only by what was added).
std::vector<UiVertex> Added(const UiDrawList& before, const UiDrawList& after) {
    // Takes the tail by index without comparing anything, so the additions have to come last in
    // the list. That holds for Hold's key cap, as Hold is the last visible button, but not for a
    // focus frame on C, which D and Hold follow.
    std::vector<UiVertex> out;
    for (size_t i = before.vertices().size(); i < after.vertices().size(); ++i)
        out.push_back(after.vertices()[i]);
    return out;
}

// The edges count as inside, and the slack widens the rectangle on all four sides to absorb
// rounding.
bool InsideRect(const UiRect& r, Vec2 p, float slack = 0.5f) {
    return p.x >= r.min.x - slack && p.x <= r.max.x + slack && p.y >= r.min.y - slack &&
           p.y <= r.max.y + slack;
}

TEST_F(UiNavigationTest, TheFocusFrameIsDrawnRoundTheFocusedButton) {
    UiDrawList plain, focused;
    auto& renderer = engine.service<UiRenderer>();
    // The unfocused list has to be built before setFocus, as it is the baseline the frame is
    // picked out against.
    renderer.build(plain, {1280, 720});
    events().setFocus(button("C"));
    renderer.build(focused, {1280, 720});
    ASSERT_EQ(focused.vertices().size(), plain.vertices().size() + 16) << "four bars";
    const UiRect c = PlacementOf(*find("C"), {1280, 720})->pixels();
    // The frame may reach four pixels beyond the button on each side, and the checks below require
    // that it does.
    UiRect outer = c;
    outer.min -= Vec2(4.0f), outer.max += Vec2(4.0f);
    // The frame comes right after C's own parts: pick out what the plain list lacks.
    std::vector<UiVertex> frame;
    // Walks both lists together. While position and colour agree, both indices advance; a vertex
    // with no match belongs to the frame, and only the focused index moves on. Since the frame is
    // one block in the middle, the lists fall back into step at D's first vertex.
    size_t a = 0, b = 0;
    while (b < focused.vertices().size()) {
        if (a < plain.vertices().size() && plain.vertices()[a].pos == focused.vertices()[b].pos &&
            plain.vertices()[a].color == focused.vertices()[b].color) {
            ++a, ++b;
            continue;
        }
        frame.push_back(focused.vertices()[b++]);
    }
    ASSERT_EQ(frame.size(), 16u);
    bool touchesEachSide[4] = {};
    for (const UiVertex& v : frame) {
        EXPECT_TRUE(InsideRect(outer, v.pos)) << v.pos.x << ", " << v.pos.y;
        // A vertex on the button's border is allowed: on the left edge, for instance, the point
        // shifted by -0.01 falls outside. Only a vertex deeper inside than that on both axes
        // fails.
        EXPECT_FALSE(c.contains(v.pos + Vec2(0.01f)) && c.contains(v.pos - Vec2(0.01f)))
            << "the frame lies round the button, not over it";
        // Collected over all 16 vertices: each outer edge needs at least one vertex within half a
        // pixel. With the InsideRect check this fixes the frame's reach on every side.
        touchesEachSide[0] |= std::abs(v.pos.x - outer.min.x) < 0.5f;
        touchesEachSide[1] |= std::abs(v.pos.x - outer.max.x) < 0.5f;
        touchesEachSide[2] |= std::abs(v.pos.y - outer.min.y) < 0.5f;
        touchesEachSide[3] |= std::abs(v.pos.y - outer.max.y) < 0.5f;
    }
    for (bool t : touchesEachSide) EXPECT_TRUE(t);
}

TEST_F(UiNavigationTest, AKeyedButtonWearsTheCapOfItsKeyboardKey) {
    auto& bindings = engine.service<InputBindings>();
    auto& renderer = engine.service<UiRenderer>();
    // Loaded without the Throw action, the button has no key to show, which gives the baseline. It
    // must be drawn before the second load brings the cap in.
    bindings.load(engine.settings, {});
    UiDrawList without, with;
    renderer.build(without, {1280, 720});
    ASSERT_TRUE(bindings.load(engine.settings, {{"Throw", ""}}).empty());
    ASSERT_EQ(bindings.keyCap("Throw"), "F") << "the default binding in the settings";
    renderer.build(with, {1280, 720});

    const UiRect hold = PlacementOf(*find("Hold"), {1280, 720})->pixels();
    const std::vector<UiVertex> cap = Added(without, with);
    // Four vertices make the box and four more a glyph. These are raw vertices, not the six
    // indices a rectangle takes.
    ASSERT_GE(cap.size(), 8u) << "a box and at least one glyph";
    for (const UiVertex& v : cap) {
        EXPECT_TRUE(InsideRect(hold, v.pos)) << "inside the button";
        EXPECT_GT(v.pos.x, hold.center().x) << "on its right";
        // Pixels count down, so a smaller y is nearer the top.
        EXPECT_LT(v.pos.y, hold.center().y) << "in its top half";
    }
}

}  // namespace
