/*
 * Keeps a record for each voice beside the backend's own, with its volume before the master, its
 * clip's length and the time elapsed. play adds a record under the id the backend returns, and
 * tickAlways advances the clocks, updates the backend and then drops the records of voices it no
 * longer plays. Both pause flags reach the backend through applyPause.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/device_audio.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/engine.h"

namespace tl {

Audio::Audio(Engine& engine) : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {
    master_ = std::clamp(engine.settings.getFloat("audio.volume", 1.0f), 0.0f, 1.0f);
    appPaused_ = engine.applicationPaused();
    applyPause();
}

Audio::~Audio() {
    // Voices go before the device closes.
    backend_.reset();
}

bool Audio::useDevice() {
    DeviceAudio device = OpenDeviceAudio();
    if (!device.backend) {
        engine_.log().error("audio: no sound device (" + device.error + "); playing silently");
        return false;
    }
    engine_.log().info("audio: " + device.info);
    useBackend(std::move(device.backend));
    return true;
}

void Audio::useBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Voice ids belong to the backend that gave them out, so the records go with it.
    voices_.clear();
    backend_.reset();
    backend_ = std::move(backend);
    // The new backend has not seen the pause flags, so the present state is passed on to it.
    applyPause();
}

NullAudioBackend* Audio::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void Audio::setPaused(bool paused) {
    gamePaused_ = paused;
    applyPause();
}

void Audio::onApplicationPause(bool paused) {
    appPaused_ = paused;
    applyPause();
}

void Audio::applyPause() {
    backend_->setPaused(silenced());
}

void Audio::setMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    // Records hold the volume before the master: a voice at 0.5 under a master of 0.4 sounds at
    // 0.2, and returns to 0.5 when the master goes back to 1.
    for (auto& [id, v] : voices_) backend_->setVolume(id, v.volume * master_);
}

VoiceId Audio::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip || clip->frameCount() == 0) return 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Read before the clip is moved into the backend on the next line.
    float length = clip->length();
    VoiceId id = backend_->start(std::move(clip), volume * master_, loop);
    if (id) voices_.set(id, Voice{volume, length, 0, loop});
    return id;
}

void Audio::stop(VoiceId voice) {
    if (!voice) return;
    backend_->stop(voice);
    voices_.erase(voice);
}

void Audio::setVolume(VoiceId voice, float volume) {
    Voice* v = voices_.find(voice);
    if (!v) return;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
    backend_->setVolume(voice, v->volume * master_);
}

bool Audio::playing(VoiceId voice) const {
    return voice && backend_->playing(voice);
}

float Audio::voiceTime(VoiceId voice) const {
    const Voice* v = voices_.find(voice);
    if (!v || !backend_->playing(voice)) return 0;
    if (v->length <= 0) return 0;
    // Seven seconds into a 3-second clip gives 1 for a looping voice and 3 for a one-shot.
    return v->loop ? std::fmod(v->elapsed, v->length) : std::min(v->elapsed, v->length);
}

void Audio::forgetEnded() {
    if (voices_.empty()) return;
    playing_.clear();
    for (const auto& [id, v] : voices_) playing_.push_back(id);
    backend_->keepPlaying(playing_);
    if (playing_.size() == voices_.size()) return;
    // Walks both lists once, which needs them in the same id order. With records 3, 5, 8 and 3, 8
    // still playing, 5 does not match 8 and is erased while the iterator waits, then 8 matches.
    auto still = playing_.begin();
    voices_.eraseIf([&](const auto& e) {
        if (still == playing_.end() || *still != e.first) return true;
        ++still;
        return false;
    });
}

void Audio::tickAlways(float realDt) {
    // Sound runs on real time: a time scale of 0 (the game's pause screen) does not
    // stop it, only the pauses above do.
    if (!silenced())
        for (auto& [id, v] : voices_) v.elapsed += realDt;
    // Updated before forgetEnded, so a voice that ends in this tick loses its record in this tick.
    backend_->update(realDt);
    forgetEnded();
}

}  // namespace tl
