#include "game/IOManager.h"

#include <rapidjson/document.h>

#include <cmath>
#include <limits>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace {

// A number member as an int: integral values in range only, anything else 0.
int intMember(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    if (it == object.MemberEnd()) return 0;
    const rapidjson::Value& v = it->value;
    if (v.IsInt()) return v.GetInt();
    if (v.IsNumber()) {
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
    return !v.IsNull();
}

Card cardOf(const rapidjson::Value& element) {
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
    static IOManager* manager = new IOManager();
    return manager;
}

std::string IOManager::pathOf(const std::string& fileName) const {
    return engine::FileSystem::share()->writablePath() + fileName;
}

bool IOManager::write(const std::string& content, const std::string& fileName, const std::string& mode) {
    const std::string path = pathOf(fileName);
    std::string whole;
    if (!mode.empty() && mode.front() == 'w') {
        whole = content;
    } else if (!mode.empty() && mode.front() == 'a') {
        whole = engine::FileSystem::share()->readFile(path).value_or("") + content;
    } else {
        engine::Log::debug("[saves] not writing %s: mode \"%s\" does not write", fileName.c_str(),
                           mode.c_str());
        return false;
    }
    return engine::FileSystem::writeFileAtomically(path, whole);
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
    const auto member =
        root.FindMember(rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    if (member == root.MemberEnd() || !member->value.IsArray()) return {};
    std::vector<Card> cards;
    for (const rapidjson::Value& element : member->value.GetArray()) cards.push_back(cardOf(element));
    return cards;
}
