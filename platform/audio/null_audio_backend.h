// The backend of headless runs: plays nothing, but keeps time like a sound card would
// and remembers what was started, so tests can listen in.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/id_map.h"

namespace tl {

class NullAudioBackend : public AudioBackend {
public:
    struct Started {
        std::string clip;
        float volume = 0;
        bool loop = false;
    };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 0;
        bool loop = false;
        float elapsed = 0;  // seconds heard so far
    };

    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;
    void keepPlaying(std::vector<VoiceId>& voices) const override;
    void setPaused(bool paused) override { paused_ = paused; }
    void update(float realDt) override;
    const char* name() const override { return "null"; }

    bool paused() const { return paused_; }
    /// The starts so far, oldest first: the last kKeptStarts of them, so that a run
    /// of hours keeps the same memory as one of minutes.
    static constexpr size_t kKeptStarts = 2048;
    const std::deque<Started>& started() const { return started_; }
    void clearStarted() { started_.clear(); }
    /// Voices still sounding (or paused), by id.
    const IdMap<VoiceId, Voice>& voices() const { return voices_; }
    /// The voice, or null when it has ended or never was.
    const Voice* voice(VoiceId id) const;

private:
    std::deque<Started> started_;
    IdMap<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
    bool paused_ = false;
};

}  // namespace tl
