/*
 * Checks how text becomes placed glyphs: bytes are decoded, ParseRichText turns tags into a style
 * on each character, and LayOutText breaks, shrinks and aligns the result within a box. WidthOf
 * measures words with the same layout, so most box widths follow the font in use. Pen positions
 * count upwards from the lower edge of the box.
 */
#include "engine/ui/typesetting/text_layout.h"
#include "support/engine_test.h"

namespace Engine {
namespace {

class TextLayoutTest : public Testing::EngineTest {
protected:
    /// The text as it comes out, without blanks and with '|' between its lines.
    static std::string Lines(std::string_view text, const TextLayout& layout) {
        // A glyph's index counts parsed characters but is used here as a byte position, which
        // agrees only for ASCII text without tags. A pen lower than the one before marks a new
        // line.
        std::string lines;
        for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
            lines += i > 0 && layout.glyphs[i].pen.y < layout.glyphs[i - 1].pen.y ? "|" : "";
            lines += text[layout.glyphs[i].index];
        }
        return lines;
    }

    static float WidthOf(std::string_view text) {
        return LayOutText(ParseRichText(text), {.wraps = false}, {}).extent.x;
    }
};

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesBrokenBytesOneByOne) {
    EXPECT_EQ(DecodeUtf8("añ€😀"), U"añ€😀");
    // The first lead byte is followed by '(', which survives as text. The stray continuation byte
    // and the two bytes of the unfinished sequence at the end give one replacement each.
    EXPECT_EQ(DecodeUtf8("a\xC3(\x80\xE2\x82"), U"a\uFFFD(\uFFFD\uFFFD\uFFFD");
}

TEST_F(TextLayoutTest, TagsNestAndAnythingElseInBracketsIsText) {
    const std::vector<RichCharacter> rich =
        ParseRichText("<color=#FF0000>a<color=#00FF0080><size=50%><b>b</b></size></color>c</color>d");
    ASSERT_EQ(rich.size(), 4U);
    EXPECT_EQ(rich[0].color, Color::Hex(0xFF0000));
    EXPECT_EQ(rich[1].color, Color::Hex(0x00FF00, 128.0F / 255.0F));
    EXPECT_TRUE(rich[1].isBold && rich[1].scale == 0.5F);
    EXPECT_TRUE(rich[2].color == rich[0].color && !rich[2].isBold && rich[2].scale == 1.0F);
    EXPECT_FALSE(rich[3].color);

    for (const std::string_view plain : {"a < b > c", "<color=#12>", "</color>", "<size=big%>", "<b"}) {
        EXPECT_EQ(ParseRichText(plain).size(), plain.size()) << plain;
    }
}

TEST_F(TextLayoutTest, BreaksAtBlanksHyphensAndNewLinesAndCutsAWordOnlyAsALastResort) {
    const struct {
        std::string_view text;
        std::string_view widestLine;
        std::string_view lines;
        // False once a word had to be cut. Even a box without width takes one letter a line, so
        // "ab" still comes out whole.
        bool fits;
    } cases[] = {
        {"one two three", "one two", "onetwo|three", true},
        {"well-known", "known", "well-|known", true},
        {"a\nb", "plenty of room", "a|b", true},
        {"mmmmmm", "mmmm", "mmmm|mm", false},
        {"ab", "", "a|b", false},
    };

    for (const auto& [text, widestLine, lines, fits] : cases) {
        const TextLayout layout = LayOutText(ParseRichText(text), {}, {WidthOf(widestLine), 1000.0F});
        EXPECT_EQ(Lines(text, layout), lines);
        EXPECT_EQ(layout.fits, fits) << text;
    }
}

TEST_F(TextLayoutTest, ShrinksInsteadOfCuttingAWordButNotBelowItsSmallestSize) {
    const std::vector<RichCharacter> word = ParseRichText("Datenschutz");
    const float width = WidthOf("Datenschutz");

    const TextLayout shrunk = LayOutText(word, {.minSize = 24.0F}, {width * 0.75F, 1000.0F});
    EXPECT_TRUE(shrunk.fits);
    EXPECT_EQ(shrunk.lineCount, 1);
    // Three quarters of the width allow about three quarters of the size, near 36 from a size of
    // 48.
    EXPECT_NEAR(shrunk.fontSize, 35.0F, 1.0F);

    // A quarter of the width would need a size of about 12, so the minimum of 24 holds and the
    // word does not fit.
    const TextLayout cramped = LayOutText(word, {.minSize = 24.0F}, {width * 0.25F, 10.0F});
    EXPECT_FALSE(cramped.fits);
    EXPECT_EQ(cramped.fontSize, 24.0F);
}

TEST_F(TextLayoutTest, AlignsLinesWithinTheBox) {
    const auto pen = [](TextStyle style) {
        return LayOutText(ParseRichText("H "), style, {400.0F, 200.0F}).glyphs[0].pen;
    };

    EXPECT_EQ(pen({.align = TextAlign::Left}).x, 0.0F);
    // The blank after the H takes no part in the alignment.
    EXPECT_FLOAT_EQ(pen({.align = TextAlign::Right}).x, 400.0F - WidthOf("H"));
    EXPECT_NEAR(pen({}).y + Font::Get(FontFace::Body).CapHeight() * 24.0F, 100.0F, 0.01F);
    EXPECT_GT(pen({.verticalAlign = TextVerticalAlign::Top}).y, 150.0F);
}

} // namespace
} // namespace Engine
