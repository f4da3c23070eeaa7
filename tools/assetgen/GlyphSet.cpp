/*
 * Builds the sorted list of code points that a bitmap font has to hold. forLanguages starts from
 * fixed ranges, passes the raw bytes of the .xml files through addText, then filters with
 * isDrawable, sorts and removes duplicates. addText appends what it decodes unfiltered, so a
 * direct caller also gets repeats and undrawable characters. Both decoders return 0 for "no
 * character", so U+0000 never enters the list through them.
 */
#include "GlyphSet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

void addRange(std::vector<char32_t>& into, char32_t first, char32_t last) {
    for (char32_t c = first; c <= last; ++c) into.push_back(c);
}

// One UTF-8 sequence at text[i]; 0 for a malformed one. Advances i past what it read.
char32_t decodeOne(std::string_view text, size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80) return b0;
    // The lead byte tells how many continuation bytes follow; a stray continuation byte (0x80 to
    // 0xbf) gives -1. For e2 82 ac, extra is 2, the mask 0x0f leaves 2, and the loop builds 0x82
    // and then 0x20ac.
    int extra = b0 >= 0xf0 ? 3 : b0 >= 0xe0 ? 2 : b0 >= 0xc0 ? 1 : -1;
    if (extra < 0 || b0 > 0xf4) return 0;
    char32_t c = b0 & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return 0;
        const auto b = static_cast<unsigned char>(text[i]);
        // The byte that breaks the sequence is not consumed, so the next call can start a
        // character there.
        if ((b & 0xc0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3f);
        ++i;
    }
    // The smallest value each length may encode: c1 81 gives 0x41, which is below 0x80, and is
    // refused as overlong.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
    return c;
}

// "&#NNN;" or "&#xHHH;" at text[i] (which is '&'); 0 when it is not one.
char32_t characterReference(std::string_view text, size_t i, size_t& end) {
    if (i + 3 >= text.size() || text[i + 1] != '#') return 0;
    size_t p = i + 2;
    const bool hexDigits = text[p] == 'x' || text[p] == 'X';
    if (hexDigits) ++p;
    char32_t value = 0;
    size_t digits = 0;
    // Eight digits fit in 32 bits even in hex; a ninth leaves p short of the ';' and the reference
    // is refused.
    for (; p < text.size() && text[p] != ';' && digits < 8; ++p, ++digits) {
        const char ch = text[p];
        int d = ch >= '0' && ch <= '9' ? ch - '0' : -1;
        if (hexDigits && d < 0)
            d = ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (d < 0) return 0;
        value = value * (hexDigits ? 16 : 10) + static_cast<char32_t>(d);
    }
    if (p >= text.size() || text[p] != ';' || digits == 0 || value > 0x10ffff) return 0;
    end = p + 1;
    return value;
}

}  // namespace

bool GlyphSet::isDrawable(char32_t c) {
    if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return false;        // controls
    if (c == 0xad || (c >= 0x200b && c <= 0x200f)) return false;  // soft hyphen, zero-width marks
    if (c >= 0x2028 && c <= 0x202e) return false;                 // separators, bidi controls
    if (c == 0xfeff || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff) return false;
    return true;
}

void GlyphSet::addText(std::string_view text, std::vector<char32_t>& into) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            size_t end = 0;
            if (char32_t ref = characterReference(text, i, end)) {
                into.push_back(ref);
                i = end;
                continue;
            }
        }
        // A '&' that starts no numeric reference lands here as a plain character, so "&amp;" is
        // added letter by letter.
        if (char32_t c = decodeOne(text, i)) into.push_back(c);
    }
}

std::vector<char32_t> GlyphSet::ascii() {
    std::vector<char32_t> set;
    addRange(set, 0x20, 0x7e);
    return set;
}

std::vector<char32_t> GlyphSet::forLanguages(const std::string& langDir) {
    std::vector<char32_t> set = ascii();
    addRange(set, 0xa0, 0xff);    // Latin-1
    addRange(set, 0x100, 0x17f);  // Latin Extended-A
    addRange(set, 0x400, 0x45f);  // Cyrillic
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201c, 0x201d, 0x201e, 0x2022, 0x2026, 0x20ac, 0x2122,
                       0x3001, 0x3002, 0x300c, 0x300d, 0xff01, 0xff08, 0xff09, 0xff0c, 0xff1a, 0xff1f}) {
        set.push_back(c);
    }
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(langDir, ec)) {
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        addText(text.str(), set);
    }
    std::erase_if(set, [](char32_t c) { return !isDrawable(c); });
    std::sort(set.begin(), set.end());
    // unique drops only neighbouring repeats, so the sort has to come first.
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

}  // namespace assetgen
