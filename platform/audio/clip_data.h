// Plain PCM sound data: float samples in -1..1, interleaved when there is more than one
// channel. Produced by the sound synthesiser, played by an audio backend.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace tl {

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
    float peak() const {
        float p = 0.0f;
        for (float s : samples) p = std::fmax(p, std::fabs(s));
        return p;
    }
};

}  // namespace tl
