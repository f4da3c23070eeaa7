/*
 * Writes and reads save files by name under the writable directory. For a replacing write,
 * holdsDocument decides what happens to the file already there: a readable one goes to
 * keepAsPrevious, anything else to keepAside, and then the new text is put in place. That order
 * matters, since the old content must have its second name before its path is reused.
 */
#include "game/SavedGameFile.h"

#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveAlarm.h"
#include "game/SavedGame.h"

SavedGameFile* SavedGameFile::share() {
    static SavedGameFile* manager = new SavedGameFile();
    return manager;
}

std::string SavedGameFile::pathOf(const std::string& fileName) const {
    return engine::FileSystem::share()->writablePath() + fileName;
}

std::string SavedGameFile::previousName(const std::string& fileName) {
    const std::string::size_type dot = fileName.rfind('.');
    // A dot at the start is no extension: ".json" becomes ".json.prev", not ".prev.json".
    if (dot == std::string::npos || dot == 0) return fileName + ".prev";
    return fileName.substr(0, dot) + ".prev" + fileName.substr(dot);
}

bool SavedGameFile::exists(const std::string& fileName) const {
    struct stat st {};
    // lstat looks at the link itself, so a link whose target is gone still counts as present.
    return ::lstat(pathOf(fileName).c_str(), &st) == 0;
}

bool SavedGameFile::holdsDocument(const std::string& fileName) const {
    const std::string path = pathOf(fileName);
    if (!engine::FileSystem::isPlainFile(path)) return false;
    const std::optional<std::string> text = engine::FileSystem::share()->readFile(path);
    // The same limit SavedGame::read applies, so a file it would refuse for its size is not kept
    // as the previous save.
    if (!text || text->size() > SavedGame::kMaxBytes) return false;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text->data(), text->size());
    return !doc.HasParseError() && doc.IsObject();
}

bool SavedGameFile::keepAside(const std::string& fileName) {
    // A name with nothing at it counts as done, so a first write goes through.
    return !exists(fileName) || !engine::FileSystem::moveAside(pathOf(fileName)).empty();
}

// The good file at path becomes the previous save. A hard link costs no copy, and the atomic
// replacement that follows leaves the linked version in place.
void SavedGameFile::keepAsPrevious(const std::string& fileName) {
    const std::string path = pathOf(fileName);
    const std::string previous = pathOf(previousName(fileName));
    // link fails when the new name exists, so the link is made under a temporary name and then
    // renamed over the previous save, which stays intact until that moment.
    const std::string temp = previous + ".tmp";
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) == 0 && ::rename(temp.c_str(), previous.c_str()) == 0) return;
    ::unlink(temp.c_str());
    // When the link or the rename fails, the text is copied instead.
    const std::optional<std::string> text = engine::FileSystem::share()->readFile(path);
    if (text) engine::FileSystem::writeFileAtomically(previous, *text);
}

bool SavedGameFile::write(const std::string& content, const std::string& fileName, const std::string& mode) {
    const std::string path = pathOf(fileName);
    std::string whole;
    if (!mode.empty() && mode.front() == 'w') {
        whole = content;
        if (holdsDocument(fileName)) {
            keepAsPrevious(fileName);
        } else if (!keepAside(fileName)) {
            engine::SaveAlarm::raise(fileName);
            return false;
        }
    } else if (!mode.empty() && mode.front() == 'a') {
        whole = engine::FileSystem::share()->readFile(path).value_or("") + content;
    } else {
        engine::Log::debug("[saves] not writing %s: mode \"%s\" does not write", fileName.c_str(),
                           mode.c_str());
        return false;
    }
    if (engine::FileSystem::writeFileAtomically(path, whole)) return true;
    engine::SaveAlarm::raise(fileName);
    return false;
}

std::string SavedGameFile::convertCardToString(const Card& card) const {
    return "        " + cardToSaveLine(card, card.isOpen);
}

std::vector<Card> SavedGameFile::readCardByKey(const std::string& fileName, const std::string& key) const {
    const std::optional<std::string> text = engine::FileSystem::share()->readFile(pathOf(fileName));
    // A file that starts with a zero byte counts as empty and is not parsed.
    if (!text || text->empty() || text->front() == '\0') return {};
    return SavedGame::cardsUnder(*text, key);
}
