#include "platform/audio/null_audio_backend.h"

namespace tl {

VoiceId NullAudioBackend::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    started_.push_back({clip->name, volume, loop});
    if (started_.size() > kKeptStarts) started_.pop_front();
    VoiceId id = next_++;
    voices_[id] = Voice{std::move(clip), volume, loop, 0};
    return id;
}

void NullAudioBackend::stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::playing(VoiceId voice) const {
    return voices_.count(voice) != 0;
}

const NullAudioBackend::Voice* NullAudioBackend::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::update(float realDt) {
    if (paused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.elapsed += realDt;
        if (!v.loop && v.elapsed >= v.clip->length())
            it = voices_.erase(it);
        else
            ++it;
    }
}

}  // namespace tl
