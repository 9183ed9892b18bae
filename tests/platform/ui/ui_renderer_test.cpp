/*
 * Builds small interfaces in code, has UiRenderer turn them into a UiDrawList and checks the
 * positions, colours and order that come out. Most tests change an object, call the fixture's
 * draw() and read its list, whose contents each draw() replaces. Split and Bounds reduce that list
 * to vertices and extents that can be compared with numbers worked out by hand. The overlay tests
 * run whole engine frames instead and read the list that RenderWorld holds.
 */
#include "platform/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include "platform/render/render_world.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fonts.h"
#include "ui_test_util.h"

using namespace tl;
using uitest::MakeCanvas;
using uitest::MakeRect;

namespace {

// Every triangle's vertices, grouped by the texture they are drawn with.
struct Drawn {
    // Order is kept within each group but lost between the two, so a test that asks whether a
    // panel comes before its text has to look at the commands.
    std::vector<UiVertex> plain, textured;
};

// Follows the indices, so a rectangle of four vertices yields six entries. Counts below are
// therefore multiples of six, and entry 6 opens the second rectangle.
Drawn Split(const UiDrawList& list) {
    Drawn d;
    for (const UiDrawCommand& c : list.commands())
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
            (c.texture.data ? d.textured : d.plain).push_back(list.vertices()[list.indices()[i]]);
    return d;
}

UiRect Bounds(const std::vector<UiVertex>& vs) {
    // Starts inside out so that the first vertex sets both corners. With no vertices the box stays
    // that way and its width is -2e9, which no size check accepts.
    UiRect b{Vec2(1e9f), Vec2(-1e9f)};
    for (const UiVertex& v : vs) b.min = glm::min(b.min, v.pos), b.max = glm::max(b.max, v.pos);
    return b;
}

// The engine has to be declared before the canvas, since members are initialised in order and
// MakeCanvas needs it.
struct UiRendererTest : ::testing::Test {
    Engine engine;
    UiDrawList list;
    GameObject* canvas = MakeCanvas(engine, "Canvas");
    void draw(Vec2 screen = {1280, 720}) { engine.service<UiRenderer>().build(list, screen); }
};

TEST_F(UiRendererTest, ImagesAndTextsDrawInHierarchyOrder) {
    GameObject* panel =
        MakeRect(engine, "Panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200}});
    panel->AddComponent<Image>()->color = Color(0.1f, 0.2f, 0.3f, 1.0f);
    GameObject* label =
        MakeRect(engine, "Label", panel, {{0, 0}, {1, 1}, Vec2(0.5f), {0, 0}, {0, 0}});
    auto* text = label->AddComponent<Text>();
    text->text = "Tightline";
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(1, 1, 0, 1);
    draw();

    Drawn d = Split(list);
    ASSERT_EQ(d.plain.size(), 6u) << "one coloured rectangle";
    // The panel is 200 high and sits on the bottom edge with y up. In window pixels, with y down,
    // it runs from 720 - 200 = 520 to 720.
    EXPECT_EQ(Bounds(d.plain).min, Vec2(0, 520));
    EXPECT_EQ(Bounds(d.plain).max, Vec2(400, 720));
    EXPECT_EQ(d.plain[0].color, Color(0.1f, 0.2f, 0.3f, 1.0f));
    ASSERT_EQ(d.textured.size(), 9u * 6u) << "one quad per letter";
    EXPECT_EQ(d.textured[0].color, Color(1, 1, 0, 1));
    UiRect glyphs = Bounds(d.textured);
    EXPECT_GT(glyphs.min.x, 0.0f);
    EXPECT_LT(glyphs.max.x, 400.0f);
    // The slack is there because the bounds follow the glyph quads, which need not be exactly
    // symmetric about the text's centre.
    EXPECT_NEAR(glyphs.center().x, 200.0f, 6.0f) << "centred in the panel";
    EXPECT_NEAR(glyphs.center().y, 620.0f, 8.0f);
    EXPECT_EQ(list.commands().front().texture.data, nullptr) << "the panel is drawn first";

    panel->SetActive(false);
    draw();
    EXPECT_TRUE(list.empty()) << "an inactive panel hides its contents";
}

TEST_F(UiRendererTest, TextSizeFollowsTheWindow) {
    GameObject* label =
        MakeRect(engine, "Label", canvas, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {600, 100}});
    auto* text = label->AddComponent<Text>();
    text->text = "MMMM";
    text->fontSize = 30;
    draw();
    float small = Bounds(Split(list).textured).width();
    draw({2560, 1440});
    float large = Bounds(Split(list).textured).width();
    // Doubling the window both ways doubles the text. A few pixels are allowed because glyph
    // widths need not scale exactly.
    EXPECT_NEAR(large, 2 * small, 3.0f);
    text->fontStyle = FontStyle::Bold;
    draw({2560, 1440});
    EXPECT_GT(Bounds(Split(list).textured).width(), large);
}

TEST_F(UiRendererTest, ButtonsTintTheirGraphicAndDimWhenLocked) {
    GameObject* go = MakeRect(engine, "Level", canvas, {});
    auto* img = go->AddComponent<Image>();
    // Red is 0.5 so that a tint multiplied into the image's own colour differs from one that
    // replaces it.
    img->color = Color(0.5f, 1.0f, 1.0f, 1.0f);
    auto* b = go->AddComponent<Button>();
    GameObject* label = MakeRect(engine, "Label", go, {});
    label->AddComponent<Text>()->text = "3";
    draw();
    EXPECT_EQ(Split(list).plain[0].color, Color(0.5f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Split(list).textured[0].color.a, 1.0f);

    ASSERT_TRUE(b->pointerDown(1));
    draw();
    EXPECT_EQ(Split(list).plain[0].color, Color(0.5f, 1.0f, 1.0f, 1.0f) * b->pressedColor);
    // Released with the same pointer id that pressed it, so the next colour shows the locked state
    // alone.
    b->pointerUp(1, false);

    b->interactable = false;
    draw();
    EXPECT_EQ(Split(list).plain[0].color, Color(0.5f, 1.0f, 1.0f, 1.0f) * b->disabledColor);
    // The label is a child with its own Text, so the dimming has to pass down the hierarchy. Its
    // alpha was exactly 1 before the lock.
    EXPECT_LT(Split(list).textured[0].color.a, 1.0f) << "the label dims with its button";
}

TEST_F(UiRendererTest, SpritesFillsAndSliders) {
    GameObject* bar = MakeRect(engine, "Bar", canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 20}});
    auto* img = bar->AddComponent<Image>();
    img->sprite = {"sprite:white", engine.assets.get<Sprite>("sprite:white")};
    img->type = ImageType::Filled;
    img->fillAmount = 0.5f;
    draw();
    Drawn d = Split(list);
    ASSERT_EQ(d.textured.size(), 6u);
    // Half of the bar's 200 pixels. The fill shortens the quad itself, so the vertex count stays
    // at six.
    EXPECT_FLOAT_EQ(Bounds(d.textured).width(), 100.0f);
    // The command points at the sprite's own texture data, so comparing addresses is enough to
    // identify the picture.
    EXPECT_EQ(list.commands()[0].texture.data, &img->sprite->texture->data());

    // The slider's fill has no sprite and lands in the plain group, while the bar stays in the
    // textured one. The plain bounds thus measure the fill alone: 0.25 of 400 is 100.
    GameObject* sliderGo =
        MakeRect(engine, "Loading", canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 40}});
    auto* slider = sliderGo->AddComponent<Slider>();
    GameObject* fill =
        MakeRect(engine, "Fill", sliderGo, {{0, 0}, {1, 1}, Vec2(0.5f), {0, 0}, {0, 0}});
    slider->fillRect = fill->AddComponent<Image>();
    slider->value = 0.25f;
    draw();
    EXPECT_FLOAT_EQ(Bounds(Split(list).plain).width(), 100.0f) << "the fill spans a quarter";
    // setValue holds the value to the range, so 3 becomes 1 and the fill spans the full 400.
    slider->setValue(3.0f);
    EXPECT_FLOAT_EQ(slider->value, 1.0f) << "held in range";
    draw();
    EXPECT_FLOAT_EQ(Bounds(Split(list).plain).width(), 400.0f);
}

TEST_F(UiRendererTest, EachFrameRefillsTheRenderWorldsOverlay) {
    GameObject* panel = MakeRect(engine, "Panel", canvas, {});
    panel->AddComponent<Image>();
    engine.frames(1);
    const RenderWorld& world = engine.service<RenderWorld>();
    EXPECT_EQ(world.ui().indices().size(), 6u);
    // The panel stays active here; a scale of zero alone must keep it out of the list.
    panel->transform().setLocalScale(Vec3(0));  // as the game hides a banner
    engine.frames(1);
    EXPECT_TRUE(world.ui().empty());
}

// A run that never draws never lays out its interface; one that reads the overlay
// gets the frame it read after, once.
TEST_F(UiRendererTest, TheOverlayIsLaidOutOnlyWhenItIsRead) {
    GameObject* panel = MakeRect(engine, "Panel", canvas, {});
    panel->AddComponent<Image>();
    engine.frames(1);
    RenderWorld& world = engine.service<RenderWorld>();
    EXPECT_EQ(world.ui().indices().size(), 6u);
    // A rectangle added by hand marks this list. Had the second read laid the interface out again,
    // the mark would be gone and the count back at 6.
    world.ui().addRect({0, 0}, {1, 1}, Color(1, 1, 1, 1));
    EXPECT_EQ(world.ui().indices().size(), 12u) << "read again in the same frame: kept";
    MakeRect(engine, "Second", canvas, {})->AddComponent<Image>();
    engine.frames(3);
    // Two panels of six indices each. The rectangle added by hand went with the old list; had it
    // stayed, the count would be 18.
    EXPECT_EQ(world.ui().indices().size(), 12u) << "two panels, as of the last frame";
}

TEST_F(UiRendererTest, CanvasesDrawBySortOrder) {
    GameObject* top = MakeCanvas(engine, "Top", 1.0f, 10);
    // The red panel is made before the blue one, yet has to be drawn after it, because its canvas
    // has sort order 10 against 0.
    MakeRect(engine, "A", top, {})->AddComponent<Image>()->color = Color(1, 0, 0, 1);
    MakeRect(engine, "B", canvas, {})->AddComponent<Image>()->color = Color(0, 0, 1, 1);
    draw();
    Drawn d = Split(list);
    ASSERT_EQ(d.plain.size(), 12u);
    EXPECT_EQ(d.plain[0].color, Color(0, 0, 1, 1)) << "the lower sort order first";
    EXPECT_EQ(d.plain[6].color, Color(1, 0, 0, 1));
}

}  // namespace
