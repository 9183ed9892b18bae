/*
 * Checks text from measuring to placed quads, with one real font at fixed sizes: widths and line
 * heights, wrapping, UTF-8 decoding, the glyph atlas, and the layout built on them. Expected
 * values come mostly from the font's own measurements or from ratios, so the tests do not depend
 * on exact glyph metrics. Wrapping and layout both rest on measuring, so when several tests fail,
 * the width test is the one to look at first.
 */
#include "platform/ui/font.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_fonts.h"

using namespace tl;

namespace {

// The font belongs to the engine's font service, so the pointer is not deleted here and must not
// outlive the engine member.
struct FontTest : ::testing::Test {
    Engine engine;
    const Font* font = nullptr;
    void SetUp() override {
        font = engine.service<UiFonts>().get(FontStyle::Normal);
        ASSERT_NE(font, nullptr) << "DejaVu Sans is installed by scripts/setup";
    }
};

TEST_F(FontTest, WidthsScaleWithSizeAndAddUp) {
    float a = font->measureWidth("Fish", 20);
    EXPECT_GT(a, 20.0f);
    EXPECT_LT(a, 80.0f);
    // Doubling the size doubles the width, so widths are not rounded to whole pixels along the
    // way.
    EXPECT_NEAR(font->measureWidth("Fish", 40), 2 * a, 0.01f);
    EXPECT_GT(font->measureWidth("WWW", 20), font->measureWidth("iii", 20));
    EXPECT_FLOAT_EQ(font->measureWidth("", 20), 0.0f);
    // Ascent and descent need to add up to the line height only within 2.4 pixels, a tenth of the
    // size.
    EXPECT_NEAR(font->lineHeight(24), font->ascent(24) + font->descent(24), 24 * 0.1f);
    EXPECT_GT(font->lineHeight(24), 24.0f) << "a line is taller than the em";
}

TEST_F(FontTest, BoldIsWiderThanRegular) {
    const Font* bold = engine.service<UiFonts>().get(FontStyle::Bold);
    ASSERT_NE(bold, nullptr);
    EXPECT_GT(bold->measureWidth("Rank Achieved", 24), font->measureWidth("Rank Achieved", 24));
}

TEST_F(FontTest, WrapsAtSpacesToFitTheWidth) {
    const std::string text = "Catch three fish before the time runs out";
    float px = 20;
    // Room for exactly three words: the spare pixel absorbs rounding but is far too little for
    // another word.
    float width = font->measureWidth("Catch three fish", px) + 1;
    std::vector<std::string> lines = font->wrapLines(text, px, width);
    // Fatal, because the next line reads the first element.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Catch three fish");
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(font->measureWidth(l, px), width) << l;
        EXPECT_FALSE(l.empty());
        // The space at which a line breaks belongs to neither line, which is why the words are
        // joined again with one space below.
        EXPECT_NE(l.front(), ' ');
        EXPECT_NE(l.back(), ' ');
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, text) << "no word is lost";
}

TEST_F(FontTest, NewlinesAndLongWords) {
    // A width of 0 turns wrapping off, so only newlines split the text. An empty line in the
    // middle is kept, and empty text still gives one empty line, not none.
    struct Row {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } rows[] = {
        {"one\ntwo", 0, {"one", "two"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"01 : 23 ", 0, {"01 : 23 "}},  // without wrapping the trailing blank stays
        {"", 100, {""}},
    };
    for (const Row& r : rows) EXPECT_EQ(font->wrapLines(r.text, 20, r.width), r.lines) << r.text;
    // A word wider than the line is cut, and nothing is dropped.
    std::vector<std::string> cut = font->wrapLines("Unbelievable", 20, 40);
    // At least two pieces, as the word is wider than 40 pixels at this size. They are joined with
    // nothing between them because the cut adds no hyphen and removes no letter.
    ASSERT_GE(cut.size(), 2u);
    std::string joined;
    for (const std::string& l : cut) {
        EXPECT_LE(font->measureWidth(l, 20), 40.0f) << l;
        joined += l;
    }
    EXPECT_EQ(joined, "Unbelievable");
}

// The height is the number of lines times the line height; the width is that of the widest line,
// here the second.
TEST_F(FontTest, MeasureCountsLinesAndWidestLine) {
    Vec2 one = font->measure("Coins", 30);
    EXPECT_NEAR(one.y, font->lineHeight(30), 1e-3);
    Vec2 two = font->measure("Coins\n1000000", 30);
    EXPECT_NEAR(two.y, 2 * font->lineHeight(30), 1e-3);
    EXPECT_NEAR(two.x, font->measureWidth("1000000", 30), 1e-3);
}

TEST_F(FontTest, Utf8IsDecodedAndUnknownBytesReplaced) {
    // 0xC3 0xA9 carries the bits 3 and 0x29, and 3 * 64 + 41 = 233 = 0xE9.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9"), U"a\u00E9");
    // 0xFF cannot occur in UTF-8, so it becomes one replacement character and does not end the
    // decoding with an error.
    EXPECT_EQ(DecodeUtf8("\xFF"), U"\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD") << "a cut sequence";
    EXPECT_GT(font->measureWidth("\xC3\xA9", 20), 0.0f);
}

TEST_F(FontTest, AtlasHoldsPrintableGlyphs) {
    const FontAtlas& a = font->atlas(24);
    EXPECT_EQ(a.pixelSize, 24);
    // Compares addresses: 24.2 must return the very same atlas object as 24, not an equal copy.
    EXPECT_EQ(&a, &font->atlas(24.2f)) << "one atlas per whole size";
    ASSERT_TRUE(a.texture.data().valid());
    const AtlasGlyph* g = a.glyph(U'A');
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->max.x, g->min.x);
    // Glyph boxes are relative to the baseline with y down, so the top of a capital is negative.
    EXPECT_LT(g->min.y, 0.0f) << "capitals rise above the baseline";
    EXPECT_NE(a.glyph(U'\u4E00'), nullptr) << "a missing character draws as '?'";
    // Some texel of the glyph is covered.
    const TextureData& t = a.texture.data();
    // Counts texels more than half opaque, so a faint smear would not pass for a letter.
    int covered = 0;
    for (int y = static_cast<int>(g->uvMin.y * t.height);
         y < static_cast<int>(g->uvMax.y * t.height); ++y)
        for (int x = static_cast<int>(g->uvMin.x * t.width);
             x < static_cast<int>(g->uvMax.x * t.width); ++x)
            covered += t.pixel(x, y).a > 128;
    EXPECT_GT(covered, 10);
}

TEST_F(FontTest, LayoutAlignsAndBestFitShrinks) {
    TextLayoutOptions o;
    o.pixelSize = 20;
    o.alignment = TextAnchor::LowerRight;
    UiRect rect{{100, 100}, {400, 200}};
    // The rectangle is 300 by 100 pixels. The layout fixes size and lines; the alignment takes
    // effect in LineOrigins, which is why the same layout serves again for MiddleCenter below.
    TextLayout l = LayoutText(*font, "Hi", rect.size(), o);
    std::vector<Vec2> origins = LineOrigins(*font, l, rect, o);
    ASSERT_EQ(origins.size(), 1u);
    EXPECT_NEAR(origins[0].x + l.lineWidths[0], 400, 1.0f) << "right edge";
    EXPECT_NEAR(origins[0].y + l.size.y, 200, 1.0f) << "bottom edge";
    o.alignment = TextAnchor::MiddleCenter;
    origins = LineOrigins(*font, l, rect, o);
    // The middle of 100..400 is 250.
    EXPECT_NEAR(origins[0].x + l.lineWidths[0] / 2, 250, 1.0f);

    o.pixelSize = 60;
    o.bestFit = true;
    // With wrapping on, the text could fit by taking more lines; off, shrinking is the only way to
    // fit 300 pixels.
    o.wrap = false;
    o.minPixelSize = 8;
    l = LayoutText(*font, "A long objective line", rect.size(), o);
    EXPECT_LT(l.pixelSize, 60.0f);
    EXPECT_LE(l.size.x, rect.width() + 0.01f);
    // The minimum wins over fitting: the line is still too wide at 50, yet it shrinks no further.
    o.minPixelSize = 50;
    EXPECT_EQ(LayoutText(*font, "A long objective line", rect.size(), o).pixelSize, 50.0f)
        << "never below the minimum";

    std::vector<GlyphQuad> quads =
        PlaceGlyphs(*font, LayoutText(*font, "A B", rect.size(), o), rect, o);
    EXPECT_EQ(quads.size(), 2u) << "a space draws nothing";
}

}  // namespace
