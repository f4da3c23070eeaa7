#include <gtest/gtest.h>

#include <string>

#include "screen/LabelText.h"

namespace {

struct TextCase {
    std::string in;
    std::string out;
};

TEST(LabelTextTest, FirstLetterCapitalChangesOnlyASmallFirstLetter) {
    const TextCase cases[] = {
        {"hello world", "Hello world"},
        {"", ""},
        {"3 moves", "3 moves"},
        {"Score", "Score"},
        {"a", "A"},
        {"z", "Z"},
        {"{x", "{x"},
        {"`x", "`x"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},                                // "été" gives "Été"
        {"\xD1\x81\xD1\x87\xD1\x91\xD1\x82", "\xD0\xA1\xD1\x87\xD1\x91\xD1\x82"},  // "счёт" gives "Счёт"
        {"\xE6\x97\xA5", "\xE6\x97\xA5"},                                          // 日 has no capital
        {"\xC3", "\xC3"},  // a broken sequence is left as it is
    };
    for (const TextCase& c : cases) EXPECT_EQ(LabelText::convertFirstLetterToCapital(c.in), c.out) << c.in;
}

TEST(LabelTextTest, AllCapitalsOnlyForTextsOfLettersAndSpaces) {
    const TextCase cases[] = {
        {"How To Play", "HOW TO PLAY"},
        {"daily challenge", "DAILY CHALLENGE"},
        {"Enjoying Solitaire?", "Enjoying Solitaire?"},
        {"change to new backdrop?", "change to new backdrop?"},
        {"score  12", "score  12"},
        {"d\xC3\xA9"
         "fi",
         "D\xC3\x89"
         "FI"},
        {"T\xC3\xA4glich", "T\xC3\x84GLICH"},  // Täglich
        {"\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0",
         "\xD0\x9E\xD0\xA2\xD0\x9C\xD0\x95\xD0\x9D\xD0\x90"},                      // Отмена
        {"\xCE\xB1\xCF\x81\xCF\x87\xCE\xAE", "\xCE\x91\xCE\xA1\xCE\xA7\xCE\x89"},  // αρχή gives ΑΡΧΉ
        {"gro\xC3\x9F", "GROSS"},                                                  // the sharp s
        {"\xC5\x82\xC3\xB3"
         "d\xC5\xBA",
         "\xC5\x81\xC3\x93"
         "D\xC5\xB9"},                                             // łódź: both runs of Extended-A
        {"\xE6\x92\xA4\xE9\x94\x80", "\xE6\x92\xA4\xE9\x94\x80"},  // 撤销: letters without capitals
        {"\xE5\x85\x83\xE3\x80\x82", "\xE5\x85\x83\xE3\x80\x82"},  // 元。: a full stop is not a letter
        {"Jeu d'aujourd'hui", "Jeu d'aujourd'hui"},                // nor an apostrophe
        {"tab\there", "tab\there"},                                // only the space counts as a space
        {"", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(LabelText::convertAllLetterToCapital(c.in), c.out) << c.in;
}

TEST(LabelTextTest, ColourMarkUpIsStripped) {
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
    for (const TextCase& c : cases) EXPECT_EQ(LabelText::filterColorSign(c.in), c.out) << c.in;
}

}  // namespace
