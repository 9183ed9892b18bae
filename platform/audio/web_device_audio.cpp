// Sound in a page: Emscripten's OpenAL over Web Audio. One OpenAL buffer per clip,
// made from its samples the first time it plays; one source per voice. Browsers keep
// Web Audio suspended until the page is pressed or a key goes down: the page's script
// resumes it then, and voices started before wait until that happens.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/device_audio.h"

namespace tl {

namespace {

// A voice stays in the map from start until stop, or until update finds its source stopped, so
// playing only looks the id up. Buffers stay until the backend is destroyed, each with a reference
// to its clip.
class WebAudioBackend : public AudioBackend {
public:
    static std::unique_ptr<WebAudioBackend> open(std::string& error) {
        ALCdevice* device = alcOpenDevice(nullptr);
        if (!device) {
            error = "no Web Audio";
            return nullptr;
        }
        ALCcontext* context = alcCreateContext(device, nullptr);
        if (!context || !alcMakeContextCurrent(context)) {
            error = "cannot start Web Audio";
            // The context goes before the device it was created on.
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
            return nullptr;
        }
        std::unique_ptr<WebAudioBackend> b(new WebAudioBackend());
        b->device_ = device;
        b->context_ = context;
        return b;
    }

    ~WebAudioBackend() override {
        // Sources go first, because OpenAL refuses to delete a buffer that is still attached to
        // one. The context is then released as current before it is destroyed, and the device
        // closes last.
        for (auto& [id, v] : voices_) alDeleteSources(1, &v.source);
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
        if (!clip) return 0;
        const ALuint buffer = bufferOf(clip);
        if (!buffer) return 0;
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
        // Incremented before use, so the first id is 1 and 0 keeps its meaning of none.
        const VoiceId id = ++lastId_;
        voices_[id] = {source};
        // While paused the source is left in its initial state, which update does not take for
        // ended; resuming plays it.
        if (!paused_) alSourcePlay(source);
        return id;
    }

    void stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        voices_.erase(it);
    }

    void setVolume(VoiceId voice, float volume) override {
        if (auto it = voices_.find(voice); it != voices_.end())
            alSourcef(it->second.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    }

    bool playing(VoiceId voice) const override { return voices_.count(voice) > 0; }

    void setPaused(bool paused) override {
        // Playing a source that already plays restarts it from the beginning, so a repeated resume
        // must not reach the loop below.
        if (paused == paused_) return;
        paused_ = paused;
        // On resume, alSourcePlay continues a paused source where it stopped and begins one that
        // was added during the pause.
        for (auto& [id, v] : voices_) paused ? alSourcePause(v.source) : alSourcePlay(v.source);
    }

    void update(float) override {
        if (paused_) return;
        // Collected first, because stop erases from voices_ and would invalidate the iterator of
        // the loop.
        std::vector<VoiceId> ended;
        for (auto& [id, v] : voices_) {
            ALint state = 0;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            // A looping source does not reach this state by itself, so it ends only through stop.
            if (state == AL_STOPPED) ended.push_back(id);
        }
        for (VoiceId id : ended) stop(id);
    }

    const char* name() const override { return "webaudio"; }

private:
    struct Voice {
        ALuint source = 0;
    };
    struct Buffer {
        std::shared_ptr<const AudioClip> clip;  // kept so that the key stays that clip
        ALuint id = 0;
    };
    WebAudioBackend() = default;

    ALuint bufferOf(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
        const ClipData& d = clip->data();
        // The formats used below cover one and two channels only; any other clip gets 0, which
        // start passes on as a voice that cannot play.
        if (d.channels < 1 || d.channels > 2 || d.samples.empty()) return 0;
        // Samples become 16-bit: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16383, the
        // fraction being cut off. The clamp keeps louder samples from leaving the range of
        // int16_t.
        std::vector<int16_t> pcm(d.samples.size());
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>(std::clamp(d.samples[i], -1.0f, 1.0f) * 32767.0f);
        ALuint id = 0;
        alGenBuffers(1, &id);
        // OpenAL copies the samples, so pcm may go out of scope afterwards.
        alBufferData(id, d.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), d.sampleRate);
        // Nothing is cached on failure, so the next start of this clip tries again.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers_[clip.get()] = {clip, id};
        return id;
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<VoiceId, Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    VoiceId lastId_ = 0;
    bool paused_ = false;
};

}  // namespace

DeviceAudio OpenDeviceAudio() {
    DeviceAudio device;
    auto backend = WebAudioBackend::open(device.error);
    // The backend is null here and error holds the reason that open gave.
    if (!backend) return device;
    device.info = "Web Audio through OpenAL";
    device.backend = std::move(backend);
    return device;
}

}  // namespace tl
