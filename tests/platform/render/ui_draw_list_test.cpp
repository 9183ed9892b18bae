// Batching and clipping of the interface's draw list.
#include "platform/render/ui_draw_list.h"

#include <gtest/gtest.h>

#include "platform/render/texture.h"

namespace {

TEST(UiDrawList, BatchesByTextureAndClip) {
    tl::Texture a(tl::TextureData(1, 1, {255, 255, 255, 255}), "a");
    tl::Texture b(tl::TextureData(1, 1, {255, 255, 255, 255}), "b");
    tl::UiDrawList list;
    list.addRect({0, 0}, {10, 10}, {1, 1, 1, 1});
    list.addRect({10, 0}, {20, 10}, {1, 0, 0, 1});  // same (no) texture: same command
    list.addRect({0, 0}, {5, 5}, {1, 1, 1, 1}, tl::UiTexture::of(a));
    list.addRect({0, 0}, {5, 5}, {1, 1, 1, 1}, tl::UiTexture::of(b));
    list.pushClipRect({0, 0}, {4, 4});
    list.addRect({0, 0}, {5, 5}, {1, 1, 1, 1}, tl::UiTexture::of(b));
    list.popClipRect();
    // The two untextured rects share a command, a and b take one each, and the last rect starts a
    // fourth: its texture matches the one before, but its clip doesn't.
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    EXPECT_EQ(list.commands()[1].texture.data, &a.data());
    EXPECT_TRUE(list.commands()[3].clipped);
    EXPECT_EQ(list.commands()[3].clip, tl::Vec4(0, 0, 4, 4));
    // Five rects of four vertices each.
    EXPECT_EQ(list.vertices().size(), 20u);
    // Each rect adds six indices, so command 0 holds 0 to 11, command 1 holds 12 to 17 and command
    // 2 starts at 18.
    EXPECT_EQ(list.commands()[2].firstIndex, 18u);

    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.commands().empty());
}

TEST(UiDrawList, NestedClipsIntersect) {
    tl::UiDrawList list;
    list.pushClipRect({0, 0}, {100, 50});
    list.pushClipRect({20, 10}, {200, 200});
    list.addRect({0, 0}, {1, 1}, {1, 1, 1, 1});
    // The inner clip is cut to the outer one: the larger minimum of each axis, (20, 10), and the
    // smaller maximum, (100, 50).
    EXPECT_EQ(list.commands().back().clip, tl::Vec4(20, 10, 100, 50));
    list.popClipRect();
    list.addRect({0, 0}, {1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(list.commands().back().clip, tl::Vec4(0, 0, 100, 50));
    list.popClipRect();
    list.popClipRect();  // one too many: harmless
    list.addRect({0, 0}, {1, 1}, {1, 1, 1, 1});
    EXPECT_FALSE(list.commands().back().clipped);
}

TEST(UiDrawList, RevisionOfATextureChangesWithItsPixels) {
    tl::Texture t(tl::TextureData(1, 1), "t");
    const tl::UiTexture before = tl::UiTexture::of(t);
    t.setData(tl::TextureData(1, 1, {1, 2, 3, 4}));
    EXPECT_NE(tl::UiTexture::of(t).revision, before.revision);
    // The data address stays the same through a change of pixels, so only the revision tells a
    // holder of an older UiTexture that its pixels are out of date.
    EXPECT_EQ(tl::UiTexture::of(t).data, before.data);
}

TEST(UiDrawList, MalformedTrianglesAreDropped) {
    tl::UiDrawList list;
    const tl::UiVertex v[3] = {};
    // Three vertices allow indices 0 to 2, so the 3 makes the whole call drop, vertices included.
    const uint32_t outOfRange[3] = {0, 1, 3};
    const uint32_t notTriangles[2] = {0, 1};
    list.addTriangles(v, outOfRange);
    list.addTriangles(v, notTriangles);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.vertices().empty());
    const uint32_t good[3] = {0, 1, 2};
    list.addTriangles(v, good);
    EXPECT_EQ(list.indices().size(), 3u);
}

}  // namespace
