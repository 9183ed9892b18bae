/*
 * Turns an Image component's settings into triangles and measures the mesh by bounds, area, index
 * count and texture coordinates. The tests change fields on one image and build the geometry anew
 * after each change, so fields keep their values from one step to the next within a test.
 * Rectangles are in window pixels with y down, which is why "top" means the smaller y. A last test
 * covers the built-in pictures by name.
 */
#include "platform/ui/image_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

using namespace tl;

namespace {

// Half the cross product of two edges, summed over the triangles. Taking the absolute value makes
// the winding irrelevant, and overlapping triangles count twice, so a right total over the right
// bounds also rules out overlap.
float Area(const UiMesh& m) {
    float a = 0;
    // Written as i + 2 < size and not as a subtraction, which would wrap around for an empty mesh
    // because size_t is unsigned.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 p = m.vertices[m.indices[i]].pos, q = m.vertices[m.indices[i + 1]].pos,
             r = m.vertices[m.indices[i + 2]].pos;
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

struct ImageGeometryTest : ::testing::Test {
    Engine engine;
    // Initialised from the engine, so the engine must stay declared above it: members are built in
    // declaration order.
    Image* image = engine.CreateObject("Bar")->AddComponent<Image>();
    const UiRect rect{{100, 50}, {300, 150}};  // 200 x 100 pixels
    const Color white{1.0f};
};

TEST_F(ImageGeometryTest, SimpleImageCoversItsRect) {
    UiMesh m = ImageGeometry(*image, rect, 1, white);
    ASSERT_EQ(m.indices.size(), 6u);
    EXPECT_EQ(m.bounds().min, rect.min);
    EXPECT_EQ(m.bounds().max, rect.max);
    // A simple image ignores fillAmount, so the area stays the full 20000.
    image->fillAmount = 0.3f;
    EXPECT_NEAR(Area(ImageGeometry(*image, rect, 1, white)), 200 * 100, 1e-2)
        << "fill only matters for filled images";
}

TEST_F(ImageGeometryTest, LinearFillsCutFromTheirOrigin) {
    image->type = ImageType::Filled;
    // Expected bounds for a 200 x 100 rectangle at (100, 50). A horizontal fill of 0.25 is 50
    // pixels wide: 100..150 from origin 0 and 250..300 from origin 1. A vertical 0.4 is 40 pixels
    // high.
    struct Row {
        FillMethod method;
        int origin;
        float fill;
        Vec2 min, max;
    } rows[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 50}, {150, 150}},
        {FillMethod::Horizontal, 1, 0.25f, {250, 50}, {300, 150}},
        {FillMethod::Vertical, 0, 0.4f, {100, 110}, {300, 150}},  // from the bottom
        {FillMethod::Vertical, 1, 0.4f, {100, 50}, {300, 90}},    // from the top
        {FillMethod::Horizontal, 0, 1.0f, {100, 50}, {300, 150}},
    };
    for (const Row& r : rows) {
        image->fillMethod = r.method;
        image->fillOrigin = r.origin;
        image->fillAmount = r.fill;
        UiMesh m = ImageGeometry(*image, rect, 1, white);
        UiRect b = m.bounds();
        EXPECT_NEAR(b.min.x, r.min.x, 1e-3) << r.fill << " origin " << r.origin;
        EXPECT_NEAR(b.min.y, r.min.y, 1e-3) << r.fill << " origin " << r.origin;
        EXPECT_NEAR(b.max.x, r.max.x, 1e-3) << r.fill << " origin " << r.origin;
        EXPECT_NEAR(b.max.y, r.max.y, 1e-3) << r.fill << " origin " << r.origin;
    }
    image->fillMethod = FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->fillAmount = 0.25f;
    UiMesh m = ImageGeometry(*image, rect, 1, white);
    // Bounds alone cannot tell a cut picture from a squeezed one. If the full picture were pressed
    // into a quarter of the width, the largest u would still be 1.
    float maxU = 0;
    for (const UiVertex& v : m.vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.25f) << "the picture is cut, not squeezed";
    image->fillAmount = 0.0f;
    // Nothing to fill gives no triangles at all, not flat ones.
    EXPECT_TRUE(ImageGeometry(*image, rect, 1, white).empty());
    image->fillAmount = 1.7f;
    EXPECT_NEAR(Area(ImageGeometry(*image, rect, 1, white)), 200 * 100, 1e-2) << "held to full";
}

TEST_F(ImageGeometryTest, RadialFillSweepsItsShare) {
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    // The share is of the angle: whole quarters of a square are quarters of its area.
    for (float f : {0.25f, 0.5f, 0.75f}) {
        // Origin and direction do not matter here: a wedge of whole quarter turns from the middle
        // of an edge covers 2500 per quarter of the 10000.
        image->fillAmount = f;
        EXPECT_NEAR(Area(ImageGeometry(*image, {{0, 0}, {100, 100}}, 1, white)), 10000 * f, 0.5f)
            << f;
    }
    // A tenth from the bottom is a triangle up to the bottom edge, 36 degrees wide.
    image->fillAmount = 0.1f;
    // The wedge has its tip at the centre, 50 from the edge, and its other side is 50 * tan(36°) =
    // 36.3, so the area is about 908. That is not a tenth of 10000, because the share is of the
    // angle.
    EXPECT_NEAR(Area(ImageGeometry(*image, {{0, 0}, {100, 100}}, 1, white)),
                0.5f * 50 * 50 * std::tan(36 * kDeg2Rad), 0.5f);
    // A quarter from the top, clockwise, covers the top-right quarter of the square.
    image->fillAmount = 0.25f;
    // Changes the start to the top edge, while the fill of 0.25 stays set for both directions
    // checked below.
    image->fillOrigin = 2;
    UiRect b = ImageGeometry(*image, {{0, 0}, {100, 100}}, 1, white).bounds();
    EXPECT_NEAR(b.min.x, 50, 1e-3);
    EXPECT_NEAR(b.max.x, 100, 1e-3);
    EXPECT_NEAR(b.min.y, 0, 1e-3);
    EXPECT_NEAR(b.max.y, 50, 1e-3);
    image->fillClockwise = false;
    b = ImageGeometry(*image, {{0, 0}, {100, 100}}, 1, white).bounds();
    EXPECT_NEAR(b.min.x, 0, 1e-3) << "anticlockwise takes the top-left quarter";
    EXPECT_NEAR(b.max.x, 50, 1e-3);
}

TEST_F(ImageGeometryTest, PreserveAspectAndSlices) {
    image->sprite.ptr = MakeSprite("sprite:coin");  // square
    ASSERT_TRUE(image->sprite);
    image->preserveAspect = true;
    UiRect b = ImageGeometry(*image, rect, 1, white).bounds();
    // A square picture in 200 x 100 is limited by the height, so it becomes 100 x 100 and stays
    // centred at x = 200.
    EXPECT_NEAR(b.width(), 100, 1e-3);
    EXPECT_NEAR(b.center().x, 200, 1e-3);

    image->preserveAspect = false;
    image->sprite.ptr = MakeSprite("sprite:panel");
    // Without a border the sliced case would have nothing to keep, and the corner checks would
    // prove little.
    ASSERT_GT(image->sprite->border.x, 0);
    image->type = ImageType::Sliced;
    UiMesh m = ImageGeometry(*image, rect, 1, white);
    // Nine cells of two triangles with three indices each.
    EXPECT_EQ(m.indices.size(), 9u * 6u);
    EXPECT_NEAR(Area(m), 200 * 100, 1e-2);
    // The corner keeps its border size while the image grows.
    float border = image->sprite->border.x;
    // Relies on the first two vertices being the left and right ends of the top-left corner's
    // upper edge; a new vertex order would need this check changed.
    EXPECT_EQ(m.vertices[1].pos.x - m.vertices[0].pos.x, border);
    m = ImageGeometry(*image, rect, 2, white);
    EXPECT_EQ(m.vertices[1].pos.x - m.vertices[0].pos.x, 2 * border) << "scaled with the canvas";
}

TEST(SpriteNames, KnownNamesMakePicturesAndUnknownOnesNothing) {
    for (const char* n : {"sprite:white", "sprite:panel", "sprite:button", "sprite:coin",
                          "sprite:lock", "sprite:circle", "sprite:arrow_down"}) {
        // The name must include the "sprite:" prefix, as the check with plain "coin" below shows.
        auto s = MakeSprite(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_TRUE(s->texture->data().valid()) << n;
        EXPECT_EQ(s->name, n);
    }
    // The game's pictures are the game's to name.
    for (const char* n : {"sprite:rank1", "sprite:mode1", "sprite:title", "sprite:finish1"})
        EXPECT_EQ(MakeSprite(n), nullptr) << n;
    EXPECT_EQ(MakeSprite("coin"), nullptr);
    Engine engine;
    // Compares what two requests return: the asset store must hand out the same sprite, not make a
    // second one.
    EXPECT_EQ(engine.assets.get<Sprite>("sprite:coin"), engine.assets.get<Sprite>("sprite:coin"))
        << "one copy per name";
}

}  // namespace
