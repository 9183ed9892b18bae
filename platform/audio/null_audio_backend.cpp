/*
 * Simulates playback with a clock: start stores a voice, update adds the time passed unless paused
 * and erases one-shots that have reached their clip's length. A voice is therefore playing exactly
 * while it is in the map.
 */
#include "platform/audio/null_audio_backend.h"

namespace tl {

VoiceId NullAudioBackend::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    // The name is copied here, before the clip is moved into the voice below.
    started_.push_back({clip->name, volume, loop});
    if (started_.size() > kKeptStarts) started_.pop_front();
    VoiceId id = next_++;
    voices_.set(id, Voice{std::move(clip), volume, loop, 0});
    return id;
}

void NullAudioBackend::stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
    if (Voice* v = voices_.find(voice)) v->volume = volume;
}

bool NullAudioBackend::playing(VoiceId voice) const {
    return voices_.contains(voice);
}

// Both lists are in id order: one walk beside each other, not a search per voice.
void NullAudioBackend::keepPlaying(std::vector<VoiceId>& voices) const {
    // For voices 2, 4, 6 against 2, 6 here, the iterator stops at 6 when asked for 4, so 4 is
    // removed and 6 still matches.
    auto mine = voices_.begin();
    std::erase_if(voices, [&](VoiceId v) {
        while (mine != voices_.end() && mine->first < v) ++mine;
        return mine == voices_.end() || mine->first != v;
    });
}

const NullAudioBackend::Voice* NullAudioBackend::voice(VoiceId id) const {
    return voices_.find(id);
}

void NullAudioBackend::update(float realDt) {
    if (paused_) return;
    for (auto& [id, v] : voices_) v.elapsed += realDt;
    // A looping voice stays until stop is called.
    voices_.eraseIf([](const auto& e) {
        const Voice& v = e.second;
        return !v.loop && v.elapsed >= v.clip->length();
    });
}

}  // namespace tl
