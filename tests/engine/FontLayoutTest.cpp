/*
 * Checks line breaking, alignment and glyph placement against a small generated font whose metrics
 * are known, so the expected numbers can be worked out by hand. Each test lays out a short text
 * and compares lines, sizes or positions. In this font a Latin letter or space advances 10 and a
 * Chinese character 20, and a line is 20 high. Positions are measured upwards from the bottom of
 * the text block.
 */
#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

using engine::TextHAlignment;
using engine::TextLayout;

namespace {

class FontLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = engine::BitmapFont::parse(testing_support::testFontText("p.png"), "test.fnt");
        ASSERT_NE(font_, nullptr);
    }

    // Breaking works on code points, so the text is decoded first and each line is encoded again
    // for comparison.
    std::vector<std::string> lines(const std::string& text, float maxWidth) const {
        std::vector<std::string> out;
        for (const auto& l : TextLayout::breakLines(*font_, engine::Utf8::decode(text), maxWidth)) {
            out.push_back(engine::Utf8::encode(l));
        }
        return out;
    }

    engine::BitmapFontPtr font_;
};

using Lines = std::vector<std::string>;

// A maximum of 0 turns wrapping off. "one two" is seven characters or 70 wide, so it fits in 70
// but not in 69. In the full-stop case three wide characters fill 60 of 65 and the stop no longer
// fits; as it may not start a line, the character before it moves down as well.
TEST_F(FontLayoutTest, LinesBreakAtLineFeedsAndWrapAtTheMaximumWidth) {
    const struct {
        const char* text;
        float maxWidth;
        Lines expected;
    } cases[] = {
        {"", 0, {}},
        {"Hello", 0, {"Hello"}},
        {"ab\ncd e", 0, {"ab", "cd e"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 70, {"one two", "three"}},  // exactly full still fits
        {"one two three", 69, {"one", "two", "three"}},
        {"aa    bb", 30, {"aa", "bb"}},                  // spaces at a wrap are dropped
        {"  indented", 0, {"  indented"}},               // the text's own leading spaces stay
        {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},  // a word wider than a line splits
        {"中文日本", 45, {"中文", "日本"}},              // no spaces: breaks between characters
        {"ab中文", 45, {"ab中", "文"}},
        {"中文 ok", 45, {"中文", "ok"}},
        {"中文日。", 65, {"中文", "日。"}},          // a full stop never starts a line
        {"日本中文。。", 85, {"日本中", "文。。"}},  // nor does a run of them
        {"ok。日本", 45, {"ok。", "日本"}},          // after a word too
        {"中文「日本", 65, {"中文", "「日本"}},      // an opening quote never ends one
        {"x", 1, {"x"}},                             // at least one character per line, however narrow
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(c.text, c.maxWidth), c.expected) << c.text << " @" << c.maxWidth;
}

TEST_F(FontLayoutTest, ContentSizeIsTheWidestLineByTheLineCount) {
    auto r = TextLayout::layout(*font_, "ab\ncd e", TextHAlignment::Left, 0);
    // The second line is the wider one, with four characters of 10, the space included.
    EXPECT_FLOAT_EQ(r.size.width, 40);
    EXPECT_FLOAT_EQ(r.size.height, 2 * testing_support::kLineHeight);
    auto wrapped = TextLayout::layout(*font_, "one two three", TextHAlignment::Left, 75);
    // The width is that of the longest line, 70, and not the limit of 75.
    EXPECT_FLOAT_EQ(wrapped.size.width, 70);
    EXPECT_FLOAT_EQ(wrapped.size.height, 40);
    // Empty text has no lines at all, so its height is 0 and not one line height.
    auto empty = TextLayout::layout(*font_, "", TextHAlignment::Left, 0);
    EXPECT_FLOAT_EQ(empty.size.width, 0);
    EXPECT_FLOAT_EQ(empty.size.height, 0);
    EXPECT_TRUE(empty.glyphs.empty());
}

TEST_F(FontLayoutTest, GlyphsSitOnTheirLinesWithOffsetsAndKerning) {
    auto r = TextLayout::layout(*font_, "AV\nb", TextHAlignment::Left, 0);
    // The line feed produces no glyph, so b is at index 2.
    ASSERT_EQ(r.glyphs.size(), 3u);
    // First line: top at 40; a glyph is drawn 2 below the top and 16 high.
    EXPECT_FLOAT_EQ(r.glyphs[0].x, 1);
    EXPECT_FLOAT_EQ(r.glyphs[0].y, 40 - 2 - 16);
    EXPECT_FLOAT_EQ(r.glyphs[1].x, 10 - 3 + 1);  // kerned closer
    // The advance of A is 10, kerning takes 3 back and V adds 10, which makes 17.
    EXPECT_FLOAT_EQ(r.lineWidths[0], 17);
    EXPECT_FLOAT_EQ(r.glyphs[2].y, 20 - 2 - 16);
    EXPECT_EQ(r.glyphs[2].width, 8);
    EXPECT_EQ(r.glyphs[2].height, 16);
}

// The first line is 20 wide and the second 40, so 20 are spare: centring shifts by half of it and
// right alignment by all of it. The extra 1 is the glyph's own offset.
TEST_F(FontLayoutTest, AlignmentShiftsShorterLinesWithinTheWidest) {
    const struct {
        TextHAlignment alignment;
        float firstX;
    } cases[] = {
        {TextHAlignment::Left, 1}, {TextHAlignment::Center, 10 + 1}, {TextHAlignment::Right, 20 + 1}};
    for (const auto& c : cases) {
        auto r = TextLayout::layout(*font_, "ab\ncdef", c.alignment, 0);
        ASSERT_EQ(r.glyphs.size(), 6u);
        EXPECT_FLOAT_EQ(r.glyphs[0].x, c.firstX) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(r.glyphs[2].x, 1);  // the widest line never moves
    }
}

TEST_F(FontLayoutTest, MissingCharactersAreLeftOutAndCounted) {
    auto r = TextLayout::layout(*font_, "a€b\xFF", TextHAlignment::Left, 0);
    EXPECT_EQ(r.glyphs.size(), 2u);
    // The byte FF is not valid UTF-8 and decodes to the replacement character, which the font
    // lacks as well. Missing characters take no room, so the width is that of a and b alone.
    EXPECT_EQ(r.missingGlyphs, 2);
    EXPECT_EQ(r.firstMissing, U'€');
    EXPECT_FLOAT_EQ(r.size.width, 20);
}

TEST_F(FontLayoutTest, ImageOffsetMovesEveryPictureRectangle) {
    auto r = TextLayout::layout(*font_, "中", TextHAlignment::Left, 0, {5, 7});
    ASSERT_EQ(r.glyphs.size(), 1u);
    // The glyph's place on its page, (20, 20), is moved by the offset (5, 7).
    EXPECT_EQ(r.glyphs[0].srcX, 25);
    EXPECT_EQ(r.glyphs[0].srcY, 27);
}

}  // namespace
