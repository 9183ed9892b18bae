/*
 * Builds the triangles for an image in window pixels, with texture coordinates running down from
 * the top. ImageGeometry picks one of three shapes: nine slices, a whole rectangle or the filled
 * part of one. The helpers append to the mesh they are given, and indices count from the vertices
 * already there, so several shapes can share a mesh.
 */
#include "platform/ui/image_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/image.h"

namespace tl {
namespace {

// Shrinks the side that is too long and keeps the centre. A 200 x 100 rectangle with aspect 1
// becomes 100 x 100, with 50 free on either side.
UiRect KeepAspect(const UiRect& r, float aspect) {
    if (aspect <= 0 || r.empty()) return r;
    Vec2 size = r.size();
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    Vec2 c = r.center();
    return {c - size * 0.5f, c + size * 0.5f};
}

// Cuts the rectangle at the border lines into three columns and three rows, so corners keep their
// size while the middle stretches.
void Sliced(UiMesh& m, const UiRect& r, const Sprite& sprite, float unitPixels, Color color) {
    Vec2 ts = sprite.size();
    // Border in window pixels: left, top, right, bottom (top-down, as pixels go).
    Vec4 b = Vec4(sprite.border.x, sprite.border.w, sprite.border.z, sprite.border.y) * unitPixels;
    Vec2 size = r.size();
    // Borders wider than the rectangle shrink together: 40 + 40 in a width of 60 gives 0.75, so 30
    // each, and the empty middle column is skipped below.
    float kx = b.x + b.z > size.x ? size.x / (b.x + b.z) : 1.0f;
    float ky = b.y + b.w > size.y ? size.y / (b.y + b.w) : 1.0f;
    const float xs[4] = {r.min.x, r.min.x + b.x * kx, r.max.x - b.z * kx, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + b.y * ky, r.max.y - b.w * ky, r.max.y};
    const float us[4] = {0, sprite.border.x / ts.x, 1 - sprite.border.z / ts.x, 1};
    const float vs[4] = {0, sprite.border.w / ts.y, 1 - sprite.border.y / ts.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                m.addRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                          {us[i + 1], vs[j + 1]}, color);
}

// Trims position and texture by the same fraction, so the picture is cut rather than squashed. A
// quarter from the right of a 200 px width keeps the last 50 px and u from 0.75 to 1.
void Linear(UiMesh& m, const UiRect& r, const Image& img, float f, Color color) {
    Vec2 mn = r.min, mx = r.max, uv0(0.0f), uv1(1.0f);
    if (img.fillMethod == FillMethod::Horizontal) {
        if (img.fillOrigin == 1)
            mn.x = mx.x - r.width() * f, uv0.x = 1 - f;
        else
            mx.x = mn.x + r.width() * f, uv1.x = f;
    } else {
        if (img.fillOrigin == 1)
            mx.y = mn.y + r.height() * f, uv1.y = f;  // from the top
        else
            mn.y = mx.y - r.height() * f, uv0.y = 1 - f;  // from the bottom
    }
    m.addRect(mn, mx, uv0, uv1, color);
}

// A clock-hand sweep: a fan from the centre through the rectangle's corners.
void Radial(UiMesh& m, const UiRect& r, const Image& img, float f, Color color) {
    constexpr float kTwoPi = 2.0f * kPi;
    const Vec2 c = r.center(), h = r.size() * 0.5f;
    // Window y grows downwards, so a growing angle turns clockwise on screen.
    const float starts[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};
    // Bottom is pi / 2 because y grows downwards. An origin outside 0 to 3 is clamped, as it
    // indexes the array.
    const float a0 = starts[std::clamp(img.fillOrigin, 0, 3)];
    const float dir = img.fillClockwise ? 1.0f : -1.0f;
    const float sweep = f * kTwoPi;
    auto edgePoint = [&](float a) {
        Vec2 d(std::cos(a), std::sin(a));
        // The ray leaves through whichever side it meets first; the huge value stands in for a
        // side it runs parallel to, avoiding a division by zero.
        float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    std::vector<float> offsets{0.0f};
    for (Vec2 corner : {Vec2(h.x, h.y), Vec2(-h.x, h.y), Vec2(-h.x, -h.y), Vec2(h.x, -h.y)}) {
        // Angle from the start to the corner in the sweep's direction. Two full turns are added
        // because fmod keeps the sign of a negative value.
        float off = std::fmod(dir * (std::atan2(corner.y, corner.x) - a0) + 2 * kTwoPi, kTwoPi);
        if (off > 0 && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    // Kept corners lie strictly before the sweep's end, so appending it keeps the order.
    offsets.push_back(sweep);

    auto vertex = [&](Vec2 p) { return UiVertex{p, (p - r.min) / r.size(), color}; };
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back(vertex(c));
    for (float off : offsets) m.vertices.push_back(vertex(edgePoint(a0 + dir * off)));
    // One triangle per neighbouring pair of rim points. A quarter sweep from the top of a square
    // has offsets 0, pi / 4 and pi / 2, so two triangles.
    for (uint32_t i = 1; i + 1 < offsets.size() + 1; ++i)
        m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace

void UiMesh::addRect(Vec2 mn, Vec2 mx, Vec2 uv0, Vec2 uv1, Color color) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({mn, uv0, color});
    vertices.push_back({{mx.x, mn.y}, {uv1.x, uv0.y}, color});
    vertices.push_back({mx, uv1, color});
    vertices.push_back({{mn.x, mx.y}, {uv0.x, uv1.y}, color});
    // Two triangles sharing the diagonal from mn to mx.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

UiRect UiMesh::bounds() const {
    if (vertices.empty()) return {};
    UiRect b{vertices[0].pos, vertices[0].pos};
    for (const UiVertex& v : vertices)
        b.min = glm::min(b.min, v.pos), b.max = glm::max(b.max, v.pos);
    return b;
}

UiMesh ImageGeometry(const Image& img, const UiRect& rect, float unitPixels, Color color) {
    UiMesh m;
    if (rect.empty()) return m;
    const Sprite* sprite = img.sprite.get();
    // Without a usable texture the image is drawn as a plain rectangle, and the divisions by
    // sprite width are avoided.
    const bool hasSprite = sprite && sprite->texture && sprite->size().x > 0;
    if (img.type == ImageType::Sliced && hasSprite && sprite->border != Vec4(0.0f)) {
        Sliced(m, rect, *sprite, unitPixels, color);
        return m;
    }
    UiRect r = img.preserveAspect && hasSprite ? KeepAspect(rect, sprite->aspect()) : rect;
    // A filled image at 0 yields an empty mesh, and at 1 the whole rectangle.
    float f = Clamp01(img.fillAmount);
    if (img.type != ImageType::Filled || f >= 1.0f) {
        m.addRect(r.min, r.max, Vec2(0.0f), Vec2(1.0f), color);
    } else if (f > 0.0f) {
        if (img.fillMethod == FillMethod::Radial360)
            Radial(m, r, img, f, color);
        else
            Linear(m, r, img, f, color);
    }
    return m;
}

}  // namespace tl
