/*
 * Plays clips through SDL_mixer, with two parallel arrays that tell which voice and which clip
 * each mixer channel holds. start converts a clip into the cache and plays it on a free channel,
 * or queues it while paused; resuming plays the queue under the ids already handed out. update
 * clears the channels that have ended and then evicts cached clips that nothing else holds.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/device_audio.h"

namespace tl {

namespace {
constexpr int kInitialChannels = 16;

int MixVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& error) {
    bool owns = false;
    // The audio subsystem may already be running for someone else. Only when it was started here
    // does this backend shut it down, both on failure below and in the destructor.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        owns = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    b->ownsSubsystem_ = owns;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Clips are converted to what the mixer reports, since it may differ from what was asked for.
    Mix_QuerySpec(&rate, &format, &channels);
    b->rate_ = rate;
    b->format_ = format;
    b->channels_ = channels;
    int n = Mix_AllocateChannels(kInitialChannels);
    b->channelVoice_.assign(n, 0);
    b->channelClip_.assign(n, nullptr);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels halt first, so none is reading a chunk as it is freed, and the chunks go before the
    // mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : cache_) Mix_FreeChunk(c->chunk);
    cache_.clear();
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioBackend::Cached* SdlAudioBackend::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // The key is a bare address, which stays unique because the entry holds a shared pointer: no
    // other clip can take that address while the entry exists.
    if (auto it = cache_.find(clip.get()); it != cache_.end()) return it->second.get();
    const ClipData& d = clip->data();
    if (d.channels <= 0 || d.sampleRate <= 0 || d.frameCount() == 0) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(d.channels), d.sampleRate, format_,
                          static_cast<Uint8>(channels_), rate_) < 0)
        return nullptr;
    auto entry = std::make_unique<Cached>();
    size_t frames = d.frameCount();
    size_t srcBytes = frames * static_cast<size_t>(d.channels) * sizeof(float);
    // SDL converts in place, so the buffer must have room for the largest intermediate step. With
    // a len_mult of 2, 1000 mono float frames fill 4000 bytes and get 8000.
    entry->bytes.resize(srcBytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy_n(reinterpret_cast<const uint8_t*>(d.samples.data()), srcBytes, entry->bytes.data());
    cvt.len = static_cast<int>(srcBytes);
    cvt.buf = entry->bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    entry->bytes.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : srcBytes);
    // The room the conversion needed (twice the clip, for mono to stereo) is let go:
    // a chunk lives as long as the backend, the music's for the whole session.
    entry->bytes.shrink_to_fit();
    // The chunk points into bytes without copying, so the vector must not be resized from here on.
    // Moving the unique_ptr into the cache leaves it where it is.
    entry->chunk = Mix_QuickLoad_RAW(entry->bytes.data(), static_cast<Uint32>(entry->bytes.size()));
    if (!entry->chunk) return nullptr;
    entry->clip = clip;
    Cached* raw = entry.get();
    cache_[clip.get()] = std::move(entry);
    return raw;
}

int SdlAudioBackend::freeChannel() {
    for (size_t i = 0; i < channelVoice_.size(); ++i)
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    // All busy: twice as many, so a burst of one-shots is never cut off.
    int old = static_cast<int>(channelVoice_.size());
    // With 16 channels busy this asks for 32 and returns 16, the first new one. Both arrays grow
    // along, as they are indexed by channel.
    int n = Mix_AllocateChannels(std::max(kInitialChannels, old * 2));
    channelVoice_.resize(n, 0);
    channelClip_.resize(n, nullptr);
    return n > old ? old : -1;
}

int SdlAudioBackend::play(Cached& c, float volume, bool loop) {
    int ch = freeChannel();
    if (ch < 0) return -1;
    // Set before playing, so the sound does not begin at the level of the channel's last voice.
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, c.chunk, loop ? -1 : 0) < 0) return -1;
    return ch;
}

VoiceId SdlAudioBackend::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    // Done even while paused, so a clip that cannot be converted returns 0 now and is not queued.
    Cached* c = chunkFor(clip);
    if (!c) return 0;
    if (paused_) {
        VoiceId id = next_++;
        pending_.push_back({id, std::move(clip), volume, loop});
        return id;
    }
    int ch = play(*c, volume, loop);
    if (ch < 0) return 0;
    VoiceId id = next_++;
    // The channel may still carry the id of a voice that ended since the last update; overwriting
    // it leaves that voice counted as ended.
    channelVoice_[ch] = id;
    channelClip_[ch] = clip.get();
    return id;
}

int SdlAudioBackend::channelOf(VoiceId voice) const {
    if (!voice) return -1;
    for (size_t i = 0; i < channelVoice_.size(); ++i)
        if (channelVoice_[i] == voice) return static_cast<int>(i);
    return -1;
}

void SdlAudioBackend::stop(VoiceId voice) {
    // A voice is either queued or on a channel, so both places are looked at.
    std::erase_if(pending_, [voice](const Pending& p) { return p.id == voice; });
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[ch] = 0;
    channelClip_[ch] = nullptr;
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
    for (Pending& p : pending_)
        if (p.id == voice) p.volume = volume;
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

bool SdlAudioBackend::playing(VoiceId voice) const {
    for (const Pending& p : pending_)
        if (p.id == voice) return true;
    int ch = channelOf(voice);
    // The id stays on its channel until the next update, so the mixer is asked whether the sound
    // has ended.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    Mix_Resume(-1);
    for (Pending& p : pending_) {
        Cached* c = chunkFor(p.clip);
        int ch = c ? play(*c, p.volume, p.loop) : -1;
        // A queued voice that cannot start is dropped, and playing is false for its id from then
        // on.
        if (ch < 0) continue;
        channelVoice_[ch] = p.id;
        channelClip_[ch] = p.clip.get();
    }
    pending_.clear();
}

void SdlAudioBackend::evictUnused() {
    // Ended channels are cleared first; otherwise their clips would still be found in channelClip_
    // below and kept.
    for (size_t i = 0; i < channelVoice_.size(); ++i)
        if (channelVoice_[i] && !Mix_Playing(static_cast<int>(i))) {
            channelVoice_[i] = 0;
            channelClip_[i] = nullptr;
        }
    // A clip only this cache still holds was a loose copy; drop it once it is silent.
    for (auto it = cache_.begin(); it != cache_.end();) {
        bool inUse =
            std::find(channelClip_.begin(), channelClip_.end(), it->first) != channelClip_.end();
        // A count of 1 is the cache's own reference. Sources, the asset library or a queued voice
        // holding the clip raise it and keep the entry.
        if (!inUse && it->second->clip.use_count() == 1) {
            Mix_FreeChunk(it->second->chunk);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlAudioBackend::update(float) {
    evictUnused();
}

DeviceAudio OpenDeviceAudio() {
    DeviceAudio device;
    auto sdl = SdlAudioBackend::open(device.error);
    if (!sdl) return device;
    // Read while sdl still owns the backend, before the move below.
    device.info = std::to_string(sdl->deviceRate()) + " Hz, " +
                  std::to_string(sdl->deviceChannels()) + " channels";
    device.backend = std::move(sdl);
    return device;
}

}  // namespace tl
