// The fishing cues, each a few tones and filtered noise bursts. Splash variants differ
// by seed and by small changes of pitch and timing.
#include "game/art/fishing_sounds.h"

#include <algorithm>

#include "platform/content/detail/synth.h"

namespace tl {

// The synthesiser's tools, by their short names.
using namespace detail;

namespace {

// Bubbles rise in pitch as they form: short upward chirps.
void droplets(Track& t, Rng& rng, int count, float from, float to, float amp) {
    // Each drop takes its pitch, start and level from the caller's generator, so `count` also
    // decides where that generator stands afterwards. A drop at 1000 Hz ends at 1600 Hz.
    for (int k = 0; k < count; ++k) {
        const float f = rng.range(1000.0f, 2600.0f);
        addTone(t,
                {.start = rng.range(from, to),
                 .length = 0.05f,
                 .freq = f,
                 .endFreq = f * 1.6f,
                 .amp = amp * rng.range(0.5f, 1.0f)},
                percussive(0.002f, 0.012f));
    }
}

}  // namespace

// Variants 0, 1 and 2 last 0.55, 0.60 and 0.65 s. splashIn sizes its track with this same
// function, so the stated and real lengths agree.
float splashInSeconds(int variant) {
    return 0.55f + 0.05f * static_cast<float>(wrapVariant(variant, kSplashVariants));
}

float splashOutSeconds(int variant) {
    return 0.9f + 0.05f * static_cast<float>(wrapVariant(variant, kSplashVariants));
}

ClipData splashIn(int variant) {
    const int v = wrapVariant(variant, kSplashVariants);
    // Splash-in seeds start at 100, splash-out seeds at 200 and the bite uses 500, so no two cues
    // share a random sequence.
    Rng rng(100 + static_cast<uint64_t>(v));
    Track t(splashInSeconds(v), false);
    // The plop falls from a random pitch to 180 Hz. This draw comes before the noise and droplets,
    // so moving it would change both.
    const float plop = rng.range(600.0f, 820.0f);
    addTone(t, {.length = 0.08f, .freq = plop, .endFreq = 180.0f, .amp = 0.8f},
            percussive(0.002f, 0.04f));
    addNoise(t, {.length = 0.35f, .amp = 0.9f, .lowCut = 400.0f, .highCut = 3500.0f},
             percussive(0.004f, 0.08f + 0.01f * v), rng);
    addNoise(t,
             {.start = 0.01f, .length = 0.4f, .amp = 0.5f, .lowCut = 2000.0f, .highCut = 8000.0f},
             percussive(0.006f, 0.11f), rng);
    // 4 to 6 drops. The latest starts at 0.35 s and lasts 0.05 s, ending at 0.40 s, inside even
    // the shortest variant.
    droplets(t, rng, 4 + v, 0.05f, 0.35f, 0.25f);
    return detail::oneShot(std::move(t), 0.85f);
}

// Built like splashIn but heavier: a lower thump, longer spray and more than twice the drops.
ClipData splashOut(int variant) {
    const int v = wrapVariant(variant, kSplashVariants);
    Rng rng(200 + static_cast<uint64_t>(v));
    Track t(splashOutSeconds(v), false);
    addTone(t, {.length = 0.12f, .freq = 150.0f, .endFreq = 70.0f, .amp = 0.6f},
            percussive(0.003f, 0.05f));
    addNoise(t, {.length = 0.3f, .amp = 0.9f, .lowCut = 200.0f, .highCut = 2500.0f},
             percussive(0.002f, 0.05f), rng);
    addNoise(t,
             {.start = 0.02f, .length = 0.75f, .amp = 0.7f, .lowCut = 1500.0f, .highCut = 9000.0f},
             percussive(0.01f, 0.18f + 0.02f * v), rng);
    // 10, 12 or 14 drops. The last can end at 0.85 s, so the shortest track, 0.9 s, leaves little
    // room to move them later.
    droplets(t, rng, 10 + 2 * v, 0.15f, 0.8f, 0.2f);
    return detail::oneShot(std::move(t), 0.9f);
}

// One tone spans the whole track, gliding up from 440 to 820 Hz. It uses no random numbers, so
// there is nothing to seed.
ClipData chaseTell() {
    Track t(kChaseTellSeconds, false);
    addTone(t,
            {.length = 0.25f,
             .freq = 440.0f,
             .endFreq = 820.0f,
             .amp = 0.6f,
             .harmonics = 2,
             .rolloff = 2.3f},
            detail::bell());
    return detail::oneShot(std::move(t), 0.55f);
}

ClipData biteTell() {
    Rng rng(500);
    Track t(kBiteTellSeconds, false);
    // The first tick's 0.06 s tone is over before the second starts at 0.09 s, which keeps them
    // distinct. The second ends at 0.15 s, within the 0.22 s track.
    for (float at : {0.0f, 0.09f}) {
        addTone(t,
                {.start = at,
                 .length = 0.06f,
                 .freq = 1800.0f,
                 .amp = 0.7f,
                 .harmonics = 2,
                 .rolloff = 1.0f},
                percussive(0.001f, 0.012f));
        // A 10 ms burst gives each tick a hard edge. Both draw on one generator, so the two bursts
        // are not identical.
        addNoise(t,
                 {.start = at, .length = 0.01f, .amp = 0.4f, .lowCut = 2500.0f, .highCut = 9000.0f},
                 percussive(0.0003f, 0.003f), rng);
    }
    return detail::oneShot(std::move(t), 0.85f);
}

ClipData catchJingle() {
    Track t(kCatchJingleSeconds, false);
    const float notes[] = {72, 76, 79, 84};  // C E G C
    // The rising notes start at 0, 0.09, 0.18 and 0.27 s; the gap before 0.45 s sets off the
    // chord.
    for (int k = 0; k < 4; ++k)
        detail::addPluck(t, 0.09f * k, detail::midiToHz(notes[k]), 0.5f, 0.3f);
    for (float n : notes) detail::addPluck(t, 0.45f, detail::midiToHz(n), 0.3f, 0.55f);
    // Midi 91 is the G an octave above the chord's own. It ends at 1.35 s, so kCatchJingleSeconds
    // must stay above that.
    addTone(t, {.start = 0.45f, .length = 0.9f, .freq = detail::midiToHz(91), .amp = 0.08f},
            percussive(0.01f, 0.25f));  // a little shimmer on top
    return detail::oneShot(std::move(t), 0.85f);
}

}  // namespace tl
