// The game's fishing cues and its music loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/calm_music.h"
#include "game/art/fishing_sounds.h"
#include "tests/platform/content/clip_checks.h"

namespace tl {
namespace {

using test::crossingRate;
using test::OneShot;
using test::rms;

// Judges generated sounds by their samples: the fishing cues by length, peak, loudness and rate of
// zero crossings, the music by its length, its seam and its repeatability. The cues go through
// shared table checks, while the MusicLoop fixture makes the loop once and its tests only read
// that copy.
TEST(FishingSounds, OneShotsHaveTheirLengthPeakAndQuietEnds) {
    std::vector<OneShot> shots = {{"chaseTell", chaseTell, 0.15f, 0.4f},
                                  {"biteTell", biteTell, 0.1f, 0.3f},
                                  {"catchJingle", catchJingle, 0.8f, 2.0f}};
    for (int v = 0; v < kSplashVariants; ++v) {
        // v is captured by value because the functions are called after the loop has ended.
        shots.push_back({"splashIn" + std::to_string(v), [v] { return splashIn(v); }, 0.3f, 1.0f});
        shots.push_back(
            {"splashOut" + std::to_string(v), [v] { return splashOut(v); }, 0.6f, 1.5f});
    }
    test::expectOneShots(shots);
}

TEST(FishingSounds, SplashVariantsDifferAndWrapAround) {
    test::expectVariants("splashIn", splashIn, kSplashVariants);
    test::expectVariants("splashOut", splashOut, kSplashVariants);
    // Both lines hold for a cycle of three: 4 wraps to 1, and -1 wraps upward to 2 instead of
    // staying negative.
    EXPECT_FLOAT_EQ(splashInSeconds(4), splashInSeconds(1));
    EXPECT_FLOAT_EQ(splashOutSeconds(-1), splashOutSeconds(2));
}

TEST(FishingSounds, ChaseTellRisesAndBiteTellTicksTwice) {
    const ClipData chase = chaseTell();
    // The crossing rate stands in for pitch, so a rising cue must cross zero at least 1.4 times as
    // often in the later window.
    EXPECT_GT(crossingRate(chase.samples, 0.17f, 0.22f),
              1.4f * crossingRate(chase.samples, 0.03f, 0.08f));
    const ClipData bite = biteTell();
    // The gap window lies between the two ticks, so one long sound would fail the ratios below.
    const float first = rms(bite.samples, 0.0f, 0.02f), gap = rms(bite.samples, 0.05f, 0.085f),
                second = rms(bite.samples, 0.09f, 0.11f);
    EXPECT_GT(first, 5.0f * gap);
    EXPECT_GT(second, 5.0f * gap);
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
    EXPECT_EQ(calmMusicShape().frames, music_->frameCount());
    EXPECT_LE(music_->peak(), 0.9f);
    EXPECT_GT(music_->peak(), 0.3f);
}

TEST_F(MusicLoop, EndRunsStraightIntoItsStart) {
    const std::vector<float>& s = music_->samples;
    const size_t n = s.size();
    // Steps and curvature across the seam are no larger than anywhere inside.
    std::vector<float> steps, bends;
    // Each bend needs a neighbour on both sides, so the first and last samples are left out as
    // centres.
    for (size_t i = 1; i + 1 < n; ++i) {
        steps.push_back(std::fabs(s[i + 1] - s[i]));
        bends.push_back(std::fabs(s[i + 1] - 2.0f * s[i] + s[i - 1]));
    }
    // A high quantile is used instead of the maximum, so a few extreme samples can't loosen the
    // bound. The vector is taken by value because nth_element reorders it.
    const auto p999 = [](std::vector<float> v) {
        std::nth_element(v.begin(), v.begin() + v.size() * 999 / 1000, v.end());
        return v[v.size() * 999 / 1000];
    };
    // The samples are treated as a ring, in which s[0] follows s[n - 1].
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
