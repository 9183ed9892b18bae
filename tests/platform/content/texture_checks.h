// Checks on generated pictures shared by the tests of the content library and of the
// game's art.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/core/texture_data.h"

namespace tl::test {

inline float luminance(glm::u8vec4 p) {
    return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
}

inline double meanAbsDiff(const TextureData& a, const TextureData& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
}

inline void expectAllDistinct(const std::vector<TextureData>& ts, double minDiff) {
    for (size_t a = 0; a < ts.size(); ++a) {
        for (size_t b = a + 1; b < ts.size(); ++b) {
            EXPECT_GT(meanAbsDiff(ts[a], ts[b]), minDiff) << a << " vs " << b;
        }
    }
}

}  // namespace tl::test
