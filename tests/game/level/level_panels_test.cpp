// Every level of every mode, played by pointer as a player would: whatever panel the
// set-up shows is closed by a tap on its own button, and once the clock runs no
// panel is left over the controls: a tap on each on-screen control reaches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_screen.h"

namespace {

struct LevelCase {
    int mode, level;
};

std::ostream& operator<<(std::ostream& os, const LevelCase& c) {
    return os << "mode " << c.mode << " level " << c.level;
}

std::vector<LevelCase> EveryLevel() {
    std::vector<LevelCase> out;
    for (int mode = 1; mode <= 5; ++mode)
        for (int level = 1; level <= 20; ++level) out.push_back({mode, level});
    out.push_back({6, 1});  // no level list: one clock for every play
    return out;
}

struct PanelTest : LevelTest, ::testing::WithParamInterface<LevelCase> {
    tl::Vec2 screen() { return engine.service<tl::UiScreen>().size; }

    tl::Vec2 centreOf(const tl::GameObject& go) {
        auto placement = tl::PlacementOf(go, screen());
        if (!placement) throw std::runtime_error(go.path() + " is not on a canvas");
        return placement->pixels().center();
    }

    // A press and release at the pixel through the interface's hit test, as the
    // window delivers them.
    void tap(tl::Vec2 pixel) {
        auto& ui = engine.service<tl::UiEventSystem>();
        ui.onPointer({7, tl::PointerEvent::Kind::Down, pixel});
        ui.onPointer({7, tl::PointerEvent::Kind::Up, pixel});
        engine.frames(1);
    }
};

TEST_P(PanelTest, TheShownPanelClosesAndLeavesEveryControlTappable) {
    const LevelCase& c = GetParam();
    const int rod = c.level % 5;
    GameManager& gm = play(c.mode, c.level, rod);

    // The panel the player must close first, if any, closes from its own button.
    int closed = 0;
    for (const GameManager::ObjectRef* panel : {&gm.StartPanal, &gm.HelpBg}) {
        if (!active(*panel)) continue;
        tl::GameObject* start = engine.scenes.activeScene()->find((*panel)->path() + "/Box/Start");
        ASSERT_TRUE(start) << (*panel)->path() << " has no start button";
        tap(centreOf(*start));
        EXPECT_FALSE(active(*panel)) << (*panel)->path() << " stays open after its button";
        ++closed;
    }
    EXPECT_LE(closed, 1) << "one panel at a time";
    engine.frames(1);

    EXPECT_TRUE(gm.isUpdate) << "the clock runs";
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1.0f);
    const tl::GameObject* controls = gm.GamePlayControls[static_cast<size_t>(rod)].get();
    ASSERT_TRUE(controls && controls->activeInHierarchy());
    const auto& ui = engine.service<tl::UiEventSystem>();
    int checked = 0;
    for (tl::Transform* t : controls->transform().children()) {
        auto* button = t->gameObject().GetComponent<tl::Button>();
        if (!button) continue;
        const tl::Button* hit = ui.buttonAt(centreOf(t->gameObject()));
        EXPECT_EQ(hit, button) << t->gameObject().path() << " is covered by "
                               << (hit ? hit->gameObject().path() : std::string("a panel"));
        ++checked;
    }
    EXPECT_EQ(checked, 6) << "walk, throw, line out, reel in, pause and info";
}

INSTANTIATE_TEST_SUITE_P(EveryLevelOfEveryMode, PanelTest, ::testing::ValuesIn(EveryLevel()));

}  // namespace
