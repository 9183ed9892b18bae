// The engine's audio: one backend (null when headless, the sound device in a window), the
// master volume (setting "audio.volume") and the global pause.
//
// Two things pause all audio and are kept apart: the game's own switch (the menu's
// sound button: setPaused) and the application being paused or losing focus. Sound
// is heard only when neither holds, so coming back to the app does not undo a mute.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine_system.h"
#include "platform/core/id_map.h"

namespace tl {

class Engine;
class NullAudioBackend;

class Audio : public EngineSystem {
public:
    explicit Audio(Engine& engine);
    ~Audio() override;

    /// Switches to the sound device (device_audio.h). False, with a log line, when the
    /// device cannot open; the current backend stays then.
    bool useDevice();
    /// Replaces the backend (voices of the old one are dropped).
    void useBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    /// The headless backend when that is the one in use, else null.
    NullAudioBackend* nullBackend();

    /// The game's "pause all audio".
    void setPaused(bool paused);
    bool paused() const { return gamePaused_; }
    /// True while anything holds the sound: the game's pause or the application's.
    bool silenced() const { return gamePaused_ || appPaused_; }

    float masterVolume() const { return master_; }
    void setMasterVolume(float volume);

    /// Voices, as sources use them. `volume` is before the master volume.
    VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void stop(VoiceId voice);
    void setVolume(VoiceId voice, float volume);
    bool playing(VoiceId voice) const;
    /// Seconds into the clip (wrapped for a looping voice); 0 when not playing.
    float voiceTime(VoiceId voice) const;

    void tickAlways(float realDt) override;
    /// Also called when the window loses focus (the engine pauses the app then).
    void onApplicationPause(bool paused) override;

private:
    struct Voice {
        float volume = 0;
        float length = 0;
        float elapsed = 0;
        bool loop = false;
    };
    void applyPause();
    void forgetEnded();

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    IdMap<VoiceId, Voice> voices_;
    std::vector<VoiceId> playing_;  // forgetEnded's list, kept for its memory
    float master_ = 1;
    bool gamePaused_ = false;
    bool appPaused_ = false;
};

}  // namespace tl
