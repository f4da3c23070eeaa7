/*
 * Builds the lists of backdrops and card backs, turns theme ids into file paths and stores the
 * player's choices. init() reads the stored ids and fills both lists with the built-in names
 * followed by those the host reports. An id is a position in its list, so the order decides which
 * file an id means, and the built-in count decides which folder it is looked up in. Downloaded
 * names are checked when a path is made, not when they are listed.
 */
#include "screen/Themes.h"

#include <algorithm>
#include <cstdio>

#include "bridge/HostBridge.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

namespace {

// Paths were formatted into 256 bytes; a longer one names some other file, so it names none.
constexpr std::size_t kMaxPathLength = 255;

std::string formatted(const char* format, int number) {
    char buffer[64];
    // Two digits with a leading zero: number 9 gives "BG09.jpg" and 10 gives "BG10.jpg". The size
    // argument keeps the write inside the buffer.
    std::snprintf(buffer, sizeof buffer, format, number);
    return buffer;
}

// A downloaded theme's name comes from the host and becomes part of a path: it must stay a
// plain file name inside its folder.
bool isPlainFileName(const std::string& name) {
    // The explicit length 3 brings the zero byte into the search set; without it the set would end
    // after the backslash. A zero byte in a name would cut the path short wherever it is used as a
    // C string.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Only the lower end is corrected here. An id above the list is kept, and themePath() replaces it
// when a file is needed.
int storedId(const char* key) { return std::max(1, engine::SettingsStore::share()->getInt(key, 1)); }

// Built-in entries are assets; downloaded ones live in a folder of the writable directory.
std::string themePath(const std::vector<std::string>& names, int id, int builtInCount,
                      const char* assetFolder, const char* downloadFolder) {
    if (names.empty()) {
        return {};
    }
    if (id < 1 || id > static_cast<int>(names.size())) {
        id = 1;  // a theme the host no longer reports: draw the first one
    }
    const std::string& name = names[static_cast<std::size_t>(id - 1)];
    std::string path;
    // Tested after the correction above, so an id out of range is looked up as theme 1. With 10
    // built-in card backs, id 10 is an asset and id 11 is the first downloaded one.
    if (id <= builtInCount) {
        path = assetFolder + name;
    } else if (isPlainFileName(name)) {
        // A name that fails the check skips this line and leaves the path empty.
        path = engine::FileSystem::share()->writablePath() + downloadFolder + name;
    }
    return path.size() <= kMaxPathLength ? path : std::string();
}

int idOfName(const std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin()) + 1;
}

}  // namespace

Themes* Themes::share() {
    static Themes* instance = nullptr;
    if (instance == nullptr) {
        instance = new Themes();
        instance->init();
    }
    return instance;
}

void Themes::init() {
    findNewTheme_ = false;
    newGameBgName_.clear();
    newCardBackName_.clear();
    gameBgId_ = storedId(SettingsKeys::kGameBgId);
    cardBackId_ = storedId(SettingsKeys::kCardBackId);
    cardFaceId_ = storedId(SettingsKeys::kCardFaceId);
    // The counts must be set before refreshFileNames(), whose loops run up to them. They also fix
    // the first downloaded ids: 10 for backdrops and 11 for card backs.
    insideGameBgNum_ = 9;
    insideCardBgNum_ = 10;
    refreshFileNames();
}

void Themes::initGameBgFileNames() {
    // Starting from an empty list lets a refresh replace the entries; otherwise each call would
    // append them again and shift the downloaded ids.
    gameBgFileNames_.clear();
    for (int i = 1; i <= insideGameBgNum_; ++i) {
        gameBgFileNames_.push_back(formatted("BG%02d.jpg", i));
    }
    const std::string themes = HostBridge::current()->getBackGroundThemeNames();
    engine::Log::debug("initGameBgFileNames,bgStr:%s", themes.c_str());
    for (std::string& name : parseThemeString(themes)) {
        gameBgFileNames_.push_back(std::move(name));
    }
}

void Themes::initCardBgFileNames() {
    cardBgFileNames_.clear();
    for (int i = 1; i <= insideCardBgNum_; ++i) {
        cardBgFileNames_.push_back(formatted("Card-Back-BG-%02d.png", i));
    }
    const std::string themes = HostBridge::current()->getCardBackThemeNames();
    engine::Log::debug("initCardBgFileNames,bgStr:%s", themes.c_str());
    for (std::string& name : parseThemeString(themes)) {
        cardBgFileNames_.push_back(std::move(name));
    }
}

void Themes::refreshFileNames() {
    initGameBgFileNames();
    initCardBgFileNames();
}

std::vector<std::string> Themes::parseThemeString(const std::string& themes) {
    std::vector<std::string> names;
    std::string token;
    for (char c : themes) {
        if (c == ',') {
            // "a.jpg,,b.jpg,c" gives "a.jpg", "" and "b.jpg"; "c" has no comma after it and is
            // dropped. The empty entry is kept so that later names hold their ids.
            names.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    return names;
}

std::string Themes::getGameBgFileNameByGameBgId(int id) const {
    std::string path = themePath(gameBgFileNames_, id, insideGameBgNum_, "uiforms/ui/GameBg/", "background/");
    // Only ids beyond the built-in ones are logged, with the id as asked for, even when theme 1
    // was used in its place.
    if (id > insideGameBgNum_) {
        engine::Log::debug("getGameBgFileNameByGameBgId, id:%d, bgName:%s", id, path.c_str());
    }
    return path;
}

std::string Themes::getCardBgFileNameByCardBgId(int id) const {
    return themePath(cardBgFileNames_, id, insideCardBgNum_, "uiforms/ui/Card/Bg/", "card/");
}

int Themes::getGameBgIdByGameBgName(const std::string& name) const {
    return idOfName(gameBgFileNames_, name);
}

int Themes::getCardBgIdByGameBgName(const std::string& name) const {
    return idOfName(cardBgFileNames_, name);
}

void Themes::selectGameBg(int id) {
    // The check uses the list as last built, so a newly downloaded theme can be chosen only after
    // the names have been refreshed.
    if (id >= 1 && id <= static_cast<int>(gameBgFileNames_.size())) {
        gameBgId_ = id;
        engine::SettingsStore::share()->setInt(SettingsKeys::kGameBgId, id);
    }
}

void Themes::selectCardBack(int id) {
    if (id >= 1 && id <= static_cast<int>(cardBgFileNames_.size())) {
        cardBackId_ = id;
        engine::SettingsStore::share()->setInt(SettingsKeys::kCardBackId, id);
    }
}

void Themes::selectCardFace(int id) {
    // There is no list of card faces here to check against. A value below 1 stays in use for this
    // run and reads as 1 at the next init().
    cardFaceId_ = id;
    engine::SettingsStore::share()->setInt(SettingsKeys::kCardFaceId, id);
}
