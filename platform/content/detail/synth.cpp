/*
 * Renders tones and filtered noise by adding their samples into a float buffer, then turns a
 * finished buffer into a mono clip. addTone and addNoise convert seconds to sample counts, step an
 * EnvelopeCursor once per sample for the gain, and hand the product to a Writer, which decides
 * where it lands and whether it wraps. Sums are not limited on the way, so overlapping sounds may
 * exceed full scale until normalise rescales the buffer.
 */
#include "platform/content/detail/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tl::detail {
namespace {

constexpr double kTau = 6.283185307179586;

// Table sine: the music loop needs tens of millions of samples at start-up.
float fastSin(double phase) {  // phase in turns
    // One entry more than the 4096 steps of a turn, so that the interpolation can read table[i +
    // 1] at i = 4095.
    static const std::array<float, 4097> table = [] {
        std::array<float, 4097> t{};
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = static_cast<float>(std::sin(kTau * i / 4096.0));
        return t;
    }();
    // Only the fraction of a turn counts: phase 2.25 gives 0.25 * 4096 = 1024, the crest of the
    // sine.
    const double x = (phase - std::floor(phase)) * 4096.0;
    const auto i = static_cast<size_t>(x);
    const float f = static_cast<float>(x - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

// Two cascaded one-pole sections each way: gentle slopes are all these sounds need.
struct Band {
    float lowA, highA;
    float low1 = 0, low2 = 0, high1 = 0, high2 = 0, prevIn1 = 0, prevIn2 = 0;
    // The names cross over: the low-pass coefficient comes from highCut and the high-pass one from
    // lowCut. A higher cutoff gives a smaller coefficient and so a shorter memory: 8000 Hz gives
    // about 0.32.
    Band(float lowCut, float highCut)
        : lowA(std::exp(static_cast<float>(-kTau) * highCut / kSampleRate)),
          highA(std::exp(static_cast<float>(-kTau) * lowCut / kSampleRate)) {}
    float operator()(float x) {
        low1 = (1.0f - lowA) * x + lowA * low1;
        low2 = (1.0f - lowA) * low1 + lowA * low2;
        // High-pass: y[n] = a * (y[n-1] + x[n] - x[n-1]).
        high1 = highA * (high1 + low2 - prevIn1);
        // Stored only after high1 has used the previous input; the difference between the two is
        // what removes slow drift.
        prevIn1 = low2;
        high2 = highA * (high2 + high1 - prevIn2);
        prevIn2 = high1;
        return high2;
    }
};

}  // namespace

// Steps an Envelope one sample at a time.
class EnvelopeCursor {
public:
    // Without a decay the factor is 1, which holds the level until the release.
    EnvelopeCursor(const Envelope& e, long count)
        : env_(e),
          count_(count),
          attack_(std::lround(e.attack * kSampleRate)),
          // Every sound ends on a short ramp at least, so a cut-off tail cannot click.
          release_(std::lround(std::max(e.release, 0.005f) * kSampleRate)),
          fall_(e.decay > 0.0f ? std::exp(-1.0f / (e.decay * kSampleRate)) : 1.0f) {}

    float next() {
        const long i = i_++;
        if (env_.bell) {
            // Half a turn spread over count - 1 steps, so the squared sine starts at 0, reaches 1
            // midway and returns to 0. The max avoids dividing by zero for a one-sample sound.
            const float s = fastSin(0.5 * static_cast<double>(i) / std::max(count_ - 1, 1L));
            return s * s;
        }
        float g = 1.0f;
        if (i < attack_) {
            g = static_cast<float>(i) / static_cast<float>(attack_);
        } else {
            // level_ is untouched during the attack, so the decay begins from full gain however
            // long the rise took.
            g = level_;
            level_ *= fall_;
        }
        // Zero on the last sample, which makes the sound end on silence. The release multiplies
        // the attack or decay, so in a short sound they overlap.
        const long left = count_ - 1 - i;
        if (left < release_) g *= static_cast<float>(left) / static_cast<float>(release_);
        return g;
    }

private:
    Envelope env_;
    long count_, attack_, release_;
    float fall_, level_ = 1.0f;
    long i_ = 0;
};

Track::Track(float seconds, bool wraps)
    : samples(TrackFrames(seconds), 0.0f), loop(wraps) {}

namespace {

// Walks the track from a start index, wrapping or stopping at the ends, without a division
// per sample.
class Writer {
public:
    Writer(Track& t, long start) : track_(t), n_(static_cast<long>(t.samples.size())) {
        // The second modulo handles negative starts: -100 in a loop of 1000 becomes 900. Without a
        // loop a negative index is kept.
        index_ = t.loop && n_ > 0 ? ((start % n_) + n_) % n_ : start;
    }
    void put(float v) {
        // Samples outside the track are dropped but still advance the index, so a sound starting
        // before 0 enters partway through, on time.
        if (index_ >= 0 && index_ < n_) track_.samples[static_cast<size_t>(index_)] += v;
        if (++index_ == n_ && track_.loop) index_ = 0;
    }

private:
    Track& track_;
    long n_, index_;
};

}  // namespace

void addTone(Track& track, const Tone& tone, const Envelope& env) {
    const long first = std::lround(tone.start * kSampleRate);
    const long count = std::lround(tone.length * kSampleRate);
    const double ratio = tone.endFreq > 0.0f ? static_cast<double>(tone.endFreq) / tone.freq : 1.0;
    // Pitch factor per sample, applied count - 1 times: 440 to 880 Hz over three samples gives
    // 440, 622, 880.
    const double glide = std::pow(ratio, 1.0 / static_cast<double>(std::max(count - 1, 1L)));
    // Per-partial weight and per-sample damping factor, worked out once.
    std::vector<int> partials;
    std::vector<float> weight, damping, gain;
    float norm = 0.0f;
    for (int k = 1; k <= tone.harmonics; ++k) {
        if (tone.oddOnly && k % 2 == 0) continue;
        partials.push_back(k);
        weight.push_back(1.0f / std::pow(static_cast<float>(k), tone.rolloff));
        damping.push_back(
            std::exp(-tone.harmonicDamping * static_cast<float>(k - 1) / kSampleRate));
        gain.push_back(1.0f);
        // Dividing by the sum of weights keeps the peak within amp however many partials there
        // are. At least one is needed, so harmonics must be 1 or more.
        norm += weight.back();
    }
    Writer out(track, first);
    EnvelopeCursor envelope(env, count);
    // The exact comparison works because a tone without a glide gets the literal 1.0, and equal
    // frequencies divide to exactly 1.
    if (ratio == 1.0) {
        // Steady pitch: each partial is a rotating phasor, far cheaper than a sine a sample.
        std::vector<double> re(partials.size(), 1.0), im(partials.size(), 0.0), cr, sr;
        for (int k : partials) {
            const double w = kTau * tone.freq * k / kSampleRate;
            cr.push_back(std::cos(w));
            sr.push_back(std::sin(w));
        }
        // Raw pointers keep this inner loop quick in unoptimised builds too.
        const size_t np = partials.size();
        const float *w = weight.data(), *damp = damping.data();
        float* g = gain.data();
        double *x = re.data(), *y = im.data();
        const double *c = cr.data(), *sn = sr.data();
        for (long i = 0; i < count; ++i) {
            float v = 0.0f;
            for (size_t p = 0; p < np; ++p) {
                v += w[p] * g[p] * static_cast<float>(y[p]);
                g[p] *= damp[p];
                // Held in a temporary because the update of y still needs the old x.
                const double r = x[p] * c[p] - y[p] * sn[p];
                y[p] = y[p] * c[p] + x[p] * sn[p];
                x[p] = r;
            }
            out.put(tone.amp * envelope.next() * v / norm);
        }
        return;
    }
    double phase = 0.0, freq = tone.freq;
    for (long i = 0; i < count; ++i) {
        float v = 0.0f;
        for (size_t p = 0; p < partials.size(); ++p) {
            v += weight[p] * gain[p] * fastSin(phase * partials[p]);
            gain[p] *= damping[p];
        }
        out.put(tone.amp * envelope.next() * v / norm);
        // Accumulating the phase, rather than multiplying time by the current frequency, keeps the
        // wave continuous while the pitch moves.
        phase += freq / kSampleRate;
        freq *= glide;
    }
}

// Draws one random number per sample, so changing a noise's length shifts what later users of the
// same rng receive.
void addNoise(Track& track, const Noise& noise, const Envelope& env, Rng& rng) {
    const long first = std::lround(noise.start * kSampleRate);
    const long count = std::lround(noise.length * kSampleRate);
    Band band(noise.lowCut, noise.highCut);
    Writer out(track, first);
    EnvelopeCursor envelope(env, count);
    for (long i = 0; i < count; ++i) out.put(noise.amp * envelope.next() * band(rng.signedUnit()));
}

// decay must be above zero. Partial k fades at (1 + 3(k - 1)) / decay, so the second dies four
// times as fast as the first.
void addPluck(Track& track, float start, float freq, float amp, float decay) {
    // Five time constants: the note is down to under 1% and the release takes it to zero.
    addTone(track,
            {.start = start,
             .length = decay * 5.0f,
             .freq = freq,
             .amp = amp,
             .harmonics = 5,
             .rolloff = 1.4f,
             .harmonicDamping = 3.0f / decay},
            {.attack = 0.004f, .decay = decay, .release = 0.05f});
}

void normalise(std::vector<float>& samples, float peak) {
    float top = 0.0f;
    for (float s : samples) top = std::max(top, std::fabs(s));
    if (top <= 0.0f) return;
    const float k = peak / top;
    for (float& s : samples) s = std::clamp(s * k, -peak, peak);  // no rounding past the peak
}

void fadeEdges(std::vector<float>& samples, float inSeconds, float outSeconds) {
    const size_t n = samples.size();
    // Capped at the buffer length; in a very short buffer the two fades overlap and multiply.
    const size_t in = std::min(n, static_cast<size_t>(inSeconds * kSampleRate));
    const size_t out = std::min(n, static_cast<size_t>(outSeconds * kSampleRate));
    for (size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / out;
}

// Fading comes before normalising, since a fade may lower the loudest sample and leave the clip
// under its peak.
ClipData oneShot(Track track, float peak) {
    fadeEdges(track.samples, 0.003f, 0.008f);
    normalise(track.samples, peak);
    ClipData clip;
    clip.sampleRate = kSampleRate;
    clip.channels = 1;
    clip.samples = std::move(track.samples);
    return clip;
}

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880; fractional notes work too.
float midiToHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

}  // namespace tl::detail
