/*
 * Replaces saved-game files as whole texts and parses card lists back out of them. A replacing
 * write first looks at what is on disk: a readable document becomes the previous save, anything
 * else is moved aside, and only then is the new text written. Reading is tolerant: a broken
 * structure gives an empty list, a broken number field gives 0. The object keeps no cards or text
 * between calls, so each read parses the file afresh.
 */
#include "game/IOManager.h"

#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveAlarm.h"

namespace {

// A number member as an int: integral values in range only, anything else 0.
int intMember(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return 0;
    const rapidjson::Value& v = it->value;
    if (v.IsInt()) return v.GetInt();
    if (v.IsNumber()) {
        // Whole numbers written as doubles are accepted: 5.0 reads as 5, while 5.5 and 3e9 fall
        // through to 0. The range test must come before the cast, because converting an
        // out-of-range double to int is undefined.
        const double d = v.GetDouble();
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() &&
            d == std::floor(d))
            return static_cast<int>(d);
    }
    return 0;
}

// "isOpen" present and not 0.
bool openMember(const rapidjson::Value& object) {
    const auto it = object.FindMember("isOpen");
    if (it == object.MemberEnd()) return false;
    const rapidjson::Value& v = it->value;
    if (v.IsNumber()) return v.GetDouble() != 0.0;
    if (v.IsBool()) return v.GetBool();
    // Any remaining type counts as open, even the string "0"; only null does not.
    return !v.IsNull();
}

Card cardOf(const rapidjson::Value& element) {
    // An element that is not an object still becomes a default card, so positions in the list
    // match those in the file.
    if (!element.IsObject()) return Card();
    Card card;
    card.area_id = intMember(element, "area_id");
    card.number = intMember(element, "number");
    card.color = static_cast<CardColor>(intMember(element, "color"));
    card.isOpen = openMember(element);
    return card;
}

}  // namespace

IOManager* IOManager::share() {
    // Created on first use and never deleted, so it stays usable until the process ends.
    static IOManager* manager = new IOManager();
    return manager;
}

std::string IOManager::pathOf(const std::string& fileName) const {
    return engine::FileSystem::share()->writablePath() + fileName;
}

std::string IOManager::previousName(const std::string& fileName) {
    const std::string::size_type dot = fileName.rfind('.');
    // Without a dot, or with only a leading one, there is no extension to keep last: "save" gives
    // "save.prev" and ".save" gives ".save.prev".
    if (dot == std::string::npos || dot == 0) return fileName + ".prev";
    return fileName.substr(0, dot) + ".prev" + fileName.substr(dot);
}

bool IOManager::exists(const std::string& fileName) const {
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still counts as something in the
    // way.
    return ::lstat(pathOf(fileName).c_str(), &st) == 0;
}

bool IOManager::holdsDocument(const std::string& fileName) const {
    const std::string path = pathOf(fileName);
    if (!engine::FileSystem::isPlainFile(path)) return false;
    const std::optional<std::string> text = engine::FileSystem::share()->readFile(path);
    if (!text) return false;
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text->data(), text->size());
    return !doc.HasParseError() && doc.IsObject();
}

bool IOManager::keepAside(const std::string& fileName) {
    // Nothing at the path counts as success; an empty result from moveAside means the move failed.
    return !exists(fileName) || !engine::FileSystem::moveAside(pathOf(fileName)).empty();
}

// The good file at path becomes the previous save. A hard link costs no copy, and the atomic
// replacement that follows leaves the linked version in place.
void IOManager::keepAsPrevious(const std::string& fileName) {
    const std::string path = pathOf(fileName);
    const std::string previous = pathOf(previousName(fileName));
    // link() fails when its new name exists, so the link is made under a temporary name and
    // rename() then replaces the old previous save in one step. The unlink before it clears a
    // leftover of an interrupted run.
    const std::string temp = previous + ".tmp";
    ::unlink(temp.c_str());
    if (::link(path.c_str(), temp.c_str()) == 0 && ::rename(temp.c_str(), previous.c_str()) == 0) return;
    ::unlink(temp.c_str());
    // When linking or renaming fails, for example on a file system without hard links, the text is
    // copied instead.
    const std::optional<std::string> text = engine::FileSystem::share()->readFile(path);
    if (text) engine::FileSystem::writeFileAtomically(previous, *text);
}

bool IOManager::write(const std::string& content, const std::string& fileName, const std::string& mode) {
    const std::string path = pathOf(fileName);
    std::string whole;
    if (!mode.empty() && mode.front() == 'w') {
        whole = content;
        // This has to happen before the write below, which replaces the file. A first save passes
        // through keepAside, which succeeds when nothing is there.
        if (holdsDocument(fileName)) {
            keepAsPrevious(fileName);
        } else if (!keepAside(fileName)) {
            engine::SaveAlarm::raise(fileName);
            return false;
        }
    } else if (!mode.empty() && mode.front() == 'a') {
        // Appending rewrites the old text plus the new in one go, and no previous save is made on
        // this path. If readFile gives nothing, the new text stands alone.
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

std::string IOManager::convertCardToString(const Card& card) const {
    return "        " + cardToSaveLine(card, card.isOpen);
}

std::vector<Card> IOManager::readCardByKey(const std::string& fileName, const std::string& key) const {
    const std::optional<std::string> text = engine::FileSystem::share()->readFile(pathOf(fileName));
    if (!text || text->empty() || text->front() == '\0') return {};
    rapidjson::Document doc;
    // The iterative parser keeps a deeply nested file from exhausting the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text->data(), text->size());
    if (doc.HasParseError() || !doc.IsObject()) return {};
    const rapidjson::Value& root = doc;  // const iterators: both sides of == of one type
    // The Value only refers to key's characters without copying them, which is enough for this one
    // lookup.
    const auto member =
        root.FindMember(rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    if (member == root.MemberEnd() || !member->value.IsArray()) return {};
    std::vector<Card> cards;
    for (const rapidjson::Value& element : member->value.GetArray()) cards.push_back(cardOf(element));
    return cards;
}
