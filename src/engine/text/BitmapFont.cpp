/*
 * Turns the text of a font description into glyph, kerning and page tables, and hands out page
 * pictures on demand. The parser feeds one line at a time to readLine, which splits it into a tag
 * and its Fields and stores the values; the tables are checked against each other only after the
 * last line. Page names from the text and page resource paths are kept apart, so page() yields
 * null until setPagePaths has been called.
 */
#include "engine/text/BitmapFont.h"

#include <charconv>

#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr int kMaxPages = 64;
constexpr long kMaxCodePoint = 0x10FFFF;

// The key=value pairs of one line after its tag; values may be quoted and hold spaces.
class Fields {
public:
    explicit Fields(std::string_view rest) {
        size_t i = 0;
        while (i < rest.size()) {
            while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
            const size_t keyStart = i;
            while (i < rest.size() && rest[i] != '=' && rest[i] != ' ' && rest[i] != '\t') ++i;
            std::string_view key = rest.substr(keyStart, i - keyStart);
            // A word without '=' is dropped; i already stands past it, so the loop still moves on.
            if (i >= rest.size() || rest[i] != '=') continue;
            ++i;
            std::string_view value;
            if (i < rest.size() && rest[i] == '"') {
                // In face="a b" the opening quote is at 5 and the closing one at 9, so the value
                // is the 3 characters from 6. Without a closing quote the value runs to the end of
                // the line.
                const size_t close = rest.find('"', i + 1);
                const size_t end = close == std::string_view::npos ? rest.size() : close;
                value = rest.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const size_t start = i;
                while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t') ++i;
                value = rest.substr(start, i - start);
            }
            if (!key.empty()) pairs_.emplace_back(key, value);
        }
    }

    // The first of two equal keys wins. An absent key and an empty value look the same here; has()
    // tells them apart.
    [[nodiscard]] std::string_view text(std::string_view key) const {
        for (const auto& [k, v] : pairs_) {
            if (k == key) return v;
        }
        return {};
    }

    // The number, or the fallback when the field is absent or not a number.
    [[nodiscard]] long number(std::string_view key, long fallback = 0) const {
        std::string_view v = text(key);
        long out = fallback;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
        // Only leading digits are needed, so "12px" gives 12; a number too large for long gives
        // the fallback.
        return ec == std::errc() ? out : fallback;
    }

    [[nodiscard]] bool has(std::string_view key) const {
        for (const auto& [k, v] : pairs_) {
            if (k == key) return true;
        }
        return false;
    }

private:
    // These are views into the parsed line, so the text must outlive this object.
    std::vector<std::pair<std::string_view, std::string_view>> pairs_;
};

// Narrows to int within plus or minus 1048576; 5000000 becomes 1048576.
int clampInt(long v) {
    constexpr long kLimit = 1 << 20;  // far beyond any real page, small enough to never overflow
    return static_cast<int>(v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v));
}

// The first character fills the high 32 bits and the second the low ones, so order matters: 65
// then 86 gives 279172874326, a different key from 86 then 65.
uint64_t pairKey(char32_t first, char32_t second) { return (uint64_t{first} << 32) | second; }

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(std::string_view text, const std::string& name) {
    auto font = std::make_shared<BitmapFont>();
    size_t start = 0;
    // With <=, empty text still makes one pass over an empty line, which readLine accepts. After
    // the last line start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!font->readLine(line)) {
            // The line is a view with no terminating zero, so the format is given its length, cut
            // to 60 characters.
            Log::warning("[font] %s: bad line '%.*s'", name.c_str(),
                         static_cast<int>(line.size() > 60 ? 60 : line.size()), line.data());
            return nullptr;
        }
        start = end + 1;
    }
    const char* problem = nullptr;
    if (!font->sawCommon_)
        problem = "no common line";
    else if (font->lineHeight_ <= 0)
        problem = "no line height";
    else if (font->pageFiles_.empty())
        problem = "no page";
    for (const auto& file : font->pageFiles_) {
        if (!problem && file.empty()) problem = "a page without a file";
    }
    // Checked after the whole text is read, because a char line may come before the page line it
    // refers to. The first problem found is the one logged.
    for (const auto& [id, glyph] : font->glyphs_) {
        if (!problem && glyph.page >= static_cast<int>(font->pageFiles_.size()))
            problem = "a char on a missing page";
    }
    if (problem) {
        Log::warning("[font] %s: %s", name.c_str(), problem);
        return nullptr;
    }
    return font;
}

// One line of the file; false only for a line that makes the font unusable.
bool BitmapFont::readLine(std::string_view line) {
    const size_t space = line.find_first_of(" \t");
    const std::string_view tag = line.substr(0, space);
    const Fields fields(space == std::string_view::npos ? std::string_view{} : line.substr(space));
    if (tag == "info") {
        face_ = std::string(fields.text("face"));
        fontSize_ = clampInt(fields.number("size"));
    } else if (tag == "common") {
        sawCommon_ = true;
        lineHeight_ = clampInt(fields.number("lineHeight"));
        base_ = clampInt(fields.number("base"));
    } else if (tag == "page") {
        const long id = fields.number("id", -1);
        if (id < 0 || id >= kMaxPages) return false;
        // Pages may come in any order. If page 2 comes first the list grows to three, with slots 0
        // and 1 empty; parse refuses the font if they are never filled. The limit on id keeps this
        // resize small.
        if (pageFiles_.size() <= static_cast<size_t>(id)) pageFiles_.resize(static_cast<size_t>(id) + 1);
        pageFiles_[static_cast<size_t>(id)] = std::string(fields.text("file"));
    } else if (tag == "char") {
        const long id = fields.number("id", -1);
        if (id < 0 || id > kMaxCodePoint || !fields.has("xadvance")) return true;  // ignore, not fatal
        Glyph g;
        g.x = clampInt(fields.number("x"));
        g.y = clampInt(fields.number("y"));
        g.width = clampInt(fields.number("width"));
        g.height = clampInt(fields.number("height"));
        g.xoffset = clampInt(fields.number("xoffset"));
        g.yoffset = clampInt(fields.number("yoffset"));
        g.xadvance = clampInt(fields.number("xadvance"));
        g.page = clampInt(fields.number("page"));
        // Such a character is left out and the rest of the font stays usable. Offsets and the
        // advance may be negative. A repeated id replaces the earlier glyph.
        if (g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0 || g.page < 0) return true;
        glyphs_[static_cast<char32_t>(id)] = g;
    } else if (tag == "kerning") {
        const long first = fields.number("first", -1);
        const long second = fields.number("second", -1);
        if (first < 0 || second < 0 || first > kMaxCodePoint || second > kMaxCodePoint) return true;
        kernings_[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
            clampInt(fields.number("amount"));
    }
    return true;  // chars, kernings and unknown tags carry nothing we need
}

const Glyph* BitmapFont::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0;
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

// Sets the three page vectors' sizes together and forgets pictures already fetched, which ends
// references returned earlier by page().
void BitmapFont::setPagePaths(std::vector<std::string> paths) {
    pagePaths_ = std::move(paths);
    pages_.assign(pagePaths_.size(), nullptr);
    pageTried_.assign(pagePaths_.size(), false);
}

const TexturePtr& BitmapFont::page(int index) const {
    // The function returns a reference, so a missing page needs a null pointer that outlives the
    // call.
    static const TexturePtr none;
    if (index < 0 || static_cast<size_t>(index) >= pagePaths_.size()) return none;
    const auto i = static_cast<size_t>(index);
    if (!pageTried_[i]) {
        // Marked before the request, so a page that fails stays null and is not asked for again on
        // every draw.
        pageTried_[i] = true;
        pages_[i] = TextureCache::share()->addImage(pagePaths_[i]);
    }
    return pages_[i];
}

}  // namespace engine
