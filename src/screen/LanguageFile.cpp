#include "screen/LanguageFile.h"

#include <tinyxml2.h>

#include <cstdint>
#include <filesystem>
#include <unordered_map>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace {

// The texts of one language document by key; unreadable when it is not XML.
struct TextTable {
    bool readable = false;
    std::unordered_map<std::string, std::string> texts;
};

// One language file as last read: where it was, which version, and its texts.
struct FileTable {
    std::string path;
    std::filesystem::file_time_type changed;
    std::uintmax_t size = 0;
    TextTable table;
};

// The first entry of a key wins, even when it lacks its text. `file` names the document in the
// log line when it is not XML (none for a document given as text).
TextTable readTexts(const std::string& data, const char* file) {
    TextTable table;
    tinyxml2::XMLDocument doc;
    if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) {
        if (file != nullptr) engine::Log::warning("[lang] cannot parse %s: %s", file, doc.ErrorStr());
        return table;
    }
    table.readable = true;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (root == nullptr) return table;
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const tinyxml2::XMLAttribute* keyAttribute = entry->FirstAttribute();
        if (keyAttribute == nullptr) continue;
        const tinyxml2::XMLAttribute* textAttribute = keyAttribute->Next();
        table.texts.emplace(keyAttribute->Value(), textAttribute != nullptr ? textAttribute->Value() : "");
    }
    return table;
}

std::optional<std::string> valueIn(const TextTable& table, const char* key) {
    if (!table.readable) return std::nullopt;
    const auto found = table.texts.find(key);
    return found != table.texts.end() ? found->second : "";
}

// The table of the file the name leads to now, read again only when that is another file or
// the file has changed; null when there is no such file. Screens ask from the main thread only.
const TextTable* tableOfFile(const char* file) {
    static std::unordered_map<std::string, FileTable> loaded;
    const std::string path = engine::FileSystem::share()->fullPathForFilename(file);
    if (path.empty()) return nullptr;
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(path, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    if (error) return nullptr;
    FileTable& entry = loaded[file];
    if (entry.path != path || entry.changed != changed || entry.size != size) {
        const std::optional<std::string> data = engine::FileSystem::share()->readFile(path);
        if (!data) return nullptr;
        entry = FileTable{path, changed, size, readTexts(*data, file)};
    }
    return &entry.table;
}

}  // namespace

std::string LanguageFile::getStrValueByKey(const char* file, const char* key) {
    return findValue(file, key).value_or("");
}

std::optional<std::string> LanguageFile::findValue(const char* file, const char* key) {
    if (file == nullptr || key == nullptr) return std::nullopt;
    // No log line here: screens ask for texts often; the caller tells of a missing file once.
    const TextTable* table = tableOfFile(file);
    if (table == nullptr) return std::nullopt;
    return valueIn(*table, key);
}

std::string LanguageFile::getStrValueInText(const std::string& xml, const char* key) {
    if (key == nullptr) return "";
    static std::unordered_map<std::string, TextTable> parsed;
    auto found = parsed.find(xml);
    if (found == parsed.end()) found = parsed.emplace(xml, readTexts(xml, nullptr)).first;
    return valueIn(found->second, key).value_or("");
}
