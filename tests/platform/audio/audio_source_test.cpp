/*
 * Plays short test tones through an AudioSource and reads back what the engine's audio output was
 * told. Heard(engine).started() keeps a record of each sound ever started, while voices() holds
 * only those still sounding, so the tests can tell a restart from a layered sound. A source has
 * one main voice from Play plus any number of one-shots, and volume, mute, stopping and switching
 * off act on all of them. Time advances in 1/60 s frames against a 0.5 s tone.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio_test_util.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace tl {
namespace {

using testing::Heard;
using testing::PutTone;

struct AudioSourceTest : ::testing::Test {
    Engine engine;
    AudioSource* source = nullptr;

    // The component is added before it has a clip. Playing on awake is on by default, so the other
    // order could put a sound in the record before the test begins.
    void SetUp() override {
        GameObject* go = engine.CreateObject("Speaker");
        source = go->AddComponent<AudioSource>();
        source->clip = PutTone(engine, "clip:tone", 0.5f);
    }
};

TEST_F(AudioSourceTest, PlayStartsTheClipAndItEndsAfterItsLength) {
    source->volume = 0.8f;
    source->Play();
    ASSERT_EQ(Heard(engine).started().size(), 1u);
    EXPECT_EQ(Heard(engine).started()[0].clip, "clip:tone");
    EXPECT_FLOAT_EQ(Heard(engine).started()[0].volume, 0.8f);
    EXPECT_FALSE(Heard(engine).started()[0].loop);
    EXPECT_TRUE(source->isPlaying());

    engine.frames(15);  // a quarter of a second
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);

    // 35 frames are about 0.58 s, past the 0.5 s clip: the source stops by itself and its time
    // returns to 0.
    engine.frames(20);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndItsTimeWraps) {
    source->loop = true;
    source->Play();
    engine.frames(45);  // 0.75 s of a 0.5 s clip
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(Heard(engine).started()[0].loop);
    // 0.75 s into a 0.5 s loop reads as 0.25.
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Heard(engine).voices().empty());
}

TEST_F(AudioSourceTest, PlayAgainRestartsInsteadOfLayering) {
    source->Play();
    engine.frames(10);
    source->Play();
    // Two starts but one voice: the second Play ends the first voice before it begins its own.
    EXPECT_EQ(Heard(engine).started().size(), 2u);
    EXPECT_EQ(Heard(engine).voices().size(), 1u);
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndEachOther) {
    auto step = PutTone(engine, "clip:step", 0.1f);
    source->volume = 0.5f;
    source->loop = true;
    source->Play();
    source->PlayOneShot(step, 0.5f);
    // Passes the clip itself rather than an asset reference, which uses the other overload, and
    // leaves out the scale, which then counts as 1.
    source->PlayOneShot(*step.ptr);
    ASSERT_EQ(Heard(engine).started().size(), 3u);
    EXPECT_EQ(Heard(engine).started()[1].clip, "clip:step");
    // A one-shot's volume is the source's times its own scale: 0.5 * 0.5 = 0.25, and 0.5 without a
    // scale. It does not take over the source's loop flag.
    EXPECT_FLOAT_EQ(Heard(engine).started()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(Heard(engine).started()[2].volume, 0.5f);
    EXPECT_FALSE(Heard(engine).started()[1].loop);
    EXPECT_EQ(Heard(engine).voices().size(), 3u);

    // 12 frames are 0.2 s, twice the length of the step clip.
    engine.frames(12);  // the steps are over, the loop goes on
    EXPECT_EQ(Heard(engine).voices().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlayingUntilItEnds) {
    source->PlayOneShot(source->clip);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "time is the Play clip's, not a one-shot's";
    // 31 frames are just over the 0.5 s of the clip.
    engine.frames(31);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LooseClipCanBePlayedOnce) {
    auto loose = testing::Tone("clip:loose", 0.2f);
    // A plain local copy, so the source cannot count on finding a shared owner for the clip it is
    // given.
    AudioClip copy = *loose;  // not owned by any shared pointer
    source->PlayOneShot(copy);
    ASSERT_EQ(Heard(engine).started().size(), 1u);
    EXPECT_EQ(Heard(engine).started()[0].clip, "clip:loose");
    EXPECT_TRUE(source->isPlaying());
}

// Stop reaches the one-shots as well as the main voice.
TEST_F(AudioSourceTest, StopEndsTheClipAndOneShots) {
    source->Play();
    source->PlayOneShot(source->clip);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Heard(engine).voices().empty());
}

TEST_F(AudioSourceTest, VolumeAndMuteChangesReachPlayingVoicesThatFrame) {
    source->volume = 1.0f;
    source->Play();
    source->PlayOneShot(source->clip, 0.5f);
    // The main voice was started first and is taken to be the first entry, with the one-shot right
    // after it.
    VoiceId main = Heard(engine).voices().begin()->first;
    VoiceId shot = std::next(Heard(engine).voices().begin())->first;

    source->volume = 0.2f;
    engine.frames(1);
    EXPECT_FLOAT_EQ(Heard(engine).voice(main)->volume, 0.2f);
    // The one-shot keeps its own scale when the source changes: 0.2 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(Heard(engine).voice(shot)->volume, 0.1f);

    source->mute = true;
    engine.frames(1);
    EXPECT_FLOAT_EQ(Heard(engine).voice(main)->volume, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "muted sound still runs";

    source->mute = false;
    source->volume = 3.0f;  // out of range: held at full
    engine.frames(1);
    EXPECT_FLOAT_EQ(Heard(engine).voice(main)->volume, 1.0f);
}

// Covers both an empty clip field and an empty reference handed to PlayOneShot: neither may leave
// an entry in the record.
TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothing) {
    source->clip = {};
    source->Play();
    source->PlayOneShot(AssetRef<AudioClip>{});
    EXPECT_TRUE(Heard(engine).started().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt) {
    source->loop = true;
    source->Play();
    source->setEnabled(false);
    EXPECT_TRUE(Heard(engine).voices().empty());

    // Enabling counts as waking here, since playOnAwake is left at its default.
    source->setEnabled(true);  // plays on enable
    EXPECT_EQ(Heard(engine).voices().size(), 1u);
    engine.Destroy(&source->gameObject());
    // Destruction is given a frame to take effect before the voices are checked.
    engine.frames(1);
    EXPECT_TRUE(Heard(engine).voices().empty());
}

TEST_F(AudioSourceTest, SwitchedOffSourcesDoNotStartSounds) {
    // Without this, switching the source back on would start a sound by itself and spoil the
    // counts below.
    source->playOnAwake = false;
    source->setEnabled(false);
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_TRUE(Heard(engine).started().empty());

    source->setEnabled(true);
    // The component is enabled again but its object is not, so this shows that either switch alone
    // is enough to block Play.
    source->gameObject().SetActive(false);
    source->Play();
    EXPECT_TRUE(Heard(engine).started().empty());
    source->gameObject().SetActive(true);
    source->Play();
    EXPECT_EQ(Heard(engine).started().size(), 1u);
}

// No frame runs between Instantiate and the checks, so the sound has to start while the template
// is being built. Two sources are created and only one start is recorded, because the other turns
// playOnAwake off.
TEST_F(AudioSourceTest, PlayOnAwakeFromTemplateData) {
    PutTone(engine, "clip:music", 2.0f);
    engine.templates.put("Music", R"({"name": "Music", "components": [
        {"type": "AudioSource", "clip": "clip:music", "volume": 0.2, "loop": true}]})");
    engine.templates.put("Quiet", R"({"name": "Quiet", "components": [
        {"type": "AudioSource", "clip": "clip:music", "playOnAwake": false, "mute": true}]})");
    engine.Instantiate(engine.templates.get("Music"));
    GameObject* quiet = engine.Instantiate(engine.templates.get("Quiet"));

    ASSERT_EQ(Heard(engine).started().size(), 1u);
    EXPECT_EQ(Heard(engine).started()[0].clip, "clip:music");
    EXPECT_FLOAT_EQ(Heard(engine).started()[0].volume, 0.2f);
    EXPECT_TRUE(Heard(engine).started()[0].loop);
    auto* q = quiet->GetComponent<AudioSource>();
    EXPECT_TRUE(q->mute);
    EXPECT_FALSE(q->isPlaying());
}

// A wrong clip name in the data stops the load with an error that quotes the name, instead of
// leaving a silent source.
TEST_F(AudioSourceTest, UnknownClipNameFailsTheLoadNamingIt) {
    engine.templates.put("Bad", R"({"name": "Bad", "components": [
        {"type": "AudioSource", "clip": "clip:nothing"}]})");
    try {
        engine.Instantiate(engine.templates.get("Bad"));
        FAIL() << "loaded an unknown clip";
    } catch (const LoadError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("clip:nothing"), std::string::npos) << msg;
        EXPECT_NE(msg.find("clip"), std::string::npos) << msg;
    }
}

// Reaches the component the way data-driven code does, with fields and operations looked up by
// name. The asserts come first because a missing class or operation would be a null pointer in the
// calls below.
TEST_F(AudioSourceTest, ReflectedFieldsAndOperations) {
    const ClassInfo* cls = Registry::instance().find("AudioSource");
    ASSERT_NE(cls, nullptr);
    for (const char* f : {"clip", "volume", "loop", "playOnAwake", "mute"})
        EXPECT_NE(cls->field(f), nullptr) << f;
    ASSERT_NE(cls->op("Play"), nullptr);
    // self() turns the component pointer into the form that the operation's call expects.
    cls->op("Play")->call(cls->self(source), 0);
    EXPECT_TRUE(source->isPlaying());
    cls->op("Stop")->call(cls->self(source), 0);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace tl
