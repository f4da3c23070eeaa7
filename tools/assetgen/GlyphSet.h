#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// The characters a bitmap font must hold.
class GlyphSet {
public:
    // Every character of every .xml file in `langDir` (numeric character references included),
    // plus printable ASCII, Latin-1, Latin Extended-A, Cyrillic and common punctuation; sorted,
    // without duplicates and without control or invisible characters. A missing folder adds
    // nothing (the fixed ranges still come).
    static std::vector<char32_t> forLanguages(const std::string& langDir);
    // Printable ASCII only.
    static std::vector<char32_t> ascii();

    // Decodes UTF-8, skipping malformed bytes; "&#NNN;" and "&#xHHH;" become their characters.
    static void addText(std::string_view text, std::vector<char32_t>& into);
    static bool isDrawable(char32_t c);
};

}  // namespace assetgen
