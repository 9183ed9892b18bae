// Glyph atlases: placed without drawing, drawn on first use exactly where they
// were placed, and baked on a ladder of sizes.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_fonts.h"

using namespace tl;

namespace {

// The parameter is the pixel size asked of the atlas, so the tests run once for each size listed
// in the suite below.
struct FontAtlasTest : ::testing::TestWithParam<float> {
    Engine engine;
    const Font* font = nullptr;
    void SetUp() override {
        font = engine.service<UiFonts>().get(FontStyle::Normal);
        ASSERT_NE(font, nullptr) << "DejaVu Sans is installed by scripts/setup";
    }
};

// Every drawn pixel lies inside some glyph's placed rectangle, and every glyph
// with ink has ink inside its own: placement and drawing agree.
TEST_P(FontAtlasTest, GlyphsAreDrawnWhereTheyWerePlaced) {
    const FontAtlas& a = font->atlas(GetParam());
    // Must come before the call to data(), which is the first use and makes the texture draw
    // itself. Width and height are known from the placing alone.
    EXPECT_TRUE(a.texture.pending()) << "placing the glyphs draws nothing";
    const int w = a.texture.width(), h = a.texture.height();
    const TextureData& px = a.texture.data();
    ASSERT_EQ(px.width, w);
    ASSERT_EQ(px.height, h);
    // One flag per texel, row by row, set where some glyph is allowed to have ink.
    std::vector<bool> covered(static_cast<size_t>(w) * static_cast<size_t>(h), false);
    // The printable ASCII characters except the space, which has no ink and would fail the check
    // below.
    for (char32_t c = 33; c < 127; ++c) {
        const AtlasGlyph* g = a.glyph(c);
        ASSERT_NE(g, nullptr);
        // Texture coordinates are fractions of the atlas, so multiplying by its size gives texels.
        // Adding 0.5 rounds the far edge: 41.9999 becomes 42 and not 41.
        const int x0 = static_cast<int>(g->uvMin.x * w),
                  x1 = static_cast<int>(g->uvMax.x * w + 0.5f);
        const int y0 = static_cast<int>(g->uvMin.y * h),
                  y1 = static_cast<int>(g->uvMax.y * h + 0.5f);
        int ink = 0;
        // One texel of margin on each side takes up rounding and soft edges; the clamps keep it
        // inside the texture.
        for (int y = std::max(0, y0 - 1); y < std::min(h, y1 + 1); ++y)
            for (int x = std::max(0, x0 - 1); x < std::min(w, x1 + 1); ++x) {
                covered[static_cast<size_t>(y) * w + x] = true;
                // Four bytes per texel, the fourth being alpha; the comparison adds 0 or 1.
                ink += px.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] > 0;
            }
        EXPECT_GT(ink, 0) << "glyph " << static_cast<int>(c);
    }
    // Latin-1 glyphs only mark their areas, so that their ink is not taken for stray. They need no
    // ink themselves: 160 is the no-break space.
    for (char32_t c = 160; c < 256; ++c)
        if (const AtlasGlyph* g = font->atlas(GetParam()).glyph(c)) {
            const int x0 = static_cast<int>(g->uvMin.x * w),
                      x1 = static_cast<int>(g->uvMax.x * w + 0.5f);
            const int y0 = static_cast<int>(g->uvMin.y * h),
                      y1 = static_cast<int>(g->uvMax.y * h + 0.5f);
            for (int y = std::max(0, y0 - 1); y < std::min(h, y1 + 1); ++y)
                for (int x = std::max(0, x0 - 1); x < std::min(w, x1 + 1); ++x)
                    covered[static_cast<size_t>(y) * w + x] = true;
        }
    int stray = 0;
    for (int i = 0; i < w * h; ++i)
        stray += !covered[static_cast<size_t>(i)] && px.rgba[static_cast<size_t>(i) * 4 + 3] > 0;
    EXPECT_EQ(stray, 0) << "ink outside every placed glyph";
}

INSTANTIATE_TEST_SUITE_P(Sizes, FontAtlasTest, ::testing::Values(13.0f, 24.0f, 48.0f, 96.0f));

// Small sizes are baked as asked, larger ones round up to a shared step, and sizes beyond the last
// step use 96.
TEST(FontAtlasSizes, SmallTextHasItsOwnSizeLargerTextSharesASteps) {
    Engine engine;
    const Font* font = engine.service<UiFonts>().get(FontStyle::Normal);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->atlas(11).pixelSize, 11);
    EXPECT_EQ(font->atlas(24).pixelSize, 24);
    EXPECT_EQ(&font->atlas(26), &font->atlas(28)) << "one atlas per step";
    EXPECT_EQ(font->atlas(26).pixelSize, 28);
    EXPECT_EQ(font->atlas(200).pixelSize, 96) << "titles draw up from the top step";
    // Sizes between steps. For 77 the baked size must lie in 77..96.25, which the top step of 96
    // just meets.
    for (float px : {25.0f, 33.0f, 41.0f, 61.0f, 77.0f}) {
        const int baked = font->atlas(px).pixelSize;
        EXPECT_GE(baked, px);
        EXPECT_LE(baked, px * 1.25f) << px << ": drawn at most a quarter smaller";
    }
}

}  // namespace
