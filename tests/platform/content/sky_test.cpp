/*
 * Checks how a sky gradient turns a height from -1 to 1 into a colour, and that the preset skies
 * keep their character. The first test compares samples with the gradient's own stops, so the
 * preset's colours can be retuned freely. The second holds only loose colour relations per preset.
 */
#include "platform/content/sky.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace tl {
namespace {

TEST(Sky, SampleHitsTheStopsAndBlendsBetween) {
    const SkyGradient s = daySky();
    EXPECT_EQ(s.sample(1.0f), s.top);
    EXPECT_EQ(s.sample(0.0f), s.horizon);
    EXPECT_EQ(s.sample(-1.0f), s.bottom);
    const glm::vec3 mid = s.sample(0.3f);
    for (int k = 0; k < 3; ++k) {
        // Uses min and max per channel, since either stop may be the larger one.
        EXPECT_GE(mid[k], std::min(s.top[k], s.horizon[k]));
        EXPECT_LE(mid[k], std::max(s.top[k], s.horizon[k]));
    }
    EXPECT_EQ(s.sample(5.0f), s.top);  // out of range clamps
}

TEST(Sky, PresetsLookTheirPart) {
    struct Case {
        std::string name;
        SkyGradient sky;
        std::function<bool(const SkyGradient&)> looksRight;
    };
    // Grey means that the channels lie close together: (0.5, 0.55, 0.6) has a spread of 0.1 and
    // passes.
    const auto grey = [](glm::vec3 c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.15f;
    };
    const Case cases[] = {
        {"day", daySky(), [](const SkyGradient& s) { return s.top.b > s.top.r + 0.4f; }},
        {"sunset", sunsetSky(),
         [](const SkyGradient& s) { return s.horizon.r > s.horizon.b + 0.4f; }},
        {"overcast", overcastSky(),
         [grey](const SkyGradient& s) { return grey(s.top) && grey(s.horizon); }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.looksRight(c.sky)) << c.name;
}

}  // namespace
}  // namespace tl
