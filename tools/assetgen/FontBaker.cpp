#include "FontBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GlyphSet.h"
#include "Typeface.h"

namespace assetgen {

namespace {

struct FontSource {
    const char* path;
    bool embolden;  // thicken the outlines (for a font with no bold face)
    // The characters this font is asked for; null: every character.
    bool (*takes)(char32_t) = nullptr;
};

// Korean letters and syllables: the bold Nanum face has them, so they are not drawn from the
// thin CJK fallback thickened by hand.
bool isHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
}

// What one bitmap font is made of.
struct FontSpec {
    std::string face;        // the name written in the info line
    std::string fntName;     // resource name of the .fnt
    std::string pagePrefix;  // page files are <prefix>_<n>.png beside the .fnt
    int pixelSize = 0;
    int maxPage = 1024;  // largest page side
    // Font files tried in order for each character. A file that is not installed is skipped.
    std::vector<FontSource> sources;
};

struct BakedGlyph {
    char32_t code = 0;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<unsigned char> coverage;  // width * height
    int x = 0, y = 0, page = 0;
};

constexpr int kPadding = 2;  // empty pixels around each glyph, so filtering never bleeds

// Renders one character with the face's current size; false when the face has no glyph.
bool renderGlyph(FT_Face face, char32_t code, int base, bool embolden, BakedGlyph& out) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The CJK fallback has no bold face: thicken it to match the bold Latin letters.
        FT_Outline_Embolden(&slot->outline, face->size->metrics.x_ppem * 3);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    out.code = code;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.xoffset = slot->bitmap_left;
    out.yoffset = base - slot->bitmap_top;
    out.xadvance = static_cast<int>(std::lround(slot->advance.x / 64.0));
    if (embolden) out.xadvance += 1;
    // Appended row by row rather than resized and filled: g++ 12 at -O3 reports a false
    // out-of-bounds memset for the resize of a glyph vector that may be empty (a space).
    out.coverage.clear();
    out.coverage.reserve(static_cast<size_t>(out.width) * out.height);
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        out.coverage.insert(out.coverage.end(), src, src + out.width);
    }
    return true;
}

// The ideographs, kana, Hangul and full-width forms of the Chinese, Japanese and Korean texts.
bool isEastAsian(char32_t code) { return code >= 0x2E80; }

// Shelf packing: tallest glyphs first, left to right, a new shelf when a row is full, a new
// page when a page is full; with `eastAsianApart`, the East Asian glyphs (sorted last) start a
// page of their own, so that a text in the other languages is drawn from the first page alone
// and the game never reads the others. Returns the number of pages, or 0 when a glyph cannot
// fit at all.
int pack(std::vector<BakedGlyph*>& order, int pageW, int pageH, bool eastAsianApart) {
    int page = 0, x = 0, y = 0, shelf = 0;
    bool eastAsian = false;
    for (BakedGlyph* g : order) {
        const int w = g->width + kPadding, h = g->height + kPadding;
        if (w + kPadding > pageW || h + kPadding > pageH) return 0;
        const bool startsApart = eastAsianApart && !eastAsian && isEastAsian(g->code) && (x > 0 || y > 0);
        eastAsian = eastAsian || isEastAsian(g->code);
        if (x + w + kPadding > pageW) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (startsApart || y + h + kPadding > pageH) {
            ++page;
            x = 0;
            y = 0;
            shelf = 0;
        }
        g->x = x + kPadding;
        g->y = y + kPadding;
        g->page = page;
        x += w;
        shelf = std::max(shelf, h);
    }
    return page + 1;
}

// Chooses the smallest square page (up to the limit) holding everything on one page; larger
// sets use several pages of the largest size.
void choosePages(std::vector<BakedGlyph>& glyphs, int maxPage, int& side, int& pages) {
    std::vector<BakedGlyph*> order;
    for (auto& g : glyphs) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const BakedGlyph* a, const BakedGlyph* b) {
        if (isEastAsian(a->code) != isEastAsian(b->code)) return isEastAsian(b->code);
        return a->height != b->height ? a->height > b->height : a->code < b->code;
    });
    for (side = 128; side < maxPage; side *= 2) {
        if (pack(order, side, side, false) == 1) {
            pages = 1;
            return;
        }
    }
    side = maxPage;
    pages = pack(order, side, side, true);
}

Picture drawPage(const std::vector<BakedGlyph>& glyphs, int page, int side) {
    Picture pic(side, side);
    cairo_surface_flush(pic.surface());
    unsigned char* data = cairo_image_surface_get_data(pic.surface());
    const int stride = cairo_image_surface_get_stride(pic.surface());
    for (const BakedGlyph& g : glyphs) {
        if (g.page != page) continue;
        for (int row = 0; row < g.height; ++row) {
            auto* dst = reinterpret_cast<uint32_t*>(data + (g.y + row) * stride) + g.x;
            for (int col = 0; col < g.width; ++col) {
                // White ink, premultiplied: colour equals coverage, so labels can tint it.
                const uint32_t a = g.coverage[static_cast<size_t>(row) * g.width + col];
                dst[col] = (a << 24) | (a << 16) | (a << 8) | a;
            }
        }
    }
    cairo_surface_mark_dirty(pic.surface());
    return pic;
}

std::string pageFile(const FontSpec& recipe, int page) {
    return recipe.pagePrefix + "_" + std::to_string(page) + ".png";
}

std::string fntText(const FontSpec& recipe, const std::vector<BakedGlyph>& glyphs, int lineHeight, int base,
                    int side, int pages) {
    std::string s;
    char line[512];
    std::snprintf(
        line, sizeof line,
        "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing=%d,%d\n",
        recipe.face.c_str(), recipe.pixelSize, kPadding, kPadding);
    s += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%d packed=0\n",
                  lineHeight, base, side, side, pages);
    s += line;
    for (int p = 0; p < pages; ++p) {
        std::snprintf(line, sizeof line, "page id=%d file=\"%s\"\n", p, pageFile(recipe, p).c_str());
        s += line;
    }
    std::snprintf(line, sizeof line, "chars count=%zu\n", glyphs.size());
    s += line;
    for (const BakedGlyph& g : glyphs) {
        std::snprintf(
            line, sizeof line,
            "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=%d chnl=15\n",
            static_cast<unsigned>(g.code), g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance,
            g.page);
        s += line;
    }
    return s;
}

void bake(OutputDir& out, const FontSpec& recipe, const std::vector<char32_t>& codes) {
    std::vector<std::unique_ptr<Typeface>> faces;
    for (const FontSource& source : recipe.sources) {
        auto face = std::make_unique<Typeface>(source.path);
        if (face->ok()) FT_Set_Pixel_Sizes(face->face(), 0, static_cast<FT_UInt>(recipe.pixelSize));
        faces.push_back(std::move(face));
    }
    if (faces.empty() || !faces.front()->ok()) {
        out.fail("cannot open the main font of " + recipe.fntName);
        return;
    }
    // Line metrics come from the main font; the fallbacks share its baseline.
    const FT_Size_Metrics& m = faces.front()->face()->size->metrics;
    const int base = static_cast<int>(std::lround(m.ascender / 64.0));
    const int lineHeight = static_cast<int>(std::lround(m.height / 64.0));

    std::vector<BakedGlyph> glyphs;
    int missing = 0;
    for (char32_t code : codes) {
        BakedGlyph g;
        bool found = false;
        for (size_t i = 0; i < faces.size() && !found; ++i) {
            const FontSource& source = recipe.sources[i];
            if (source.takes != nullptr && !source.takes(code)) continue;
            found = faces[i]->ok() && renderGlyph(faces[i]->face(), code, base, source.embolden, g);
        }
        if (found) {
            glyphs.push_back(std::move(g));
        } else {
            ++missing;
        }
    }
    if (missing > 0) {
        std::fprintf(
            stderr,
            "pyramid-assetgen: %s: %d characters have no glyph in the installed fonts and are left out\n",
            recipe.fntName.c_str(), missing);
    }
    int side = 0, pages = 0;
    choosePages(glyphs, recipe.maxPage, side, pages);
    if (pages == 0) {
        out.fail(recipe.fntName + ": a glyph is larger than a page");
        return;
    }
    const std::string folder = recipe.fntName.find('/') == std::string::npos
                                   ? std::string()
                                   : recipe.fntName.substr(0, recipe.fntName.rfind('/') + 1);
    for (int p = 0; p < pages; ++p) out.savePng(drawPage(glyphs, p, side), folder + pageFile(recipe, p));
    out.saveBytes(recipe.fntName, fntText(recipe, glyphs, lineHeight, base, side, pages));
}

}  // namespace

void writeBitmapFonts(OutputDir& out, const std::string& langDir) {
    // The one font of every language: bold sans for Latin and Cyrillic, bold Nanum for Korean,
    // the Droid fallback (thickened, it has no bold face) for Chinese and Japanese, and Nanum
    // again for anything only it has.
    bake(out,
         {"tarnquil_pictographic",
          "fonts/tarnquil_pictographic.fnt",
          "tarnquil_pictographic",
          52,
          1024,
          {{FontFiles::kSansBold, false},
           {FontFiles::kHangulBold, false, isHangul},
           {FontFiles::kCjk, true},
           {FontFiles::kHangulBold, false}}},
         GlyphSet::forLanguages(langDir));
    // The calendar's day numbers: condensed bold digits.
    bake(out,
         {"EurostileBold",
          "EurostileBold.fnt",
          "EurostileBold",
          64,
          512,
          {{FontFiles::kSansCondensedBold, false}}},
         GlyphSet::ascii());
}

}  // namespace assetgen
