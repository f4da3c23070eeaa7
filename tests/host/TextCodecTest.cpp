/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions. Well-formed text must come
 * back unchanged, and malformed input must give U+FFFD in exact numbers while the valid characters
 * around it survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "bridge/TextCodec.h"

namespace {

TEST(TextCodec, WellFormedTextsSurviveTheRoundTrip) {
    // The explicit length 3 keeps the zero byte as part of the text; without it the string would
    // end after "a".
    for (const std::string& text :
         {std::string(""), std::string("Café crème"), std::string("纸牌金字塔"),
          std::string("\xF0\x9F\x82\xA1 ace"), std::string("a\0b", 3), std::string("\xF4\x8F\xBF\xBF")}) {
        EXPECT_EQ(TextCodec::utf16ToUtf8(TextCodec::utf8ToUtf16(text)), text);
    }
}

TEST(TextCodec, CharactersBeyondTheBasicPlaneBecomeSurrogatePairs) {
    // The character is U+1F0A1. Less 0x10000 that leaves 0xF0A1, whose upper ten bits 0x3C give
    // D83C and lower ten bits 0xA1 give DCA1.
    EXPECT_EQ(TextCodec::utf8ToUtf16("\xF0\x9F\x82\xA1"), (std::u16string{0xD83C, 0xDCA1}));
    EXPECT_EQ(TextCodec::utf16ToUtf8(std::u16string{0xD83C, 0xDCA1}), "\xF0\x9F\x82\xA1");
    EXPECT_EQ(TextCodec::utf8ToUtf16(std::string("\0", 1)), std::u16string(1, u'\0'));
}

struct BadUtf8 {
    const char* bytes;
    std::u16string expected;
};

TEST(TextCodec, MalformedUtf8BecomesReplacementCharacters) {
    // A valid beginning that is cut short counts as one mark, as E4 BD does. Bytes that cannot
    // form such a beginning get one each, so C0 AF gives two.
    const BadUtf8 cases[] = {
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate (modified UTF-8)
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xE4\xBD", u"\uFFFD"},                            // cut short at the end
        {"\xE4\xBDx", u"\uFFFDx"},                          // cut short before a letter
        {"\x80x", u"\uFFFDx"},                              // a lone continuation byte
        {"\xFF", u"\uFFFD"},
    };
    for (const BadUtf8& c : cases) {
        EXPECT_EQ(TextCodec::utf8ToUtf16(c.bytes), c.expected) << c.bytes;
    }
}

TEST(TextCodec, UnpairedSurrogatesFromJavaBecomeReplacementCharacters) {
    EXPECT_EQ(TextCodec::utf16ToUtf8(std::u16string{0xD83C}), "\xEF\xBF\xBD");
    EXPECT_EQ(TextCodec::utf16ToUtf8(std::u16string{0xDCA1, u'a'}),
              "\xEF\xBF\xBD"
              "a");
    // The first D83C is followed by another high half and becomes a mark; the second still pairs
    // with DCA1.
    EXPECT_EQ(TextCodec::utf16ToUtf8(std::u16string{0xD83C, 0xD83C, 0xDCA1}), "\xEF\xBF\xBD\xF0\x9F\x82\xA1");
}

}  // namespace
