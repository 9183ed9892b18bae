// The game's painted pictures: rank badges, mode pictures and the title card.
#include <gtest/gtest.h>

#include <vector>

#include "game/art/rank_badge.h"
#include "game/art/scene_pictures.h"
#include "tests/platform/content/texture_checks.h"

namespace tl {
namespace {

using test::expectAllDistinct;

// Each at a size other than its default, and the title card not square.
TEST(Pictures, HonourTheRequestedSize) {
    // Checks the buffer along with the dimensions: four bytes a pixel, so 300 by 120 needs 144000.
    // The cast comes first, so the product is computed in size_t.
    const auto sized = [](const TextureData& t, int w, int h) {
        return t.width == w && t.height == h && t.rgba.size() == static_cast<size_t>(w) * h * 4;
    };
    EXPECT_TRUE(sized(rankBadge(3, 96), 96, 96));
    EXPECT_TRUE(sized(modePicture(ModePicture::Snow, 80), 80, 80));
    EXPECT_TRUE(sized(titleCard(300, 120), 300, 120));
}

TEST(Pictures, RankBadgesAreAllDistinctAndClampTheirRank) {
    std::vector<TextureData> badges;
    for (int n = 1; n <= kRankCount; ++n) badges.push_back(rankBadge(n, 64));
    expectAllDistinct(badges, 3.0);
    // Within one metal the outline changes: compare where the badges are opaque.
    for (int a = 0; a < 5; ++a) {
        // Starting at a + 1 takes each pair once and never a badge with itself. Index 0 is rank 1,
        // so these are ranks 1 to 5.
        for (int b = a + 1; b < 5; ++b) {
            int differ = 0;
            // Alpha is the fourth byte of each pixel, so starting at 3 and stepping by 4 visits
            // nothing else.
            for (size_t i = 3; i < badges[a].rgba.size(); i += 4) {
                // Adds 1 where exactly one of the two badges is more than half opaque; differences
                // of colour do not count.
                differ += (badges[a].rgba[i] > 128) != (badges[b].rgba[i] > 128);
            }
            // 4096 / 50 is 81 in whole numbers, so at least 82 pixels, about 2 percent, have to
            // differ.
            EXPECT_GT(differ, 64 * 64 / 50) << "shapes " << a << " and " << b;
        }
    }
    // Ranks outside the range take the nearest end: 0 draws rank 1, and 99 the last one.
    EXPECT_EQ(rankBadge(0, 64).rgba, badges.front().rgba);
    EXPECT_EQ(rankBadge(99, 64).rgba, badges.back().rgba);
}

TEST(Pictures, ModePicturesAreDistinctCardsWithRoundedCorners) {
    std::vector<TextureData> pictures;
    // The cast relies on the enumerators running from 0 without gaps.
    for (int m = 0; m < kModePictureCount; ++m)
        pictures.push_back(modePicture(static_cast<ModePicture>(m), 96));
    expectAllDistinct(pictures, 8.0);
    for (const TextureData& t : pictures) {
        EXPECT_EQ(t.pixel(0, 0).a, 0);
        EXPECT_EQ(t.pixel(t.width - 1, t.height - 1).a, 0);
        EXPECT_EQ(t.pixel(t.width / 2, t.height / 2).a, 255);
    }
}

TEST(Pictures, TitleCardIsAnOpaqueSunset) {
    const TextureData t = titleCard(256, 128);
    for (size_t i = 3; i < t.rgba.size(); i += 4) ASSERT_EQ(t.rgba[i], 255);
    // Rows count from the top: 2 is high in the sky, and 70 lies just below the middle of 128.
    const glm::u8vec4 sky = t.pixel(128, 2), horizon = t.pixel(128, 70);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(horizon.r, horizon.b);
}

}  // namespace
}  // namespace tl
