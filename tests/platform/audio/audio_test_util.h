// Small clips and an engine whose audio is the headless backend, for audio tests.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"

namespace tl::testing {

// A quiet tone of the given length.
inline std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, int rate = 22050,
                                       int channels = 1) {
    ClipData d;
    d.sampleRate = rate;
    d.channels = channels;
    size_t frames = static_cast<size_t>(std::lround(seconds * static_cast<float>(rate)));
    d.samples.resize(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < d.samples.size(); ++i)
        d.samples[i] = 0.25f * std::sin(static_cast<float>(i / channels) * 0.06f);
    return std::make_shared<AudioClip>(name, std::move(d));
}

// Registers the tone in the engine's asset library, as the scene loader would find it.
inline AssetRef<AudioClip> PutTone(Engine& e, const std::string& name, float seconds) {
    auto clip = Tone(name, seconds);
    e.assets.put<AudioClip>(name, clip);
    return AssetRef<AudioClip>{name, clip};
}

inline NullAudioBackend& Heard(Engine& e) {
    return *e.service<Audio>().nullBackend();
}

}  // namespace tl::testing
