// The face 3D text is drawn with: DejaVu Sans baked once into an atlas texture with
// stb_truetype. Built on first use and never changed after, so every engine shares it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace tl::detail {

class FontAtlas {
public:
    struct Glyph {
        Vec2 min{0.0f};  ///< quad corners relative to the pen on the baseline, pixels, y down
        Vec2 max{0.0f};
        Vec2 uvMin{0.0f};
        Vec2 uvMax{0.0f};
        float advance = 0.0f;
    };

    /// DejaVu Sans from the system fonts; invalid (draws nothing) when the file is missing.
    static const FontAtlas& dejaVuSans();
    /// Bakes the font file at `pixelHeight`; invalid when the file cannot be read or parsed.
    FontAtlas(const std::string& fontFile, float pixelHeight);

    bool valid() const { return texture_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    float ascent() const { return ascent_; }    ///< pixels above the baseline
    float descent() const { return descent_; }  ///< pixels below it (positive)
    float lineAdvance() const { return ascent_ + descent_ + lineGap_; }
    /// The glyph of a code point, '?' for one the atlas lacks, null when invalid.
    const Glyph* glyph(uint32_t codepoint) const;

private:
    static constexpr uint32_t kFirst = 32;
    static constexpr uint32_t kCount = 224;  // printable ASCII and Latin-1
    std::shared_ptr<Texture> texture_;
    std::vector<Glyph> glyphs_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    std::string error_;
};

/// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace tl::detail
