// Tiny additive/noise synthesiser for the generated sounds. A Track is a sample buffer
// that either clips at its ends (one-shots) or wraps around (loops), so a note that rings
// past the end of a loop carries on at its start.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/content/detail/rng.h"
#include "platform/core/clip_data.h"

namespace tl::detail {

constexpr int kSampleRate = 44100;

/// Gain over a sound's length, worked out incrementally (no per-sample exp).
struct Envelope {
    float attack = 0.002f;  ///< linear rise, seconds
    float decay = 0.0f;     ///< > 0: exponential fall after the attack (time constant)
    float release = 0.0f;   ///< linear fall to zero over the last `release` seconds
    bool bell = false;      ///< a smooth sin^2 bell over the whole length instead
};

inline Envelope percussive(float attack, float decay) {
    return {attack, decay, 0.0f, false};
}
inline Envelope sustained(float attack, float release) {
    return {attack, 0.0f, release, false};
}
inline Envelope bell() {
    return {0.0f, 0.0f, 0.0f, true};
}

// Samples in a track of this many seconds.
/// A sound's variant `v` of `count`, wrapped round into 0 .. count - 1.
inline int wrapVariant(int v, int count) {
    return ((v % count) + count) % count;
}

inline size_t TrackFrames(float seconds) {
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

struct Track {
    std::vector<float> samples;
    bool loop = false;

    Track(float seconds, bool wraps);
    float seconds() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

struct Tone {
    float start = 0.0f, length = 0.1f;
    float freq = 440.0f, endFreq = 0.0f;  ///< endFreq > 0 glides (exponentially) to it
    float amp = 0.5f;
    int harmonics = 1;  ///< partials 1..n, weighted 1/k^rolloff
    float rolloff = 1.0f;
    bool oddOnly = false;       ///< only odd partials (hollow, square-like)
    float harmonicDamping = 0;  ///< higher partials fade faster: gain *= exp(-d * (k-1) * t)
};
void addTone(Track& track, const Tone& tone, const Envelope& env);

struct Noise {
    float start = 0.0f, length = 0.1f;
    float amp = 0.5f;
    float lowCut = 20.0f, highCut = 8000.0f;  ///< band kept, Hz (one-pole filters, two each)
};
void addNoise(Track& track, const Noise& noise, const Envelope& env, Rng& rng);

/// A plucked note: a few partials, higher ones dying first.
void addPluck(Track& track, float start, float freq, float amp, float decay);

/// Scales to the given peak (no change for silence).
void normalise(std::vector<float>& samples, float peak);
/// Linear fades at both ends, ending exactly on zero.
void fadeEdges(std::vector<float>& samples, float inSeconds, float outSeconds);

/// A one-shot clip from a track: edges faded, peak set.
ClipData oneShot(Track track, float peak);

float midiToHz(float note);

}  // namespace tl::detail
