// A TrueType face for the interface: metrics for measuring and wrapping text at
// any pixel size, and glyph atlases baked on first use (see atlas()).
// Sizes are em sizes in pixels, as a text's fontSize is.
//
//     const Font* f = engine.service<UiFonts>().get(FontStyle::Normal);
//     float w = f->measureWidth("Score 10", 24);
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace tl {

// One glyph of an atlas: its quad relative to the pen on the baseline (y down)
// and its texture coordinates.
struct AtlasGlyph {
    Vec2 min{0.0f}, max{0.0f};
    Vec2 uvMin{0.0f}, uvMax{0.0f};
    float advance = 0.0f;
};

class FontAtlas {
public:
    int pixelSize = 0;
    Texture texture;  // white, coverage in alpha
    // Null for a character the atlas lacks.
    const AtlasGlyph* glyph(char32_t c) const;

private:
    friend class Font;
    std::map<char32_t, AtlasGlyph> glyphs_;
};

class Font {
public:
    // Null when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path);
    ~Font();

    float ascent(float px) const;
    float descent(float px) const;  // positive, below the baseline
    float lineHeight(float px) const;
    float advance(char32_t c, float px) const;
    float kerning(char32_t a, char32_t b, float px) const;
    bool hasGlyph(char32_t c) const;
    // Width of one line (newlines are not treated specially).
    float measureWidth(std::string_view utf8, float px) const;
    // Lines as drawn: split at newlines, and with maxWidth > 0 broken at spaces (or
    // inside a word too long for a line) to fit.
    std::vector<std::string> wrapLines(std::string_view utf8, float px, float maxWidth) const;
    // Width of the widest line and height of all lines.
    Vec2 measure(std::string_view utf8, float px, float maxWidth = 0, float lineSpacing = 1) const;

    // The atlas text of this size is drawn from, baked on first use: its own size
    // (rounded, at least 4 px) for small text, else the nearest step of a ladder.
    // Its pixels are drawn when the renderer first needs them.
    const FontAtlas& atlas(float px) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    mutable std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

// Decodes UTF-8; a bad byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

}  // namespace tl
