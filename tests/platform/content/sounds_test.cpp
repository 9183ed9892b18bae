/*
 * Checks the generated click, coin and footstep clips for length, loudness, variation and tone.
 * The shared clip checks do the general work. The last test ties the lengths that can be asked for
 * in advance to the clips actually made.
 */
#include "platform/content/sounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/content/clip_checks.h"

namespace tl {
namespace {

using test::crossingRate;
using test::OneShot;

TEST(Sounds, OneShotsHaveTheirLengthPeakAndQuietEnds) {
    std::vector<OneShot> shots = {{"click", click, 0.01f, 0.08f}, {"coin", coin, 0.2f, 0.8f}};
    // The lambda captures v by value because it is called only after this loop has ended.
    for (int v = 0; v < kFootstepVariants; ++v)
        shots.push_back({"footstep" + std::to_string(v), [v] { return footstep(v); }, 0.1f, 0.4f});
    test::expectOneShots(shots);
}

TEST(Sounds, FootstepVariantsDifferAndWrapAround) {
    test::expectVariants("footstep", footstep, kFootstepVariants);
    EXPECT_FLOAT_EQ(footstepSeconds(6), footstepSeconds(2));
}

TEST(Sounds, GravelStepsAreBrighterThanGrassSteps) {
    for (int grass : {0, 1}) {
        for (int gravel : {2, 3}) {
            const ClipData a = footstep(grass), b = footstep(gravel);
            // A higher crossing rate means more high-frequency content, which is heard as a
            // brighter sound.
            EXPECT_GT(crossingRate(b.samples, 0.0f, 0.1f), crossingRate(a.samples, 0.0f, 0.1f));
        }
    }
}

TEST(Sounds, OneShotShapesAreWhatTheClipsAre) {
    // Frame counts must match exactly, so a caller can rely on the shape without making the clip.
    EXPECT_EQ(oneShotShape(kClickSeconds).frames, click().frameCount());
    EXPECT_EQ(oneShotShape(kCoinSeconds).frames, coin().frameCount());
    for (int v = 0; v < kFootstepVariants; ++v)
        EXPECT_EQ(oneShotShape(footstepSeconds(v)).frames, footstep(v).frameCount()) << v;
}

}  // namespace
}  // namespace tl
