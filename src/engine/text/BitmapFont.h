#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// One character of a bitmap font: where it lies on its page (pixels, y down from the page's
// top) and how it sits on the line.
struct Glyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    int page = 0;
};

// A bitmap font read from an AngelCode text .fnt file (info, common, page, char and kerning
// lines) with its PNG pages.
class BitmapFont {
public:
    // Parses the text of a .fnt file; null (and one log line naming `name`) when it is not a
    // usable font: no common line, no positive line height, no page, or a char on a missing page.
    static std::shared_ptr<BitmapFont> parse(std::string_view text, const std::string& name);

    [[nodiscard]] const std::string& face() const { return face_; }
    [[nodiscard]] int fontSize() const { return fontSize_; }
    [[nodiscard]] int lineHeight() const { return lineHeight_; }
    [[nodiscard]] int base() const { return base_; }
    // Page file names as written in the file (relative to the .fnt's folder).
    [[nodiscard]] const std::vector<std::string>& pageFiles() const { return pageFiles_; }
    [[nodiscard]] const Glyph* glyph(char32_t c) const;
    [[nodiscard]] int kerning(char32_t first, char32_t second) const;
    [[nodiscard]] size_t glyphCount() const { return glyphs_.size(); }

    // Where the page pictures are (resource names), set once by the font cache. A page is read
    // when a character on it is first drawn: a language written with the characters of one page
    // never holds the others (each is a large picture).
    void setPagePaths(std::vector<std::string> paths);
    // The page picture, read on first use; null when it cannot be read (logged once by the
    // texture cache) or there is no such page.
    [[nodiscard]] const TexturePtr& page(int index) const;
    [[nodiscard]] size_t pageCount() const { return pagePaths_.size(); }

private:
    bool readLine(std::string_view line);

    std::string face_;
    int fontSize_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    bool sawCommon_ = false;
    std::vector<std::string> pageFiles_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, int> kernings_;
    std::vector<std::string> pagePaths_;
    mutable std::vector<TexturePtr> pages_;  // read on first use
    mutable std::vector<bool> pageTried_;
};

using BitmapFontPtr = std::shared_ptr<BitmapFont>;

}  // namespace engine
