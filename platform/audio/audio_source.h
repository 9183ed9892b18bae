// A sound emitter on an object: one clip it plays (optionally looped) plus any number
// of overlapping one-shots. Positionless: the game's sounds are all heard at full
// level wherever they are. A disabled source, or one on an inactive object, plays
// nothing and falls silent.
#pragma once

#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/asset_ref.h"
#include "platform/core/component.h"

namespace tl {

class Audio;

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1;  // 0..1; changes apply to what is already playing
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` whenever the source becomes enabled
    bool mute = false;

    /// Plays `clip` from the start, replacing what Play started before.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Plays a clip once over whatever is playing, at volume × volumeScale.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    void PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1);
    /// True while the clip or a one-shot is sounding (paused audio counts).
    bool isPlaying() const;
    /// Seconds into the clip started by Play; 0 when it is not playing.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Audio& audio() const;
    float effectiveVolume() const { return mute ? 0.0f : volume; }
    void playShared(std::shared_ptr<const AudioClip> c, float volumeScale);
    void applyVolume();

    struct Shot {
        VoiceId voice;
        float scale;
    };
    VoiceId main_ = 0;
    std::vector<Shot> shots_;
    float applied_ = -1;
};

}  // namespace tl
