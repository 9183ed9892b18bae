#include "platform/core/float_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The printf texts stand in for std::to_chars where the library lacks it: they must
// give the same texts for the numbers the game writes.
TEST(FloatTextTest, PrintfTextsMatchToChars) {
    const float values[] = {0.0f,   -0.0f,  1.0f,      -0.01f,    4.0f,        12.5f,
                            0.1f,   1e-7f,  123456.7f, 1234567.f, 3.1415926f,  1e10f,
                            -2.75f, 0.333f, 100000.f,  65504.f,   1.17549e-38f};
    for (float v : values) {
        EXPECT_EQ(tl::detail::PrintfFloatText(v, 7), tl::FloatText(v, 7)) << v;
        EXPECT_EQ(tl::detail::PrintfShortestFloatText(v), tl::ShortestFloatText(v)) << v;
    }
}

TEST(FloatTextTest, Examples) {
    EXPECT_EQ(tl::FloatText(-0.01, 7), "-0.01");
    EXPECT_EQ(tl::FloatText(4, 7), "4");
    EXPECT_EQ(tl::ShortestFloatText(0.1f), "0.1");
    EXPECT_EQ(tl::ShortestFloatText(2.5f), "2.5");
}

}  // namespace
