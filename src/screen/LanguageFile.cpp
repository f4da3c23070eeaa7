#include "screen/LanguageFile.h"

#include <tinyxml2.h>

#include <cstring>
#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace {

// Nothing when `data` is not XML.
std::optional<std::string> valueIn(const std::string& data, const char* key, const char* file) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) {
        if (file != nullptr) engine::Log::warning("[lang] cannot parse %s: %s", file, doc.ErrorStr());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root == nullptr) return "";

    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* keyAttribute = entry->FirstAttribute();
        if (keyAttribute == nullptr || std::strcmp(keyAttribute->Value(), key) != 0) continue;
        // The first matching entry wins, even when it lacks its text.
        const tinyxml2::XMLAttribute* textAttribute = keyAttribute->Next();
        return textAttribute != nullptr ? textAttribute->Value() : "";
    }
    return "";
}

}  // namespace

std::string LanguageFile::getStrValueByKey(const char* file, const char* key) {
    return findValue(file, key).value_or("");
}

std::optional<std::string> LanguageFile::findValue(const char* file, const char* key) {
    if (file == nullptr || key == nullptr) return std::nullopt;
    // No log line here: screens ask for texts often; the caller tells of a missing file once.
    const std::optional<std::string> data = engine::FileSystem::share()->readFile(file);
    if (!data) return std::nullopt;
    return valueIn(*data, key, file);
}

std::string LanguageFile::getStrValueInText(const std::string& xml, const char* key) {
    if (key == nullptr) return "";
    return valueIn(xml, key, nullptr).value_or("");
}
