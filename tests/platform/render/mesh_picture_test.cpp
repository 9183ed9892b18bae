// Pictures of meshes drawn on the CPU: the mesh fills the picture inside its margin,
// in its skin's colours, lit, and the rest is see-through.
#include "platform/render/mesh_picture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/content/meshes.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace {

// Top half of the skin red, bottom half blue.
std::shared_ptr<tl::Texture> TwoColours() {
    tl::TextureData t(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t.setPixel(x, y, y < 4 ? glm::u8vec4(230, 20, 20, 255) : glm::u8vec4(20, 20, 230, 255));
    return std::make_shared<tl::Texture>(t);
}

TEST(MeshPictureTest, AFlatSquareFillsThePictureInsideItsMargin) {
    tl::Mesh quad(tl::plane(1, 1, 1));  // facing +y: turned to face the viewer
    tl::Material skin;
    skin.mainTexture = TwoColours();
    tl::PictureView view{40, 40, glm::angleAxis(0.5f * tl::kPi, tl::Vec3(1, 0, 0)), 0.1f};
    const tl::TextureData p = tl::MeshPicture(quad, &skin, view);
    ASSERT_EQ(p.width, 40);
    ASSERT_EQ(p.height, 40);
    EXPECT_EQ(p.pixel(1, 1).a, 0) << "outside the margin";
    EXPECT_EQ(p.pixel(38, 20).a, 0);
    EXPECT_EQ(p.pixel(20, 12).a, 255);
    EXPECT_EQ(p.pixel(20, 28).a, 255);
    // Both halves of the skin show, one above the other.
    const glm::u8vec4 top = p.pixel(20, 10), bottom = p.pixel(20, 30);
    EXPECT_NE(top.r > top.b, bottom.r > bottom.b);
}

TEST(MeshPictureTest, ALongShapeSideOnIsLongerThanHighAndFillsTheWidth) {
    // About a fish's proportions: long along z, tall and thin across.
    tl::Mesh shape(tl::box({0.05f, 0.12f, 0.45f}));
    tl::Material skin;
    skin.mainTexture = TwoColours();
    skin.color = tl::Color(1, 1, 1, 1);
    tl::PictureView view{160, 80, glm::angleAxis(0.5f * tl::kPi, tl::Vec3(0, 1, 0)), 0.05f};
    const tl::TextureData p = tl::MeshPicture(shape, &skin, view);
    int left = 160, right = -1, top = 80, bottom = -1, covered = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x)
            if (p.pixel(x, y).a > 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                ++covered;
            }
    ASSERT_GT(covered, 0);
    EXPECT_GT(right - left, 2 * (bottom - top)) << "side on";
    EXPECT_GE(right - left, 140) << "filling the width inside the margin";
}

TEST(MeshPictureTest, NoMeshNoPicture) {
    const tl::TextureData p = tl::MeshPicture(tl::Mesh(), nullptr, {});
    ASSERT_TRUE(p.valid());
    for (size_t i = 3; i < p.rgba.size(); i += 4) EXPECT_EQ(p.rgba[i], 0);
}

}  // namespace
