// The sound card through SDL_mixer: one mixer channel per playing voice (more are
// allocated when all are busy), clips converted once to the device's format.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace tl {

class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the device; null with the reason in `error` when it cannot.
    static std::unique_ptr<SdlAudioBackend> open(std::string& error);
    ~SdlAudioBackend() override;

    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool playing(VoiceId voice) const override;
    void setPaused(bool paused) override;
    void update(float realDt) override;
    const char* name() const override { return "sdl"; }

    int deviceRate() const { return rate_; }
    int deviceChannels() const { return channels_; }
    int mixerChannels() const { return static_cast<int>(channelVoice_.size()); }

private:
    struct Cached {
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> bytes;  // the chunk's samples, owned here
    };
    SdlAudioBackend() = default;
    Cached* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    int channelOf(VoiceId voice) const;
    int freeChannel();
    int play(Cached& c, float volume, bool loop);
    void evictUnused();

    int rate_ = 0;
    int channels_ = 0;
    uint16_t format_ = 0;
    bool ownsSubsystem_ = false;
    bool paused_ = false;
    std::map<const AudioClip*, std::unique_ptr<Cached>> cache_;
    std::vector<VoiceId> channelVoice_;  // per mixer channel, the voice it plays (0: free)
    std::vector<const AudioClip*> channelClip_;
    VoiceId next_ = 1;
    // Voices asked for while all audio is held: they start on resume, so none can
    // play out before the pause takes hold of it.
    struct Pending {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
    };
    std::vector<Pending> pending_;
};

}  // namespace tl
