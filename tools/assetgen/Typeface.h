#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace assetgen {

// The font files the tool draws with. They come from fonts-dejavu-core, fonts-droid-fallback and
// fonts-nanum;
// the paths are fixed so that every build draws the same glyphs.
struct FontFiles {
    static constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* kSansCondensedBold =
        "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    static constexpr const char* kSerifBold = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    static constexpr const char* kSerifCondensedBold =
        "/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-Bold.ttf";
    static constexpr const char* kCjk = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    // Korean syllables (fonts-nanum); the Droid fallback has none.
    static constexpr const char* kHangulBold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
};

// One FreeType face, usable both for glyph bitmaps (the bitmap fonts) and as a cairo font face
// (text in pictures). Not shared between threads: every job opens its own.
class Typeface {
public:
    // Opens the file; ok() tells whether it worked.
    explicit Typeface(const std::string& path);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    [[nodiscard]] bool ok() const { return face_ != nullptr; }
    [[nodiscard]] FT_Face face() const { return face_; }
    [[nodiscard]] cairo_font_face_t* cairoFace() const { return cairoFace_; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    cairo_font_face_t* cairoFace_ = nullptr;
};

// How text is fitted into a box by drawTextInBox.
struct TextFit {
    double maxWidth = 0;    // ink width limit
    double maxHeight = 0;   // ink height limit
    double minSqueeze = 1;  // horizontal compression allowed before shrinking (1 = none)
};

// Adds the text's outline to the current path, its ink box centred on (cx, cy) and as large as
// the fit allows. Returns the font size used.
double textPathInBox(cairo_t* cr, const Typeface& face, const std::string& text, double cx, double cy,
                     const TextFit& fit);
// Adds the outline at a fixed size, centred horizontally on cx with its baseline at y.
void textPathCentred(cairo_t* cr, const Typeface& face, const std::string& text, double cx, double baseline,
                     double size);

}  // namespace assetgen
