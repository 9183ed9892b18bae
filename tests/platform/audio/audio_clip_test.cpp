#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace tl {
namespace {

TEST(AudioClipTest, EverySynthesisedClipIsFoundByName) {
    Engine engine;
    const char* names[] = {
        "clip:splashIn0",  "clip:splashIn1", "clip:splashIn2", "clip:splashOut0", "clip:splashOut1",
        "clip:splashOut2", "clip:step0",     "clip:step1",     "clip:step2",      "clip:step3",
        "clip:click",      "clip:chase",     "clip:bite",      "clip:catch",      "clip:coin"};
    for (const char* n : names) {
        auto clip = engine.assets.get<AudioClip>(n);
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_EQ(clip->name, n);
        EXPECT_GT(clip->length(), 0.01f) << n;
        EXPECT_GT(clip->data().peak(), 0.0f) << n << " is silent";
    }
}

// Headless, the loop is made only when its samples are read; in a window at once.
// Either way the length known beforehand is the length made.
TEST(AudioClipTest, MusicIsTheLongLoop) {
    for (bool headless : {true, false}) {
        EngineConfig config;
        config.headless = headless;
        Engine engine(config);
        auto music = engine.assets.get<AudioClip>("clip:music");
        ASSERT_NE(music, nullptr);
        EXPECT_NEAR(music->length(), 16.0f, 0.01f);
        const size_t frames = music->frameCount();
        EXPECT_EQ(music->made(), !headless);
        EXPECT_EQ(music->data().frameCount(), frames);
        EXPECT_EQ(music->data().shape().sampleRate, 44100);
        EXPECT_TRUE(music->made());
        EXPECT_GT(music->data().peak(), 0.1f);
        AudioClip copy = *music;
        EXPECT_EQ(copy.data().samples, music->data().samples);
    }
}

// A headless engine makes no clip until its samples are read, and the length it
// knew beforehand is the length made: the same samples a window makes at once.
TEST(AudioClipTest, HeadlessClipsAreMadeWhenReadAndAsLongAsSaid) {
    EngineConfig windowed;
    windowed.headless = false;
    Engine window(windowed);
    EngineConfig quiet;
    quiet.headless = true;
    Engine headless(quiet);
    for (const char* n :
         {"clip:splashIn0", "clip:splashIn2", "clip:splashOut1", "clip:step1", "clip:step3",
          "clip:click", "clip:chase", "clip:bite", "clip:catch", "clip:coin"}) {
        auto made = window.assets.get<AudioClip>(n);
        auto lazy = headless.assets.get<AudioClip>(n);
        ASSERT_TRUE(made && lazy) << n;
        EXPECT_TRUE(made->made()) << n;
        EXPECT_FALSE(lazy->made()) << n;
        EXPECT_EQ(lazy->frameCount(), made->frameCount()) << n;
        EXPECT_FLOAT_EQ(lazy->length(), made->length()) << n;
        EXPECT_FALSE(lazy->made()) << n << ": its length alone must not make it";
        EXPECT_EQ(lazy->data().samples, made->data().samples) << n;
        EXPECT_EQ(lazy->data().frameCount(), lazy->frameCount()) << n;
    }
}

TEST(AudioClipTest, VariantsDifferAndClipsAreShared) {
    Engine engine;
    auto a = engine.assets.get<AudioClip>("clip:step0");
    auto b = engine.assets.get<AudioClip>("clip:step2");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->data().samples, b->data().samples);
    EXPECT_EQ(engine.assets.get<AudioClip>("clip:step0"), a) << "one copy per name";
}

TEST(AudioClipTest, UnknownNamesGiveNoClip) {
    Engine engine;
    for (const char* n : {"clip:step4", "clip:splashIn", "clip:splashIn10", "clip:", "music",
                          "clip:Music", "clip:step-1", ""})
        EXPECT_EQ(engine.assets.get<AudioClip>(n), nullptr) << n;
}

}  // namespace
}  // namespace tl
