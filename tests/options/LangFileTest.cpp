/*
 * Holds the shipped language files to the key list of the game, in both directions: no key missing
 * and no stray one. The tests of LangFileTest run once per name in the language list and read the
 * file directly, so that duplicates stay visible; one of them then compares the same entries with
 * what the game's own lookup returns. Further tests check the list of language names, the contents
 * of the folder and the key list itself.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/text/Utf8.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"
#include "screen/LanguageFile.h"

namespace {

namespace fs = std::filesystem;

const std::string kLangFolder = std::string(PYRAMID_SOURCE_DIR) + "/assets/data/lang/";

// The entries of one language file in document order, read directly so that the test sees
// duplicates and stray keys the lookup would hide.
std::vector<std::pair<std::string, std::string>> readEntries(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> entries;
    tinyxml2::XMLDocument doc;
    // A file that is missing, broken or without a root gives an empty list, not an error. A loop
    // over it would pass without checking anything, which is why the first test insists on
    // entries.
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || doc.RootElement() == nullptr) return entries;
    for (auto* e = doc.RootElement()->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        // Key and text are taken by position, the first and second attribute, whatever their
        // names. A missing one becomes an empty string, so the entry still shows up in the checks.
        const tinyxml2::XMLAttribute* key = e->FirstAttribute();
        const tinyxml2::XMLAttribute* text = key ? key->Next() : nullptr;
        entries.emplace_back(key ? key->Value() : "", text ? text->Value() : "");
    }
    return entries;
}

std::string readBytes(const std::string& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// The colour groups of a text in order: "[rrggbb]" and "[-]". A malformed group gives "?".
std::vector<std::string> colourGroups(const std::string& text) {
    std::vector<std::string> groups;
    // The search goes on one character after the opening bracket, not after the closing one, so a
    // bracket inside a group is seen too: "[[-]" gives "?" and then "[-]".
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        const size_t close = text.find(']', open);
        const std::string group = close == std::string::npos ? "?" : text.substr(open, close - open + 1);
        // A colour is eight characters long, and the first one after the bracket that is not a hex
        // digit must be the closing bracket at index 7. In "[ffag00]" the "g" at index 4 stops the
        // search early, so the group is malformed.
        const bool colour = group.size() == 8 && group.find_first_not_of("0123456789abcdefABCDEF", 1) == 7;
        groups.push_back(group == "[-]" || colour ? group : "?");
    }
    return groups;
}

class LangFileTest : public ::testing::TestWithParam<std::string> {
protected:
    std::string path() const { return kLangFolder + GetParam() + ".xml"; }
};

TEST_P(LangFileTest, HoldsEveryTextKeyWithARealText) {
    std::map<std::string, std::string> texts;
    // For a repeated key emplace keeps the first text; the repeat itself is reported by the next
    // test.
    for (const auto& [key, text] : readEntries(path())) texts.emplace(key, text);
    ASSERT_FALSE(texts.empty()) << path() << " is missing or not XML";
    for (const char* key : LangKeys::allTextKeys()) {
        const auto found = texts.find(key);
        // Ends the test at the first missing key, because the iterator is dereferenced right
        // after.
        ASSERT_NE(found, texts.end()) << GetParam() << " lacks \"" << key << "\"";
        EXPECT_FALSE(found->second.empty()) << GetParam() << ": \"" << key << "\" has no text";
        EXPECT_NE(found->second.find_first_not_of(" \t\n"), std::string::npos) << key;
    }
}

TEST_P(LangFileTest, HoldsEachKeyOnceAndNoKeyTheGameNeverAsksFor) {
    const std::set<std::string> known(LangKeys::allTextKeys().begin(), LangKeys::allTextKeys().end());
    std::set<std::string> seen;
    for (const auto& [key, text] : readEntries(path())) {
        EXPECT_TRUE(seen.insert(key).second) << GetParam() << " repeats \"" << key << "\"";
        EXPECT_TRUE(known.count(key)) << GetParam() << " has \"" << key << "\", which no screen asks for";
    }
}

TEST_P(LangFileTest, KeepsTheColourMarkUpOfItsKeys) {
    for (const auto& [key, text] : readEntries(path())) {
        const std::vector<std::string> keyGroups = colourGroups(key);
        const std::vector<std::string> textGroups = colourGroups(text);
        EXPECT_EQ(textGroups.size(), keyGroups.size()) << GetParam() << ": " << text;
        // Checked apart from the comparison with the key: if key and text were both malformed,
        // their groups would be equal, "?" against "?".
        for (const std::string& group : textGroups) EXPECT_NE(group, "?") << GetParam() << ": " << text;
        // The groups open and close in the same order as in the key.
        EXPECT_EQ(textGroups, keyGroups) << GetParam() << ": " << text;
    }
}

TEST_P(LangFileTest, IsValidUtf8ForTheFontBuilder) {
    const std::string bytes = readBytes(path());
    ASSERT_FALSE(bytes.empty());
    // Relies on decode putting U+FFFD in place of bytes it cannot read. A file that really
    // contains that character fails as well.
    EXPECT_EQ(engine::Utf8::decode(bytes).find(U'\uFFFD'), std::u32string::npos) << GetParam();
}

TEST_P(LangFileTest, TextsAreFoundThroughTheLookupOfTheGame) {
    auto* files = engine::FileSystem::share();
    const std::string savedRoot = files->resourceRoot();
    const std::vector<std::string> savedPaths = files->searchPaths();
    files->setResourceRoot(std::string(PYRAMID_SOURCE_DIR) + "/assets");
    files->setSearchPaths({""});
    const std::string file = "data/lang/" + GetParam() + ".xml";
    for (const auto& [key, text] : readEntries(path())) {
        // Only expectations that let the test go on may stand in this loop. An assertion would
        // return at once and leave the shared file system on the folder set above.
        EXPECT_EQ(LanguageFile::getStrValueByKey(file.c_str(), key.c_str()), text) << key;
    }
    files->setResourceRoot(savedRoot);
    files->setSearchPaths(savedPaths);
}

std::vector<std::string> languageNames() {
    struct Lister : Language {};  // the list without touching the process-wide instance
    return Lister().getLangList();
}

// The language name becomes part of the test name, where GoogleTest accepts only letters, digits
// and underscores, so a language file has to be named within those.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, LangFileTest, ::testing::ValuesIn(languageNames()),
                         [](const auto& info) { return info.param; });

TEST(LanguageListFileTest, NamesEveryLanguageOfTheList) {
    const auto entries = readEntries(kLangFolder + "LanguageList.xml");
    // Ends the test on a wrong count, because the entries are indexed below. The keys count from 1
    // and the entries from 0, so key n belongs to entry n - 1.
    ASSERT_EQ(entries.size(), static_cast<size_t>(Language::kLanguageCount));
    std::set<std::string> names;
    for (int n = 1; n <= Language::kLanguageCount; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, LangKeys::kLanguageNameFormat, n);
        EXPECT_EQ(entries[static_cast<size_t>(n - 1)].first, key);
        EXPECT_FALSE(entries[static_cast<size_t>(n - 1)].second.empty()) << key;
        names.insert(entries[static_cast<size_t>(n - 1)].second);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(Language::kLanguageCount));
    EXPECT_EQ(entries[1].second, "English");
}

TEST(LanguageListFileTest, TheFolderHoldsOnlyKnownLanguageFiles) {
    const std::vector<std::string> languages = languageNames();
    std::set<std::string> expected(languages.begin(), languages.end());
    expected.insert("LanguageList");
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(kLangFolder)) found.insert(entry.path().stem().string());
    // Comparing whole sets catches a language without a file as well as a file without a language.
    EXPECT_EQ(found, expected);
}

TEST(LangKeysTest, EveryKeyIsListedOnce) {
    // Holds strings, not pointers, so that two separate literals with the same text count as a
    // repeat. A null key has to be ruled out before it is turned into a string.
    std::set<std::string> unique;
    for (const char* key : LangKeys::allTextKeys()) {
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(unique.insert(key).second) << key;
    }
    EXPECT_TRUE(unique.count("selectLanguage"));
    EXPECT_TRUE(unique.count("Network_fail_title"));
    EXPECT_TRUE(unique.count("Sat."));
    EXPECT_TRUE(unique.count("December"));
}

}  // namespace
