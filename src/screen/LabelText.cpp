#include "screen/LabelText.h"

#include "engine/text/Utf8.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The capital of a small letter of the scripts the language files are written in: Latin with
// its accents (Latin-1, Extended-A, the Vietnamese block), Greek and Cyrillic. Every other
// character, capitals and caseless scripts included, comes back as it is.
char32_t capitalOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;  // à..þ but ÷
    if (c == 0xFF) return 0x178;                                 // ÿ
    if (c == 0x131) return U'I';                                 // dotless i
    // Latin Extended-A pairs a capital with the small letter after it, in two runs that are
    // offset by one.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return (c & 1) ? c - 1 : c;
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;  // final sigma too
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CA || c == 0x3CB) return c - 0x20;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

// Punctuation, digits and symbols: a text holding any of them is not a caption of words.
bool isLetterOrSpace(char32_t c) {
    if (c < 0x80) return isAsciiLetter(static_cast<char>(c)) || c == U' ';
    if (c <= 0xBF || c == 0xD7 || c == 0xF7) return false;  // Latin-1 signs
    if (c >= 0x2000 && c <= 0x2BFF) return false;           // general punctuation, symbols, arrows
    if (c >= 0x3000 && c <= 0x303F) return c == 0x3005;     // CJK punctuation, but the repeat mark
    if (c >= 0xFF00 && c <= 0xFF20) return false;           // full-width punctuation and digits
    if ((c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65)) return false;
    return true;
}

}  // namespace

std::string LabelText::convertFirstLetterToCapital(const std::string& text) {
    std::u32string chars = engine::Utf8::decode(text);
    if (chars.empty() || capitalOf(chars[0]) == chars[0]) return text;
    chars[0] = capitalOf(chars[0]);
    return engine::Utf8::encode(chars);
}

std::string LabelText::convertAllLetterToCapital(const std::string& text) {
    std::u32string chars = engine::Utf8::decode(text);
    for (char32_t c : chars) {
        if (!isLetterOrSpace(c)) return text;
    }
    std::u32string capitals;
    for (char32_t c : chars) {
        // The sharp s has no capital of its own in the captions' font: it is written SS.
        if (c == 0xDF) {
            capitals += U"SS";
        } else {
            capitals += capitalOf(c);
        }
    }
    return engine::Utf8::encode(capitals);
}

std::string LabelText::filterColorSign(const std::string& text) {
    std::string result;
    bool outside = true;
    for (char c : text) {
        if (c == '[') {
            outside = false;
        } else if (c == ']') {
            outside = true;
        } else if (outside) {
            result += c;
        }
    }
    return result;
}
