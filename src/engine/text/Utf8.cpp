/*
 * Converts between UTF-8 bytes and code points, and classifies characters for line breaking.
 * decode() reads a lead byte through sequenceLength(), gathers the continuation bytes, and accepts
 * the result only if isValid() agrees. encode() splits a code point back into the same bit groups.
 * The three classifiers are stateless lookups by range or by list.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the sequence a lead byte announces and the bits it carries; 0 for a bad lead.
int sequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        return 4;
    }
    // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up end here, since neither can start a
    // sequence.
    return 0;
}

bool isValid(char32_t c, int length) {
    // Indexed by sequence length: the smallest code point that needs that many bytes. The bytes C0
    // 80 give 0, below 0x80, and are refused.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length]) return false;  // overlong form
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    // Four bytes carry 21 bits and could reach 0x1FFFFF, beyond the last Unicode code point.
    return c <= 0x10FFFF;
}

}  // namespace

std::u32string Utf8::decode(std::string_view text) {
    std::u32string out;
    // Each code point consumes at least one byte, so this capacity is enough.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        const int length = sequenceLength(static_cast<unsigned char>(text[i]), c);
        // Checked before the loop so that a truncated sequence is never read past the end.
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            ok = isContinuation(b);
            // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
            c = (c << 6) | (b & 0x3F);
        }
        if (ok && isValid(c, length)) {
            out.push_back(c);
            i += length;
        } else {
            out.push_back(kReplacement);
            // Advancing one byte keeps readable text after a broken sequence: E3 81 41 gives two
            // replacements, then "A".
            ++i;
        }
    }
    return out;
}

std::string Utf8::encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // The reverse of decoding: 0x3042 splits into 3, 1 and 2, giving E3 81 82.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool Utf8::breaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF)        // CJK radicals, punctuation, kana, unified ideographs
           || (c >= 0xAC00 && c <= 0xD7AF)     // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)     // CJK compatibility ideographs
           || (c >= 0xFF00 && c <= 0xFFEF)     // full-width and half-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);  // CJK extensions
}

bool Utf8::closesPhrase(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー）］｝〕〉》」』】〙〗〟’”»ゝゞ々〻ヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"！），．：；？］｝｣､｡";
    // The lists are char32_t literals, so each mark is one element for find(). Some marks, such as
    // "’", lie outside the breaksAnywhere ranges and so do not end a word scan in "don’t".
    return kClosing.find(c) != std::u32string_view::npos;
}

bool Utf8::opensPhrase(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（［｛〔〈《「『【〘〖〝‘“«｢";
    return kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace engine
