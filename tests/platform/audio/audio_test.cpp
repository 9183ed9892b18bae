/*
 * Drives the audio service and its sources frame by frame on the headless backend, then reads back
 * through Heard what that backend was told. Game pause, application pause and focus all end in one
 * paused state there, which the fixture's tests compare with the source's clock and the service's
 * own view. The later tests build their own engine to check volume, voice ids, backend replacement
 * and the end of voices.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "audio_test_util.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace tl {
namespace {

using testing::Heard;
using testing::PutTone;

// The clip lasts one second but loops, so the source ends by itself only where a test clears loop.
// SetUp does not start it; a test calls Play when it needs sound.
struct AudioPauseTest : ::testing::Test {
    Engine engine;
    // Must stay declared after engine, since members are initialised in order of declaration.
    Audio& audio = engine.service<Audio>();
    AudioSource* source = nullptr;

    void SetUp() override {
        source = engine.CreateObject("Music")->AddComponent<AudioSource>();
        source->clip = PutTone(engine, "clip:music", 1.0f);
        source->loop = true;
    }
};

TEST_F(AudioPauseTest, HeadlessEnginesUseTheNullBackend) {
    ASSERT_NE(audio.nullBackend(), nullptr);
    EXPECT_STREQ(audio.backend().name(), "null");
    EXPECT_FALSE(audio.paused());
    EXPECT_FALSE(audio.silenced());
}

TEST_F(AudioPauseTest, GamePauseHoldsEverySoundAndResumeGoesOn) {
    source->Play();
    engine.frames(6);
    audio.setPaused(true);
    EXPECT_TRUE(Heard(engine).paused());
    float at = source->time();
    engine.frames(30);
    EXPECT_TRUE(source->isPlaying()) << "paused sound is kept, not ended";
    EXPECT_FLOAT_EQ(source->time(), at);

    audio.setPaused(false);
    EXPECT_FALSE(Heard(engine).paused());
    engine.frames(6);
    // Six frames are 0.1 s at 60 frames per second. Resuming goes on from the held time, without
    // catching up on the 30 paused frames.
    EXPECT_NEAR(source->time(), at + 0.1f, 1e-3f);
}

TEST_F(AudioPauseTest, SoundStartedWhilePausedWaitsForResume) {
    audio.setPaused(true);
    source->loop = false;
    source->Play();
    engine.frames(120);  // twice the clip's length
    EXPECT_TRUE(source->isPlaying());
    audio.setPaused(false);
    // The paused frames count for nothing: 30 frames play half the clip, and 31 more make 61 / 60
    // = 1.017 s, just past its end.
    engine.frames(30);
    EXPECT_TRUE(source->isPlaying());
    engine.frames(31);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioPauseTest, TimeScaleZeroDoesNotStopSound) {
    source->Play();
    // Sound follows unscaled time, so the six frames still move it by 0.1 s.
    engine.time.timeScale = 0;
    engine.frames(6);
    EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
}

// Each step switches one of the two pauses; sound is heard only when neither holds.
struct PauseStep {
    // For Focus, on means that the application has focus, so false silences; for Game and App it
    // is true that silences.
    enum Kind { Game, App, Focus } kind;
    bool on;
    bool heard;
};

TEST_F(AudioPauseTest, ApplicationAndGamePausesCombine) {
    // The pauses overlap so that lifting one while another holds must stay silent. In the last
    // four steps App pauses, focus goes, App resumes without sound, and only the return of focus
    // lets it be heard.
    const PauseStep steps[] = {
        {PauseStep::Game, true, false},   {PauseStep::App, true, false},
        {PauseStep::App, false, false},  // back in the app: still muted by the game
        {PauseStep::Game, false, true},   {PauseStep::Focus, false, false},
        {PauseStep::Game, true, false},   {PauseStep::Focus, true, false},
        {PauseStep::Game, false, true},   {PauseStep::App, true, false},
        {PauseStep::Focus, false, false}, {PauseStep::App, false, false},
        {PauseStep::Focus, true, true},
    };
    source->Play();
    int i = 0;
    for (const PauseStep& s : steps) {
        if (s.kind == PauseStep::Game) audio.setPaused(s.on);
        if (s.kind == PauseStep::App) engine.setPaused(Engine::PauseAdvert, s.on);
        if (s.kind == PauseStep::Focus) engine.setFocus(s.on);
        // Three steps are heard, 0.05 s each, so the clock stays far below the clip's one second
        // and looping cannot make it fall back.
        float before = source->time();
        engine.frames(3);
        bool advanced = source->time() > before;
        EXPECT_EQ(!Heard(engine).paused(), s.heard) << "step " << i;
        EXPECT_EQ(advanced, s.heard) << "step " << i;
        EXPECT_EQ(audio.silenced(), !s.heard) << "step " << i;
        ++i;
    }
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioServiceTest, AServiceMadeDuringAnAppPauseStartsSilenced) {
    Engine engine;
    // Set before the test first asks for Audio: the service has to pick up a pause already in
    // force, as no later change announces it.
    engine.setPaused(Engine::PauseAdvert, true);
    EXPECT_TRUE(engine.service<Audio>().silenced());
    EXPECT_TRUE(Heard(engine).paused());
}

TEST(AudioServiceTest, MasterVolumeComesFromTheSettingAndScalesEveryVoice) {
    EngineConfig config;
    config.settingArgs = {"audio.volume=0.5"};
    Engine engine(config);
    Audio& audio = engine.service<Audio>();
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.5f);

    auto* source = engine.CreateObject("S")->AddComponent<AudioSource>();
    source->clip = PutTone(engine, "clip:a", 1.0f);
    source->volume = 0.8f;
    source->Play();
    EXPECT_FLOAT_EQ(Heard(engine).started()[0].volume, 0.4f);

    audio.setMasterVolume(0.25f);
    // A new master volume reaches voices already playing: 0.8 * 0.25 = 0.2. The started record
    // above held the volume at the start, 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Heard(engine).voices().begin()->second.volume, 0.2f);
    audio.setMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.0f);
}

// A soak plays for hours: the record of what was started keeps only the latest.
TEST(AudioServiceTest, TheRecordOfStartedSoundsKeepsOnlyTheLatest) {
    Engine engine;
    Audio& audio = engine.service<Audio>();
    auto clip = PutTone(engine, "clip:a", 0.01f);
    const size_t kept = NullAudioBackend::kKeptStarts;
    // The volume serves as a serial number. With ten starts too many, numbers 0 to 9 drop out and
    // 10 becomes the front.
    for (size_t i = 0; i < kept + 10; ++i) audio.play(clip.ptr, 0.5f + 0.0001f * i, false);
    const auto& started = Heard(engine).started();
    ASSERT_EQ(started.size(), kept);
    EXPECT_FLOAT_EQ(started.front().volume, 0.5f + 0.0001f * 10) << "the oldest went first";
    EXPECT_FLOAT_EQ(started.back().volume, 0.5f + 0.0001f * (kept + 9));
}

TEST(AudioServiceTest, EmptyClipsAndUnknownVoicesAreIgnored) {
    Engine engine;
    Audio& audio = engine.service<Audio>();
    // Id 0 means that no voice was started.
    EXPECT_EQ(audio.play(nullptr, 1, false), 0u);
    EXPECT_EQ(audio.play(std::make_shared<AudioClip>("clip:empty", ClipData{}), 1, false), 0u);
    audio.stop(12345);
    audio.setVolume(12345, 1);
    EXPECT_FALSE(audio.playing(12345));
    EXPECT_FLOAT_EQ(audio.voiceTime(12345), 0.0f);
    EXPECT_TRUE(Heard(engine).started().empty());
}

TEST(AudioServiceTest, ReplacingTheBackendDropsOldVoicesAndKeepsThePause) {
    Engine engine;
    Audio& audio = engine.service<Audio>();
    VoiceId v = audio.play(testing::Tone("clip:a", 1), 1, true);
    ASSERT_TRUE(audio.playing(v));
    audio.setPaused(true);
    audio.useBackend(std::make_unique<NullAudioBackend>());
    // Heard asks the service again, so this is the new backend, which received the pause without
    // another setPaused call.
    EXPECT_TRUE(Heard(engine).voices().empty());
    EXPECT_TRUE(Heard(engine).paused());
    EXPECT_FALSE(audio.playing(v));
}

// Voices of many lengths, some stopped on the way: the service forgets exactly the
// ones that ended, frame by frame, and the headless backend's walk through its
// voices keeps the same ones as asking after each voice alone.
TEST(AudioServiceTest, EndedVoicesAreForgottenAndOnlyThose) {
    Engine engine;
    Audio& audio = engine.service<Audio>();
    std::vector<std::pair<VoiceId, float>> voices;  // id, length (0: a loop)
    for (int i = 0; i < 24; ++i) {
        // Lengths run from 0.055 to 0.355 s, so all but the loops end within the 30 frames of 0.02
        // s. A 0.055 s voice still plays at frame 2 (0.04 s) and has ended at frame 3 (0.06 s).
        const float length = i % 5 == 0 ? 0 : 0.005f + 0.05f * static_cast<float>(1 + i % 7);
        const auto clip = testing::Tone("clip:v" + std::to_string(i), length > 0 ? length : 0.1f);
        voices.push_back({audio.play(clip, 0.5f, length == 0), length});
    }
    audio.stop(voices[3].first);
    audio.stop(voices[10].first);  // a loop
    const NullAudioBackend& heard = Heard(engine);
    for (int frame = 1; frame <= 30; ++frame) {
        engine.frame(0.02f);
        const float t = 0.02f * static_cast<float>(frame);
        std::vector<VoiceId> asked;
        for (const auto& [id, length] : voices) {
            const bool stopped = id == voices[3].first || id == voices[10].first;
            const bool ends = length > 0 && t > length;  // no length is a whole frame
            EXPECT_EQ(audio.playing(id), !stopped && !ends) << "voice " << id << " at " << t;
            asked.push_back(id);
        }
        // Both lists start from every id, ended and stopped ones included, so keepPlaying has to
        // drop those and keep the rest in order.
        std::vector<VoiceId> walked = asked, one = asked;
        heard.keepPlaying(walked);
        one.erase(
            std::remove_if(one.begin(), one.end(), [&](VoiceId v) { return !heard.playing(v); }),
            one.end());
        EXPECT_EQ(walked, one) << "at " << t;
    }
}

}  // namespace
}  // namespace tl
