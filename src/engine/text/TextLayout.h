#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/text/BitmapFont.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };

// One character placed in label space (origin bottom-left, y up): the picture rectangle on its
// page (pixels, y down from the page's top) and the bottom-left corner of its quad.
struct PlacedGlyph {
    int page = 0;
    int srcX = 0;
    int srcY = 0;
    int width = 0;
    int height = 0;
    float x = 0;
    float y = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    Size size;              // widest line by the number of lines × the line height
    int missingGlyphs = 0;  // characters the font does not have (left out)
    char32_t firstMissing = 0;
};

// Lays a text out in lines with a bitmap font: line feeds break lines; with a maximum width,
// lines wrap between words, before any character of a script without spaces (Chinese,
// Japanese), and inside a word that is wider than a whole line. Spaces where a line wraps are
// dropped.
class TextLayout {
public:
    static TextLayoutResult layout(const BitmapFont& font, std::string_view utf8, TextHAlignment alignment,
                                   float maxLineWidth, Vec2 imageOffset = {});

    // The lines the text breaks into (for tests and for callers that measure).
    static std::vector<std::u32string> breakLines(const BitmapFont& font, std::u32string_view text,
                                                  float maxLineWidth);
};

}  // namespace engine
