/*
 * A small software rasteriser. MeshPicture turns the vertices, finds one scale that fits their box
 * into the picture, and projects each triangle onto a canvas kSamples times finer per side. Fill
 * writes colour and depth for the samples a triangle covers, and blocks of samples are then
 * averaged into pixels. Alpha in the result therefore measures coverage, not the material's
 * opacity.
 */
#include "platform/render/mesh_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace tl {
namespace {

constexpr int kSamples = 2;  // per pixel side

// Larger z is nearer, so depth starts at the lowest float and the first surface passes. Colour
// starts with zero alpha, which leaves uncovered samples see-through.
struct Canvas {
    int w, h;
    std::vector<float> depth;
    std::vector<Vec4> colour;
    Canvas(int w_, int h_)
        : w(w_),
          h(h_),
          depth(static_cast<size_t>(w_ * h_), std::numeric_limits<float>::lowest()),
          colour(static_cast<size_t>(w_ * h_), Vec4(0.0f)) {}
};

Vec4 Sample(const TextureData* skin, Vec2 uv) {
    // White leaves the tint as the only colour when there is no usable skin.
    if (!skin || !skin->valid()) return Vec4(1.0f);
    // Repeated outside 0..1; the edges themselves are the skin's last row and column.
    const auto wrap = [](float t) { return t < 0 || t > 1 ? t - std::floor(t) : t; };
    // 1.25 wraps to 0.25 and -0.25 to 0.75, while exactly 1 stays; on a skin 64 wide that gives
    // column 64, which the clamp brings back to 63.
    const float u = wrap(uv.x), v = wrap(uv.y);
    const int x =
        std::clamp(static_cast<int>(u * static_cast<float>(skin->width)), 0, skin->width - 1);
    const int y =
        std::clamp(static_cast<int>(v * static_cast<float>(skin->height)), 0, skin->height - 1);
    return Vec4(skin->pixel(x, y)) / 255.0f;
}

struct Corner {
    Vec3 p;  // on the canvas: x, y in samples (y down), z towards the viewer
    Vec3 n;
    Vec2 uv;
};

// Twice the signed area of a, b, c; the sign tells on which side of the line ab the point c lies.
float Edge(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Both faces are drawn: a thin fin is seen from either side.
void Fill(Canvas& c, const Corner& a, const Corner& b, const Corner& d, const TextureData* skin,
          Vec4 tint) {
    const Vec2 pa(a.p), pb(b.p), pd(d.p);
    const float area = Edge(pa, pb, pd);
    // A triangle seen edge-on has almost no area to divide by below.
    if (std::fabs(area) < 1e-8f) return;
    // The triangle's box is cut to the canvas, so the loops index only existing samples.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pd.x}))));
    const int x1 = std::min(c.w - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pd.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pd.y}))));
    const int y1 = std::min(c.h - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pd.y}))));
    const Vec3 toLight = glm::normalize(Vec3(-0.3f, 0.6f, 0.75f));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Dividing by the signed area makes the weights positive inside for either winding,
            // which is how both faces get drawn.
            const float wa = Edge(pb, pd, p) / area, wb = Edge(pd, pa, p) / area;
            const float wd = 1.0f - wa - wb;
            if (wa < 0 || wb < 0 || wd < 0) continue;
            const float z = wa * a.p.z + wb * b.p.z + wd * d.p.z;
            const size_t i = static_cast<size_t>(y * c.w + x);
            // At equal depth the triangle drawn earlier stays.
            if (z <= c.depth[i]) continue;
            c.depth[i] = z;
            Vec3 n = wa * a.n + wb * b.n + wd * d.n;
            if (n.z < 0) n = -n;  // the face turned to the viewer
            // Runs from 0.5 facing away to 1.1 facing the light; the colour is capped at 1 below.
            const float lit = 0.5f + 0.6f * std::max(glm::dot(glm::normalize(n), toLight), 0.0f);
            const Vec4 texel = Sample(skin, wa * a.uv + wb * b.uv + wd * d.uv) * tint;
            c.colour[i] = Vec4(glm::min(Vec3(texel) * lit, Vec3(1.0f)), 1.0f);
        }
}

}  // namespace

TextureData MeshPicture(const Mesh& mesh, const Material* material, const PictureView& view) {
    const int w = std::max(view.width, 1), h = std::max(view.height, 1);
    TextureData out(w, h);
    if (mesh.vertexCount() == 0) return out;
    std::vector<Vec3> turned(mesh.vertexCount());
    Bounds b;
    for (size_t i = 0; i < turned.size(); ++i) {
        turned[i] = view.turn * mesh.vertices[i];
        b.include(turned[i]);
    }
    // Keeps a mesh that is flat along x or y from dividing by zero.
    const Vec3 size = glm::max(b.size(), Vec3(1e-6f));
    const float margin = view.margin * static_cast<float>(std::min(w, h));
    // The smaller ratio fits both sides. For 128 by 64, margin 0.08 and a box 2 by 1: the margin
    // is 5.12, the ratios are 58.88 and 53.76, and 53.76 * 2 gives 107.52 samples per unit.
    const float scale = std::min((static_cast<float>(w) - 2 * margin) / size.x,
                                 (static_cast<float>(h) - 2 * margin) / size.y) *
                        kSamples;
    const Vec3 mid = b.center();
    Canvas c(w * kSamples, h * kSamples);
    const auto corner = [&](uint32_t i) {
        const Vec3 p = turned[i];
        Corner k;
        // The box's centre lands on the canvas's centre. y is subtracted because rows run
        // downwards; z stays unscaled, as only its order matters.
        k.p = Vec3(0.5f * static_cast<float>(c.w) + (p.x - mid.x) * scale,
                   0.5f * static_cast<float>(c.h) - (p.y - mid.y) * scale, p.z);
        k.n = i < mesh.normals.size() ? view.turn * mesh.normals[i] : Vec3(0, 0, 1);
        k.uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f);
        if (material) k.uv = k.uv * material->mainTextureScale + material->mainTextureOffset;
        return k;
    };
    const TextureData* skin =
        material && material->mainTexture ? &material->mainTexture->data() : nullptr;
    const Vec4 tint = material ? material->color : Vec4(1.0f);
    // One or two leftover indices after the last whole triple are ignored.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        Fill(c, corner(mesh.triangles[t]), corner(mesh.triangles[t + 1]),
             corner(mesh.triangles[t + 2]), skin, tint);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    sum += c.colour[static_cast<size_t>((y * kSamples + sy) * c.w + x * kSamples +
                                                        sx)];
            // With two of four samples covered at 0.8, the mean is 0.4 with alpha 0.5, and
            // dividing by alpha restores 0.8.
            sum /= static_cast<float>(kSamples * kSamples);
            // Colour kept unpremultiplied: the edge pixels fade, not darken.
            if (sum.a > 0) sum = Vec4(Vec3(sum) / sum.a, sum.a);
            out.setPixel(x, y, sum);
        }
    return out;
}

}  // namespace tl
