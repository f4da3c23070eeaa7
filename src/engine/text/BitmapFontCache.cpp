/*
 * Loads fonts by name and keeps those that proved usable. A request goes from the table to the
 * file system, then through BitmapFont::parse and loadPages, and is stored only when all of these
 * succeed. A failed name is not stored, so the next request tries again from the start.
 */
#include "engine/text/BitmapFontCache.h"

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {

BitmapFontCache* BitmapFontCache::share() {
    static auto* cache = new BitmapFontCache();
    return cache;
}

void BitmapFontCache::report(const std::string& fntName, const std::string& why) {
    // insert tells whether the name is new, so repeated failures of one font log a single line
    // here.
    if (reported_.insert(fntName).second)
        Log::warning("[font] cannot use %s: %s", fntName.c_str(), why.c_str());
}

BitmapFontPtr BitmapFontCache::load(const std::string& fntName) {
    if (auto it = fonts_.find(fntName); it != fonts_.end()) return it->second;
    const std::string path = FileSystem::share()->fullPathForFilename(fntName);
    const auto text = path.empty() ? std::nullopt : FileSystem::share()->readFile(path);
    if (!text) {
        report(fntName, "file not found");
        return nullptr;
    }
    BitmapFontPtr font = BitmapFont::parse(*text, fntName);
    if (!font) {
        report(fntName, "not a bitmap font");
        return nullptr;
    }
    if (!loadPages(*font, path, fntName)) return nullptr;
    // A later failure of this name will be logged again.
    reported_.erase(fntName);
    fonts_[fntName] = font;
    return font;
}

// Pages sit beside the .fnt file, whichever search path it was found in. They are read when
// first drawn; a font whose page is missing is refused now.
bool BitmapFontCache::loadPages(BitmapFont& font, const std::string& fntPath, const std::string& fntName) {
    const size_t slash = fntPath.rfind('/');
    // The slash is kept, so "fonts/a.fnt" gives "fonts/" and a page name can be appended directly.
    const std::string folder = slash == std::string::npos ? "" : fntPath.substr(0, slash + 1);
    std::vector<std::string> pages;
    for (const std::string& file : font.pageFiles()) {
        if (!FileSystem::share()->isFileExist(folder + file)) {
            report(fntName, "page " + file + " not readable");
            return false;
        }
        pages.push_back(folder + file);
    }
    font.setPagePaths(std::move(pages));
    return true;
}

void BitmapFontCache::removeAll() { fonts_.clear(); }

}  // namespace engine
