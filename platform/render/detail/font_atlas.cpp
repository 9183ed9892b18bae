/*
 * Bakes a font into one square coverage texture with a quad for each glyph, and turns UTF-8 text
 * into code points that glyph() accepts. The constructor reads, parses, measures and packs in that
 * order, and stops at the first failure with error_ set. The texture is made last, so its presence
 * is what marks an atlas as valid.
 */
#include "platform/render/detail/font_atlas.h"

#include <fstream>
#include <iterator>

// Static so the interface's own copy of stb_truetype cannot clash with this one.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace tl::detail {

namespace {
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kAtlasSize = 512;
}  // namespace

const FontAtlas& FontAtlas::dejaVuSans() {
    // A failed bake is kept too, so a missing font is not tried again in the same run.
    static const FontAtlas atlas(kDejaVuSans, 48.0f);
    return atlas;
}

FontAtlas::FontAtlas(const std::string& fontFile, float pixelHeight) {
    std::ifstream in(fontFile, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no bytes, so it ends here just like an empty one.
    if (ttf.empty()) {
        error_ = "cannot read font " + fontFile;
        return;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error_ = "not a font: " + fontFile;
        return;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * scale;
    // stb_truetype gives the descent as a negative number below the baseline; it is negated so
    // that lineAdvance() can add it.
    descent_ = -static_cast<float>(desc) * scale;
    lineGap_ = static_cast<float>(gap) * scale;

    std::vector<unsigned char> alpha(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    // The 0 means rows without gaps, and the 2 is the padding in pixels that keeps filtering from
    // picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        error_ = "cannot pack font " + fontFile;
        return;
    }
    const bool fits =
        stbtt_PackFontRange(&pack, ttf.data(), 0, pixelHeight, kFirst, kCount, packed.data()) != 0;
    // Ends the packing before the result is tested, so that the packer's memory is freed on
    // failure too.
    stbtt_PackEnd(&pack);
    if (!fits) {
        error_ = "font atlas too small for " + fontFile;
        return;
    }

    glyphs_.resize(kCount);
    for (uint32_t i = 0; i < kCount; ++i) {
        stbtt_aligned_quad q;
        // The pen starts at zero for each glyph, so the quad comes out relative to it and x ends
        // up as the advance.
        float x = 0.0f, y = 0.0f;
        stbtt_GetPackedQuad(packed.data(), kAtlasSize, kAtlasSize, static_cast<int>(i), &x, &y, &q,
                            0);
        glyphs_[i] = {Vec2(q.x0, q.y0), Vec2(q.x1, q.y1), Vec2(q.s0, q.t0), Vec2(q.s1, q.t1), x};
    }
    // White texels with the coverage as alpha, so the material colour tints the text.
    TextureData data(kAtlasSize, kAtlasSize, {255, 255, 255, 0});
    for (size_t i = 0; i < alpha.size(); ++i) data.rgba[i * 4 + 3] = alpha[i];
    texture_ = std::make_shared<Texture>(std::move(data), "font:DejaVuSans");
    texture_->wrap = Texture::Wrap::Clamp;
    texture_->mipmaps = false;
}

const FontAtlas::Glyph* FontAtlas::glyph(uint32_t codepoint) const {
    if (glyphs_.empty()) return nullptr;
    // The atlas covers 32 to 255, so 'A' (65) is entry 33. Code 127 is a control character and
    // gets the question mark.
    if (codepoint >= kFirst && codepoint < kFirst + kCount && codepoint != 127)
        return &glyphs_[codepoint - kFirst];
    return &glyphs_['?' - kFirst];
}

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        // The second test catches a sequence cut off by the end of the text; for a single byte the
        // added 1 keeps it from firing.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte. For C3 A9 it leaves 3, and the loop
        // makes (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so C3 41 gives U+FFFD and then a normal 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace tl::detail
