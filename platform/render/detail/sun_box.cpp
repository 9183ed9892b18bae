#include "platform/render/detail/sun_box.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/sky_material.h"

namespace tl::detail {

namespace {
// The rim is followed at this many points; the box is widened by the most that a
// chord between two of them can fall inside the rim, and then some.
constexpr int kRimPoints = 32;
constexpr float kRimWiden = 1.03f;
// A rim direction this close to the eye's side plane counts as beside or behind it.
constexpr float kNearlyBeside = 1e-3f;
}  // namespace

std::optional<SunDisc> SunDiscOf(const SkyMaterial& sky) {
    if (sky.sunSize <= 0.0f || glm::length(sky.sunDirection) <= 0.0f) return std::nullopt;
    SunDisc d;
    d.direction = glm::normalize(sky.sunDirection);
    d.cos = std::cos(sky.sunSize * kDeg2Rad);
    d.softCos = d.cos - (1.0f - d.cos) * 0.3f;
    return d;
}

std::optional<PixelBox> SunBox(const SunDisc& disc, const Mat4& view, const Mat4& projection,
                               int width, int height) {
    const PixelBox screen{0, 0, width, height};
    const float angle = std::acos(std::clamp(disc.softCos, -1.0f, 1.0f)) * kRimWiden;
    if (angle >= kPi * 0.5f) return screen;
    const Vec3 d = disc.direction;
    const Vec3 a = glm::normalize(
        glm::cross(d, std::abs(d.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f)));
    const Vec3 b = glm::cross(d, a);
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    int behind = 0;
    for (int i = 0; i < kRimPoints; ++i) {
        const float phi = 2.0f * kPi * static_cast<float>(i) / kRimPoints;
        const Vec3 rim =
            std::cos(angle) * d + std::sin(angle) * (std::cos(phi) * a + std::sin(phi) * b);
        // A direction is a point at infinity: w = 0 drops the view's translation.
        const Vec4 clip = projection * (view * Vec4(rim, 0.0f));
        if (clip.w <= kNearlyBeside) {
            ++behind;
            continue;
        }
        const Vec2 ndc = Vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    // A disc wholly behind the eye's side plane is out of view; one across it has no
    // bounded box on the screen.
    if (behind == kRimPoints) return std::nullopt;
    if (behind > 0) return screen;
    const Vec2 size(static_cast<float>(width), static_cast<float>(height));
    const Vec2 pixelLo = (lo * 0.5f + 0.5f) * size, pixelHi = (hi * 0.5f + 0.5f) * size;
    PixelBox box;
    box.x0 = std::max(static_cast<int>(std::floor(pixelLo.x)) - 1, 0);
    box.y0 = std::max(static_cast<int>(std::floor(pixelLo.y)) - 1, 0);
    box.x1 = std::min(static_cast<int>(std::ceil(pixelHi.x)) + 1, width);
    box.y1 = std::min(static_cast<int>(std::ceil(pixelHi.y)) + 1, height);
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return std::nullopt;
    return box;
}

}  // namespace tl::detail
