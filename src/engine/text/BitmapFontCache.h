#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/text/BitmapFont.h"

namespace engine {

// Bitmap fonts by .fnt name, read once with their pages. A font whose file or any page cannot be
// read yields null and one log line.
class BitmapFontCache {
public:
    static BitmapFontCache* share();

    BitmapFontPtr load(const std::string& fntName);
    void removeAll();

private:
    BitmapFontCache() = default;
    bool loadPages(BitmapFont& font, const std::string& fntPath, const std::string& fntName);
    void report(const std::string& fntName, const std::string& why);

    std::unordered_map<std::string, BitmapFontPtr> fonts_;
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
