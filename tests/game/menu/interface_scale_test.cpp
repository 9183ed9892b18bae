// The interface at 75%, 100% and 150%: every text of every panel of the menu, the
// level and the results screen stays inside its panel and on the screen; and the
// settings panel's control steps the scale.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/menu/ui_scale_control.h"
#include "game/state/game_constants.h"
#include "game/state/prefs_keys.h"
#include "menu_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_tree.h"

namespace {

constexpr float kSlack = 1.5f;  // pixels a glyph's anti-aliased edge may reach out
const float kScales[] = {0.75f, 1.0f, 1.5f};
// Fewer texts than any of these scenes shows over its panels: a look that found
// almost nothing checked nothing.
constexpr int kMenuTexts = 40;
constexpr int kSceneTexts = 10;

bool Holds(const tl::UiRect& outer, const tl::UiRect& inner) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

std::string Show(const tl::UiRect& r) {
    std::ostringstream s;
    s << "(" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", " << r.max.y << ")";
    return s.str();
}

// The nearest element round the node that draws an image: the box the text sits in.
const tl::UiNode* PanelOf(const std::vector<tl::UiNode>& nodes, size_t i) {
    for (size_t j = i; j-- > 0;) {
        if (!nodes[j].object->GetComponent<tl::Image>()) continue;
        for (const tl::Transform* t = nodes[i].object->transform().parent(); t; t = t->parent())
            if (&t->gameObject() == nodes[j].object) return &nodes[j];
    }
    return nullptr;
}

// What a look over the interface found: the texts it measured and the problems.
struct TextCheck {
    int measured = 0;
    std::vector<std::string> problems;
};

// Every drawn text of the interface against its panel and the window.
void CheckTexts(tl::Engine& engine, const std::string& where, TextCheck& check) {
    const tl::Vec2 screen = engine.service<tl::UiScreen>().size;
    const tl::UiRect window{tl::Vec2(0.0f), screen};
    const std::vector<tl::UiNode> nodes = tl::CollectUiNodes(engine, screen);
    std::vector<std::string>& out = check.problems;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const tl::UiNode& n = nodes[i];
        const auto* text = n.object->GetComponent<tl::Text>();
        if (!text || !text->enabled() || text->text.empty() || n.placement.pixels().empty())
            continue;
        const tl::Font* font = engine.service<tl::UiFonts>().get(text->fontStyle);
        if (!font) continue;
        const tl::TextLayoutOptions o = tl::LayoutOptionsOf(*text, n.placement.unitPixels());
        const tl::UiRect rect = n.placement.pixels();
        const tl::TextLayout layout = tl::LayoutText(*font, text->text, rect.size(), o);
        tl::UiRect ink{tl::Vec2(1e9f), tl::Vec2(-1e9f)};
        for (const tl::GlyphQuad& q : tl::PlaceGlyphs(*font, layout, rect, o))
            ink.min = glm::min(ink.min, q.min), ink.max = glm::max(ink.max, q.max);
        if (ink.empty()) continue;
        ++check.measured;
        const tl::UiNode* panel = PanelOf(nodes, i);
        const tl::UiRect box = panel ? panel->placement.pixels() : window;
        const std::string who = where + " " + n.object->path() + " \"" + text->text + "\"";
        if (!Holds(box, ink))
            out.push_back(who + ": ink " + Show(ink) + " leaves its panel " +
                          (panel ? panel->object->path() : "window") + " " + Show(box));
        else if (!Holds(window, ink))
            out.push_back(who + ": ink " + Show(ink) + " leaves the window");
    }
}

// The texts a player can read under this object: active, enabled and not empty.
int ReadableTexts(const tl::GameObject& go) {
    if (!go.activeInHierarchy()) return 0;
    int n = 0;
    if (const auto* text = go.GetComponent<tl::Text>();
        text && text->enabled() && !text->text.empty())
        ++n;
    for (const tl::Transform* t : go.transform().children()) n += ReadableTexts(t->gameObject());
    return n;
}

// Shows each panel of a root canvas on its own, as the game shows them, and checks it.
// Every readable text of each panel must have been measured.
TextCheck CheckPanels(tl::Engine& engine, const std::string& scene) {
    TextCheck check;
    for (tl::GameObject* root : engine.scenes.activeScene()->roots()) {
        if (!root->GetComponent<tl::Canvas>() || !root->activeInHierarchy()) continue;
        std::vector<tl::GameObject*> panels;
        std::vector<bool> was;
        for (tl::Transform* t : root->transform().children()) {
            panels.push_back(&t->gameObject());
            was.push_back(t->gameObject().activeSelf());
        }
        for (size_t p = 0; p < panels.size(); ++p) {
            for (size_t q = 0; q < panels.size(); ++q) panels[q]->SetActive(q == p);
            const int before = check.measured;
            CheckTexts(engine, scene, check);
            const int readable = ReadableTexts(*root);
            if (check.measured - before != readable)
                check.problems.push_back(scene + " " + panels[p]->path() + ": measured " +
                                         std::to_string(check.measured - before) + " of its " +
                                         std::to_string(readable) + " texts");
        }
        for (size_t q = 0; q < panels.size(); ++q) panels[q]->SetActive(was[q]);
    }
    return check;
}

struct InterfaceScaleTest : MenuScene {
    void TearDown() override { GameConstants::ResetForTests(); }
    tl::UiScreen& screen() { return engine->service<tl::UiScreen>(); }
};

TEST_F(InterfaceScaleTest, MenuTextsStayInsideTheirPanelsAtEveryScale) {
    open();
    for (float s : kScales) {
        SCOPED_TRACE(s);
        screen().setScale(s);
        const TextCheck check = CheckPanels(*engine, "Menu");
        EXPECT_GE(check.measured, kMenuTexts) << "the menu's texts were not found";
        for (const std::string& p : check.problems) ADD_FAILURE() << p;
    }
}

TEST_F(InterfaceScaleTest, LevelAndResultsTextsStayInsideTheirPanelsAtEveryScale) {
    prefs().setInt(Keys::Mode, 1);
    prefs().setInt(Keys::Level, 1);
    prefs().setInt(Keys::SelectRod, 0);
    for (const char* scene : {"GamePlay", "GameOverScene"}) {
        engine->scenes.loadNow(scene);
        engine->frames(1);
        for (float s : kScales) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(s));
            screen().setScale(s);
            const TextCheck check = CheckPanels(*engine, scene);
            EXPECT_GE(check.measured, kSceneTexts) << "the scene's texts were not found";
            for (const std::string& p : check.problems) ADD_FAILURE() << p;
        }
    }
}

TEST_F(InterfaceScaleTest, TheSettingsPanelStepsTheScaleAndShowsIt) {
    open();
    ASSERT_TRUE(click("Canvas/MenuButtons/Settings"));
    engine->frames(1);
    ASSERT_TRUE(active("Canvas/Setting/Window/InterfaceSize"));
    auto* value = object("Canvas/Setting/Window/InterfaceSize/Value").GetComponent<tl::Text>();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text, "100%");
    const char* larger = "Canvas/Setting/Window/InterfaceSize/Larger";
    const char* smaller = "Canvas/Setting/Window/InterfaceSize/Smaller";
    const struct {
        const char* button;
        float scale;
        const char* shown;
    } steps[] = {{larger, 1.25f, "125%"},  {larger, 1.5f, "150%"},  {larger, 1.5f, "150%"},
                 {smaller, 1.25f, "125%"}, {smaller, 1.0f, "100%"}, {smaller, 0.75f, "75%"},
                 {smaller, 0.75f, "75%"}};
    for (const auto& st : steps) {
        ASSERT_TRUE(click(st.button)) << st.button;
        EXPECT_FLOAT_EQ(screen().scale(), st.scale);
        EXPECT_EQ(value->text, st.shown);
    }
    EXPECT_FLOAT_EQ(prefs().getFloat(tl::UiScreen::kScaleKey), 0.75f) << "kept for next time";
}

}  // namespace
