// The fish's skins and the rod finishes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/art/fish_skins.h"
#include "game/art/rod_finish.h"
#include "tests/platform/content/texture_checks.h"

namespace tl {
namespace {

using test::luminance;

// Checks generated textures by measuring their pixels instead of comparing them with stored
// images. Fish skins are measured for size, for differences in brightness, for the place where a
// pattern shows and for preset colours; rod finishes for size, distinctness and opacity. The
// helpers rowVariance and meanColor reduce a texture to one figure that a threshold can judge.
TEST(FishSkins, HonourTheRequestedSize) {
    const TextureData skin = fishSkin(glm::vec3(0.5f), FishPattern::Spots, 1, 96, 48);
    EXPECT_EQ(skin.width, 96);
    EXPECT_EQ(skin.height, 48);
    EXPECT_EQ(skin.rgba.size(), 96u * 48u * 4u);
}

TEST(FishSkins, PatternsDifferInGreyscale) {
    const FishPattern patterns[] = {FishPattern::Plain, FishPattern::Stripes, FishPattern::Spots,
                                    FishPattern::GoldRing};
    std::vector<TextureData> skins;
    for (FishPattern p : patterns) skins.push_back(fishSkin(glm::vec3(0.5f), p));
    // b starts after a, so each pair is compared once: four patterns give six pairs.
    for (size_t a = 0; a < skins.size(); ++a) {
        for (size_t b = a + 1; b < skins.size(); ++b) {
            double diff = 0.0;
            // Both skins are read over the size of the first, which relies on the default size
            // being the same for every pattern.
            for (int y = 0; y < skins[a].height; ++y) {
                for (int x = 0; x < skins[a].width; ++x) {
                    diff += std::fabs(luminance(skins[a].pixel(x, y)) -
                                      luminance(skins[b].pixel(x, y)));
                }
            }
            // The mean difference per pixel must pass 3, so patterns told apart by hue alone would
            // fail.
            EXPECT_GT(diff / (skins[a].width * skins[a].height), 3.0) << a << " vs " << b;
        }
    }
}

// Luminance variance along one row, between two fractions of the width.
double rowVariance(const TextureData& t, float v, float u0, float u1) {
    // v is a fraction of the height and must stay below 1: on 48 rows, 0.75 gives row 36, while 1
    // would give row 48, one past the last.
    const int y = static_cast<int>(v * t.height);
    std::vector<float> l;
    // The end column is left out. The range must cover at least one pixel, because the mean
    // divides by the number collected.
    for (int x = static_cast<int>(u0 * t.width); x < static_cast<int>(u1 * t.width); ++x) {
        l.push_back(luminance(t.pixel(x, y)));
    }
    double mean = 0.0, var = 0.0;
    for (float x : l) mean += x;
    mean /= l.size();
    for (float x : l) var += (x - mean) * (x - mean);
    return var / l.size();
}

TEST(FishSkins, EachPatternShowsWhereItShould) {
    const glm::vec3 grey(0.5f);
    const TextureData plain = fishSkin(grey, FishPattern::Plain);
    const double plainVar = rowVariance(plain, 0.75f, 0.2f, 0.7f);
    // The bound grows with the plain skin's own variation along the row, and the added 20 keeps it
    // meaningful when that is near zero. A plain variance of 2 asks for more than 40 here and more
    // than 28 for the spots.
    EXPECT_GT(rowVariance(fishSkin(grey, FishPattern::Stripes), 0.75f, 0.2f, 0.7f),
              10.0 * plainVar + 20.0);
    EXPECT_GT(rowVariance(fishSkin(grey, FishPattern::Spots), 0.75f, 0.08f, 0.85f),
              4.0 * plainVar + 20.0);
    // The gold band sits at 45% of the length and is brighter than the plain skin there.
    const TextureData gold = fishSkin(grey, FishPattern::GoldRing);
    const int x = static_cast<int>(0.45f * gold.width), y = gold.height / 2;
    EXPECT_GT(luminance(gold.pixel(x, y)), luminance(plain.pixel(x, y)) + 40.0f);
    // Belly (row 0) lighter than the back (last row), whatever the pattern.
    EXPECT_GT(luminance(plain.pixel(2, 0)), luminance(plain.pixel(2, plain.height - 1)) + 50.0f);
}

glm::vec3 meanColor(const TextureData& t) {
    // The sum is kept in doubles so that adding thousands of small values loses little precision.
    glm::dvec3 sum(0.0);
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) sum += glm::dvec3(glm::vec3(t.pixel(x, y)) / 255.0f);
    }
    return glm::vec3(sum / static_cast<double>(t.width * t.height));
}

TEST(FishSkins, PresetsHaveTheirNamedColours) {
    // Each rule compares channels with one another, which leaves room for shading. It is applied
    // to the preset colour and to the mean of the drawn skin, so a pattern that pulls the overall
    // hue too far fails too.
    struct Case {
        FishKind kind;
        std::function<bool(glm::vec3)> looksRight;
    };
    const Case cases[] = {
        {FishKind::Blue, [](glm::vec3 c) { return c.b > c.r + 0.3f && c.b > c.g + 0.15f; }},
        {FishKind::Red, [](glm::vec3 c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }},
        {FishKind::Yellow,
         [](glm::vec3 c) { return c.r > 0.5f && c.g > 0.45f && c.b < 0.5f * c.g; }},
        {FishKind::Green, [](glm::vec3 c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }},
        {FishKind::Orange, [](glm::vec3 c) { return c.r > c.g + 0.2f && c.g > c.b + 0.15f; }},
        {FishKind::Gold, [](glm::vec3 c) { return c.r > 0.6f && c.g > 0.5f && c.b < 0.6f * c.g; }},
    };
    std::vector<glm::vec3> means;
    for (const Case& c : cases) {
        const FishSkinPreset p = fishSkinPreset(c.kind);
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(c.looksRight(p.color));
        means.push_back(meanColor(fishSkin(c.kind)));
        EXPECT_TRUE(c.looksRight(means.back()))
            << means.back().r << " " << means.back().g << " " << means.back().b;
    }
    EXPECT_EQ(fishSkinPreset(FishKind::Gold).pattern, FishPattern::GoldRing);
}

TEST(RodFinishes, AreDistinctAndOpaqueAtTheRequestedSize) {
    EXPECT_EQ(rodFinish(RodFinish::Flames, 64).width, 64);
    EXPECT_EQ(rodFinish(RodFinish::Flames, 64).height, 64);
    std::vector<TextureData> finishes;
    // The cast relies on the finishes being numbered from 0 without gaps.
    for (int f = 0; f < kRodFinishCount; ++f)
        finishes.push_back(rodFinish(static_cast<RodFinish>(f), 64));
    test::expectAllDistinct(finishes, 8.0);
    for (const TextureData& t : finishes) {
        // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
        for (size_t i = 3; i < t.rgba.size(); i += 4) ASSERT_EQ(t.rgba[i], 255);
    }
}

}  // namespace
}  // namespace tl
