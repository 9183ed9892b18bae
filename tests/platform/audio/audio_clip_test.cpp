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
        EXPECT_GT(clip->data.peak(), 0.0f) << n << " is silent";
    }
}

TEST(AudioClipTest, MusicIsTheLongLoop) {
    Engine engine;
    auto music = engine.assets.get<AudioClip>("clip:music");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->length(), 16.0f, 0.01f);
}

TEST(AudioClipTest, VariantsDifferAndClipsAreShared) {
    Engine engine;
    auto a = engine.assets.get<AudioClip>("clip:step0");
    auto b = engine.assets.get<AudioClip>("clip:step2");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->data.samples, b->data.samples);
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
