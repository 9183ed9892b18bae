/*
 * Checks generated pictures pixel by pixel: tiling ground surfaces, icons, a streak effect and
 * interface panels. The surfaces share one table and one test, built on a seam check that compares
 * the wrap-around edge with the picture's own detail. That check is itself tested on a picture
 * known not to tile. The other tests probe chosen pixels for transparency, colour and brightness,
 * so they depend on the layout of each picture at the size requested.
 */
#include "platform/content/textures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/content/texture_checks.h"

namespace tl {
namespace {

using test::luminance;
using test::meanAbsDiff;

// Mean colour difference between column x0 and column x1 (or rows, when `rows`).
double lineDiff(const TextureData& t, int a, int b, bool rows) {
    double sum = 0.0;
    // A row is as long as the picture is wide and a column as long as it is high, so the count is
    // taken from the other dimension.
    const int n = rows ? t.width : t.height;
    for (int k = 0; k < n; ++k) {
        const glm::u8vec4 p = rows ? t.pixel(k, a) : t.pixel(a, k);
        const glm::u8vec4 q = rows ? t.pixel(k, b) : t.pixel(b, k);
        // Leaves alpha out, and the channels are widened to int so that the difference can be
        // negative before abs.
        for (int c = 0; c < 3; ++c) sum += std::abs(int(p[c]) - int(q[c]));
    }
    return sum / (3.0 * n);
}

// Tiles seamlessly when the wrap-around neighbours (last and first line) differ no more
// than neighbouring lines inside the picture do.
testing::AssertionResult tilesSeamlessly(const TextureData& t) {
    for (bool rows : {false, true}) {
        const int n = rows ? t.height : t.width;
        double inside = 0.0;
        for (int k = 0; k + 1 < n; ++k) inside += lineDiff(t, k, k + 1, rows);
        inside /= n - 1;
        const double seam = lineDiff(t, n - 1, 0, rows);
        // The limit grows with the picture's own detail: neighbours that differ by 4 on average
        // allow a seam of 11. The constant 3 keeps nearly flat pictures from failing over tiny
        // differences.
        if (seam > 2.0 * inside + 3.0)
            return testing::AssertionFailure() << (rows ? "rows" : "columns") << " seam " << seam
                                               << " vs neighbours " << inside;
    }
    return testing::AssertionSuccess();
}

// The generator takes a side length and a seed, so the same surface can be made again or varied.
struct Surface {
    std::string name;
    std::function<TextureData(int, uint32_t)> make;
};

std::vector<Surface> surfaces() {
    return {{"grass", grassTexture}, {"sand", sandTexture}, {"snow", snowTexture},
            {"ice", iceTexture},     {"wood", woodTexture}, {"water", waterTexture},
            {"bark", barkTexture},   {"rock", rockTexture}};
}

TEST(Textures, SurfacesAreOpaqueTileableAndSeeded) {
    for (const Surface& s : surfaces()) {
        SCOPED_TRACE(s.name);
        const TextureData t = s.make(128, 1);
        ASSERT_TRUE(t.valid());
        EXPECT_EQ(t.width, 128);
        EXPECT_EQ(t.rgba.size(), 128u * 128u * 4u);
        // Pixels are four bytes in RGBA order, so starting at 3 and stepping by 4 visits just the
        // alpha bytes.
        for (size_t i = 3; i < t.rgba.size(); i += 4) ASSERT_EQ(t.rgba[i], 255);
        EXPECT_TRUE(tilesSeamlessly(t));
        // The same seed must give identical bytes, while another seed must change the average byte
        // by more than 1 of 255.
        EXPECT_EQ(s.make(128, 1).rgba, t.rgba);
        EXPECT_GT(meanAbsDiff(s.make(128, 2), t), 1.0);
    }
}

TEST(Textures, SeamCheckCatchesAPictureThatDoesNotTile) {
    // Red climbs from left to right and green from top to bottom. Neighbouring columns differ by
    // about 4 in red alone, a mean of 1.35 over three channels, which allows a seam of about 5.7.
    // The wrap from 255 back to 0 gives 85.
    TextureData ramp(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            ramp.setPixel(x, y, glm::vec4(x / 63.0f, y / 63.0f, 0.5f, 1.0f));
    }
    EXPECT_FALSE(tilesSeamlessly(ramp));
}

TEST(Textures, EveryGeneratorHonoursTheRequestedSize) {
    struct Case {
        std::string name;
        TextureData t;
        int w, h;
    };
    // The panel and the button are wider than high, which would reveal swapped width and height.
    const Case cases[] = {
        {"grass64", grassTexture(64), 64, 64}, {"rock512", rockTexture(512), 512, 512},
        {"panel", uiPanel(200, 80), 200, 80},  {"button", uiButton(160, 48), 160, 48},
        {"coin", coinIcon(64), 64, 64},        {"lock", lockIcon(96), 96, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.t.width, c.w);
        EXPECT_EQ(c.t.height, c.h);
        EXPECT_EQ(c.t.rgba.size(), static_cast<size_t>(c.w) * c.h * 4);
    }
}

TEST(Icons, CoinAndLockSitOnTransparency) {
    const TextureData coin = coinIcon(64), lock = lockIcon(64);
    for (const TextureData* t : {&coin, &lock}) {
        EXPECT_EQ(t->pixel(0, 0).a, 0);
        EXPECT_EQ(t->pixel(63, 0).a, 0);
    }
    const glm::u8vec4 middle = coin.pixel(32, 20);
    EXPECT_EQ(middle.a, 255);
    EXPECT_GT(middle.r, middle.b + 100);  // gold
    // The row is a fraction of the icon's height: 0.23 * 64 is 14.72, cut to row 14.
    const glm::u8vec4 shackle = lock.pixel(32, static_cast<int>(0.23f * 64));
    EXPECT_EQ(shackle.a, 255);
    EXPECT_NEAR(shackle.r, shackle.b, 20);                       // grey steel
    EXPECT_GT(lock.pixel(20, 50).r, lock.pixel(20, 50).b + 80);  // brass body
}

TEST(Effects, StreakFadesAtItsEdgesAndTowardsItsTail) {
    const TextureData t = streakTexture(32, 64);
    auto alpha = [&](int x, int y) { return int(t.pixel(x, y).a); };
    for (int y : {0, 16, 63}) {
        EXPECT_LT(alpha(0, y), 10) << "left edge, row " << y;
        EXPECT_LT(alpha(31, y), 10) << "right edge, row " << y;
    }
    EXPECT_LT(alpha(16, 0), alpha(16, 6)) << "a soft head";
    EXPECT_GT(alpha(16, 6), 200);
    // Compares the middle column in steps of 8 rows, the last pair being rows 48 and 56. Each step
    // must be strictly fainter, so a plateau fails as well.
    for (int y = 8; y + 8 < 64; y += 8) EXPECT_GT(alpha(16, y), alpha(16, y + 8)) << y;
    EXPECT_LT(alpha(16, 63), 5);
    EXPECT_EQ(t.pixel(16, 20).r, 255);  // white: the material gives the colour
}

TEST(Ui, PanelHasTransparentCornersBorderAndSeeThroughFill) {
    const PanelStyle style;
    const TextureData t = uiPanel(100, 60, style);
    EXPECT_EQ(t.pixel(0, 0).a, 0);
    const glm::u8vec4 fill = t.pixel(50, 30);
    // Expected values are read from the style and not written out, so changed defaults need no
    // change here. The tolerance covers rounding to a byte.
    EXPECT_NEAR(fill.a, style.fill.a * 255.0f, 1.0f);
    EXPECT_NEAR(fill.b, style.fill.b * 255.0f, 1.0f);
    // One pixel in from the left at half height, well away from the rounded corners, so the border
    // is at full strength.
    const glm::u8vec4 border = t.pixel(1, 30);
    EXPECT_NEAR(border.r, style.border.r * 255.0f, 2.0f);
    EXPECT_EQ(border.a, 255);
}

TEST(Ui, ButtonIsLitFromAboveAndSinksWhenPressed) {
    const TextureData up = uiButton(120, 40),
                      down = uiButton(120, 40, {0.2f, 0.55f, 0.9f, 1.0f}, true);
    EXPECT_GT(meanAbsDiff(up, down), 2.0);
    // Compares a pixel near the top with one near the bottom in the same column. Luminance weighs
    // the channels together, so the check does not depend on the button's colour channel by
    // channel.
    EXPECT_GT(luminance(up.pixel(60, 6)), luminance(up.pixel(60, 38)) + 20.0f);
    EXPECT_EQ(up.pixel(0, 0).a, 0);
}

}  // namespace
}  // namespace tl
