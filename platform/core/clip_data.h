// Plain PCM sound data: float samples in -1..1, interleaved when there is more than one
// channel. Produced by the sound synthesiser, played by an audio backend.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace tl {

// What a clip's data will be, known before its samples are made.
struct ClipShape {
    int sampleRate = 44100;
    int channels = 1;
    size_t frames = 0;
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0.0f;
    }
};

struct ClipData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    size_t frameCount() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    /// Length in seconds.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
    ClipShape shape() const { return {sampleRate, channels, frameCount()}; }
    float peak() const {
        float p = 0.0f;
        for (float s : samples) p = std::fmax(p, std::fabs(s));
        return p;
    }
};

}  // namespace tl
