// Where sound goes: the sound device (device_audio.h) or nowhere (headless runs, tests).
// The Audio service drives one backend; sources never talk to it directly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tl {

/// One playing sound. 0 is "none".
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts the clip at this volume (0..1, master volume already applied). Returns 0
    /// when it cannot play. A voice started while paused waits for resume.
    virtual VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    /// True until the voice ends or is stopped; paused voices count as playing.
    virtual bool playing(VoiceId voice) const = 0;
    /// Keeps, of these voices in id order, those still playing; the order stays.
    virtual void keepPlaying(std::vector<VoiceId>& voices) const {
        std::erase_if(voices, [this](VoiceId v) { return !playing(v); });
    }
    /// Pauses or resumes every voice.
    virtual void setPaused(bool paused) = 0;
    /// Once per loop iteration with the real time passed: bookkeeping of ended voices.
    virtual void update(float realDt) = 0;
    virtual const char* name() const = 0;
};

}  // namespace tl
