/*
 * Checks the noise functions and the random generator that procedural content builds on. The noise
 * tests sample points over a range and look at periodicity, value range and dependence on the
 * seed. The generator test runs two equally seeded instances in step beside a third with another
 * seed.
 */
#include "platform/content/detail/noise.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/detail/rng.h"

namespace tl::detail {
namespace {

TEST(Noise, TileableNoiseRepeatsEveryUnitInBothAxes) {
    const glm::ivec2 periods[] = {{1, 1}, {4, 4}, {64, 8}, {2, 16}};
    for (glm::ivec2 period : periods) {
        for (float u = 0.03f; u < 1.0f; u += 0.17f) {
            for (float v = 0.05f; v < 1.0f; v += 0.19f) {
                const float n = tileNoise({u, v}, period, 7);
                EXPECT_NEAR(tileNoise({u + 1.0f, v}, period, 7), n, 1e-4f);
                EXPECT_NEAR(tileNoise({u, v + 1.0f}, period, 7), n, 1e-4f);
                // Shifts by whole units on both axes at once, one of them negative, so the
                // wrapping also has to work below zero.
                EXPECT_NEAR(tileNoise({u - 2.0f, v + 3.0f}, period, 7), n, 1e-4f);
            }
        }
        // Continuous across the wrap: just before 1 is close to just after 0.
        EXPECT_NEAR(tileNoise({0.9999f, 0.3f}, period, 7), tileNoise({0.0001f, 0.3f}, period, 7),
                    0.02f);
    }
}

TEST(Noise, SeedsGiveDifferentFieldsAndFractalsStayInRange) {
    // The loop takes 15 samples and adds up to 2 for each, 30 in all. Either comparison alone can
    // reach only 15, so passing 20 needs both of them to differ.
    int differ = 0;
    for (float x = 0.1f; x < 10.0f; x += 0.7f) {
        const glm::vec2 p(x, 0.37f * x);
        differ += std::fabs(noise3(glm::vec3(p, 0.0f), 1) - noise3(glm::vec3(p, 0.0f), 2)) > 1e-3f;
        differ +=
            std::fabs(noise3(glm::vec3(p, 0.0f), 1) - noise3(glm::vec3(p, 0.0f), 1 + 256)) > 1e-3f;
        const float f = fbm2(p, 5, 3), t = tileFbm(p, {4, 4}, 5, 3);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_GE(t, -1.0f);
        EXPECT_LE(t, 1.0f);
        const float r = tileRidge(p, {8, 8}, 3);
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, 1.0f);
    }
    EXPECT_GT(differ, 20);  // both the low and the high bits of the seed matter
}

TEST(Rng, IsDeterministicAndStaysInItsRanges) {
    Rng a(42), b(42), c(43);
    bool anyDifferent = false;
    for (int i = 0; i < 1000; ++i) {
        const uint64_t x = a.next();
        EXPECT_EQ(x, b.next());
        anyDifferent |= x != c.next();
        const float u = a.uniform();
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        // Both ends of the integer range are inclusive, unlike uniform, which never reaches 1.
        const int k = a.rangeInt(-2, 3);
        EXPECT_GE(k, -2);
        EXPECT_LE(k, 3);
        // Repeats the draws made from a, so that both generators are at the same point when the
        // next round compares them.
        b.uniform();
        b.rangeInt(-2, 3);
    }
    EXPECT_TRUE(anyDifferent);
    EXPECT_NE(mixSeed(1, 1), mixSeed(1, 2));
    EXPECT_NE(mixSeed(1, 1), mixSeed(2, 1));
}

}  // namespace
}  // namespace tl::detail
