// Working out a frame without a GPU: what the null renderer counts, culling, the
// blended order, line ribbons and 3D text layout.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/text_mesh.h"

namespace {

// Checks on the CPU what a frame would draw: which objects it keeps, in what order, and the
// geometry made for lines and text. The fixture's tests put a camera and boxes into an engine,
// then either run engine frames and read the NullRenderer's counts, or call BuildRenderFrame and
// look at its lists. The camera stands at z = -5 looking along +z, so an object at z has a view
// depth of z + 5. The ribbon tests and most text tests need no scene and call the geometry
// functions directly.
struct HeadlessFrame : ::testing::Test {
    tl::Engine engine;
    tl::Camera* camera = nullptr;

    void SetUp() override {
        camera = engine.CreateObject("Camera")->AddComponent<tl::Camera>();
        camera->transform().setPosition({0, 1, -5});
    }
    tl::MeshRenderer* object(const std::string& material, tl::Vec3 position) {
        tl::GameObject* go = engine.CreateObject("Thing");
        go->transform().setPosition(position);
        auto* r = go->AddComponent<tl::MeshRenderer>();
        r->mesh = {"mesh:box", engine.assets.get<tl::Mesh>("mesh:box")};
        r->sharedMaterial = {material, engine.assets.get<tl::Material>(material)};
        return r;
    }
};

// Puts one or more of each kind of drawable into a single frame, so that a kind counted in the
// wrong place upsets one of the exact totals. The line counts both as a line and as an opaque
// draw, and the text both as text and as a transparent draw.
TEST_F(HeadlessFrame, NullRendererCountsEveryKindOfDraw) {
    auto& settings = tl::RenderSettings::current(engine);
    settings.skybox = {"sky:day", engine.assets.get<tl::SkyMaterial>("sky:day")};
    object("color:#ff0000", {0, 1, 0});
    object("color:#00ff00", {1, 1, 0});
    object("color:#0000ff80", {-1, 1, 0});
    object("color:#ffffff", {0, 1, -20});  // behind the camera
    auto* line = engine.CreateObject("Line")->AddComponent<tl::LineRenderer>();
    line->SetPositions({{-1, 1, 0}, {1, 1, 0}});
    auto* text = engine.CreateObject("Text")->AddComponent<tl::TextMesh>();
    text->text = "Hi";
    text->transform().setPosition({0, 2, 0});
    engine.service<tl::RenderWorld>().ui().addRect({0, 0}, {10, 10}, {1, 1, 1, 1});

    auto& null = engine.service<tl::NullRenderer>();
    engine.frames(1);
    const tl::RenderStats& s = null.stats();
    EXPECT_EQ(s.frames, 1);
    EXPECT_EQ(s.opaqueDraws, 3) << "two boxes and the line";
    EXPECT_EQ(s.transparentDraws, 2) << "the see-through box and the text";
    EXPECT_EQ(s.lineDraws, 1);
    EXPECT_EQ(s.textDraws, 1);
    EXPECT_EQ(s.culled, 1);
    EXPECT_EQ(s.uiCommands, 1);
    EXPECT_TRUE(s.skyDrawn);
    // Three visible boxes at 12 triangles each make 36, so a larger total shows that more than the
    // boxes is being counted.
    EXPECT_GT(s.triangles, 36);

    // The frame count runs on between calls: 1 from before plus these 2 gives 3.
    engine.frames(2);
    EXPECT_EQ(null.stats().frames, 3) << "one render per frame";
}

TEST_F(HeadlessFrame, NothingIsDrawnWithoutACamera) {
    object("color:#ff0000", {0, 1, 0});
    // The box stays in view, so the zero draws below come from the disabled camera and not from an
    // empty scene.
    camera->setEnabled(false);
    auto& null = engine.service<tl::NullRenderer>();
    engine.frames(1);
    EXPECT_EQ(null.stats().opaqueDraws, 0);
    EXPECT_FALSE(null.lastFrame().hasCamera);
}

TEST_F(HeadlessFrame, OpaqueNearToFarBlendedFarToNear) {
    // Deliberately out of order, so that creation order cannot pass for sorting. The view depths
    // are 8, 5, 11 and 6: opaque must come out as 5, 6, 8, 11 and blended as 11, 8, 6, 5.
    const float depths[] = {3, 0, 6, 1};
    for (float z : depths) {
        object("color:#ffffff", {0, 1, z});
        object("color:#ffffff80", {0, 1, z});
    }
    const tl::RenderFrame f = tl::BuildRenderFrame(engine, 320, 180);
    ASSERT_EQ(f.opaque.size(), 4u);
    ASSERT_EQ(f.transparent.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_LE(f.opaque[i - 1].viewDepth, f.opaque[i].viewDepth);
        EXPECT_GE(f.transparent[i - 1].viewDepth, f.transparent[i].viewDepth);
    }
    // The farthest box is at z = 6, which is 11 from the camera; this pins the depth itself, where
    // the loop above checks only the order.
    EXPECT_NEAR(f.transparent.front().viewDepth, 11.0f, 1e-4f);
}

TEST_F(HeadlessFrame, LowerQueueDrawsFirstWhateverItsDepth) {
    // A water surface whose centre is nearer than a ripple on it still goes under it.
    auto surface =
        std::make_shared<tl::Material>(*engine.assets.get<tl::Material>("color:#0000ff80"));
    // The queue is changed on a copy, so the material held under the colour's name in the assets
    // keeps its own. By depth alone the blended order would be 13, 9, 7 with the water last; queue
    // -1 moves the water to the front and leaves 13 before 9.
    surface->renderQueue = -1;
    object("color:#ffffff80", {0, 1, 8});
    tl::MeshRenderer* water = object("color:#0000ff80", {0, 1, 2});
    water->sharedMaterial = {"surface", surface};
    object("color:#ffffff80", {0, 1, 4});
    auto solid = std::make_shared<tl::Material>(*engine.assets.get<tl::Material>("color:#ffffff"));
    // This box has depth 14 and the default one 17, so near to far would draw it first; queue 1
    // puts it last.
    solid->renderQueue = 1;
    object("color:#ffffff", {0, 1, 9})->sharedMaterial = {"late", solid};
    object("color:#ffffff", {0, 1, 12});
    const tl::RenderFrame f = tl::BuildRenderFrame(engine, 320, 180);
    ASSERT_EQ(f.transparent.size(), 3u);
    // Frame items refer to their material by address, so comparing pointers tells the copy from
    // the asset it was made from.
    EXPECT_EQ(f.transparent[0].material, surface.get());
    EXPECT_GT(f.transparent[1].viewDepth, f.transparent[2].viewDepth) << "the rest far first";
    ASSERT_EQ(f.opaque.size(), 2u);
    EXPECT_EQ(f.opaque[1].material, solid.get()) << "a later queue after a farther default";
}

TEST_F(HeadlessFrame, LightAmbientAndFogComeFromTheScene) {
    auto& settings = tl::RenderSettings::current(engine);
    settings.ambientLight = {0.1f, 0.2f, 0.3f, 1};
    settings.fog = true;
    settings.fogDensity = 0.05f;
    auto* light = engine.CreateObject("Sun")->AddComponent<tl::Light>();
    light->intensity = 2.0f;
    light->color = {1, 0.5f, 0.25f, 1};
    // A quarter turn about x swings the light's forward axis from +z to -y.
    light->transform().setEulerAngles({90, 0, 0});  // straight down
    const tl::RenderFrame f = tl::BuildRenderFrame(engine, 320, 180);
    EXPECT_EQ(f.ambient, settings.ambientLight);
    EXPECT_FLOAT_EQ(f.fogDensity, 0.05f);
    // The colour is multiplied by the intensity in all four channels, alpha included: (1, 0.5,
    // 0.25, 1) times 2.
    EXPECT_EQ(f.lightColor, tl::Color(2, 1, 0.5f, 2));
    EXPECT_NEAR(f.lightDirection.y, -1.0f, 1e-5f);

    settings.fog = false;
    // The settings still hold a density of 0.05, so a density of zero in the frame is how fog
    // being off reaches the renderer.
    EXPECT_EQ(tl::BuildRenderFrame(engine, 320, 180).fogDensity, 0.0f);
}

TEST(LineRibbon, WidthRunsFromStartToEndAndFacesTheEye) {
    tl::MeshData out;
    // The line runs along x and the eye is level with it, so the direction across both line and
    // sight is y, and the ribbon has to widen that way.
    tl::AppendLineRibbon(out, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 0.2f, 0.6f, {1, 0, 0, 1},
                         {0, 0, 1, 1}, {5, 0, -10});
    // Each point gives two vertices, one on either side of the line, and each of the two segments
    // gives two triangles: 3 x 2 = 6 vertices and 2 x 2 x 3 = 12 indices.
    ASSERT_EQ(out.positions.size(), 6u);
    ASSERT_EQ(out.indices.size(), 12u);
    EXPECT_NEAR(glm::distance(out.positions[0], out.positions[1]), 0.2f, 1e-5f);
    EXPECT_NEAR(glm::distance(out.positions[4], out.positions[5]), 0.6f, 1e-5f);
    for (const tl::Vec3& p : out.positions)
        EXPECT_NEAR(p.z, 0.0f, 1e-5f) << "seen from -z the ribbon spreads in x-y";
    EXPECT_EQ(out.colors.front(), tl::Color(1, 0, 0, 1));
    EXPECT_EQ(out.colors.back(), tl::Color(0, 0, 1, 1));
    // Vertex 2 is the first of the middle point's pair, halfway along, so it has an even mix of
    // the end colours.
    EXPECT_EQ(out.colors[2], tl::Color(0.5f, 0, 0.5f, 1));

    tl::MeshData none;
    tl::AppendLineRibbon(none, {{0, 0, 0}}, 1, 1, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, -1});
    EXPECT_TRUE(none.empty()) << "one point is no line";
}

TEST(LineRibbon, SeenEndOnStaysFinite) {
    tl::MeshData out;
    // The eye lies on the line's own extension, so line and sight are parallel and their cross
    // product is zero; normalising that without a guard would give NaN positions.
    tl::AppendLineRibbon(out, {{0, 0, 0}, {0, 0, 5}}, 0.1f, 0.1f, {1, 1, 1, 1}, {1, 1, 1, 1},
                         {0, 0, -5});
    for (const tl::Vec3& p : out.positions)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST(TextLayout, AnchorsPlaceTheBlockAroundTheOrigin) {
    struct Case {
        tl::TextAnchor anchor;
        float minX, maxX, minY, maxY;  // which edges sit at 0 (NAN: don't care)
    };
    // NaN compares unequal even to itself, so the checks below have to ask std::isnan and cannot
    // compare with this value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {tl::TextAnchor::UpperLeft, 0, nan, nan, 0},
        {tl::TextAnchor::LowerRight, nan, 0, 0, nan},
        {tl::TextAnchor::MiddleCenter, nan, nan, nan, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const tl::MeshData m =
            tl::LayoutText3D("Hg", 1.0f, 1.0f, c.anchor, tl::TextMesh::Alignment::Left);
        ASSERT_FALSE(m.empty());
        const tl::Bounds b = m.bounds();
        // Glyph boxes sit inside the line box (the ascent leaves room above capitals).
        if (!std::isnan(c.minX)) {
            EXPECT_NEAR(b.min.x, c.minX, 0.2f);
        }
        if (!std::isnan(c.maxX)) {
            EXPECT_NEAR(b.max.x, c.maxX, 0.2f);
        }
        if (!std::isnan(c.minY)) {
            EXPECT_NEAR(b.min.y, c.minY, 0.2f);
        }
        if (!std::isnan(c.maxY)) {
            EXPECT_NEAR(b.max.y, c.maxY, 0.2f);
        }
        // This case has NaN for all four edges and is judged by the middle of its bounds instead.
        if (c.anchor == tl::TextAnchor::MiddleCenter) {
            EXPECT_NEAR(b.center().x, 0.0f, 0.1f);
            EXPECT_NEAR(b.center().y, 0.0f, 0.15f);
        }
    }
}

TEST(TextLayout, LinesStackAndSizeScales) {
    using A = tl::TextMesh::Alignment;
    const tl::MeshData one = tl::LayoutText3D("AB", 1.0f, 1.0f, tl::TextAnchor::UpperLeft, A::Left);
    const tl::MeshData two =
        tl::LayoutText3D("AB\nAB", 1.0f, 1.0f, tl::TextAnchor::UpperLeft, A::Left);
    const tl::MeshData big = tl::LayoutText3D("AB", 2.0f, 1.0f, tl::TextAnchor::UpperLeft, A::Left);
    EXPECT_EQ(two.triangleCount(), 2 * one.triangleCount());
    // Both texts have the same glyphs, so the extra height is exactly one line step, which is 1 at
    // this size and spacing.
    EXPECT_NEAR(two.bounds().size().y - one.bounds().size().y, 1.0f, 0.01f);
    EXPECT_NEAR(big.bounds().size().x, 2.0f * one.bounds().size().x, 0.01f);
    EXPECT_EQ(one.triangleCount(), 4u) << "two quads";
    EXPECT_TRUE(tl::LayoutText3D("", 1.0f, 1.0f, tl::TextAnchor::UpperLeft, A::Left).empty());
    EXPECT_TRUE(tl::LayoutText3D("   ", 1.0f, 1.0f, tl::TextAnchor::UpperLeft, A::Left).empty())
        << "spaces advance but draw nothing";

    const tl::MeshData centred =
        tl::LayoutText3D("WWWW\nW", 1.0f, 1.0f, tl::TextAnchor::UpperLeft, A::Center);
    const tl::MeshData left =
        tl::LayoutText3D("WWWW\nW", 1.0f, 1.0f, tl::TextAnchor::UpperLeft, A::Left);
    // The last vertex belongs to the lone W on the second line. Centring moves it by half the
    // difference in line widths, (4 - 1) / 2 = 1.5 letters.
    EXPECT_GT(centred.positions.back().x, left.positions.back().x + 0.5f)
        << "the short line moves to the middle";
}

TEST(TextLayout, MeshFollowsTheTextAndOnlyRebuildsOnChange) {
    tl::Engine engine;
    auto* text = engine.CreateObject("T")->AddComponent<tl::TextMesh>();
    text->text = "A";
    const uint64_t first = text->mesh().revision();
    EXPECT_EQ(text->mesh().revision(), first) << "unchanged text is not laid out again";
    // Nothing is called between this assignment and mesh(), so asking for the mesh must itself
    // bring the layout up to date.
    text->text = "AB";
    EXPECT_NE(text->mesh().revision(), first);
    EXPECT_EQ(text->mesh().triangleCount(), 4u);
}

}  // namespace
