/*
 * Covers reading the text form of a bitmap font, caching fonts with their page images, and
 * converting UTF-8. Parsing works on strings alone and returns null for a font that cannot be
 * used, while a bad glyph line costs just that glyph. The cache tests write real files, because
 * loading also needs the page image beside the font file. The UTF-8 tests pin down the decoding
 * and the break rule that text layout builds on.
 */
#include <gtest/gtest.h>

#include "FontTestSupport.h"
#include "engine/platform/FileSystem.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapFontCache.h"
#include "engine/text/Utf8.h"

using engine::BitmapFont;
using engine::BitmapFontCache;
using engine::Utf8;

namespace {

TEST(FontParseTest, ReadsMetricsGlyphsKerningAndQuotedValues) {
    // The space in the page name checks that a quoted value is read whole and not cut at the
    // space.
    auto font = BitmapFont::parse(testing_support::testFontText("my page.png"), "test.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face(), "Test Font");
    EXPECT_EQ(font->fontSize(), 16);
    EXPECT_EQ(font->lineHeight(), 20);
    EXPECT_EQ(font->base(), 16);
    ASSERT_EQ(font->pageFiles().size(), 1u);
    EXPECT_EQ(font->pageFiles()[0], "my page.png");
    // 95 is the number of printable ASCII characters, from space to tilde; the font adds six more.
    EXPECT_EQ(font->glyphCount(), 95u + 6u);
    const engine::Glyph* wide = font->glyph(U'中');
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->x, 20);
    EXPECT_EQ(wide->width, 18);
    EXPECT_EQ(wide->xadvance, 20);
    EXPECT_EQ(font->kerning(U'A', U'V'), -3);
    // Kerning belongs to an ordered pair, so the reverse order has none and reads as zero.
    EXPECT_EQ(font->kerning(U'V', U'A'), 0);
    EXPECT_EQ(font->glyph(U'€'), nullptr);
}

TEST(FontParseTest, WindowsLineEndingsReadTheSame) {
    std::string text = testing_support::testFontText("p.png");
    std::string crlf;
    // Each line feed becomes a carriage return and a line feed. A return left at the end of a line
    // could otherwise end up in its last value.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto font = BitmapFont::parse(crlf, "crlf.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pageFiles()[0], "p.png");
    EXPECT_EQ(font->glyph(U'z')->xadvance, 10);
}

TEST(FontParseTest, UnusableFilesAreRefused) {
    // These two lines are valid on their own, so each case below that uses them fails for the one
    // thing it spoils.
    const std::string common = "common lineHeight=20 base=16\n";
    const std::string page = "page id=0 file=\"a.png\"\n";
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"not a font", "<html>hello</html>"},
        {"no common line", page + "char id=65 x=0 y=0 width=1 height=1 xadvance=1 page=0\n"},
        {"zero line height", "common lineHeight=0\n" + page},
        {"no page", common},
        {"page without file", common + "page id=0\n"},
        {"gap in page ids", common + "page id=1 file=\"b.png\"\n"},
        {"page id out of range", common + "page id=100000 file=\"b.png\"\n"},
        {"char on a missing page", common + page + "char id=65 x=0 y=0 width=1 height=1 xadvance=1 page=3\n"},
    };
    testing_support::LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(BitmapFont::parse(c.text, "bad.fnt"), nullptr) << c.why;
    }
    // At least one line per case, so no file is refused silently; more than one is allowed.
    EXPECT_GE(log.count("[font] bad.fnt"), static_cast<int>(std::size(cases)));
}

TEST(FontParseTest, NonsenseNumbersAndBrokenCharLinesAreSkipped) {
    // Bad details must not cost the whole font. A base that is not a number reads as 0, and the
    // kerning line without a second character is passed over. The character 66 has a width beyond
    // 32 bits, yet its glyph stays with its advance of 5.
    const std::string text =
        "common lineHeight=20 base=abc\npage id=0 file=\"a.png\"\n"
        "char id=65 x=-4 y=0 width=1 height=1 xadvance=1 page=0\n"       // negative position: skipped
        "char id=99999999 x=0 y=0 width=1 height=1 xadvance=1 page=0\n"  // beyond Unicode
        "char id=66 x=0 y=0 width=99999999999 height=1 xadvance=5 page=0\n"
        "kerning first=65 second=\n";
    auto font = BitmapFont::parse(text, "odd.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->base(), 0);
    EXPECT_EQ(font->glyph(U'A'), nullptr);
    ASSERT_NE(font->glyph(U'B'), nullptr);
    EXPECT_EQ(font->glyph(U'B')->xadvance, 5);
    // Just the character 66 is left: 65 has a negative position and 99999999 lies above the last
    // code point, 1114111.
    EXPECT_EQ(font->glyphCount(), 1u);
}

class FontCacheTest : public ::testing::Test {
protected:
    // The cache is shared by the whole program, so it is emptied to keep fonts and failures of
    // other tests out.
    void SetUp() override {
        dir_ = testing_support::makeTempDir("font");
        BitmapFontCache::share()->removeAll();
    }
    std::string dir_;
};

TEST_F(FontCacheTest, LoadsPagesBesideTheFontFile) {
    const std::string fnt = testing_support::writeTestFont(dir_);
    auto font = BitmapFontCache::share()->load(fnt);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->pageCount(), 1u);
    // The width of 64 shows that the page image itself was read, not just its name.
    EXPECT_EQ(font->page(0)->width(), 64);
    EXPECT_EQ(BitmapFontCache::share()->load(fnt), font);  // read once
}

TEST_F(FontCacheTest, MissingFontOrPageYieldsNullAndLogsOnce) {
    // The font file is valid here and just its page image is absent, which is enough to refuse the
    // font.
    const std::string fnt = testing_support::writeTestFont(dir_, /*withPage=*/false);
    testing_support::LogCapture log;
    EXPECT_EQ(BitmapFontCache::share()->load(fnt), nullptr);
    // The failure is remembered for this path, so asking again gives null without another log
    // line.
    EXPECT_EQ(BitmapFontCache::share()->load(fnt), nullptr);
    EXPECT_EQ(log.count("[font] cannot use"), 1);
    EXPECT_EQ(BitmapFontCache::share()->load(dir_ + "absent.fnt"), nullptr);
    EXPECT_EQ(log.count("absent.fnt"), 1);
}

TEST(FontUtf8Test, DecodesEveryLengthAndReplacesMalformedBytes) {
    // The text holds one character each of one, two, three and four bytes.
    EXPECT_EQ(Utf8::decode("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), U"aé中😀");
    // Decoding goes on after an error, and each rejected byte yields its own replacement
    // character: the three bytes of a surrogate give three. The stray byte and the letter a are
    // separate literals because a would otherwise be read as another hex digit of the escape.
    const struct {
        const char* why;
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"stray continuation",
         "\x80"
         "a",
         U"\uFFFDa"},
        {"truncated at end", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"bad lead", "\xFF", U"\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8::decode(c.bytes), c.expected) << c.why;
    EXPECT_EQ(Utf8::encode(U"aé中😀"), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

// The full stop and comma count as breakable here. That a line may not begin with a full stop is a
// further rule, applied when lines are broken.
TEST(FontUtf8Test, ChineseJapaneseAndKoreanBreakAnywhereLatinDoesNot) {
    for (char32_t c : {U'中', U'か', U'カ', U'한', U'。', U'，'})
        EXPECT_TRUE(Utf8::breaksAnywhere(c)) << int(c);
    // Accented Latin and Cyrillic take more than one byte in UTF-8, so the byte length cannot be
    // what decides.
    for (char32_t c : {U'a', U'é', U'Ж', U'1', U' '}) EXPECT_FALSE(Utf8::breaksAnywhere(c)) << int(c);
}

}  // namespace
