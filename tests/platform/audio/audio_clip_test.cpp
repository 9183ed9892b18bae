/*
 * Looks up the engine's named sound clips and checks when their samples get made. An engine with a
 * window makes a clip as soon as it is fetched, while a headless one waits until data() is called
 * and until then answers length and frame count from the known shape. The order of reads in these
 * tests therefore matters, because reading the samples ends the lazy state.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace tl {
namespace {

// A clip's name is its whole lookup key, "clip:" included. Reading the peak forces the samples to
// be made, even in a headless engine.
TEST(AudioClipTest, EveryEngineClipIsFoundByName) {
    Engine engine;
    const char* names[] = {"clip:step0", "clip:step1", "clip:step2",
                           "clip:step3", "clip:click", "clip:coin"};
    for (const char* n : names) {
        auto clip = engine.assets.get<AudioClip>(n);
        ASSERT_NE(clip, nullptr) << n;
        EXPECT_EQ(clip->name, n);
        EXPECT_GT(clip->length(), 0.01f) << n;
        EXPECT_GT(clip->data().peak(), 0.0f) << n << " is silent";
    }
}

// A synthesised clip is made once: at once in a window, when first read headless.
TEST(AudioClipTest, SynthesisedClipIsMadeOnceWhenItIsNeeded) {
    for (bool headless : {true, false}) {
        EngineConfig config;
        config.headless = headless;
        Engine engine(config);
        int made = 0;
        // 441 frames at 22050 per second last 0.02 s, the length expected below.
        const ClipShape shape{22050, 1, 441};
        // Counts its own runs through a reference to made, which is how the test sees when, and
        // how often, the samples are produced.
        AssetMaker<AudioClip> maker = SynthesisedClip(shape, [&made, shape] {
            ++made;
            ClipData d;
            d.sampleRate = shape.sampleRate;
            d.samples.assign(shape.frames, 0.25f);
            return d;
        });
        auto clip = maker(engine, "clip:test");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, "clip:test");
        EXPECT_EQ(made, headless ? 0 : 1) << headless;
        // Length is read before any samples, so the headless clip has to derive it from its shape.
        EXPECT_FLOAT_EQ(clip->length(), 0.02f);
        EXPECT_EQ(clip->data().frameCount(), 441u);
        EXPECT_EQ(clip->data().samples.front(), 0.25f);
        // data() has now been called twice, yet the samples were made a single time in both kinds
        // of engine.
        EXPECT_EQ(made, 1) << headless;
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
    for (const char* n : {"clip:step1", "clip:step3", "clip:click", "clip:coin"}) {
        auto made = window.assets.get<AudioClip>(n);
        auto lazy = headless.assets.get<AudioClip>(n);
        ASSERT_TRUE(made && lazy) << n;
        EXPECT_TRUE(made->made()) << n;
        EXPECT_FALSE(lazy->made()) << n;
        // Frame count and length are compared while the lazy clip is still unmade, and only then
        // are its samples read. The last check ties the promised frame count to the one really
        // made.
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
    // Compares pointers: a second lookup returns the same clip object, not an equal copy.
    EXPECT_EQ(engine.assets.get<AudioClip>("clip:step0"), a) << "one copy per name";
}

// Names must match exactly. "clip:step10" must not pass for step1 with something after it,
// "clip:Click" differs only in case, and "step0" lacks the prefix.
TEST(AudioClipTest, UnknownNamesGiveNoClip) {
    Engine engine;
    for (const char* n : {"clip:step4", "clip:step", "clip:step10", "clip:", "step0", "clip:Click",
                          "clip:step-1", ""})
        EXPECT_EQ(engine.assets.get<AudioClip>(n), nullptr) << n;
}

}  // namespace
}  // namespace tl
