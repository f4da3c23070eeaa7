#include "screen/STParserXML.h"

#include <tinyxml2.h>

#include <cstring>
#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

std::string STParserXML::getStrValueByKey(const char* file, const char* key) {
    if (file == nullptr || key == nullptr) return "";
    // A file that cannot be read is an empty document: no text, and no log line either, since
    // screens ask for texts often and a missing language file is already visible on screen.
    const std::optional<std::string> data = engine::FileSystem::share()->readFile(file);
    if (!data) return "";

    tinyxml2::XMLDocument doc;
    if (doc.Parse(data->data(), data->size()) != tinyxml2::XML_SUCCESS) {
        engine::Log::warning("[lang] cannot parse %s: %s", file, doc.ErrorStr());
        return "";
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
