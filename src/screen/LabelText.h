#pragma once

#include <string>

// The text operations of the bitmap-font label that need no drawing: capitalisation, the
// letters-only tests, stripping of the colour mark-up and a word wrap by byte count. The
// capitals know every script of the language files (Latin with accents, Greek, Cyrillic; the
// caseless scripts stay as they are); the other operations work on bytes, a character outside
// ASCII counting as several bytes. STLabelBMFont offers them as its own static operations.
class LabelText {
public:
    // A copy whose first character, when it is a small letter, is made a capital ("été" gives
    // "Été", "счёт" gives "Счёт").
    static std::string convertFirstLetterToCapital(const std::string& text);
    // When every character is a letter (of any script) or a space, a copy in capitals ("Täglich"
    // gives "TÄGLICH"); otherwise the text as it is ("Enjoying Solitaire?" stays unchanged
    // because of its question mark).
    static std::string convertAllLetterToCapital(const std::string& text);
    // Every byte is A-Z, a-z or a space (true for "").
    static bool allIsAlpha(const std::string& text);
    // At least one byte is A-Z or a-z.
    static bool hasAlpha(const std::string& text);
    // The text without its colour mark-up: "[ffaa00]crown[-] day" gives "crown day". Everything
    // from a "[" to the next "]" is dropped, so an unclosed "[" drops the rest of the text.
    static std::string filterColorSign(const std::string& text);
    // Wraps a text into lines of at most maxPerLine bytes by turning word separators (space, line
    // feed, tab, comma) into single spaces and inserting line feeds before words that would not
    // fit. A text no longer than maxPerLine comes back unchanged.
    static std::string fixNumPerLine(const std::string& text, int maxPerLine);
    // The same wrap as fixNumPerLine, step for step.
    static std::string fixNumPerLineWithOutAlpha(const std::string& text, int maxPerLine);
};
