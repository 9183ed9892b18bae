/*
 * Reads a font file with stb_truetype, answers measurements in pixels and builds the glyph atlases
 * that text is drawn from. Load fills an Impl with the file's bytes and metrics in font units, and
 * the metric methods scale those units to the asked pixel size. UTF-8 text is decoded to code
 * points, then measured or wrapped by summing advances and kerning. An atlas is made in two steps:
 * placement is computed at once, while the pixels come later from a callback that repeats the same
 * packing. Both steps share SetRanges, so they agree on where each glyph lies.
 */
#include "platform/ui/font.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>

// Static so this copy cannot clash with the renderer's own copy of stb_truetype.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace tl {
namespace {

// The characters every atlas holds: printable ASCII and Latin-1.
constexpr std::pair<int, int> kRanges[] = {{32, 95}, {160, 96}};
// It lies inside the first range above, so an atlas whose glyphs were placed can fall back to it.
constexpr char32_t kMissing = U'?';

// Picks the byte count by the size of the code point and spreads its bits over six-bit
// continuation bytes. U+00E9 becomes 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

}  // namespace

// Reads the sequence length from each lead byte, then folds in six bits per continuation byte. Bad
// input yields replacement characters rather than failing.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead bits give the number of bytes that follow: 110 means one, 1110 two, 11110
        // three. A stray continuation byte or another pattern gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is refused here, which keeps the reads below
        // in bounds.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three extra bytes. For C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n >> 6) != 2) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        out += ok ? c : U'\uFFFD';
        // After a broken sequence just the lead byte is skipped, so an ordinary character that
        // interrupted it is still read.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

struct Font::Impl {
    // info points into these bytes, so they must stay unchanged for as long as the font is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1;
    int ascent = 0, descent = 0, lineGap = 0;

    // The interface lays its texts out every frame; the font's own tables take a
    // search per lookup, so Latin-1 glyphs, advances and kerning pairs are kept
    // here once found (in font units, for every size).
    static constexpr char32_t kTabled = 256;
    // Marks a pair not looked up yet. Zero cannot serve, as it is the usual answer for a pair
    // without kerning.
    static constexpr int16_t kUnknownKern = INT16_MIN;
    std::array<int, kTabled> glyph{};
    std::array<int, kTabled> advance{};
    // Takes 128 KB once the first pair is asked for. Const methods write it without a lock, so
    // measuring with one font from several threads needs locking outside.
    mutable std::vector<int16_t> kern;  // kTabled * kTabled, filled on first use

    // Needs info to be initialised first. Glyph index 0 means the font lacks the character, so
    // such entries take the glyph and advance of kMissing; if that is lacking too, they stay at 0.
    void fillTables() {
        for (char32_t c = 0; c < kTabled; ++c) {
            int g = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
            glyph[c] = g ? g : stbtt_FindGlyphIndex(&info, static_cast<int>(kMissing));
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&info, glyph[c], &adv, &lsb);
            advance[c] = adv;
        }
    }
    float scale(float px) const { return px / unitsPerEm; }
    char32_t drawable(char32_t c) const {
        if (c < kTabled) return c;  // a missing one maps to kMissing's glyph in the tables
        return stbtt_FindGlyphIndex(&info, static_cast<int>(c)) ? c : kMissing;
    }
    int glyphOf(char32_t c) const {
        return c < kTabled ? glyph[c] : stbtt_FindGlyphIndex(&info, static_cast<int>(drawable(c)));
    }
    int advanceUnits(char32_t c) const {
        if (c < kTabled) return advance[c];
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, glyphOf(c), &adv, &lsb);
        return adv;
    }
    // Returns font units. Pairs outside the table go straight to the font; the others are looked
    // up once and stored with a as the row and b as the column, so 'A' then 'V' sits at 65 * 256 +
    // 86 = 16726.
    int kernUnits(char32_t a, char32_t b) const {
        if (a >= kTabled || b >= kTabled)
            return stbtt_GetGlyphKernAdvance(&info, glyphOf(a), glyphOf(b));
        if (kern.empty()) kern.assign(static_cast<size_t>(kTabled * kTabled), kUnknownKern);
        int16_t& k = kern[static_cast<size_t>(a * kTabled + b)];
        if (k == kUnknownKern)
            k = static_cast<int16_t>(stbtt_GetGlyphKernAdvance(&info, glyph[a], glyph[b]));
        return k;
    }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header just
// declares.
Font::~Font() = default;

// Opens at the end so that tellg gives the file size, then rewinds and reads everything in one go.
std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    auto impl = std::make_unique<Impl>();
    // A failed tellg returns -1, which becomes an empty buffer and is refused below.
    impl->data.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(impl->data.data()),
            static_cast<std::streamsize>(impl->data.size()));
    // A short read sets the fail state, so a partly read file is refused as well.
    if (!in || impl->data.empty()) return nullptr;
    int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    // Index 0 picks the first face of a collection; the offset is negative when the bytes are not
    // a known font format.
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
    // The library returns the scale for a one-pixel em, which is one over the units per em. With
    // 2048 units, scale(24) is then 24 / 2048.
    impl->unitsPerEm = 1.0f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    impl->fillTables();
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

float Font::ascent(float px) const {
    return static_cast<float>(impl_->ascent) * impl_->scale(px);
}
// The font stores the descent as a negative height below the baseline, hence the sign change.
float Font::descent(float px) const {
    return -static_cast<float>(impl_->descent) * impl_->scale(px);
}
// The descent is negative, so subtracting it adds to the height. With 1000 units per em, ascent
// 800, descent -200 and gap 100, text of 20 px gets 1100 * 0.02 = 22 px.
float Font::lineHeight(float px) const {
    return static_cast<float>(impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scale(px);
}
// Asks the font itself, because the tables hide a missing character behind the glyph of kMissing.
bool Font::hasGlyph(char32_t c) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0;
}

float Font::advance(char32_t c, float px) const {
    return static_cast<float>(impl_->advanceUnits(c)) * impl_->scale(px);
}

float Font::kerning(char32_t a, char32_t b, float px) const {
    return static_cast<float>(impl_->kernUnits(a, b)) * impl_->scale(px);
}

namespace {
// Plain ASCII is summed without decoding it into a new string first.
template <class Chars>
float WidthOf(const Font& font, const Chars& s, float px) {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Bytes given here must be below 0x80: a signed char above that would turn into a huge
        // code point.
        const auto c = static_cast<char32_t>(s[i]);
        w += font.advance(c, px);
        // Kerning is added between neighbours, so the last character gets none.
        if (i + 1 < s.size()) w += font.kerning(c, static_cast<char32_t>(s[i + 1]), px);
    }
    return w;
}
}  // namespace

float Font::measureWidth(std::string_view utf8, float px) const {
    // In ASCII each byte is already a code point, so the text can be summed as it stands.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    return ascii ? WidthOf(*this, utf8, px) : WidthOf(*this, DecodeUtf8(utf8), px);
}

// Splits into paragraphs at newlines and fills lines word by word. At least one line comes back,
// even for empty text, and a trailing newline adds an empty one. With room for five equal letters,
// "aa bb cc" gives "aa bb" and "cc".
std::vector<std::string> Font::wrapLines(std::string_view utf8, float px, float maxWidth) const {
    std::vector<std::string> lines;
    std::u32string all = DecodeUtf8(utf8);
    size_t start = 0;
    while (true) {
        size_t nl = all.find(U'\n', start);
        // Without a further newline, npos serves as the length and takes the rest.
        std::u32string para = all.substr(start, nl == std::u32string::npos ? nl : nl - start);
        if (maxWidth <= 0) {
            lines.push_back(EncodeUtf8(para));
        } else {
            // Greedy: take words while they fit; a word wider than a line is cut.
            std::u32string line;
            size_t i = 0;
            // Measures the whole candidate line again, so kerning across the joins is counted.
            auto width = [&](const std::u32string& t) { return measureWidth(EncodeUtf8(t), px); };
            auto flush = [&] {
                while (!line.empty() && line.back() == U' ') line.pop_back();
                lines.push_back(EncodeUtf8(line));
                line.clear();
            };
            // The loop below does not run for an empty paragraph, so its blank line is added here.
            if (para.empty()) lines.emplace_back();
            while (i < para.size()) {
                size_t end = para.find(U' ', i);
                if (end == std::u32string::npos) end = para.size();
                std::u32string word = para.substr(i, end - i);
                // Words are joined with one space, so a run of spaces shrinks to one when
                // wrapping.
                std::u32string tryLine = line.empty() ? word : line + U' ' + word;
                if (width(tryLine) <= maxWidth) {
                    line = tryLine;
                } else if (!line.empty()) {
                    flush();
                    continue;  // the word starts the next line
                } else {
                    // At least one character is taken even if it is wider than the line; otherwise
                    // i would not advance and the loop would not end.
                    size_t n = 1;
                    while (n < word.size() && width(word.substr(0, n + 1)) <= maxWidth) ++n;
                    line = word.substr(0, n);
                    flush();
                    i += n;
                    continue;
                }
                // Steps over the word and its spaces; reaching the end of the paragraph writes out
                // the last line.
                i = end;
                while (i < para.size() && para[i] == U' ') ++i;
                if (i >= para.size()) flush();
            }
        }
        if (nl == std::u32string::npos) break;
        // After a final newline start equals the text's length, which substr accepts, giving an
        // empty last paragraph.
        start = nl + 1;
    }
    return lines;
}

Vec2 Font::measure(std::string_view utf8, float px, float maxWidth, float lineSpacing) const {
    std::vector<std::string> lines = wrapLines(utf8, px, maxWidth);
    float w = 0;
    for (const std::string& l : lines) w = std::max(w, measureWidth(l, px));
    // Spacing applies between lines and not after the last. Three lines of height 20 with spacing
    // 1.5 give 20 * 1.5 * 2 + 20 = 80.
    float h = lines.empty() ? 0.0f
                            : lineHeight(px) * lineSpacing * static_cast<float>(lines.size() - 1) +
                                  lineHeight(px);
    return {w, h};
}

const AtlasGlyph* FontAtlas::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    // Null is left for an atlas that holds no kMissing either, as when no glyphs were placed.
    if (it == glyphs_.end()) it = glyphs_.find(kMissing);
    return it == glyphs_.end() ? nullptr : &it->second;
}

namespace {

// The ranges of an atlas of this size, writing their glyphs' placement into chars.
void SetRanges(stbtt_pack_range* ranges, std::vector<stbtt_packedchar>* chars, int size) {
    for (size_t r = 0; r < std::size(kRanges); ++r) {
        // The ranges keep raw pointers into these vectors, so chars must not be resized while the
        // ranges are in use.
        chars[r].assign(static_cast<size_t>(kRanges[r].second), {});
        ranges[r] = {};
        // The macro negates the size, which tells the library to take it as an em size rather than
        // as ascent to descent.
        ranges[r].font_size = STBTT_POINT_SIZE(static_cast<float>(size));
        ranges[r].first_unicode_codepoint_in_range = kRanges[r].first;
        ranges[r].num_chars = kRanges[r].second;
        ranges[r].chardata_for_range = chars[r].data();
    }
}

// Where stb_truetype's packer puts every glyph in a dim x dim atlas, worked out
// without drawing one: the placement stbtt_PackFontRanges gives for the same
// input, as its render step would record it. False when they do not all fit.
bool PlaceWithoutDrawing(const stbtt_fontinfo& info, int dim, int size, unsigned over,
                         std::vector<stbtt_packedchar>* chars) {
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, nullptr, dim, dim, 0, 1, nullptr)) return false;
    // Must come before the rectangles are gathered, since it sets their widths and the
    // oversampling recorded in each range.
    stbtt_PackSetOversampling(&pc, over, 1);
    stbtt_pack_range ranges[std::size(kRanges)];
    SetRanges(ranges, chars, size);
    int total = 0;
    for (const auto& r : kRanges) total += r.second;
    std::vector<stbrp_rect> rects(static_cast<size_t>(total));
    int n = stbtt_PackFontRangesGatherRects(&pc, &info, ranges,
                                            static_cast<int>(std::size(kRanges)), rects.data());
    stbtt_PackFontRangesPackRects(&pc, rects.data(), n);
    bool ok = true;
    int k = 0, missing = -1;
    for (auto& range : ranges) {
        // font_size is negative here, so negating it gives back the em size in pixels.
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, -range.font_size);
        const float hx = static_cast<float>(range.h_oversample);
        const float vy = static_cast<float>(range.v_oversample);
        // Makes up for the filter's shift: -0.25 px when sampling twice, 0 when sampling once.
        const float subX = stbtt__oversample_shift(range.h_oversample);
        const float subY = stbtt__oversample_shift(range.v_oversample);
        // k runs on across the ranges, because rects is one flat array, while j starts again in
        // each.
        for (int j = 0; j < range.num_chars; ++j, ++k) {
            stbrp_rect& r = rects[static_cast<size_t>(k)];
            stbtt_packedchar& bc = range.chardata_for_range[j];
            if (r.was_packed && r.w != 0 && r.h != 0) {
                const int glyph =
                    stbtt_FindGlyphIndex(&info, range.first_unicode_codepoint_in_range + j);
                const int pad = pc.padding;
                // The rectangle includes padding on its left and top. With x 10, width 14 and
                // padding 1, the glyph starts at 11 and is 13 wide.
                const int x = r.x + pad, y = r.y + pad, w = r.w - pad, h = r.h - pad;
                int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
                stbtt_GetGlyphBitmapBox(&info, glyph, scale * hx, scale * vy, &x0, &y0, &x1, &y1);
                bc.x0 = static_cast<stbtt_int16>(x);
                bc.y0 = static_cast<stbtt_int16>(y);
                bc.x1 = static_cast<stbtt_int16>(x + w);
                bc.y1 = static_cast<stbtt_int16>(y + h);
                bc.xadvance = scale * static_cast<float>(advance);
                // The box was measured at the oversampled scale, so it is divided back: x0 = 3
                // sampled twice gives 3 / 2 - 0.25 = 1.25.
                bc.xoff = static_cast<float>(x0) / hx + subX;
                bc.yoff = static_cast<float>(y0) / vy + subY;
                bc.xoff2 = static_cast<float>(x0 + w) / hx + subX;
                bc.yoff2 = static_cast<float>(y0 + h) / vy + subY;
                if (glyph == 0) missing = j;
            } else if (r.was_packed && r.w == 0 && r.h == 0 && missing >= 0) {
                bc = range.chardata_for_range[missing];
            } else {
                // The loop goes on rather than returning, so that PackEnd still frees what
                // PackBegin allocated.
                ok = false;
            }
        }
    }
    stbtt_PackEnd(&pc);
    return ok;
}

// The atlas's pixels, drawn by the packer itself at the size placement chose.
TextureData DrawAtlas(const std::vector<unsigned char>& font, int dim, int size, unsigned over) {
    std::vector<unsigned char> pixels(static_cast<size_t>(dim) * static_cast<size_t>(dim));
    std::vector<stbtt_packedchar> chars[std::size(kRanges)];
    stbtt_pack_context pc;
    if (stbtt_PackBegin(&pc, pixels.data(), dim, dim, 0, 1, nullptr)) {
        // Padding, oversampling and ranges must match PlaceWithoutDrawing, or the stored texture
        // coordinates would point at the wrong pixels.
        stbtt_PackSetOversampling(&pc, over, 1);
        stbtt_pack_range ranges[std::size(kRanges)];
        SetRanges(ranges, chars, size);
        stbtt_PackFontRanges(&pc, font.data(), 0, ranges, static_cast<int>(std::size(kRanges)));
        stbtt_PackEnd(&pc);
    }
    TextureData tex(dim, dim);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Colour is white even where nothing is drawn, so filtering at glyph edges changes just
        // the alpha.
        tex.rgba[i * 4] = tex.rgba[i * 4 + 1] = tex.rgba[i * 4 + 2] = 255;
        tex.rgba[i * 4 + 3] = pixels[i];
    }
    return tex;
}

// The size an atlas for text of px pixels is baked at. Small text gets its own
// size, crisp; above that the sizes go in steps of at most a quarter and text in
// between is drawn a little smaller from the step above, and titles larger than
// the top step are drawn up from it. Each atlas holds every Latin-1 glyph, so
// one per size a screen happens to use would cost megabytes each.
int BakedSize(float px) {
    // Rounds first, then picks: 20.4 gives 20, 25 gives 28, 61 gives 76 and 200 gives 96.
    const int size = std::max(4, static_cast<int>(std::lround(px)));
    constexpr int kExact = 24;
    static constexpr int kSteps[] = {28, 32, 40, 48, 60, 76, 96};
    if (size <= kExact) return size;
    // The steps must stay in rising order, as the first one large enough wins.
    for (int step : kSteps)
        if (size <= step) return step;
    return kSteps[std::size(kSteps) - 1];
}

}  // namespace

const FontAtlas& Font::atlas(float px) const {
    const int size = BakedSize(px);
    // Keyed by baked size, so 29 px and 32 px text share one atlas. The map owns each atlas
    // through a pointer, so returned references stay valid as others are added.
    auto& slot = atlases_[size];
    if (slot) return *slot;
    slot = std::make_unique<FontAtlas>();
    FontAtlas& a = *slot;
    // Quads and advances below are in pixels at this size; text of 30 px from the 32 px atlas
    // needs them scaled by 30 / 32.
    a.pixelSize = size;
    // Small sizes sample twice across for finer placement of each glyph.
    const unsigned over = size < 40 ? 2 : 1;
    std::vector<stbtt_packedchar> chars[std::size(kRanges)];
    // Takes the smallest square that holds all glyphs; each attempt overwrites chars. If even 4096
    // is too small, the atlas keeps no glyphs.
    for (int dim = 128; dim <= 4096; dim *= 2) {
        if (!PlaceWithoutDrawing(impl_->info, dim, size, over, chars)) continue;
        // Layout needs only the placement; the pixels wait for the first draw.
        const std::vector<unsigned char>* font = &impl_->data;
        // The callback holds a pointer to the font's bytes, so it must run while this Font lives.
        a.texture = Texture(
            dim, dim, [font, dim, size, over] { return DrawAtlas(*font, dim, size, over); },
            "font atlas");
        a.texture.wrap = Texture::Wrap::Clamp;
        a.texture.mipmaps = false;
        for (size_t r = 0; r < std::size(kRanges); ++r)
            for (int i = 0; i < kRanges[r].second; ++i) {
                float x = 0, y = 0;
                stbtt_aligned_quad q;
                // Starting from x = 0, the call moves x on by the glyph's advance, which is stored
                // last. The final 0 turns off snapping to whole pixels.
                stbtt_GetPackedQuad(chars[r].data(), dim, dim, i, &x, &y, &q, 0);
                a.glyphs_[static_cast<char32_t>(kRanges[r].first + i)] = {
                    {q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}, x};
            }
        break;
    }
    return a;
}

}  // namespace tl
