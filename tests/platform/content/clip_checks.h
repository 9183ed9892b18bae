// Checks on synthesised clips shared by the tests of the content library and of the
// game's art.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/clip_data.h"

namespace tl::test {

struct OneShot {
    std::string name;
    std::function<ClipData()> make;
    float minLength, maxLength;
};

inline float rms(const std::vector<float>& s, float from, float to, int rate = 44100) {
    const size_t a = static_cast<size_t>(from * rate),
                 b = std::min(s.size(), static_cast<size_t>(to * rate));
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return b > a ? static_cast<float>(std::sqrt(sum / double(b - a))) : 0.0f;
}

// Zero crossings per second over a window: a rough pitch.
inline float crossingRate(const std::vector<float>& s, float from, float to) {
    const size_t a = static_cast<size_t>(from * 44100), b = static_cast<size_t>(to * 44100);
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n / (to - from);
}

// Mono at 44.1 kHz, of its length, not silent but peaking at or below 0.9, and with
// no click at either end; made twice, the same samples.
inline void expectOneShots(const std::vector<OneShot>& shots) {
    for (const OneShot& c : shots) {
        SCOPED_TRACE(c.name);
        const ClipData clip = c.make();
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 1);
        EXPECT_GE(clip.length(), c.minLength);
        EXPECT_LE(clip.length(), c.maxLength);
        EXPECT_LE(clip.peak(), 0.9f);
        EXPECT_GT(clip.peak(), 0.3f);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
        // The first and last half millisecond stay well below the peak.
        const float edge = 0.0005f;
        EXPECT_LT(rms(clip.samples, 0.0f, edge), 0.15f * clip.peak());
        EXPECT_LT(rms(clip.samples, clip.length() - edge, clip.length()), 0.15f * clip.peak());
        EXPECT_EQ(c.make().samples, clip.samples);
    }
}

// Neighbouring variants of `count` differ, and one out of range wraps round.
inline void expectVariants(const std::string& name, const std::function<ClipData(int)>& make,
                           int count) {
    SCOPED_TRACE(name);
    for (int v = 0; v < count; ++v) {
        const std::vector<float> samples = make(v).samples;
        EXPECT_NE(make((v + 1) % count).samples, samples) << v;
        EXPECT_EQ(make(v + count).samples, samples) << v;
        EXPECT_EQ(make(v - count).samples, samples) << v;
    }
}

}  // namespace tl::test
