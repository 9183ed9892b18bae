// The game's art by name, through the engine's asset library.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace {

struct NamedAsset {
    const char* name;
    bool exists;
};

TEST(ArtAssets, MeshesByName) {
    tl::Engine engine;
    const NamedAsset cases[] = {
        {"mesh:fish", true},       {"mesh:fish:0.5", true},   {"mesh:rod", true},
        {"mesh:rod#blank", true},  {"mesh:boat", true},       {"mesh:boat#hull", true},
        {"mesh:boat#mast", false}, {"mesh:fish#tail", false}, {"mesh:box", true},
    };
    for (const auto& c : cases) {
        auto mesh = engine.assets.get<tl::Mesh>(c.name);
        EXPECT_EQ(mesh != nullptr, c.exists) << c.name;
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
    EXPECT_NEAR(big->bounds().size().z, 2.0f * small->bounds().size().z, 0.02f);
}

TEST(ArtAssets, SkinsAndFinishesByName) {
    tl::Engine engine;
    for (const char* name : {"tex:fish-blue", "tex:fish-red", "tex:fish-gold-ring",
                             "tex:fish-green-spots", "tex:rod-flames", "tex:rod-stars"}) {
        auto t = engine.assets.get<tl::Texture>(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->data().valid()) << name;
    }
    for (const char* name : {"tex:fish-purple", "tex:fish-blue-dots", "tex:rod-gold"})
        EXPECT_EQ(engine.assets.get<tl::Texture>(name), nullptr) << name;
    EXPECT_NE(engine.assets.get<tl::Texture>("tex:grass"), nullptr)
        << "the engine's own names stay";
}

TEST(ArtAssets, FinishSwatchesAreSpritesPaintedWhenFirstDrawn) {
    tl::Engine engine;
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "sprite:finish" + std::to_string(n);
        auto s = engine.assets.get<tl::Sprite>(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
        EXPECT_EQ(s->size(), tl::Vec2(128.0f)) << name;
        EXPECT_TRUE(s->texture->pending()) << name << " was painted before its first draw";
    }
    const tl::TextureData& px = engine.assets.get<tl::Sprite>("sprite:finish2")->texture->data();
    EXPECT_EQ(px.width, 128);
    EXPECT_EQ(px.height, 128);
    for (const char* name : {"sprite:finish0", "sprite:finish9"})
        EXPECT_EQ(engine.assets.get<tl::Sprite>(name), nullptr) << name;
}

}  // namespace
