// Generated pictures wait for their first draw: a sprite knows its size at once,
// and the pixels it paints later have that size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/sprite.h"

namespace {

std::vector<std::string> PaintedNames() {
    return {"sprite:coin", "sprite:lock"};
}

TEST(SpritePaintingTest, PicturesWaitForTheirFirstDraw) {
    for (const std::string& name : PaintedNames()) {
        auto s = tl::MakeSprite(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_NE(s->texture, nullptr) << name;
        EXPECT_TRUE(s->texture->pending()) << name << " was painted at load";
        EXPECT_GT(s->size().x, 0.0f) << name;
        EXPECT_TRUE(s->texture->pending()) << name << " was painted for its size";
    }
}

TEST(SpritePaintingTest, ThePixelsHaveTheSizeClaimedBeforehand) {
    for (const char* name : {"sprite:coin", "sprite:lock"}) {
        auto s = tl::MakeSprite(name);
        ASSERT_NE(s, nullptr) << name;
        const tl::Vec2 claimed = s->size();
        const tl::TextureData& px = s->texture->data();
        EXPECT_EQ(px.width, static_cast<int>(claimed.x)) << name;
        EXPECT_EQ(px.height, static_cast<int>(claimed.y)) << name;
        EXPECT_FALSE(s->texture->pending()) << name;
    }
}

}  // namespace
