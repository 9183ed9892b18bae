// The scissor box of the sky's sun pass: it must hold every pixel that the disc or its
// soft edge can touch, or the sun is cut off; beyond that it only saves work.
#include "platform/render/detail/sun_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/render/camera.h"
#include "platform/render/sky_material.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct View {
    tl::Mat4 view, projection;
};

// An eye at the origin turned by `euler` (degrees), as the frame draws with.
View ViewTurned(tl::Vec3 euler) {
    View v;
    v.view = tl::ViewMatrix(tl::Vec3(0.0f), tl::QuatFromEuler(euler));
    v.projection =
        glm::perspective(60.0f * tl::kDeg2Rad, static_cast<float>(kWidth) / kHeight, 0.1f, 1000.0f);
    return v;
}

tl::detail::SunDisc Disc(tl::Vec3 towards, float degrees) {
    tl::SkyMaterial sky;
    sky.sunDirection = towards;
    sky.sunSize = degrees;
    return *tl::detail::SunDiscOf(sky);
}

TEST(SunBox, NoSunNoDisc) {
    tl::SkyMaterial sky;
    sky.sunSize = 0.0f;
    EXPECT_FALSE(tl::detail::SunDiscOf(sky));
    sky.sunSize = 3.0f;
    sky.sunDirection = tl::Vec3(0.0f);
    EXPECT_FALSE(tl::detail::SunDiscOf(sky));
}

TEST(SunBox, HoldsEveryPixelOfTheSoftEdge) {
    struct Case {
        const char* name;
        tl::Vec3 euler, towards;
        float degrees;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 1}, 3.0f},
        {"up and right", {0, 0, 0}, {0.3f, 0.2f, 1.0f}, 5.0f},
        {"at the frame's edge", {0, 0, 0}, {0.95f, 0.0f, 1.0f}, 4.0f},
        {"turned view", {-20, 130, 0}, {0.6f, 0.5f, -0.6f}, 6.0f},
        {"large", {0, 0, 0}, {0.1f, 0.0f, 1.0f}, 30.0f},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const View v = ViewTurned(c.euler);
        const tl::detail::SunDisc disc = Disc(c.towards, c.degrees);
        const auto box = tl::detail::SunBox(disc, v.view, v.projection, kWidth, kHeight);
        ASSERT_TRUE(box);
        EXPECT_LT((box->x1 - box->x0) * (box->y1 - box->y0), kWidth * kHeight) << "not all";
        const float reach = 1.2f * std::tan(std::acos(disc.softCos));
        int seen = 0;
        for (int i = 0; i < 4000; ++i) {
            const tl::Vec3 d = glm::normalize(tl::Vec3(unit(random), unit(random), unit(random)));
            const tl::Vec3 near = glm::normalize(disc.direction + d * reach);
            if (glm::dot(near, disc.direction) < disc.softCos) continue;
            const tl::Vec4 clip = v.projection * (v.view * tl::Vec4(near, 0.0f));
            if (clip.w <= 0.0f) continue;
            const float px = (clip.x / clip.w * 0.5f + 0.5f) * kWidth;
            const float py = (clip.y / clip.w * 0.5f + 0.5f) * kHeight;
            if (px < 0 || px >= kWidth || py < 0 || py >= kHeight) continue;
            ++seen;
            EXPECT_TRUE(px >= box->x0 && px < box->x1 && py >= box->y0 && py < box->y1)
                << px << "," << py << " outside " << box->x0 << "," << box->y0 << " to " << box->x1
                << "," << box->y1;
        }
        EXPECT_GT(seen, 200);
    }
}

TEST(SunBox, OffTheScreenOrBesideTheEye) {
    const View ahead = ViewTurned({0, 0, 0});
    // Behind the eye: nothing to draw.
    EXPECT_FALSE(
        tl::detail::SunBox(Disc({0, 0, -1}, 3.0f), ahead.view, ahead.projection, kWidth, kHeight));
    // In front but well left of the frame.
    EXPECT_FALSE(
        tl::detail::SunBox(Disc({-3, 0, 1}, 3.0f), ahead.view, ahead.projection, kWidth, kHeight));
    // Its edge reaches round beside the eye: the whole screen, since the box of a disc
    // seen edge-on has no bound.
    const auto beside = tl::detail::SunBox(Disc({1, 0, 0.02f}, 5.0f), ahead.view, ahead.projection,
                                           kWidth, kHeight);
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->x1 - beside->x0, kWidth);
    EXPECT_EQ(beside->y1 - beside->y0, kHeight);
}

}  // namespace
