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
