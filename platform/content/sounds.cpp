// One-shot sound effects, each a few tones and filtered noise bursts. Footstep variants
// differ by seed and by small changes of pitch and timing.
#include "platform/content/sounds.h"

#include <algorithm>

#include "platform/content/detail/synth.h"

namespace tl {

using detail::addNoise;
using detail::addTone;
using detail::percussive;
using detail::Rng;
using detail::Track;
using detail::wrapVariant;

float footstepSeconds(int variant) {
    // The split at 2 must match the gravel test in footstep(), which takes its track length from
    // here.
    return wrapVariant(variant, kFootstepVariants) >= 2 ? 0.28f : 0.22f;
}

ClipShape oneShotShape(float seconds) {
    // Works out the frame count without synthesising anything, so seconds should be the same
    // length the clip's Track is made with.
    return {detail::kSampleRate, 1, detail::TrackFrames(seconds)};
}

ClipData footstep(int variant) {
    const int v = wrapVariant(variant, kFootstepVariants);
    // A fixed seed per wrapped variant makes each one repeat exactly. Adding or reordering draws
    // changes every sound that follows.
    Rng rng(300 + static_cast<uint64_t>(v));
    const bool gravel = v >= 2;
    Track t(footstepSeconds(v), false);
    // The thump shared by both grounds: a short tone that falls to 55 Hz.
    addTone(t, {.length = 0.08f, .freq = rng.range(85.0f, 100.0f), .endFreq = 55.0f, .amp = 0.45f},
            percussive(0.003f, 0.03f));
    if (gravel) {
        // Many tiny stones knocking: short bright grains, denser at the start.
        for (int k = 0; k < 45; ++k) {
            // Multiplying two draws crowds the grains towards zero. The latest ends by 0.156 s,
            // well inside the 0.28 s track.
            const float at = 0.15f * rng.uniform() * rng.uniform();
            addNoise(t,
                     {.start = at,
                      .length = 0.006f,
                      .amp = rng.range(0.25f, 0.6f),
                      .lowCut = 1000.0f,
                      .highCut = 6000.0f},
                     percussive(0.0005f, 0.0015f), rng);
        }
    } else {
        addNoise(t, {.length = 0.12f, .amp = 0.8f, .lowCut = 150.0f, .highCut = 1800.0f},
                 percussive(0.004f, 0.03f), rng);
        // A second, softer contact, 45 ms in for variant 0 and 55 ms for variant 1, so the two
        // grass steps differ in rhythm as well as seed.
        addNoise(t,
                 {.start = 0.045f + 0.01f * v,
                  .length = 0.12f,
                  .amp = 0.55f,
                  .lowCut = 150.0f,
                  .highCut = 1800.0f},
                 percussive(0.004f, 0.035f), rng);
        addNoise(t, {.length = 0.18f, .amp = 0.22f, .lowCut = 3000.0f, .highCut = 7000.0f},
                 percussive(0.008f, 0.05f), rng);  // blades brushing
    }
    return detail::oneShot(std::move(t), 0.6f);
}

ClipData click() {
    Rng rng(400);
    Track t(kClickSeconds, false);
    addTone(t, {.length = 0.03f, .freq = 2400.0f, .amp = 0.6f}, percussive(0.0005f, 0.006f));
    addNoise(t, {.length = 0.01f, .amp = 0.3f, .lowCut = 3000.0f, .highCut = 9000.0f},
             percussive(0.0003f, 0.002f), rng);
    return detail::oneShot(std::move(t), 0.5f);
}

ClipData coin() {
    Track t(kCoinSeconds, false);
    // The first note ends at 0.085 s and the second starts at 0.08 s, a 5 ms overlap that leaves
    // no gap. The second runs to 0.5 s, the full length of the track.
    addTone(t, {.length = 0.085f, .freq = 987.8f, .amp = 0.6f, .harmonics = 5, .oddOnly = true},
            detail::sustained(0.002f, 0.01f));
    addTone(t,
            {.start = 0.08f,
             .length = 0.42f,
             .freq = 1318.5f,
             .amp = 0.6f,
             .harmonics = 5,
             .oddOnly = true},
            percussive(0.002f, 0.12f));
    return detail::oneShot(std::move(t), 0.7f);
}

}  // namespace tl
