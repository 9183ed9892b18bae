/*
 * Places UI elements on a canvas and compares the resulting window rectangles with values worked
 * out by hand. The layout goes from canvas to parent to child, with scale applied about the pivot
 * and the canvas factor on top. Canvas y runs up and window y runs down, so the expected y values
 * are flipped. The canvas tests at the end check the factor itself and which canvas counts as the
 * root.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_screen.h"
#include "ui_test_util.h"

using namespace tl;
using uitest::MakeCanvas;
using uitest::MakeRect;
using uitest::RectSetup;

namespace {

// Uses EXPECT for the four edges so that one failure shows how the whole rectangle is off; the
// text says which case it was.
void ExpectRect(const UiRect& got, Vec2 min, Vec2 max, const std::string& what) {
    EXPECT_NEAR(got.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(got.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(got.max.x, max.x, 1e-3) << what;
    EXPECT_NEAR(got.max.y, max.y, 1e-3) << what;
}

// The spec lists anchor min, anchor max, pivot, position and size, in that order.
struct LayoutCase {
    const char* name;
    RectSetup spec;
    Vec3 scale;
    // Expected pixel rectangles (top-left origin) at 1280x720 and at 1920x1080.
    Vec2 min720, max720, min1080, max1080;
};

// For "stretched with margins" the size is added to the anchored span: 1280 - 40 = 1240 wide,
// centred, gives 20..1260. At 1080 the factor of 1.5 makes that 30..1890. For "half scale" the
// corner at (100, 100) stays put and 200 shrinks to 100, so x runs 100..200.
TEST(RectTransformLayout, AnchorsPivotAndScaleAtTwoWindowSizes) {
    const LayoutCase cases[] = {
        // Bottom-left corner, 40 in from each edge: canvas y is up, window y is down.
        {"bottom-left",
         {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {200, 100}},
         Vec3(1),
         {40, 580},
         {240, 680},
         {60, 870},
         {360, 1020}},
        {"top-right pivot",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}},
         Vec3(1),
         {1170, 20},
         {1270, 70},
         {1755, 30},
         {1905, 105}},
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}},
         Vec3(1),
         {490, 310},
         {790, 410},
         {735, 465},
         {1185, 615}},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}},
         Vec3(1),
         {20, 10},
         {1260, 710},
         {30, 15},
         {1890, 1065}},
        {"half scale about the pivot",
         {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200}},
         Vec3(0.5f),
         {100, 520},
         {200, 620},
         {150, 780},
         {300, 930}},
        {"zero scale hides",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}},
         Vec3(0),
         {640, 360},
         {640, 360},
         {960, 540},
         {960, 540}},
    };
    for (const LayoutCase& c : cases) {
        // A new engine for each case, because the window size is changed further down and the
        // first check needs 1280x720.
        Engine engine;
        GameObject* canvas = MakeCanvas(engine, "Canvas");
        GameObject* go = MakeRect(engine, "E", canvas, c.spec);
        go->transform().setLocalScale(c.scale);
        auto* rt = go->GetComponent<RectTransform>();
        ExpectRect(rt->pixelRect(), c.min720, c.max720, std::string(c.name) + " at 720");
        engine.service<UiScreen>().size = {1920, 1080};
        // Reads the same component again with no frame in between, so the rectangle must follow
        // the window size at once.
        ExpectRect(rt->pixelRect(), c.min1080, c.max1080, std::string(c.name) + " at 1080");
        // A zero scale collapses the rectangle onto its pivot, the middle of the window here, and
        // it must then count as empty.
        if (c.scale == Vec3(0)) {
            EXPECT_TRUE(rt->pixelRect().empty());
        }
    }
}

TEST(RectTransformLayout, ChildrenFollowTheirParentsScaleAndPosition) {
    Engine engine;
    GameObject* canvas = MakeCanvas(engine, "Canvas");
    GameObject* panel =
        MakeRect(engine, "Panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}});
    GameObject* child =
        MakeRect(engine, "Child", panel, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}});
    auto* rt = child->GetComponent<RectTransform>();
    // The panel spans x 100..500 and canvas y 100..300; the child sits in its top-right corner.
    ExpectRect(rt->pixelRect(), {400, 420}, {500, 470}, "unscaled");
    // The panel shrinks about its bottom-left pivot to x 100..300 and canvas y 100..200. The child
    // becomes 50 x 25 in its top-right corner: x 250..300 and canvas y 175..200, which is 520..545
    // in the window.
    panel->transform().setLocalScale(Vec3(0.5f));
    ExpectRect(rt->pixelRect(), {250, 520}, {300, 545}, "panel at half scale");
    EXPECT_FLOAT_EQ(rt->rectSize().x, 100.0f) << "its own size is before any scale";
    // The offset is in the parent's units, so -20 moves it 10 pixels left under the half scale.
    child->transform().setLocalPosition(Vec3(-20, 0, 0));
    ExpectRect(rt->pixelRect(), {240, 520}, {290, 545}, "moved by local position");
}

TEST(RectTransformLayout, AnObjectWithoutRectFillsItsParent) {
    Engine engine;
    GameObject* canvas = MakeCanvas(engine, "Canvas");
    GameObject* panel =
        MakeRect(engine, "Panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}});
    // Has no RectTransform, so it takes the panel's 200 x 100 rectangle as it is: canvas y 0..100
    // becomes 620..720 in the window.
    GameObject* plain = engine.CreateObject("Plain", &panel->transform());
    auto p = PlacementOf(*plain, {1280, 720});
    ASSERT_TRUE(p.has_value());
    ExpectRect(p->pixels(), {0, 620}, {200, 720}, "plain child");
    GameObject* loose = engine.CreateObject("Loose");
    // Without a canvas above it there is no rectangle to measure against, so the result is an
    // empty optional and not a zero rectangle.
    EXPECT_FALSE(PlacementOf(*loose, {1280, 720}).has_value()) << "not under a canvas";
}

TEST(CanvasScale, MatchesWidthHeightOrABlend) {
    Engine engine;
    auto* c = MakeCanvas(engine, "Canvas")->GetComponent<Canvas>();
    // A match of 1 follows the height, 0 the width. At 2560x720 the ratios are 2 for the width and
    // 1 for the height, and a match of 0.5 gives sqrt(2), about 1.414: the blend is geometric, as
    // the plain average would be 1.5.
    struct Row {
        float match;
        Vec2 screen;
        float factor;
    } rows[] = {{1, {1280, 720}, 1},
                {1, {2560, 720}, 1},
                {0, {2560, 720}, 2},
                {1, {1920, 1080}, 1.5f},
                {0.5f, {2560, 720}, std::sqrt(2.0f)}};
    for (const Row& r : rows) {
        c->matchWidthOrHeight = r.match;
        EXPECT_NEAR(c->scaleFactor(r.screen), r.factor, 1e-4) << r.match << " " << r.screen.x;
    }
    // Overrides the match setting left by the last row; with scaling on, 1920x1080 would give 1.5.
    c->scaleWithScreen = false;
    EXPECT_FLOAT_EQ(c->scaleFactor({1920, 1080}), 1.0f);
}

TEST(CanvasScale, ANestedCanvasIsNotARoot) {
    Engine engine;
    GameObject* outer = MakeCanvas(engine, "Outer");
    // Starts as a plain rectangle under the outer canvas and gets its own Canvas next, so what
    // makes it nested is its place in the tree.
    GameObject* inner = MakeRect(engine, "Inner", outer, {});
    auto* c = inner->AddComponent<Canvas>();
    EXPECT_TRUE(outer->GetComponent<Canvas>()->isRoot());
    EXPECT_FALSE(c->isRoot());
    // The search goes on past the object's own canvas up to the outermost one.
    EXPECT_EQ(RootCanvasOf(*inner), outer->GetComponent<Canvas>());
}

}  // namespace
