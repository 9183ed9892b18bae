/*
 * Collects the overlay's shapes into shared vertex and index arrays, cut into commands that each
 * cover a run of indices with one texture and one clip rectangle. Rectangles become quads and
 * quads become triangles, so addTriangles is the one place that writes geometry; it takes its
 * command from commandFor, which reads the top of the clip stack.
 */
#include "platform/render/ui_draw_list.h"

#include "platform/render/texture.h"

namespace tl {

UiTexture UiTexture::of(const Texture& texture) {
    // Building the overlay needs no pixels; the renderer asks for them when it uploads.
    return {texture.dataAddress(), &texture, texture.revision(),
            texture.filter == Texture::Filter::Bilinear};
}

void UiDrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
}

// Only the last command can be extended: joining an earlier one would break its contiguous index
// range and change the drawing order.
UiDrawCommand& UiDrawList::commandFor(const UiTexture& texture) {
    const bool clipped = !clipStack_.empty();
    const Vec4 clip = clipped ? clipStack_.back() : Vec4(0.0f);
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip))
            return last;
    }
    UiDrawCommand cmd;
    cmd.texture = texture;
    cmd.clipped = clipped;
    cmd.clip = clip;
    cmd.firstIndex = static_cast<uint32_t>(indices_.size());
    commands_.push_back(cmd);
    return commands_.back();
}

void UiDrawList::addRect(Vec2 min, Vec2 max, Color color, UiTexture texture, Vec2 uvMin,
                         Vec2 uvMax) {
    addQuad({min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)},
            {uvMin, Vec2(uvMax.x, uvMin.y), uvMax, Vec2(uvMin.x, uvMax.y)}, color, texture);
}

void UiDrawList::addQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                         Color color, UiTexture texture) {
    const UiVertex v[4] = {{corners[0], uvs[0], color},
                           {corners[1], uvs[1], color},
                           {corners[2], uvs[2], color},
                           {corners[3], uvs[3], color}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    addTriangles(v, idx, texture);
}

void UiDrawList::addTriangles(std::span<const UiVertex> vertices, std::span<const uint32_t> indices,
                              UiTexture texture) {
    if (indices.empty() || indices.size() % 3 != 0) return;
    // A bad index would read another shape's vertex: drop the whole shape instead.
    for (uint32_t i : indices)
        if (i >= vertices.size()) return;
    // Must come before the indices are appended, since a new command takes its firstIndex from the
    // current size.
    UiDrawCommand& cmd = commandFor(texture);
    // Incoming indices count from the shape's own first vertex: with 8 vertices already stored,
    // index 2 becomes 10.
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices) indices_.push_back(base + i);
    cmd.indexCount += static_cast<uint32_t>(indices.size());
}

void UiDrawList::pushClipRect(Vec2 min, Vec2 max) {
    Vec4 r(min, max);
    if (!clipStack_.empty()) {
        const Vec4& o = clipStack_.back();
        // Nested clips can only shrink: (0, 0, 100, 100) and then (50, 50, 200, 80) leaves (50,
        // 50, 100, 80). Rectangles that do not meet leave a min beyond the max.
        r = Vec4(glm::max(Vec2(r.x, r.y), Vec2(o.x, o.y)),
                 glm::min(Vec2(r.z, r.w), Vec2(o.z, o.w)));
    }
    clipStack_.push_back(r);
}

void UiDrawList::popClipRect() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

}  // namespace tl
