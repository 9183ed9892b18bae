// The game's art by name, through the engine's asset library.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace {

// Asks the engine's asset library for meshes, textures, clips and sprites by name, and checks
// which names resolve and what they give. An unknown name must give null, so valid names are
// paired with near misses. Each test builds its own engines, and the clip tests set headless
// against windowed because that decides when samples are made. Reading data() triggers the
// postponed work, so checks of made() and pending() have to come before it.
struct NamedAsset {
    const char* name;
    bool exists;
};

TEST(ArtAssets, MeshesByName) {
    tl::Engine engine;
    // A number after a second colon is an argument and a word after '#' picks a part: the boat has
    // a hull to pick, but no mast.
    const NamedAsset cases[] = {
        {"mesh:fish", true},       {"mesh:fish:0.5", true},   {"mesh:rod", true},
        {"mesh:rod#blank", true},  {"mesh:boat", true},       {"mesh:boat#hull", true},
        {"mesh:boat#mast", false}, {"mesh:fish#tail", false}, {"mesh:box", true},
    };
    for (const auto& c : cases) {
        auto mesh = engine.assets.get<tl::Mesh>(c.name);
        EXPECT_EQ(mesh != nullptr, c.exists) << c.name;
        // Needed for the cases that expect null, and also after an unexpected null, which
        // EXPECT_EQ records without stopping.
        if (mesh) {
            EXPECT_GT(mesh->triangleCount(), 0u) << c.name;
        }
    }
}

TEST(ArtAssets, TheFishsLengthIsItsArgument) {
    tl::Engine engine;
    auto small = engine.assets.get<tl::Mesh>("mesh:fish");
    auto big = engine.assets.get<tl::Mesh>("mesh:fish:0.6");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    // The factor 2 rests on a default length of 0.3, since 0.6 / 0.3 = 2. Length is measured along
    // z.
    EXPECT_NEAR(big->bounds().size().z, 2.0f * small->bounds().size().z, 0.02f);
}

TEST(ArtAssets, SkinsAndFinishesByName) {
    tl::Engine engine;
    for (const char* name : {"tex:fish-blue", "tex:fish-red", "tex:fish-gold-ring",
                             "tex:fish-green-spots", "tex:rod-flames", "tex:rod-stars"}) {
        auto t = engine.assets.get<tl::Texture>(name);
        ASSERT_NE(t, nullptr) << name;
        // Reads the pixels themselves, so a name that resolves to an empty picture fails too.
        EXPECT_TRUE(t->data().valid()) << name;
    }
    // An unknown colour, an unknown pattern on a known colour and an unknown finish: no part of a
    // name may be ignored.
    for (const char* name : {"tex:fish-purple", "tex:fish-blue-dots", "tex:rod-gold"})
        EXPECT_EQ(engine.assets.get<tl::Texture>(name), nullptr) << name;
    EXPECT_NE(engine.assets.get<tl::Texture>("tex:grass"), nullptr)
        << "the engine's own names stay";
}

// Headless, a clip is made only when its samples are read; in a window at once.
// Either way the length known beforehand is the length made, and the samples are
// the same.
TEST(ArtAssets, ClipsByName) {
    const char* names[] = {"clip:splashIn0",  "clip:splashIn1",  "clip:splashIn2",
                           "clip:splashOut0", "clip:splashOut1", "clip:splashOut2",
                           "clip:chase",      "clip:bite",       "clip:catch"};
    tl::EngineConfig windowed;
    windowed.headless = false;
    tl::Engine window(windowed);
    tl::Engine headless;
    for (const char* name : names) {
        auto made = window.assets.get<tl::AudioClip>(name);
        auto lazy = headless.assets.get<tl::AudioClip>(name);
        // Both pointers are dereferenced below, so a missing clip has to end the test here.
        ASSERT_TRUE(made && lazy) << name;
        EXPECT_EQ(lazy->name, name);
        EXPECT_TRUE(made->made()) << name;
        // Has to precede lazy->data(), which makes the samples and would turn this false.
        EXPECT_FALSE(lazy->made()) << name;
        EXPECT_GT(lazy->length(), 0.1f) << name;
        // Asked while the lazy clip is still unmade, so this is the count foretold; the last check
        // compares it with the count really made.
        EXPECT_EQ(lazy->frameCount(), made->frameCount()) << name;
        EXPECT_EQ(lazy->data().samples, made->data().samples) << name;
        EXPECT_EQ(lazy->data().frameCount(), lazy->frameCount()) << name;
    }
    // An index past the last, a missing index, a wrong capital and a stray digit: names match
    // exactly, with no nearest guess.
    for (const char* name : {"clip:splashIn3", "clip:splashOut", "clip:Catch", "clip:music1"})
        EXPECT_EQ(headless.assets.get<tl::AudioClip>(name), nullptr) << name;
}

TEST(ArtAssets, MusicIsTheLongLoop) {
    for (bool headless : {true, false}) {
        tl::EngineConfig config;
        config.headless = headless;
        tl::Engine engine(config);
        auto music = engine.assets.get<tl::AudioClip>("clip:music");
        ASSERT_NE(music, nullptr);
        // At 44100 frames a second, 16 seconds are 705600 frames; the tolerance of 0.01 s allows
        // 441 either way.
        EXPECT_NEAR(music->length(), 16.0f, 0.01f);
        // Kept from before data() is read, so that the headless pass compares a predicted length
        // with the real one.
        const size_t frames = music->frameCount();
        EXPECT_EQ(music->made(), !headless);
        EXPECT_EQ(music->data().frameCount(), frames);
        EXPECT_EQ(music->data().shape().sampleRate, 44100);
        // Rules out a clip of the right length that is silent.
        EXPECT_GT(music->data().peak(), 0.1f);
        // The copy is taken after the samples exist and must give equal ones.
        tl::AudioClip copy = *music;
        EXPECT_EQ(copy.data().samples, music->data().samples);
    }
}

// The game's pictures (the rod finishes as shop swatches, the rank badges, the mode
// pictures and the title) wait for their first draw.
TEST(ArtAssets, PicturesAreSpritesPaintedWhenFirstDrawn) {
    tl::Engine engine;
    // The title is the one picture here that is not square, so swapped width and height would
    // show.
    std::vector<std::pair<std::string, tl::Vec2>> names = {{"sprite:title", {512, 256}}};
    for (int n = 1; n <= 15; ++n) names.push_back({"sprite:rank" + std::to_string(n), {128, 128}});
    for (int n = 1; n <= 6; ++n) names.push_back({"sprite:mode" + std::to_string(n), {128, 128}});
    for (int n = 1; n <= 8; ++n) names.push_back({"sprite:finish" + std::to_string(n), {128, 128}});
    for (const auto& [name, size] : names) {
        auto s = engine.assets.get<tl::Sprite>(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
        // The size has to be known without painting: the next check wants the texture still
        // pending.
        EXPECT_EQ(s->size(), size) << name;
        EXPECT_TRUE(s->texture->pending()) << name << " was painted before its first draw";
    }
    for (const char* name : {"sprite:rank7", "sprite:finish2", "sprite:title"}) {
        auto s = engine.assets.get<tl::Sprite>(name);
        // data() paints the picture now, and its real size must match the one promised while it
        // was pending.
        const tl::TextureData& px = s->texture->data();
        EXPECT_EQ(tl::Vec2(px.width, px.height), s->size()) << name;
    }
    // One below and one above each numbered range: ranks 1 to 15, modes 1 to 6, finishes 1 to 8.
    for (const char* name : {"sprite:rank0", "sprite:rank16", "sprite:mode0", "sprite:mode7",
                             "sprite:finish0", "sprite:finish9"})
        EXPECT_EQ(engine.assets.get<tl::Sprite>(name), nullptr) << name;
    auto title = engine.assets.get<tl::Texture>("tex:title");
    ASSERT_NE(title, nullptr);
    // sprite:title was painted just above, yet the texture asked for by its own name must still be
    // waiting.
    EXPECT_TRUE(title->pending());
}

}  // namespace
