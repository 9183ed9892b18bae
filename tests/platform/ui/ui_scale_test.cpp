// The player's interface scale: everything grows or shrinks with it, a panel too big
// for the window grows only as far as fits, and the choice is kept.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_screen.h"
#include "ui_test_util.h"

namespace {

using namespace tl;
using uitest::MakeCanvas;
using uitest::MakeRect;

// At scale 1 in a 1280 by 720 window one canvas unit is one pixel, which the sizes below rely on.
// The members are declared parent first, as each initialiser uses the ones before it.
struct UiScaleTest : ::testing::Test {
    Engine engine;
    GameObject* canvas = MakeCanvas(engine, "Canvas", 0.5f);
    // A button in the bottom-left corner and a wide window in the middle with a label.
    GameObject* corner =
        MakeRect(engine, "Corner", canvas, {{0, 0}, {0, 0}, {0, 0}, {20, 20}, {200, 100}});
    GameObject* window = MakeRect(engine, "Window", canvas,
                                  {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {1180, 580}});
    // Stretched across the window's top with a width delta of -40: 1180 - 40 = 1140 wide, starting
    // 20 below the top edge.
    GameObject* label =
        MakeRect(engine, "Label", window, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 60}});
    UiScaleTest() {
        window->AddComponent<Image>();  // panels count by what they draw
        corner->AddComponent<Image>();
    }
    UiRect at(GameObject* go) { return go->GetComponent<RectTransform>()->pixelRect(); }
    void scale(float s) { engine.service<UiScreen>().setScale(s); }
};

TEST_F(UiScaleTest, SmallElementsGrowAndShrinkWithTheScale) {
    // The wide window would otherwise hold the scale back: at 1.5 it would need 1770 pixels of
    // 1280. Hidden, it no longer counts.
    window->SetActive(false);
    const UiRect normal = at(corner);
    EXPECT_EQ(normal.size(), Vec2(200, 100));
    for (float s : {0.75f, 1.25f, 1.5f}) {
        scale(s);
        const UiRect r = at(corner);
        EXPECT_NEAR(r.width(), 200 * s, 0.01f) << s;
        EXPECT_NEAR(r.height(), 100 * s, 0.01f) << s;
        EXPECT_NEAR(r.min.x, 20 * s, 0.01f) << "its margin grows too";
        // Measured from the bottom edge: at 1.25 the margin is 25 and the corner button ends at
        // 695.
        EXPECT_NEAR(r.max.y, 720 - 20 * s, 0.01f);
    }
}

TEST_F(UiScaleTest, APanelTooBigForTheWindowKeepsToTheWindow) {
    const Vec2 screen(1280, 720);
    for (float s : {0.75f, 1.0f, 1.25f, 1.5f}) {
        scale(s);
        const UiRect w = at(window), l = at(label);
        EXPECT_GE(w.min.x, 0.0f) << s;
        EXPECT_LE(w.max.x, screen.x) << s;
        EXPECT_GE(w.min.y, 0.0f) << s;
        EXPECT_LE(w.max.y, screen.y) << s;
        // Shrinking is not held back: at 0.75 the panel may go down to 885. Above 1 it may stop
        // growing, but must keep at least 1180.
        EXPECT_GE(w.width(), 1180 * std::min(s, 1.0f) - 0.01f) << "never below its normal size";
        // The label keeps its place in the panel, scaled with it.
        const float k = w.width() / 1180;
        // Uses the scale the panel really got, not the one asked for. At 1.5 the two differ, since
        // 1280 / 1180 allows only about 1.08.
        EXPECT_NEAR(l.width(), 1140 * k, 0.05f) << s;
        EXPECT_NEAR(l.min.y - w.min.y, 20 * k, 0.05f) << s;
    }
    scale(1.5f);
    EXPECT_LE(at(window).width(), 1280.0f);
    EXPECT_GT(at(window).width(), 1280.0f - 12) << "as wide as fits";
    // The corner button would fit at 300 wide, but it stops at about 217 at most, together with
    // the panel.
    EXPECT_NEAR(at(corner).width(), 200 * at(window).width() / 1180, 0.05f)
        << "the whole canvas grows as one, so panels keep their places";
}

TEST_F(UiScaleTest, TheScaleIsClampedAndRemembered) {
    auto& ui = engine.service<UiScreen>();
    EXPECT_FLOAT_EQ(ui.scale(), 1.0f) << "the setting's default";
    ui.setScale(3.0f);
    EXPECT_FLOAT_EQ(ui.scale(), UiScreen::kMaxScale);
    ui.setScale(0.1f);
    EXPECT_FLOAT_EQ(ui.scale(), UiScreen::kMinScale);
    ui.setScale(1.25f);
    // The choice is written to the preferences by setScale itself, with no separate save call.
    EXPECT_FLOAT_EQ(engine.prefs.getFloat(UiScreen::kScaleKey), 1.25f);
}

TEST(UiScreenTest, StartsFromTheSaveElseTheSetting) {
    EngineConfig c;
    c.settingArgs = {"ui.scale=1.5"};
    {
        Engine fromSetting(c);
        EXPECT_FLOAT_EQ(fromSetting.service<UiScreen>().scale(), 1.5f);
    }
    Engine saved(c);
    // Written before UiScreen is first asked for, so the service finds it when it starts. It has
    // to win over the 1.5 from the setting.
    saved.prefs.setFloat(UiScreen::kScaleKey, 0.75f);
    EXPECT_FLOAT_EQ(saved.service<UiScreen>().scale(), 0.75f) << "the player's own choice";
    c.settingArgs = {"ui.scale=9"};
    Engine wild(c);
    // A value from the settings is clamped just like one given to setScale. The 0.75 saved above
    // belongs to the other engine and has no effect here.
    EXPECT_FLOAT_EQ(wild.service<UiScreen>().scale(), UiScreen::kMaxScale);
}

}  // namespace
