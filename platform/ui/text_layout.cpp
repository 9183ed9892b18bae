/*
 * Lays a text out in two stages. LayoutText breaks it into lines, measures them and, for best fit,
 * repeats that at smaller sizes; LineOrigins and PlaceGlyphs then turn the result into positions
 * in a rectangle. Pass the later calls the same font and options, as the stored widths and height
 * depend on them.
 */
#include "platform/ui/text_layout.h"

#include <cmath>

#include "platform/ui/font.h"

namespace tl {
namespace {

TextLayout LayoutAt(const Font& font, const std::string& text, float px, Vec2 rectSize,
                    const TextLayoutOptions& o) {
    TextLayout l;
    l.pixelSize = px;
    // A width of 0 is what turns wrapping off, so a wrapped text in an empty rectangle gets at
    // least 1.
    l.lines = font.wrapLines(text, px, o.wrap ? std::max(rectSize.x, 1.0f) : 0.0f);
    for (const std::string& line : l.lines) {
        l.lineWidths.push_back(font.measureWidth(line, px));
        l.size.x = std::max(l.size.x, l.lineWidths.back());
    }
    // The last line counts without spacing: three lines of height 20 at spacing 1.5 take 20 * 1.5
    // * 2 + 20 = 80.
    float lh = font.lineHeight(px);
    if (!l.lines.empty())
        l.size.y = lh * o.lineSpacing * static_cast<float>(l.lines.size() - 1) + lh;
    return l;
}

bool Fits(const TextLayout& l, Vec2 rectSize, bool wrap) {
    // With wrapping on, only height decides, so a word wider than the rectangle does not shrink
    // the text.
    return l.size.y <= rectSize.y + 0.01f && (wrap || l.size.x <= rectSize.x + 0.01f);
}

}  // namespace

TextLayout LayoutText(const Font& font, const std::string& text, Vec2 rectSize,
                      const TextLayoutOptions& o) {
    float px = std::max(o.pixelSize, 1.0f);
    TextLayout l = LayoutAt(font, text, px, rectSize, o);
    if (!o.bestFit) return l;
    // Whole-pixel steps down, as atlases are chosen by whole sizes.
    float lo = std::max(1.0f, std::min(o.minPixelSize, px));
    // From 20.5 the next try is 20. If no size fits, the last and smallest one tried is kept.
    for (float p = std::floor(px); p >= lo && !Fits(l, rectSize, o.wrap); p -= 1.0f)
        l = LayoutAt(font, text, p, rectSize, o);
    return l;
}

std::vector<Vec2> LineOrigins(const Font& font, const TextLayout& l, const UiRect& rect,
                              const TextLayoutOptions& o) {
    float hx = HorizontalFraction(o.alignment), vy = VerticalFraction(o.alignment);
    float top = rect.min.y + (rect.height() - l.size.y) * vy;
    float step = font.lineHeight(l.pixelSize) * o.lineSpacing;
    std::vector<Vec2> out;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        float x = rect.min.x + (rect.width() - l.lineWidths[i]) * hx;
        out.push_back({std::round(x), std::round(top + step * static_cast<float>(i))});
    }
    return out;
}

std::vector<GlyphQuad> PlaceGlyphs(const Font& font, const TextLayout& l, const UiRect& rect,
                                   const TextLayoutOptions& o) {
    std::vector<GlyphQuad> out;
    const FontAtlas& atlas = font.atlas(l.pixelSize);
    // The atlas may have another pixel size than the layout, so its glyph boxes are scaled;
    // advances and kerning are already asked for at the layout's size.
    const float k = l.pixelSize / static_cast<float>(atlas.pixelSize);
    const float ascent = std::round(font.ascent(l.pixelSize));
    std::vector<Vec2> origins = LineOrigins(font, l, rect, o);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        std::u32string s = DecodeUtf8(l.lines[i]);
        Vec2 pen = origins[i] + Vec2(0.0f, ascent);
        for (size_t c = 0; c < s.size(); ++c) {
            if (const AtlasGlyph* g = atlas.glyph(s[c]); g && g->max.x > g->min.x)
                out.push_back({pen + g->min * k, pen + g->max * k, g->uvMin, g->uvMax});
            pen.x += font.advance(s[c], l.pixelSize);
            if (c + 1 < s.size()) pen.x += font.kerning(s[c], s[c + 1], l.pixelSize);
        }
    }
    return out;
}

}  // namespace tl
