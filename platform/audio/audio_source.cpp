#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace tl {

Audio& AudioSource::audio() const {
    return engine().service<Audio>();
}

void AudioSource::Play() {
    Audio& a = audio();
    a.stop(main_);
    main_ = 0;
    // As a disabled speaker would: no sound from a source that is switched off.
    if (!clip || !isActiveAndEnabled()) return;
    main_ = a.play(clip.ptr, effectiveVolume(), loop);
    applied_ = effectiveVolume();
}

void AudioSource::Stop() {
    // No service yet means nothing was ever played; do not make one just to stop.
    Audio* found = engine().findService<Audio>();
    if (!found) return;
    Audio& a = *found;
    a.stop(main_);
    main_ = 0;
    for (const Shot& s : shots_) a.stop(s.voice);
    shots_.clear();
}

void AudioSource::playShared(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    Audio& a = audio();
    // Drop finished shots so a footstep source does not collect them forever.
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                                [&a](const Shot& s) { return !a.playing(s.voice); }),
                 shots_.end());
    volumeScale = std::max(0.0f, volumeScale);
    VoiceId v = a.play(std::move(c), effectiveVolume() * volumeScale, false);
    if (v) shots_.push_back({v, volumeScale});
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    // Clips from the asset library are shared; a loose one is copied for the voice.
    std::shared_ptr<const AudioClip> shared = c.weak_from_this().lock();
    if (!shared) shared = std::make_shared<AudioClip>(c);
    playShared(std::move(shared), volumeScale);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& c, float volumeScale) {
    playShared(c.ptr, volumeScale);
}

bool AudioSource::isPlaying() const {
    const Audio* found = engine().findService<Audio>();
    if (!found) return false;
    const Audio& a = *found;
    if (a.playing(main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(),
                       [&a](const Shot& s) { return a.playing(s.voice); });
}

float AudioSource::time() const {
    const Audio* a = engine().findService<Audio>();
    return a ? a->voiceTime(main_) : 0.0f;
}

void AudioSource::applyVolume() {
    float v = effectiveVolume();
    if (v == applied_) return;
    applied_ = v;
    Audio* found = engine().findService<Audio>();
    if (!found) return;
    Audio& a = *found;
    a.setVolume(main_, v);
    for (const Shot& s : shots_) a.setVolume(s.voice, v * s.scale);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::LateUpdate() {
    applyVolume();
}

TL_REGISTER_AS(AudioSource, "AudioSource") {
    c.field("clip", &AudioSource::clip);
    c.field("volume", &AudioSource::volume);
    c.field("loop", &AudioSource::loop);
    c.field("playOnAwake", &AudioSource::playOnAwake);
    c.field("mute", &AudioSource::mute);
    c.op("Play", &AudioSource::Play);
    c.op("Stop", &AudioSource::Stop);
}

}  // namespace tl
