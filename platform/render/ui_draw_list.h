// The 2D overlay the interface hands the renderer each frame: coloured or textured
// triangles in window pixels (origin at the top-left corner, y down), batched into
// commands by texture and clip rectangle, drawn last with blending and no depth.
//
// Use: every frame, clear() then add rectangles, quads or triangles in back-to-front
// order. Textures are referenced, not copied: pass the TextureData and its revision,
// and give the data a new revision (NextRevision()) whenever its pixels change; the
// renderer keeps a GPU copy per (pointer, revision) and drops copies unused for a while.
// The data must stay alive until the frame has been presented.
// uv (0, 0) is the top-left texel, as in TextureData.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/texture_data.h"

namespace tl {

class Texture;

struct UiTexture {
    const TextureData* data = nullptr;  ///< null: plain colour
    const Texture* source = nullptr;    ///< makes the pixels when they are still to come
    uint64_t revision = 0;
    bool smooth = true;  ///< bilinear filtering; false for crisp pixel art

    static UiTexture of(const Texture& texture);
    bool operator==(const UiTexture&) const = default;
};

struct UiVertex {
    Vec2 pos{0.0f};  ///< window pixels
    Vec2 uv{0.0f};
    Color color{1.0f};
};

struct UiDrawCommand {
    UiTexture texture;
    bool clipped = false;
    Vec4 clip{0.0f};  ///< min x, min y, max x, max y in window pixels, when clipped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiDrawList {
public:
    void clear();

    /// An axis-aligned rectangle from min (top-left) to max (bottom-right).
    void addRect(Vec2 min, Vec2 max, Color color, UiTexture texture = {}, Vec2 uvMin = {0, 0},
                 Vec2 uvMax = {1, 1});
    /// Four corners in the order top-left, top-right, bottom-right, bottom-left (a rotated
    /// or scaled rectangle), each with its uv.
    void addQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color,
                 UiTexture texture = {});
    /// Free triangles (radial fills): indices into `vertices`.
    void addTriangles(std::span<const UiVertex> vertices, std::span<const uint32_t> indices,
                      UiTexture texture = {});

    /// Clips what follows to the rectangle, intersected with the current clip.
    void pushClipRect(Vec2 min, Vec2 max);
    void popClipRect();

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    bool empty() const { return indices_.empty(); }

private:
    UiDrawCommand& commandFor(const UiTexture& texture);

    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    std::vector<Vec4> clipStack_;
};

}  // namespace tl
