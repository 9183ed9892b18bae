// The GL renderer's picture at known pixels: sky, lighting, fog, material and texture
// swaps, uv edits, blending order, lines, 3D text and the interface overlay.
#include <gtest/gtest.h>

#include "gl_test_fixture.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_world.h"
#include "platform/render/sky_material.h"
#include "platform/render/text_mesh.h"

namespace {

using rendertest::GlScene;
using rendertest::kHeight;
using rendertest::kWidth;
using rendertest::NearColor;
using rendertest::PixelColor;

using GlRenderer = GlScene;

// The expected colours are worked out here from the scene's own settings and compared with the
// drawn pixels, so a changed sky or light needs no new reference picture.
TEST_F(GlRenderer, SkyAtTheTopLitBoxInTheMiddle) {
    auto& settings = tl::RenderSettings::current(*engine);
    settings.skybox = {"sky:day", engine->assets.get<tl::SkyMaterial>("sky:day")};
    tl::Light* light = sun({50, 30, 0});
    auto orange = plain({1.0f, 0.5f, 0.0f, 1.0f}, /*unlit=*/false);
    object("mesh:box", orange, {0, 1, 0}, tl::Vec3(2.0f));
    const tl::TextureData img = frame();

    // Row 0's centre looks up by nearly half the field of view.
    const float tanHalf = std::tan(0.5f * camera->fieldOfView * tl::kDeg2Rad);
    // The centre of row 0 is half a pixel down from the top edge. Screen height spans 2 in these
    // units, so that is 1/kHeight below 1.
    const float ndcY = 1.0f - 1.0f / kHeight;
    const tl::Vec3 up = glm::normalize(tl::Vec3(0, ndcY * tanHalf, 1));
    EXPECT_TRUE(NearColor(PixelColor(img, kWidth / 2, 0), settings.skybox->colorAt(up)));

    // The box's front face looks at the camera (-z): ambient plus the light's share.
    const float lambert = std::max(glm::dot(tl::Vec3(0, 0, -1), -light->direction()), 0.0f);
    // direction() points the way the light travels, hence the minus sign in the line above. Light
    // facing away is cut off at 0, which leaves the ambient part alone.
    const tl::Color lit = orange->color * (settings.ambientLight + light->color * lambert);
    const tl::Color middle = PixelColor(img, kWidth / 2, kHeight / 2);
    // The sum can pass 1, but a stored pixel can't, so the expected colour is clamped in the same
    // way.
    EXPECT_TRUE(NearColor(middle, glm::min(lit, tl::Color(1.0f))));
    // Makes sure that the box really covers the centre, with a wide tolerance so that a near match
    // with the sky fails as well.
    EXPECT_FALSE(NearColor(middle, settings.skybox->colorAt({0, 0, 1}), 0.1f));
}

// The eye's direction through a pixel's centre, for the fixture's camera looking +z.
tl::Vec3 PixelDirection(const tl::Camera& camera, int x, int y) {
    // Half the height of the view at distance 1; with a field of view of 60 degrees it would be
    // tan(30), about 0.577.
    const float tanHalf = std::tan(0.5f * camera.fieldOfView * tl::kDeg2Rad);
    // The extra 1 moves the sample from the pixel's left edge to its centre.
    const float ndcX = (2.0f * x + 1.0f) / kWidth - 1.0f;
    // Rows count downwards while this axis points up, hence the subtraction from 1.
    const float ndcY = 1.0f - (2.0f * y + 1.0f) / kHeight;
    // The field of view is the vertical one, so only x is stretched by the aspect. The cast
    // prevents an integer division.
    const float aspect = static_cast<float>(kWidth) / kHeight;
    // The result is in the camera's own axes. It equals the world direction only while the camera
    // is unturned, so a test that turns it has to rotate the result too.
    return glm::normalize(tl::Vec3(ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f));
}

// Builds a sky whose three gradient colours and sun colour are all clearly different, so that a
// wrong band shows up as a wrong colour. A sun size of 0 is used where only the gradient matters.
std::shared_ptr<tl::SkyMaterial> TestSky(float exponent, tl::Vec3 sun, float sunSize) {
    auto sky = std::make_shared<tl::SkyMaterial>();
    sky->top = {0.1f, 0.2f, 0.9f, 1.0f};
    sky->horizon = {0.9f, 0.9f, 0.8f, 1.0f};
    sky->bottom = {0.3f, 0.5f, 0.2f, 1.0f};
    sky->exponent = exponent;
    sky->sunDirection = sun;
    sky->sunColor = {1.0f, 0.2f, 0.1f, 1.0f};
    sky->sunSize = sunSize;
    return sky;
}

TEST_F(GlRenderer, SkyGradientFollowsTheViewDownTheScreen) {
    // The gradient is exact at the grid's vertices and linear between them; the square
    // root and pow() forms both stay within a few levels of it, the horizon included.
    camera->transform().setEulerAngles({-10, 20, 0});
    // An exponent of 2 can be met with a square root while 3 needs pow(), so the loop draws both
    // forms.
    for (float exponent : {2.0f, 3.0f}) {
        auto& settings = tl::RenderSettings::current(*engine);
        settings.skybox = {"test", TestSky(exponent, {0, 0, 0}, 0.0f)};
        const tl::TextureData img = frame();
        const tl::Mat4 turn = glm::mat4_cast(camera->transform().rotation());
        for (int y = 0; y < kHeight; y += 3)
            for (int x : {0, kWidth / 3, kWidth - 1}) {
                // The w of 0 makes the matrix act on a direction, and the fixture's +z view is
                // turned to where the camera now looks.
                const tl::Vec3 d = tl::Vec3(turn * tl::Vec4(PixelDirection(*camera, x, y), 0));
                // 0.012 is about 3 steps of 255, the allowance for colours interpolated between
                // the grid's vertices.
                EXPECT_TRUE(NearColor(PixelColor(img, x, y), settings.skybox->colorAt(d), 0.012f))
                    << "exponent " << exponent << " at " << x << "," << y;
            }
    }
}

TEST_F(GlRenderer, SunDiscWhereItsDirectionFallsAndNowhereElse) {
    auto& settings = tl::RenderSettings::current(*engine);
    // Ahead and a little up and right, 4 degrees across with its soft edge.
    const tl::Vec3 toSun = glm::normalize(tl::Vec3(0.15f, 0.1f, 1.0f));
    settings.skybox = {"test", TestSky(2.0f, toSun, 4.0f)};
    const tl::TextureData img = frame();
    int inDisc = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const tl::Vec3 d = PixelDirection(*camera, x, y);
            // Rounding can push the dot product slightly above 1, and acos would then give NaN.
            // Both comparisons below would be false for it and the pixel would go unchecked.
            const float angle = std::acos(std::min(glm::dot(d, toSun), 1.0f)) * tl::kRad2Deg;
            const tl::Color got = PixelColor(img, x, y);
            // Angles from 3.5 to 6 degrees are left out, because the soft edge mixes sun and sky
            // there.
            if (angle < 3.5f) {
                ++inDisc;
                // ASSERT stops at the first wrong pixel; a misplaced disc would otherwise print a
                // failure for each one.
                ASSERT_TRUE(NearColor(got, settings.skybox->sunColor)) << x << "," << y;
            } else if (angle > 6.0f && (x + y) % 5 == 0) {
                // One pixel in five is checked, and the sum x + y shifts the chosen columns from
                // row to row, so that the samples spread over the whole picture.
                ASSERT_TRUE(NearColor(got, settings.skybox->colorAt(d))) << x << "," << y;
            }
        }
    // Without a minimum, a disc that fell outside the view would pass, as no pixel would have been
    // compared with the sun's colour.
    EXPECT_GT(inDisc, 50);

    settings.skybox = {"test", TestSky(2.0f, -toSun, 4.0f)};  // behind the eye
    const tl::TextureData away = frame();
    const tl::Vec3 d = PixelDirection(*camera, kWidth / 2, kHeight / 2);
    EXPECT_TRUE(NearColor(PixelColor(away, kWidth / 2, kHeight / 2), settings.skybox->colorAt(d)));
}

TEST_F(GlRenderer, PlusXIsOnTheRightOfThePicture) {
    solidBackground({0, 0, 0, 1});
    // A single box on one side makes the test sensitive to mirroring: a flipped picture would
    // exchange the two readings below.
    object("mesh:box", plain({1, 1, 1, 1}), {2, 1, 0});
    const tl::TextureData img = frame();
    const int offset = kWidth / 4;
    EXPECT_TRUE(NearColor(PixelColor(img, kWidth / 2 + offset, kHeight / 2), {1, 1, 1, 1}));
    EXPECT_TRUE(NearColor(PixelColor(img, kWidth / 2 - offset, kHeight / 2), {0, 0, 0, 1}));
}

TEST_F(GlRenderer, MaterialColourAndTextureSwapsChangeThePicture) {
    solidBackground({0, 0, 0, 1});
    // Both boxes get the same material object, which is what makes the later swaps tell a private
    // copy from a shared one.
    auto shared = plain({1, 1, 1, 1});
    tl::MeshRenderer* a = object("mesh:box", shared, {-1.5f, 1, 0});
    tl::MeshRenderer* b = object("mesh:box", shared, {1.5f, 1, 0});
    // The boxes stand at x = -1.5 and 1.5, and 55 pixels to either side of the centre falls inside
    // each.
    const int left = kWidth / 2 - 55, right = kWidth / 2 + 55, mid = kHeight / 2;
    tl::TextureData img = frame();
    ASSERT_TRUE(NearColor(PixelColor(img, left, mid), {1, 1, 1, 1}));

    // The copy is taken while the shared material has no texture, so A stays plain blue when B's
    // texture arrives below.
    a->material().color = {0, 0, 1, 1};  // A's own copy
    img = frame();
    EXPECT_TRUE(NearColor(PixelColor(img, left, mid), {0, 0, 1, 1}));
    EXPECT_TRUE(NearColor(PixelColor(img, right, mid), {1, 1, 1, 1}));

    // The material's colour is white, so the texture's red comes through unchanged.
    auto red = std::make_shared<tl::Texture>(tl::TextureData(2, 2, {255, 0, 0, 255}), "red");
    b->sharedMaterial->mainTexture = red;  // every user of the shared material
    img = frame();
    EXPECT_TRUE(NearColor(PixelColor(img, right, mid), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelColor(img, left, mid), {0, 0, 1, 1}));

    // Neither the material nor the texture pointer changes, so the renderer has to notice the new
    // pixels from the texture itself and replace its GPU copy.
    red->setData(tl::TextureData(2, 2, {0, 255, 0, 255}));  // new pixels, same texture
    EXPECT_TRUE(NearColor(PixelColor(frame(), right, mid), {0, 1, 0, 1}));
}

TEST_F(GlRenderer, WrittenUvsAreUploadedAgain) {
    solidBackground({0, 0, 0, 1});
    // Two texels side by side, red then green, with their centres at u = 0.25 and u = 0.75.
    tl::TextureData halves(2, 1);
    halves.setPixel(0, 0, glm::u8vec4(255, 0, 0, 255));
    halves.setPixel(1, 0, glm::u8vec4(0, 255, 0, 255));
    auto texture = std::make_shared<tl::Texture>(halves, "halves");
    // Point filtering and no mipmaps keep the two halves from mixing, so a reading is either red
    // or green.
    texture->filter = tl::Texture::Filter::Point;
    texture->mipmaps = false;
    auto material = plain({1, 1, 1, 1});
    material->mainTexture = texture;
    tl::MeshRenderer* r = object("mesh:quad", material, {0, 1, 0}, tl::Vec3(3.0f));
    auto* filter = r->gameObject().AddComponent<tl::MeshFilter>();
    // The filter starts from the renderer's own mesh, so the clone below has the quad's shape.
    filter->sharedMesh = r->mesh;

    // Working on the clone leaves the shared quad asset as it was.
    tl::Mesh& own = filter->mesh();
    // Each vertex gets the same uv, so the whole quad shows one texel: u = 0.25 is the middle of
    // the red one.
    own.uvs = std::vector<tl::Vec2>(own.vertexCount(), tl::Vec2(0.25f, 0.5f));
    EXPECT_TRUE(NearColor(PixelColor(frame(), kWidth / 2, kHeight / 2), {1, 0, 0, 1}));
    // The first frame has already uploaded the mesh, so green appears only if the renderer sees
    // the new revision and uploads the uvs again.
    own.uvs = std::vector<tl::Vec2>(own.vertexCount(), tl::Vec2(0.75f, 0.5f));
    EXPECT_TRUE(NearColor(PixelColor(frame(), kWidth / 2, kHeight / 2), {0, 1, 0, 1}));
}

TEST_F(GlRenderer, SeeThroughMaterialsBlendFarToNearWhateverTheOrderMade) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
        // The framework calls SetUp before the body and TearDown after it, so closing and
        // reopening here keeps the calls paired and gives each pass a fresh scene. The background
        // must be set again for the same reason.
        TearDown();
        SetUp();
        solidBackground({0, 0, 0, 1});
        // Half alpha makes the order visible. Far to near gives red 0.5 and green 0.25, while the
        // wrong order would give red 0.25 and green 0.5.
        auto red = plain({1, 0, 0, 0.5f});
        auto green = plain({0, 1, 0, 0.5f});
        if (nearFirst) object("mesh:quad", red, {0, 1, 0}, tl::Vec3(3.0f));
        // The camera looks along +z from the negative side, so z = 2 is the far quad and z = 0 the
        // near one.
        object("mesh:quad", green, {0, 1, 2}, tl::Vec3(3.0f));
        if (!nearFirst) object("mesh:quad", red, {0, 1, 0}, tl::Vec3(3.0f));
        // Green over black, then red over that: red half, green a quarter.
        EXPECT_TRUE(NearColor(PixelColor(frame(), kWidth / 2, kHeight / 2), {0.5f, 0.25f, 0, 1}));
        // Both quads must go through the sorted, blended pass; a right colour alone would not show
        // that.
        EXPECT_EQ(window->renderer().stats().transparentDraws, 2);
    }
}

TEST_F(GlRenderer, FogFadesDistantThingsToTheFogColour) {
    solidBackground({0, 0, 0, 1});
    auto& settings = tl::RenderSettings::current(*engine);
    settings.fog = true;
    settings.fogDensity = 0.3f;
    settings.fogColor = {0.2f, 0.6f, 1.0f, 1.0f};
    // A small quad 5 ahead, so that all of it is about 5 away (fog is worked out per vertex).
    object("mesh:quad", plain({1, 0, 0, 1}), {0, 1, 0}, tl::Vec3(0.5f));
    // What is left of the object's own colour after 5 units at density 0.3: exp(-1.5), about
    // 0.223.
    const float visible = std::exp(-0.3f * 5.0f);
    // The mix gives red 0.2 * 0.777 + 0.223, about 0.38, with green about 0.47 and blue about
    // 0.78.
    const tl::Color want = glm::mix(settings.fogColor, tl::Color(1, 0, 0, 1), visible);
    EXPECT_TRUE(NearColor(PixelColor(frame(), kWidth / 2, kHeight / 2), want));
}

TEST_F(GlRenderer, UnderTheWaterLevelThingsTakeTheWatersColourWithDepth) {
    solidBackground({0, 0, 0, 1});
    auto& settings = tl::RenderSettings::current(*engine);
    settings.waterLevel = 2.0f;
    settings.underwaterFade = 0.5f;
    settings.underwaterColor = {0.1f, 0.3f, 0.4f, 1.0f};
    // Two small quads side by side: one 1 under the water level, one above it.
    camera->transform().setPosition({0, 1.5f, -5});
    // Centred at y = 1 and half a unit high, it spans 0.75 to 1.25, below the level of 2.
    object("mesh:quad", plain({1, 0, 0, 1}), {-1, 1, 0}, tl::Vec3(0.5f));
    // This one spans 2.25 to 2.75, wholly above the water, and must keep its plain red.
    object("mesh:quad", plain({1, 0, 0, 1}), {1, 2.5f, 0}, tl::Vec3(0.5f));
    const tl::TextureData img = frame();
    // Each quad's pixels on average: the lower one is 0.75 to 1.25 under.
    tl::Color sum[2] = {tl::Color(0.0f), tl::Color(0.0f)};
    int count[2] = {0, 0};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const tl::Color c = PixelColor(img, x, y);
            // Skips the background. Even the deepest part of the lower quad keeps a red of about
            // 0.58, while black and the water colour stay at 0.1 or less.
            if (c.r < 0.3f) continue;
            // The quads stand at x = -1 and x = 1, so the middle column separates them.
            const int side = x < kWidth / 2 ? 0 : 1;
            sum[side] += c;
            ++count[side];
        }
    ASSERT_GT(count[0], 0);
    ASSERT_GT(count[1], 0);
    // The mean depth is 1, so exp(-0.5), about 0.607, of the red stays. The expected mix is then
    // about (0.65, 0.12, 0.16).
    const float clear = std::exp(-0.5f * 1.0f);
    const tl::Color under = glm::mix(settings.underwaterColor, tl::Color(1, 0, 0, 1), clear);
    // The tolerance is wider here because the average of a curved fade over a range of depths is
    // not quite the fade at the average depth.
    EXPECT_TRUE(NearColor(sum[0] / static_cast<float>(count[0]), under, 0.03f));
    EXPECT_TRUE(NearColor(sum[1] / static_cast<float>(count[1]), {1, 0, 0, 1}));
}

TEST_F(GlRenderer, LineRibbonFacesTheCamera) {
    solidBackground({0, 0, 0, 1});
    auto* line = engine->CreateObject("Line")->AddComponent<tl::LineRenderer>();
    // The three points run level through the middle of the view, so the centre pixel lies on the
    // line.
    line->SetPositions({{-3, 1, 0}, {0, 1, 0}, {3, 1, 0}});
    line->setWidth(0.3f);
    line->setColor({1, 1, 0, 1});
    tl::TextureData img = frame();
    EXPECT_TRUE(NearColor(PixelColor(img, kWidth / 2, kHeight / 2), {1, 1, 0, 1}));
    // 30 pixels above the centre must be background, which shows that the ribbon keeps to its
    // narrow width.
    EXPECT_TRUE(NearColor(PixelColor(img, kWidth / 2, kHeight / 2 - 30), {0, 0, 0, 1}));
    EXPECT_EQ(window->renderer().stats().lineDraws, 1);

    // Moving the object has no effect on the picture by itself, as the points are still in world
    // space. The flag on the next line makes the move count.
    line->transform().setLocalPosition({0, 5, 0});
    line->useWorldSpace = false;  // now the points follow the object up and out of view
    EXPECT_TRUE(NearColor(PixelColor(frame(), kWidth / 2, kHeight / 2), {0, 0, 0, 1}));
}

TEST_F(GlRenderer, TextMeshDrawsInItsColourAndFadesWithItsMaterial) {
    solidBackground({0, 0, 0, 1});
    tl::GameObject* go = engine->CreateObject("Wisdom");
    go->transform().setPosition({0, 1, 0});
    auto* text = go->AddComponent<tl::TextMesh>();
    text->text = "HHHH";
    text->anchor = tl::TextAnchor::MiddleCenter;
    text->color = {1, 0, 0, 1};
    // No material is assigned, so the text has to appear in its own colour without one.
    auto* renderer = go->AddComponent<tl::MeshRenderer>();

    // Counts pixels close to a colour. Exact glyph shapes depend on the font, so the test compares
    // amounts and not positions.
    auto countLit = [](const tl::TextureData& img, tl::Color want) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (NearColor(PixelColor(img, x, y), want, 0.1f)) ++n;
        return n;
    };
    const int red = countLit(frame(), {1, 0, 0, 1});
    EXPECT_GT(red, 200) << "the glyphs cover a good part of the picture";

    // The material's colour multiplies the text's, so alpha 0 hides the glyphs although the text's
    // own colour is still opaque red.
    renderer->material().color = {1, 1, 1, 0.0f};  // faded out, as the typewriter does
    EXPECT_EQ(countLit(frame(), {1, 0, 0, 1}), 0);
    renderer->material().color = {1, 1, 1, 1};
    text->text = "HH";
    // Two letters in place of four should light about half as many pixels. The wide bounds allow
    // for edges, and a mesh left over from the old text would break the upper one.
    const int shorter = countLit(frame(), {1, 0, 0, 1});
    EXPECT_GT(shorter, red / 4);
    EXPECT_LT(shorter, red * 3 / 4);
}

TEST_F(GlRenderer, OverlayIsDrawnLastInPixelsWithClipping) {
    solidBackground({0, 0, 0, 1});
    object("mesh:box", plain({1, 1, 1, 1}), {0, 1, 0}, tl::Vec3(4.0f));
    // The list belongs to the render world and keeps its content from frame to frame until it is
    // cleared.
    tl::UiDrawList& ui = engine->service<tl::RenderWorld>().ui();
    ui.clear();
    // The two corners are pixels counted from the top left, with y going down.
    ui.addRect({140, 80}, {180, 100}, {0, 0, 1, 1});  // over the box
    // The clip ends at x = 30 and the red rectangle runs from 10 to 60, so pixel 20 shows it and
    // pixel 45 does not.
    ui.pushClipRect({0, 0}, {30, 180});
    ui.addRect({10, 150}, {60, 170}, {1, 0, 0, 1});
    // If the clip stayed on the stack, the textured rectangle at x = 250 would be cut away
    // entirely.
    ui.popClipRect();
    auto texture = std::make_shared<tl::Texture>(tl::TextureData(1, 1, {0, 255, 0, 255}), "g");
    // The tint multiplies the texture: green at alpha 0.5 over black gives 0.5.
    ui.addRect({250, 10}, {300, 40}, {1, 1, 1, 0.5f}, tl::UiTexture::of(*texture));
    const tl::TextureData img = frame();
    EXPECT_TRUE(NearColor(PixelColor(img, 160, 90), {0, 0, 1, 1}));
    EXPECT_TRUE(NearColor(PixelColor(img, 20, 160), {1, 0, 0, 1}));
    EXPECT_TRUE(NearColor(PixelColor(img, 45, 160), {0, 0, 0, 1})) << "clipped away";
    EXPECT_TRUE(NearColor(PixelColor(img, 275, 25), {0, 0.5f, 0, 1})) << "half see-through";
}

// A painted picture lives on the GPU once drawn: its pixels go, later frames draw
// the GL copy, and a copy evicted while unused is painted again when drawn again.
TEST_F(GlRenderer, PaintedPicturesAreKeptOnlyOnTheGpu) {
    solidBackground({0, 0, 0, 1});
    int painted = 0;
    // Built from a size and a function that paints on demand. The size is given up front, so it is
    // known without painting, and the counter shows how often the function runs.
    auto texture = std::make_shared<tl::Texture>(8, 8, [&] {
        ++painted;
        return tl::TextureData(8, 8, {0, 255, 0, 255});
    });
    tl::UiDrawList& ui = engine->service<tl::RenderWorld>().ui();
    // Only refills the overlay list; the picture is made when frame() is called.
    auto draw = [&] {
        ui.clear();
        ui.addRect({100, 50}, {200, 120}, {1, 1, 1, 1}, tl::UiTexture::of(*texture));
    };
    draw();
    EXPECT_TRUE(NearColor(PixelColor(frame(), 150, 90), {0, 1, 0, 1}));
    EXPECT_EQ(painted, 1);
    EXPECT_TRUE(texture->pending()) << "the pixels went once uploaded";
    EXPECT_EQ(texture->width(), 8) << "the size is still known";
    // There is no draw() before this frame: the list still holds the rectangle, and the GPU copy
    // serves it although the pixels are gone.
    EXPECT_TRUE(NearColor(PixelColor(frame(), 150, 90), {0, 1, 0, 1})) << "drawn from the GPU";
    EXPECT_EQ(painted, 1);
    // With the list empty nothing uses the texture, and the 200 renders that follow give the
    // renderer time to drop its copy.
    ui.clear();
    for (int i = 0; i < 200; ++i) window->renderer().render(kWidth, kHeight);
    draw();
    EXPECT_TRUE(NearColor(PixelColor(frame(), 150, 90), {0, 1, 0, 1}));
    EXPECT_EQ(painted, 2) << "evicted, then painted again for the next draw";
}

// Glyph atlases and shapes to be tinted are white with coverage in alpha; the GPU
// keeps one channel of them, and they must still draw as white with that alpha.
TEST_F(GlRenderer, CoverageOnlyPicturesDrawAsWhiteWithTheirAlpha) {
    solidBackground({1, 0, 0, 1});
    tl::TextureData half(4, 1, {255, 255, 255, 255});
    // The right half keeps its white but gets alpha 0, so only the coverage tells the two halves
    // apart.
    for (int x = 2; x < 4; ++x) half.setPixel(x, 0, glm::u8vec4(255, 255, 255, 0));
    // One step short of white in red is enough to make this a colour picture, which must keep its
    // own channels.
    tl::TextureData nearlyWhite(1, 1, {254, 255, 255, 255});
    auto coverage = std::make_shared<tl::Texture>(half, "coverage");
    auto colour = std::make_shared<tl::Texture>(nearlyWhite, "colour");
    tl::UiDrawList& ui = engine->service<tl::RenderWorld>().ui();
    ui.clear();
    tl::UiTexture crisp = tl::UiTexture::of(*coverage);
    // Without smoothing the edge between covered and uncovered texels stays sharp. Over 160 pixels
    // each texel is 40 wide, so x = 20 reads the first and x = 140 the last.
    crisp.smooth = false;
    ui.addRect({0, 0}, {160, 90}, {1, 1, 1, 1}, crisp);
    ui.addRect({0, 100}, {160, 180}, {0, 0, 1, 1}, crisp);  // tinted blue
    ui.addRect({200, 0}, {320, 90}, {1, 1, 1, 1}, tl::UiTexture::of(*colour));
    const tl::TextureData img = frame();
    EXPECT_TRUE(NearColor(PixelColor(img, 20, 45), {1, 1, 1, 1})) << "covered: white";
    EXPECT_TRUE(NearColor(PixelColor(img, 140, 45), {1, 0, 0, 1})) << "uncovered: see-through";
    EXPECT_TRUE(NearColor(PixelColor(img, 20, 140), {0, 0, 1, 1})) << "white takes the tint";
    EXPECT_TRUE(NearColor(PixelColor(img, 260, 45), {254 / 255.0f, 1, 1, 1}));
}

TEST_F(GlRenderer, UnusedGpuCopiesAreFreed) {
    solidBackground({0, 0, 0, 1});
    tl::MeshRenderer* r = object("mesh:sphere", plain({1, 1, 1, 1}), {0, 1, 0});
    // The first frame is what uploads the sphere, so the cache must be counted after it.
    frame();
    const size_t withSphere = window->renderer().cachedMeshes();
    EXPECT_GE(withSphere, 1u);
    r->gameObject().destroyNow();
    // The copy need not go the moment the object does. It is freed in the course of later renders,
    // so the loop calls the renderer directly, without needing the pictures.
    for (int i = 0; i < 200; ++i) window->renderer().render(kWidth, kHeight);
    // Compared with the earlier count and not with zero, since other meshes may rightly stay
    // cached.
    EXPECT_LT(window->renderer().cachedMeshes(), withSphere);
}

}  // namespace
