#include <gtest/gtest.h>

#include <string>

#include "screen/STLabelText.h"

namespace {

struct TextCase {
    std::string in;
    std::string out;
};

TEST(STLabelTextTest, FirstLetterCapitalChangesOnlyALowerCaseFirstByte) {
    const TextCase cases[] = {
        {"hello world", "Hello world"},
        {"", ""},
        {"3 moves", "3 moves"},
        {"Score", "Score"},
        {"a", "A"},
        {"z", "Z"},
        {"{x", "{x"},
        {"`x", "`x"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // "été": a byte outside ASCII is never changed
    };
    for (const TextCase& c : cases) EXPECT_EQ(STLabelText::convertFirstLetterToCapital(c.in), c.out) << c.in;
}

TEST(STLabelTextTest, AllCapitalsOnlyForTextsOfLettersAndSpaces) {
    const TextCase cases[] = {
        {"How To Play", "HOW TO PLAY"},
        {"daily challenge", "DAILY CHALLENGE"},
        {"Enjoying Solitaire?", "Enjoying Solitaire?"},
        {"change to new backdrop?", "change to new backdrop?"},
        {"score  12", "score  12"},
        {"d\xC3\xA9"
         "fi",
         "d\xC3\xA9"
         "fi"},
        {"tab\there", "tab\there"},  // only the space counts as a space
        {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(STLabelText::convertAllLetterToCapital(c.in), c.out) << c.in;
}

TEST(STLabelTextTest, LetterTestsLookAtAsciiLettersAndSpacesOnly) {
    EXPECT_TRUE(STLabelText::allIsAlpha(""));
    EXPECT_TRUE(STLabelText::allIsAlpha("New Game"));
    EXPECT_TRUE(STLabelText::allIsAlpha("   "));
    EXPECT_FALSE(STLabelText::allIsAlpha("OK!"));
    EXPECT_FALSE(STLabelText::allIsAlpha("\xE6\x97\xA5"));  // 日
    EXPECT_FALSE(STLabelText::allIsAlpha("@[`{"));          // the neighbours of the letter ranges

    EXPECT_FALSE(STLabelText::hasAlpha(""));
    EXPECT_FALSE(STLabelText::hasAlpha("12:05 @[`{"));
    EXPECT_FALSE(STLabelText::hasAlpha("\xE6\x97\xA5\xE6\x9C\xAC"));
    EXPECT_TRUE(STLabelText::hasAlpha("1 a"));
    EXPECT_TRUE(STLabelText::hasAlpha("Z"));
}

TEST(STLabelTextTest, ColourMarkUpIsStripped) {
    const TextCase cases[] = {
        {"[000000]Every day a new special deal unlocks for you to play.[-]",
         "Every day a new special deal unlocks for you to play."},
        {"[ffaa00]crown[-] day", "crown day"},
        {"[000000]a [ffaa00]crown[-] for that day.[-]", "a crown for that day."},
        {"keep [this", "keep "},  // an unclosed "[" drops the rest
        {"stray] bracket", "stray bracket"},
        {"no mark-up", "no mark-up"},
        {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(STLabelText::filterColorSign(c.in), c.out) << c.in;
}

TEST(STLabelTextTest, WrapsBetweenWordsByByteCount) {
    struct WrapCase {
        std::string in;
        int max;
        std::string out;
    };
    const std::string longWord = "aaaaaaaaaaaa";  // 12 bytes
    const WrapCase cases[] = {
        {"one two three", 8, "one two \nthree"},
        {"one two three", 13, "one two three"},
        {"one two three", 50, "one two three"},
        {"Every day a new deal", 10, "Every day \na new deal"},
        {longWord + " bb", 5, "\n" + longWord + " \nbb"},
        // separators: line feeds and tabs become spaces, a comma keeps itself and adds a space
        {"a\nb\tc,d", 4, "a b \nc, d"},
        {"x, y zzzzzz", 10, "x,  y \nzzzzzz"},
        {"a\nb\tc,d", 3, "a \nb \nc, \nd"},
        // every separator yields a space, even after an empty word; a trailing one leaves a space
        {"ab  cd ", 4, "ab  \ncd "},
        // a last word that fills its line exactly stays on it; one byte more moves it
        {"aaaa bb cc", 5, "aaaa \nbb cc"},
        {"aaaa bb ccc", 5, "aaaa \nbb \nccc"},
        {"ab cd", 4, "ab \ncd"},
        // a zero or negative limit breaks before every word
        {"a b", 0, "\na \nb"},
        {"a b", -1, "\na \nb"},
    };
    for (const WrapCase& c : cases) {
        EXPECT_EQ(STLabelText::fixNumPerLine(c.in, c.max), c.out) << c.in << " / " << c.max;
        EXPECT_EQ(STLabelText::fixNumPerLineWithOutAlpha(c.in, c.max), c.out) << c.in << " / " << c.max;
    }
}

TEST(STLabelTextTest, WrapCountsBytesNotCharacters) {
    // "日本 語" is 10 bytes: 6 for the first word, a space, 3 for the second.
    const std::string text = "\xE6\x97\xA5\xE6\x9C\xAC \xE8\xAA\x9E";
    EXPECT_EQ(STLabelText::fixNumPerLine(text, 10), text);
    EXPECT_EQ(STLabelText::fixNumPerLine(text, 9), "\xE6\x97\xA5\xE6\x9C\xAC \n\xE8\xAA\x9E");
}

}  // namespace
