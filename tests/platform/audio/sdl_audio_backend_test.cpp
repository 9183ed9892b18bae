/*
 * Runs the SDL backend against real time, first alone and then behind the audio service. The
 * fixture selects the dummy driver, opens a backend and skips the test if none opens, so the test
 * bodies can use the pointer without checking it. Since the device plays on its own thread, the
 * tests sleep or poll instead of stepping frames, and clip lengths are chosen against those waits.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_test_util.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace tl {
namespace {

// The dummy driver mixes like a real device but sends the samples nowhere.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before open, because SDL picks its driver when audio is initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = SdlAudioBackend::open(error);
        if (!backend) GTEST_SKIP() << "no audio device could be opened: " << error;
    }
    // Polls until the voice ends; the device plays in real time on its own thread.
    bool endsWithin(VoiceId v, std::chrono::milliseconds limit) {
        // The limit only bounds a failure: a voice that ends is noticed at the next poll, about 5
        // ms later.
        auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            backend->update(0);
            if (!backend->playing(v)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, OpensAndPlaysConvertedClips) {
    EXPECT_GT(backend->deviceRate(), 0);
    EXPECT_GT(backend->deviceChannels(), 0);
    // A mono clip at another rate than the device's and a stereo one at the same.
    auto mono = testing::Tone("clip:mono", 0.05f, 22050, 1);
    // Takes the rate from the opened device, so this clip needs no rate conversion while the mono
    // one may.
    auto stereo = testing::Tone("clip:stereo", 0.05f, backend->deviceRate(), 2);
    VoiceId a = backend->start(mono, 0.5f, false);
    VoiceId b = backend->start(stereo, 1.0f, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend->playing(a));
    EXPECT_TRUE(backend->playing(b));
    EXPECT_TRUE(endsWithin(a, std::chrono::seconds(5)));
    EXPECT_TRUE(endsWithin(b, std::chrono::seconds(5)));
}

TEST_F(SdlAudioBackendTest, PauseHoldsVoicesAndStopEndsThem) {
    auto clip = testing::Tone("clip:short", 0.05f);
    backend->setPaused(true);
    VoiceId v = backend->start(clip, 1.0f, false);
    ASSERT_NE(v, 0u);
    // Four times the clip's 50 ms, so a voice that ignored the pause would have run out. The pause
    // was set before the start, so it must also cover new voices.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    backend->update(0);
    EXPECT_TRUE(backend->playing(v)) << "a paused voice must not run out";
    backend->setPaused(false);
    EXPECT_TRUE(endsWithin(v, std::chrono::seconds(5)));

    VoiceId loop = backend->start(clip, 1.0f, true);
    // Three times the clip's length: still playing then means that it went round.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(backend->playing(loop));
    backend->stop(loop);
    EXPECT_FALSE(backend->playing(loop));
}

TEST_F(SdlAudioBackendTest, MoreVoicesThanChannelsGetNewChannels) {
    // Two seconds outlast the starts below, so no channel comes free for reuse and the last three
    // voices need new ones.
    auto clip = testing::Tone("clip:long", 2.0f);
    int before = backend->mixerChannels();
    std::vector<VoiceId> voices;
    for (int i = 0; i < before + 3; ++i) voices.push_back(backend->start(clip, 0.1f, false));
    EXPECT_GT(backend->mixerChannels(), before);
    for (VoiceId v : voices) {
        EXPECT_NE(v, 0u);
        EXPECT_TRUE(backend->playing(v));
    }
    for (VoiceId v : voices) backend->stop(v);
}

TEST(SdlAudioServiceTest, EngineSwitchesToTheDeviceAndPausesIt) {
    // Repeated here because this test does not use the fixture.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    Audio& audio = engine.service<Audio>();
    if (!audio.useDevice()) GTEST_SKIP() << "no audio device could be opened";
    EXPECT_STREQ(audio.backend().name(), "sdl");
    // A null result is how the service tells that the headless backend is no longer in use.
    EXPECT_EQ(audio.nullBackend(), nullptr);

    auto* source = engine.CreateObject("Music")->AddComponent<AudioSource>();
    source->clip = testing::PutTone(engine, "clip:music", 1.0f);
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    audio.setPaused(true);
    engine.frames(2);
    // The source must not take a voice held by the pause for one that ended.
    EXPECT_TRUE(source->isPlaying());
    audio.setPaused(false);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace tl
