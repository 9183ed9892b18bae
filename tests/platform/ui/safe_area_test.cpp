// The strip a window keeps clear at its top (the advert banner's): a canvas that
// respects it lays out below it at the whole window's scale, and a canvas that does
// not (a backdrop) still reaches the top edge.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_screen.h"
#include "ui_test_util.h"

namespace {

using namespace tl;
using uitest::MakeCanvas;
using uitest::MakeRect;

struct Case {
    const char* name;
    bool safeArea;
    float reserved;
    uitest::RectSetup rect;
    UiRect expected;  // window pixels, y down
};

const uitest::RectSetup kTopBar{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50}};
const uitest::RectSetup kBottomBar{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50}};
const uitest::RectSetup kWhole{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

const Case kCases[] = {
    {"top bar moves below the strip", true, 70, kTopBar, {{0, 70}, {1280, 120}}},
    {"bottom bar stays", true, 70, kBottomBar, {{0, 670}, {1280, 720}}},
    {"a stretched panel loses the strip", true, 70, kWhole, {{0, 70}, {1280, 720}}},
    {"backdrop top bar keeps the top edge", false, 70, kTopBar, {{0, 0}, {1280, 50}}},
    {"backdrop covers the whole window", false, 70, kWhole, {{0, 0}, {1280, 720}}},
    {"no strip, nothing moves", true, 0, kTopBar, {{0, 0}, {1280, 50}}},
};

TEST(SafeArea, CanvasesLayOutBelowTheReservedStripUnlessTheyAreBackdrops) {
    for (const Case& c : kCases) {
        Engine engine;
        GameObject* canvas = MakeCanvas(engine, "Canvas", 0.5f);
        canvas->GetComponent<Canvas>()->safeArea = c.safeArea;
        GameObject* element = MakeRect(engine, "Element", canvas, c.rect);
        engine.service<UiScreen>().setReservedTop(c.reserved);
        const UiRect r = element->GetComponent<RectTransform>()->pixelRect();
        EXPECT_NEAR(r.min.x, c.expected.min.x, 0.01f) << c.name;
        EXPECT_NEAR(r.min.y, c.expected.min.y, 0.01f) << c.name;
        EXPECT_NEAR(r.max.x, c.expected.max.x, 0.01f) << c.name;
        EXPECT_NEAR(r.max.y, c.expected.max.y, 0.01f) << c.name;
    }
}

}  // namespace
