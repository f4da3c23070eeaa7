/*
 * Turns UTF-8 text into placed glyphs in two stages. breakLines() cuts the decoded text into
 * unbreakable units and feeds them, with spaces and line feeds, to a LineBreaker that fills lines
 * greedily. layout() then measures every line, takes the widest as the block's width, and walks
 * the lines again to align them and place each glyph. Both stages measure with advanceOf(), in
 * font pixels.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

// The ideographic space U+3000 also lies in the range of Utf8::breaksAnywhere, so breakLines must
// test for spaces first.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The index after the closing marks that start at `from`.
size_t pastClosingMarks(std::u32string_view text, size_t from) {
    while (from < text.size() && Utf8::closesPhrase(text[from])) ++from;
    return from;
}

// Pen advance of `s` appended after the character `prev` (0: start of line).
float advanceOf(const BitmapFont& font, std::u32string_view s, char32_t prev) {
    float pen = 0;
    for (char32_t c : s) {
        const Glyph* g = font.glyph(c);
        // A missing character adds no width and does not become `prev`, so kerning joins its
        // neighbours; the placing loop in layout() follows the same rule.
        if (!g) continue;
        if (prev) pen += static_cast<float>(font.kerning(prev, c));
        pen += static_cast<float>(g->xadvance);
        prev = c;
    }
    return pen;
}

// Greedy line filling; one instance per call of breakLines.
class LineBreaker {
public:
    LineBreaker(const BitmapFont& font, float maxWidth) : font_(font), max_(maxWidth) {
        // There is at least one line from the start, which lines_.back() relies on throughout.
        lines_.emplace_back();
    }

    void lineFeed() {
        // Spaces before a line feed are dropped and add no width. Clearing wrapped_ lets the new
        // line keep its own indentation.
        pendingSpaces_.clear();
        lines_.emplace_back();
        width_ = 0;
        wrapped_ = false;
    }

    // Spaces wait here until a word follows, so those at the end of the text never reach a line.
    void space(char32_t c) { pendingSpaces_.push_back(c); }

    void word(std::u32string_view w) {
        std::u32string& line = lines_.back();
        // Spaces at the start of a line the text itself began are kept; after a wrap they go.
        std::u32string_view spaces = (line.empty() && wrapped_) ? std::u32string_view{} : pendingSpaces_;
        std::u32string candidate(spaces);
        candidate += w;
        const float added = advanceOf(font_, candidate, last());
        // A limit of zero or less means no wrapping. With limit 100, a line at 70, a space of 10
        // and a word of 30 make 110, so the word wraps and starts the next line at 30.
        if (max_ <= 0 || width_ + added <= max_) {
            append(candidate, added);
        } else if (!line.empty()) {
            // wrap() may reallocate lines_, so `line` must not be used after it. The retry meets
            // an empty line and therefore either fits or splits; it cannot recurse again.
            wrap();
            word(w);
            return;
        } else {
            splitAcrossLines(w);
        }
        pendingSpaces_.clear();
    }

    std::vector<std::u32string> take() { return std::move(lines_); }

private:
    char32_t last() const { return lines_.back().empty() ? 0 : lines_.back().back(); }

    void append(std::u32string_view s, float added) {
        lines_.back() += s;
        width_ += added;
    }

    void wrap() {
        pendingSpaces_.clear();
        lines_.emplace_back();
        width_ = 0;
        wrapped_ = true;
    }

    // A word wider than a line: as many characters per line as fit, at least one.
    void splitAcrossLines(std::u32string_view w) {
        for (char32_t c : w) {
            const char32_t one[] = {c};
            const float added = advanceOf(font_, std::u32string_view(one, 1), last());
            // The check for an empty line guarantees progress when one character is wider than the
            // limit. With limit 25 and characters 10 wide, "abcde" becomes "ab", "cd", "e".
            if (!lines_.back().empty() && width_ + added > max_) wrap();
            // Measured again because a wrap changes last() to 0, and kerning with the previous
            // line's end no longer applies.
            append(std::u32string_view(one, 1), advanceOf(font_, std::u32string_view(one, 1), last()));
        }
    }

    const BitmapFont& font_;
    float max_;
    std::vector<std::u32string> lines_;
    std::u32string pendingSpaces_;
    float width_ = 0;
    bool wrapped_ = false;
};

}  // namespace

std::vector<std::u32string> TextLayout::breakLines(const BitmapFont& font, std::u32string_view text,
                                                   float maxLineWidth) {
    // Empty text has no lines and so no height, whereas a lone line feed yields two empty lines.
    if (text.empty()) return {};
    LineBreaker breaker(font, maxLineWidth);
    size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'\n') {
            breaker.lineFeed();
            ++i;
        } else if (c == U'\r') {
            // Dropped, so a CR LF pair counts as one break.
            ++i;
        } else if (isSpace(c)) {
            breaker.space(c);
            ++i;
        } else if (Utf8::breaksAnywhere(c)) {
            // An opening bracket keeps the character after it; closing marks stay with the
            // character before them: no line starts with "。" or ends with "「".
            size_t end = i + 1;
            // For "「あ」" the bracket pulls in "あ", then the closing mark is added, and all three
            // reach word() as one unit.
            while (end < text.size() && Utf8::opensPhrase(text[end - 1]) && !isSpace(text[end]) &&
                   text[end] != U'\n' && text[end] != U'\r') {
                ++end;
            }
            end = pastClosingMarks(text, end);
            breaker.word(text.substr(i, end - i));
            i = end;
        } else {
            size_t end = i;
            while (end < text.size() && text[end] != U'\n' && text[end] != U'\r' && !isSpace(text[end]) &&
                   !Utf8::breaksAnywhere(text[end])) {
                ++end;
            }
            // The scan stops at "。" in "OK。" because that mark breaks anywhere; this step puts it
            // back with its word.
            end = pastClosingMarks(text, end);
            breaker.word(text.substr(i, end - i));
            i = end;
        }
    }
    return breaker.take();
}

TextLayoutResult TextLayout::layout(const BitmapFont& font, std::string_view utf8, TextHAlignment alignment,
                                    float maxLineWidth, Vec2 imageOffset) {
    TextLayoutResult result;
    const std::u32string text = Utf8::decode(utf8);
    const std::vector<std::u32string> lines = breakLines(font, text, maxLineWidth);
    const float lineHeight = static_cast<float>(font.lineHeight());
    for (const auto& line : lines) {
        result.lineWidths.push_back(advanceOf(font, line, 0));
        result.size.width = std::max(result.size.width, result.lineWidths.back());
    }
    result.size.height = lineHeight * static_cast<float>(lines.size());

    for (size_t k = 0; k < lines.size(); ++k) {
        // Lines align within the widest line, not within maxLineWidth. With a widest line of 120,
        // a line of 80 has slack 40: it starts at 20 when centred, at 40 when right-aligned.
        const float slack = result.size.width - result.lineWidths[k];
        float pen =
            alignment == TextHAlignment::Left ? 0 : (alignment == TextHAlignment::Center ? slack / 2 : slack);
        // y grows upwards, so the first line has the highest top: three lines of height 20 have
        // tops at 60, 40 and 20.
        const float top = result.size.height - lineHeight * static_cast<float>(k);
        char32_t prev = 0;
        for (char32_t c : lines[k]) {
            const Glyph* g = font.glyph(c);
            if (!g) {
                if (result.missingGlyphs++ == 0) result.firstMissing = c;
                continue;
            }
            if (prev) pen += static_cast<float>(font.kerning(prev, c));
            prev = c;
            // Glyphs without a picture, such as a typical space, still move the pen but produce no
            // quad.
            if (g->width > 0 && g->height > 0) {
                PlacedGlyph placed;
                placed.page = g->page;
                placed.srcX = g->x + static_cast<int>(imageOffset.x);
                placed.srcY = g->y + static_cast<int>(imageOffset.y);
                placed.width = g->width;
                placed.height = g->height;
                placed.x = pen + static_cast<float>(g->xoffset);
                // yoffset runs down from the line's top: top 60, yoffset 4 and height 12 put the
                // bottom edge at 44.
                placed.y = top - static_cast<float>(g->yoffset) - static_cast<float>(g->height);
                result.glyphs.push_back(placed);
            }
            pen += static_cast<float>(g->xadvance);
        }
    }
    return result;
}

}  // namespace engine
