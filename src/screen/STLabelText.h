#pragma once

#include <string>

// The text operations of the bitmap-font label that need no drawing: capitalisation, the
// letters-only tests, stripping of the colour mark-up and a word wrap by byte count. They work
// on bytes: a character outside ASCII counts as several bytes and is never changed.
// STLabelBMFont offers them as its own static operations.
class STLabelText {
public:
    // A copy whose first byte, when it is a-z, is made upper-case.
    static std::string convertFirstLetterToCapital(const std::string& text);
    // When every byte is an ASCII letter or a space, a copy in capitals; otherwise the text as
    // it is ("Enjoying Solitaire?" stays unchanged because of its question mark).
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
