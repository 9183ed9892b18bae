// The triangles an image is drawn with, in window pixels: a plain or aspect-kept
// rectangle, nine slices for a sliced sprite, or the filled part of a filled image.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/ui_rect.h"

namespace tl {

class Image;

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void addRect(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
    bool empty() const { return indices.empty(); }
    // The smallest rectangle holding every vertex (empty for an empty mesh).
    UiRect bounds() const;
};

// unitPixels converts the sprite's border (texture pixels = canvas units) to window pixels.
UiMesh ImageGeometry(const Image& image, const UiRect& rect, float unitPixels, Color color);

}  // namespace tl
