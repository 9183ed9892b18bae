// The free functions behind the reel, the line and the lure's flight.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "game/fishing/line_math.h"
#include "game/fishing/lure_flight.h"
#include "game/fishing/number_text.h"
#include "game/fishing/spin_math.h"

namespace {
constexpr float kDt = 0.02f;

TEST(SpinMath, ForwardKickSettlesThenDampsToTheSteadyFigure) {
    // A forward press kicks the spin to -4; one step settles it to -3.7, damping to -3.33.
    const float settled = SettleSpin(-4, kDt);
    EXPECT_NEAR(settled, -3.7f, 1e-6f);
    EXPECT_NEAR(DampSpin(ClampSpin(settled), kDt), -3.33f, 1e-5f);
    EXPECT_NEAR(DampSpin(ClampSpin(SettleSpin(4, kDt)), kDt), 3.33f, 1e-5f);
}

TEST(SpinMath, SettleBands) {
    struct Case {
        float in, out;
    } cases[] = {
        {1.0f, 1.0f - 15 * kDt},           // fast pull above 0.3
        {-1.0f, -1.0f + 15 * kDt},         // and below -0.3
        {0.05f, 0.05f - 0.05f * kDt * 5},  // gentle near rest
        {-0.05f, -0.05f + 0.05f * kDt * 5},
        {0.2f, 0.2f - 0.2f * kDt},  // between 0.1 and 0.3
        {-0.3f, -0.3f + 0.3f * kDt},
        {0.1f, 0.1f - 0.1f * kDt},  // 0.1 itself is not "near rest"
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(SettleSpin(c.in, kDt), c.out) << c.in;
}

TEST(SpinMath, ClampHoldsFifteen) {
    EXPECT_EQ(ClampSpin(20), 15);
    EXPECT_EQ(ClampSpin(-20), -15);
    EXPECT_EQ(ClampSpin(3), 3);
}

TEST(SpinMath, LineFollowsSpinAndRestsAtOne) {
    EXPECT_NEAR(LineFromSpin(10, -3.33f), 10 + 3.33f * 0.025f, 1e-6f);
    EXPECT_NEAR(LineFromSpin(10, 3.33f), 10 - 3.33f * 0.025f, 1e-6f);
    EXPECT_EQ(LineFromSpin(1.05f, 3.33f), 1.0f);
}

TEST(LineMath, CrossingRuleAtTheSurface) {
    struct Case {
        float from, to;
        bool crosses;
    } cases[] = {
        {1, -1, true}, {-1, 1, true},  {0, 1, true},  // starting on the surface and rising
        {1, 0, false},                                // ending exactly on it from above
        {0, 0, false}, {0, -1, false}, {-1, 0, false}, {1, 2, false}, {-2, -1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrossesSurface(c.from, c.to), c.crosses) << c.from << " -> " << c.to;
}

TEST(LineMath, SagIsDeepestInTheMiddle) {
    const tl::Vec3 tip(0, 5, 0), v(8, 0, 0);
    const float sags[] = {0.2f, 0.35f, 0.45f, 0.5f, 0.45f, 0.35f, 0.2f};
    for (int k = 1; k <= 7; ++k) {
        const tl::Vec3 p = SaggedLinePoint(tip, v, k, 2.0f);
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(k));
        EXPECT_FLOAT_EQ(p.y, 5 - 2.0f * sags[k - 1]) << k;
    }
    EXPECT_EQ(SaggedLinePoint(tip, v, 4, 0).y, 5);
}

TEST(LineMath, ReflectMirrorsAtTheSurface) {
    const tl::Vec3 r = Reflect({3, -4, 1}, {0, 1, 0});
    EXPECT_EQ(r, tl::Vec3(3, 4, 1));
    EXPECT_EQ(Reflect({0, 0, 10}, {0, 0, -1}), tl::Vec3(0, 0, -10));
}

TEST(LureFlight, AirAndWater) {
    // In the air only gravity acts.
    const tl::Vec3 air = LureForcesAfterStep({5, 1, 2}, 0.5f, kDt);
    EXPECT_FLOAT_EQ(air.x, 5);
    EXPECT_FLOAT_EQ(air.y, 1 - 10 * kDt);
    EXPECT_FLOAT_EQ(air.z, 2);
    // In the water (y = 0 counts) the fall slows to 4 and the drift is damped by 8 per second.
    const tl::Vec3 water = LureForcesAfterStep({5, 1, 2}, 0.0f, kDt);
    EXPECT_FLOAT_EQ(water.y, 1 - 4 * kDt);
    EXPECT_FLOAT_EQ(water.x, 5 - 5 * kDt * 8);
    EXPECT_FLOAT_EQ(water.z, 2 - 2 * kDt * 8);
}

TEST(LureFlight, SinkingIsCappedAtTwo) {
    for (float fall : {-1.99f, -2.5f, -30.0f, -1000.0f})
        EXPECT_EQ(LureForcesAfterStep({0, fall, 0}, -1, kDt).y, -2.0f) << fall;
    EXPECT_FLOAT_EQ(LureForcesAfterStep({0, -1, 0}, -1, kDt).y, -1 - 4 * kDt);
}

TEST(LureFlight, TautTargetLiesOnTheLineAtItsLength) {
    const tl::Vec3 t = TautLineTarget({0, 2, 0}, {0, 2, 10}, 4);
    EXPECT_NEAR(t.z, 4, 1e-5f);
    EXPECT_NEAR(t.y, 2, 1e-5f);
}

TEST(NumberText, DefaultDecimalForms) {
    EXPECT_EQ(NumberText(-0.01f), "-0.01");
    EXPECT_EQ(NumberText(4), "4");
    EXPECT_EQ(NumberText(0.0f + kDt * -0.01f * 300), "-0.06");
    EXPECT_EQ(NumberText(12.5f), "12.5");
}

// Word for word what "%.7g" writes, wherever the switch to exponents, rounding at
// the seventh digit or the odd values fall.
TEST(NumberText, AsPrintfWritesItEverywhere) {
    const float cases[] = {0.0f,
                           -0.0f,
                           1e-5f,
                           1.0e-4f,
                           9.9999999e-5f,
                           0.1f,
                           1.0f / 3,
                           -2.0f / 3,
                           123456.7f,
                           1234567.0f,
                           9999999.0f,
                           1.0e7f,
                           12345678.0f,
                           3.4e38f,
                           1.4e-45f,
                           -4.0f,
                           50.0f,
                           0.06000001f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (float v : cases) {
        char want[32];
        std::snprintf(want, sizeof want, "%.7g", static_cast<double>(v));
        EXPECT_EQ(NumberText(v), want) << want;
    }
    for (int i = -2000; i <= 2000; ++i) {
        const float v = static_cast<float>(i) * 0.0137f;
        char want[32];
        std::snprintf(want, sizeof want, "%.7g", static_cast<double>(v));
        ASSERT_EQ(NumberText(v), want);
    }
}

}  // namespace
