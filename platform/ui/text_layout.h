// Where the glyphs of a text go inside its rectangle: line breaking, the size a
// best-fit text ends up at, and alignment. Pixel units throughout.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/text_anchor.h"
#include "platform/ui/ui_rect.h"

namespace tl {

class Font;

struct TextLayoutOptions {
    float pixelSize = 24;
    float minPixelSize = 10;  // best fit shrinks no further
    bool wrap = true;
    bool bestFit = false;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct TextLayout {
    float pixelSize = 0;  // after best fit
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    Vec2 size{0.0f};  // of the whole block
};

struct GlyphQuad {
    Vec2 min{0.0f}, max{0.0f};
    Vec2 uvMin{0.0f}, uvMax{0.0f};
};

TextLayout LayoutText(const Font& font, const std::string& text, Vec2 rectSize,
                      const TextLayoutOptions& options);
// The top-left corner of each line, aligned in the rectangle and snapped to whole pixels.
std::vector<Vec2> LineOrigins(const Font& font, const TextLayout& layout, const UiRect& rect,
                              const TextLayoutOptions& options);
// Glyph quads with texture coordinates in the font's atlas for layout.pixelSize.
std::vector<GlyphQuad> PlaceGlyphs(const Font& font, const TextLayout& layout, const UiRect& rect,
                                   const TextLayoutOptions& options);

}  // namespace tl
