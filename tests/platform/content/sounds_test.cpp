#include "platform/content/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tl {
namespace {

struct OneShot {
    std::string name;
    ClipData clip;
    float minLength, maxLength;
};

std::vector<OneShot> oneShots() {
    std::vector<OneShot> out;
    for (int v = 0; v < kSplashVariants; ++v) {
        out.push_back({"splashIn" + std::to_string(v), splashIn(v), 0.3f, 1.0f});
        out.push_back({"splashOut" + std::to_string(v), splashOut(v), 0.6f, 1.5f});
    }
    for (int v = 0; v < kFootstepVariants; ++v) {
        out.push_back({"footstep" + std::to_string(v), footstep(v), 0.1f, 0.4f});
    }
    out.push_back({"click", click(), 0.01f, 0.08f});
    out.push_back({"chaseTell", chaseTell(), 0.15f, 0.4f});
    out.push_back({"biteTell", biteTell(), 0.1f, 0.3f});
    out.push_back({"catchJingle", catchJingle(), 0.8f, 2.0f});
    out.push_back({"coin", coin(), 0.2f, 0.8f});
    return out;
}

float rms(const std::vector<float>& s, float from, float to, int rate = 44100) {
    const size_t a = static_cast<size_t>(from * rate),
                 b = std::min(s.size(), static_cast<size_t>(to * rate));
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    return b > a ? static_cast<float>(std::sqrt(sum / double(b - a))) : 0.0f;
}

TEST(Sounds, OneShotsHaveTheirLengthPeakAndQuietEnds) {
    for (const OneShot& c : oneShots()) {
        SCOPED_TRACE(c.name);
        const ClipData& clip = c.clip;
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 1);
        EXPECT_GE(clip.length(), c.minLength);
        EXPECT_LE(clip.length(), c.maxLength);
        EXPECT_LE(clip.peak(), 0.9f);
        EXPECT_GT(clip.peak(), 0.3f);  // not silent
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LT(std::fabs(clip.samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
        // No click: the first and last half millisecond stay well below the peak.
        const float edge = 0.0005f;
        EXPECT_LT(rms(clip.samples, 0.0f, edge), 0.15f * clip.peak());
        EXPECT_LT(rms(clip.samples, clip.length() - edge, clip.length()), 0.15f * clip.peak());
    }
}

TEST(Sounds, AreDeterministicAndVariantsDiffer) {
    const std::vector<OneShot> a = oneShots(), b = oneShots();
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].clip.samples, b[i].clip.samples) << a[i].name;
    EXPECT_NE(splashIn(0).samples, splashIn(1).samples);
    EXPECT_NE(splashOut(1).samples, splashOut(2).samples);
    EXPECT_NE(footstep(0).samples, footstep(1).samples);
    EXPECT_NE(footstep(2).samples, footstep(3).samples);
}

TEST(Sounds, OutOfRangeVariantsWrapAround) {
    EXPECT_EQ(splashIn(3).samples, splashIn(0).samples);
    EXPECT_EQ(splashOut(-1).samples, splashOut(2).samples);
    EXPECT_EQ(footstep(5).samples, footstep(1).samples);
}

// Zero crossings per second over a window: a rough pitch.
float crossingRate(const std::vector<float>& s, float from, float to) {
    const size_t a = static_cast<size_t>(from * 44100), b = static_cast<size_t>(to * 44100);
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n / (to - from);
}

TEST(Sounds, ChaseTellRisesAndBiteTellTicksTwice) {
    const ClipData chase = chaseTell();
    EXPECT_GT(crossingRate(chase.samples, 0.17f, 0.22f),
              1.4f * crossingRate(chase.samples, 0.03f, 0.08f));
    const ClipData bite = biteTell();
    const float first = rms(bite.samples, 0.0f, 0.02f), gap = rms(bite.samples, 0.05f, 0.085f),
                second = rms(bite.samples, 0.09f, 0.11f);
    EXPECT_GT(first, 5.0f * gap);
    EXPECT_GT(second, 5.0f * gap);
}

TEST(Sounds, GravelStepsAreBrighterThanGrassSteps) {
    for (int grass : {0, 1}) {
        for (int gravel : {2, 3}) {
            const ClipData a = footstep(grass), b = footstep(gravel);
            EXPECT_GT(crossingRate(b.samples, 0.0f, 0.1f), crossingRate(a.samples, 0.0f, 0.1f));
        }
    }
}

class MusicLoop : public testing::Test {
protected:
    static void SetUpTestSuite() { music_ = new ClipData(calmMusicLoop()); }
    static void TearDownTestSuite() {
        delete music_;
        music_ = nullptr;
    }
    static ClipData* music_;
};
ClipData* MusicLoop::music_ = nullptr;

TEST_F(MusicLoop, IsSixteenSecondsAndWithinPeak) {
    EXPECT_EQ(music_->samples.size(), 16u * 44100u);
    EXPECT_FLOAT_EQ(music_->length(), 16.0f);
    EXPECT_LE(music_->peak(), 0.9f);
    EXPECT_GT(music_->peak(), 0.3f);
}

TEST_F(MusicLoop, EndRunsStraightIntoItsStart) {
    const std::vector<float>& s = music_->samples;
    const size_t n = s.size();
    // Steps and curvature across the seam are no larger than anywhere inside.
    std::vector<float> steps, bends;
    for (size_t i = 1; i + 1 < n; ++i) {
        steps.push_back(std::fabs(s[i + 1] - s[i]));
        bends.push_back(std::fabs(s[i + 1] - 2.0f * s[i] + s[i - 1]));
    }
    const auto p999 = [](std::vector<float> v) {
        std::nth_element(v.begin(), v.begin() + v.size() * 999 / 1000, v.end());
        return v[v.size() * 999 / 1000];
    };
    EXPECT_LE(std::fabs(s[0] - s[n - 1]), p999(steps));
    EXPECT_LE(std::fabs(s[0] - 2.0f * s[n - 1] + s[n - 2]), p999(bends));
    EXPECT_LE(std::fabs(s[1] - 2.0f * s[0] + s[n - 1]), p999(bends));
    // And it does not fade out and back in around the seam.
    const float overall = rms(s, 0.0f, 16.0f);
    EXPECT_GT(rms(s, 0.0f, 0.05f), 0.2f * overall);
    EXPECT_GT(rms(s, 15.95f, 16.0f), 0.2f * overall);
}

TEST_F(MusicLoop, IsDeterministicPerSeed) {
    EXPECT_EQ(calmMusicLoop().samples, music_->samples);
    EXPECT_NE(calmMusicLoop(2).samples, music_->samples);
}

}  // namespace
}  // namespace tl
