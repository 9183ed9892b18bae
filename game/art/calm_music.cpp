// The calm music loop. Everything is rendered into a wrapping track, so notes still ringing
// at the end continue at the start and the loop has no seam; the echo wraps the same way.
#include "game/art/calm_music.h"

#include <algorithm>
#include <array>

#include "platform/content/detail/synth.h"

namespace tl {
namespace {

using detail::midiToHz;
using detail::Track;

// Beat and bar lengths are in seconds. A bar is 4 * 0.5 = 2 s, so kBars of them make the 16 s
// loop; both calmMusicLoop and calmMusicShape derive their length from these constants.
constexpr float kBeat = 0.5f;  // 120 bpm
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 8;

struct Chord {
    int root;  // midi, bass octave
    bool minor;
};
// One chord per bar, indexed by bar number in pad() and bass(): C, A minor, F, G, played twice.
constexpr std::array<Chord, kBars> kChords = {{{48, false},
                                               {45, true},
                                               {41, false},
                                               {43, false},
                                               {48, false},
                                               {45, true},
                                               {41, false},
                                               {43, false}}};

// Each chord becomes root, third and fifth, an octave above the bass. For bar 1 (root 45, minor)
// that is midi 57, 60 and 64.
void pad(Track& t) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord c = kChords[bar];
        for (int interval : {0, c.minor ? 3 : 4, 7}) {
            for (float detune : {0.9975f, 1.0025f}) {  // two voices, slightly apart, for width
                // Each tone outlasts its bar by 0.8 s, so neighbouring chords overlap. The last
                // one runs from 14 s to 16.8 s and relies on the wrapping track to carry its end
                // into the first bar.
                detail::addTone(
                    t,
                    {.start = bar * kBar,
                     .length = kBar + 0.8f,
                     .freq = midiToHz(static_cast<float>(c.root + 12 + interval)) * detune,
                     .amp = 0.05f,
                     .harmonics = 4,
                     .rolloff = 2.0f},
                    detail::sustained(0.5f, 0.9f));
            }
        }
    }
}

void bass(Track& t) {
    for (int bar = 0; bar < kBars; ++bar) {
        for (int beat : {0, 2}) {
            detail::addPluck(t, bar * kBar + beat * kBeat,
                             midiToHz(static_cast<float>(kChords[bar].root)), 0.28f, 0.45f);
        }
    }
}

// Two-bar phrases in C major pentatonic, a random walk over the scale; the tune goes
// A B A C so it is recognisable as it repeats.
void melody(Track& t, uint32_t seed) {
    static constexpr std::array<int, 10> kScale = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93};
    // 16 eighths are two bars, and four such phrases in a row fill the 8 bars.
    std::array<std::array<int, 16>, 3> phrases{};  // scale index per eighth, -1 = rest
    // One generator serves all three phrases in turn, so an added or removed draw changes every
    // later note for the same seed.
    detail::Rng rng(seed);
    for (auto& phrase : phrases) {
        int at = rng.rangeInt(2, 6);
        for (int slot = 0; slot < 16; ++slot) {
            const bool onBeat = slot % 4 == 0;
            // Slots 0, 4, 8 and 12 skip the draw and always sound; the others rest about half the
            // time. A rest leaves `at` alone, so the walk resumes from the last note heard.
            if (!onBeat && rng.uniform() < 0.5f) {
                phrase[slot] = -1;
                continue;
            }
            at = std::clamp(at + rng.rangeInt(-2, 2), 0, static_cast<int>(kScale.size()) - 1);
            phrase[slot] = at;
        }
    }
    const int order[4] = {0, 1, 0, 2};
    for (int part = 0; part < 4; ++part) {
        const auto& phrase = phrases[order[part]];
        for (int slot = 0; slot < 16; ++slot) {
            if (phrase[slot] < 0) continue;
            // Part 1, slot 3 starts at 1 * 4 + 3 * 0.25 = 4.75 s.
            const float start = part * 2 * kBar + slot * 0.5f * kBeat;
            const float accent = slot % 4 == 0 ? 1.0f : 0.75f;
            detail::addPluck(t, start, midiToHz(static_cast<float>(kScale[phrase[slot]])),
                             0.2f * accent, 0.5f);
        }
    }
}

// Adds `taps` delayed copies, each quieter by `feedback`: with 0.35 the gains are 0.35, 0.1225 and
// about 0.043.
void echo(Track& t, float delay, float feedback, int taps) {
    // Taps read this untouched copy; reading t.samples while writing it would echo the echoes.
    const std::vector<float> dry = t.samples;
    const long n = static_cast<long>(dry.size());
    const long d = std::lround(delay * detail::kSampleRate);
    float gain = 1.0f;
    for (int k = 1; k <= taps; ++k) {
        gain *= feedback;
        // C++ keeps the sign of a negative dividend in %, hence the added n. With n = 10, d = 3, k
        // = 1 and i = 1: -2 % 10 = -2, plus 10 is 8, a sample near the end.
        for (long i = 0; i < n; ++i)
            t.samples[static_cast<size_t>(i)] += gain * dry[((i - k * d) % n + n) % n];
    }
}

}  // namespace

ClipShape calmMusicShape() {
    return {detail::kSampleRate, 1, detail::TrackFrames(kBars * kBar)};
}

ClipData calmMusicLoop(uint32_t seed) {
    const float seconds = kBars * kBar;
    // All three tracks must have the same length, as the mix below reads them with one index.
    Track padTrack(seconds, true), bassTrack(seconds, true), lead(seconds, true);
    pad(padTrack);
    bass(bassTrack);
    melody(lead, seed);
    // Only the lead is echoed, so the pad and bass stay clear. The delay is 0.375 s, one and a
    // half eighths, which puts the first repeat between the slots of the tune.
    echo(lead, 0.75f * kBeat, 0.35f, 3);
    ClipData clip;
    clip.sampleRate = detail::kSampleRate;
    clip.channels = 1;
    clip.samples.resize(lead.samples.size());
    for (size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] = padTrack.samples[i] + bassTrack.samples[i] + lead.samples[i];
    }
    // Runs on the finished sum, after the echo, because both the layers and the taps add to the
    // level.
    detail::normalise(clip.samples, 0.7f);
    return clip;
}

}  // namespace tl
