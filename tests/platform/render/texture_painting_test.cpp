// Textures whose pixels are painted on first use: the size is known without them,
// they are painted once, and the draw list never asks for them.
#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"

namespace {

// Makes the solid red pictures that the tests' painting functions return. Each test hands a
// Texture a function that also adds to a counter, then checks the counter after each step to see
// which calls paint and which do not. Along with the counter they follow the revision, which must
// change for new pixels but not for painting, and the address of the pixel data, which is handed
// out before there are pixels.
tl::TextureData Red(int w, int h) {
    return tl::TextureData(w, h, {255, 0, 0, 255});
}

TEST(TexturePaintingTest, PaintsOnceWhenThePixelsAreFirstAskedFor) {
    int painted = 0;
    tl::Texture t(8, 4, [&] {
        ++painted;
        return Red(8, 4);
    });
    const uint64_t revision = t.revision();
    EXPECT_TRUE(t.pending());
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.height(), 4);
    EXPECT_EQ(painted, 0) << "the size needs no pixels";
    // Taken while the painting is still pending, so the next check shows that painting fills this
    // same object and does not replace it.
    const tl::TextureData* where = t.dataAddress();
    EXPECT_EQ(&t.data(), where) << "the pixels land where the draw list pointed";
    EXPECT_EQ(t.data().width, 8);
    EXPECT_EQ(t.data().rgba[0], 255);
    t.data();
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(t.pending());
    EXPECT_EQ(t.revision(), revision) << "painting is not a change of pixels";
}

TEST(TexturePaintingTest, ASizeNotKnownAheadPaintsWhenAskedFor) {
    int painted = 0;
    tl::Texture t([&] {
        ++painted;
        return Red(16, 2);
    });
    EXPECT_EQ(painted, 0);
    // Without a size given ahead, asking for the height has to paint; the width then comes from
    // the same painting.
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(t.width(), 16);
    EXPECT_EQ(painted, 1);
}

TEST(TexturePaintingTest, NewPixelsReplaceAPaintingStillToCome) {
    int painted = 0;
    tl::Texture t(8, 8, [&] {
        ++painted;
        return Red(8, 8);
    });
    const uint64_t before = t.revision();
    t.setData(Red(2, 2));
    EXPECT_FALSE(t.pending());
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.data().width, 2);
    // Still zero after data() was read, so setData dropped the painting for good and did not just
    // put it off.
    EXPECT_EQ(painted, 0);
    EXPECT_NE(t.revision(), before);
}

TEST(TexturePaintingTest, PaintedPixelsCanBeLetGoOfAndPaintedAgainTheSame) {
    int painted = 0;
    tl::Texture t([&] {
        ++painted;
        return Red(16, 2);
    });
    EXPECT_FALSE(t.releasePixels()) << "nothing painted yet";
    const uint64_t revision = t.revision();
    // 16 x 2 pixels at 4 bytes each, 128 bytes in all.
    EXPECT_EQ(t.data().rgba.size(), 16u * 2 * 4);
    EXPECT_TRUE(t.releasePixels());
    EXPECT_TRUE(t.pending());
    EXPECT_TRUE(t.dataAddress()->rgba.empty()) << "the memory went";
    EXPECT_EQ(t.width(), 16) << "a size learnt by painting is kept";
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(painted, 1);
    // This is the last pixel of the 16 x 2 picture, so the second painting must have filled it to
    // the end.
    EXPECT_EQ(t.data().pixel(15, 1), (glm::u8vec4{255, 0, 0, 255}));
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(t.revision(), revision) << "the same pixels: nothing to upload again";

    tl::Texture given(Red(2, 2));
    EXPECT_FALSE(given.releasePixels()) << "pixels that were given cannot be painted again";
    EXPECT_EQ(given.data().width, 2);
    // The texture had a painting function until now; releasing these pixels would lose them, since
    // painting again would bring back the old picture.
    t.setData(Red(1, 1));
    EXPECT_FALSE(t.releasePixels()) << "nor ones that replaced the painting";
    EXPECT_EQ(t.data().width, 1);
}

TEST(TexturePaintingTest, TheDrawListRecordsATextureWithoutPaintingIt) {
    int painted = 0;
    tl::Texture t(4, 4, [&] {
        ++painted;
        return Red(4, 4);
    });
    tl::UiDrawList list;
    list.addRect({0, 0}, {4, 4}, {1, 1, 1, 1}, tl::UiTexture::of(t));
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(painted, 0);
    const tl::UiTexture& recorded = list.commands()[0].texture;
    EXPECT_EQ(recorded.source, &t);
    // Calling data() here is what paints, which is why the counter goes from 0 to 1 across this
    // check.
    EXPECT_EQ(recorded.data, &t.data()) << "the renderer finds the painted pixels there";
    EXPECT_EQ(painted, 1);
}

}  // namespace
