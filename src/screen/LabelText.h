#pragma once

#include <string>

// The text operations of the bitmap-font label that need no drawing: capitalisation and the
// stripping of the colour mark-up. The capitals know every script of the language files (Latin
// with accents, Greek, Cyrillic; the caseless scripts stay as they are). FontLabel offers
// them as its own static operations.
class LabelText {
public:
    // A copy whose first character, when it is a small letter, is made a capital ("été" gives
    // "Été", "счёт" gives "Счёт").
    static std::string convertFirstLetterToCapital(const std::string& text);
    // When every character is a letter (of any script) or a space, a copy in capitals ("Täglich"
    // gives "TÄGLICH"); otherwise the text as it is ("Enjoying Solitaire?" stays unchanged
    // because of its question mark).
    static std::string convertAllLetterToCapital(const std::string& text);
    // The text without its colour mark-up: "[ffaa00]crown[-] day" gives "crown day". Everything
    // from a "[" to the next "]" is dropped, so an unclosed "[" drops the rest of the text.
    static std::string filterColorSign(const std::string& text);
};
