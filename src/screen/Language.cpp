#include "screen/Language.h"

#include <array>
#include <cstdlib>
#include <optional>

#include "bridge/MessageNames.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "screen/BuiltInEnglish.h"
#include "screen/LanguageFile.h"

namespace {

constexpr std::array<const char*, Language::kLanguageCount> kLanguageNames = {
    "ChineseSimplified", "English", "ChineseTraditional", "French",     "German", "Korean", "Portuguese",
    "Russian",           "Spanish", "Japanese",           "Indonesian",
};

constexpr const char* kLanguageListFile = "data/lang/LanguageList.xml";
constexpr const char* kLanguageFolder = "data/lang/";
constexpr const char* kFontFile = "fonts/tarnquil_pictographic.fnt";

struct CodeToIndex {
    const char* code;
    int index;
};
// Languages the device can start in; Simplified Chinese (0) and Indonesian (10) are reached only
// by choosing them on the language board.
constexpr std::array<CodeToIndex, 8> kDeviceLanguages = {{
    {"zh", 2},
    {"fr", 3},
    {"de", 4},
    {"es", 8},
    {"ru", 7},
    {"ko", 5},
    {"ja", 9},
    {"pt", 6},
}};
// The platform's numbers 1 … 11 (Chinese, French, Italian, German, Spanish, Dutch, Russian,
// Korean, Japanese, Hungarian, Portuguese) to list indices.
constexpr std::array<int, 11> kPlatformLanguages = {2, 3, 1, 4, 8, 1, 7, 5, 9, 1, 6};

std::string& deviceLanguageCode() {
    static std::string code;
    return code;
}

bool isValidIndex(int index) { return index >= 0 && index < Language::kLanguageCount; }

// "fr_CA.UTF-8", "FR" and "fr:en" all name French.
std::string twoLetterCode(std::string_view text) {
    std::string code(text.substr(0, 2));
    for (char& c : code) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return code;
}

}  // namespace

Language* Language::shared() {
    static Language* instance = new Language();
    return instance;
}

Language::Language() : langList_(kLanguageNames.begin(), kLanguageNames.end()) {
    const int stored =
        engine::SettingsStore::share()->getInt(SettingsKeys::kSelectLanguage, getDefaultLangIdx());
    if (isValidIndex(stored)) {
        curLangIdx_ = stored;
    } else {
        // Our own writes never store such a value; a damaged store must not index past the list.
        engine::Log::debug("[lang] stored language %d is not in the list, using the device language", stored);
        curLangIdx_ = getDefaultLangIdx();
    }
}

int Language::getCurLangIdx() const { return curLangIdx_; }

std::string Language::getValue(const char* key) const {
    const std::string file = getCurLangFileName();
    if (std::optional<std::string> text = LanguageFile::findValue(file.c_str(), key)) return *text;
    // No language file to read (a broken install): the English built into the program, and one
    // warning per file, not one per text.
    if (toldMissing_.insert(file).second)
        engine::Log::warning("[lang] cannot read %s; showing the built-in English texts", file.c_str());
    return LanguageFile::getStrValueInText(BuiltInEnglish::text(), key);
}

std::string Language::getLanguageName(const char* key) const {
    return LanguageFile::getStrValueByKey(kLanguageListFile, key);
}

void Language::selectLanguage(int index) {
    if (!engine::SettingsStore::share()->getBool(SettingsKeys::kHasAlreadySelectLanguage, false)) {
        index = getDefaultLangIdx();
    }
    if (!isValidIndex(index)) {
        engine::Log::debug("[lang] selectLanguage(%d) is not a language of the list", index);
        return;
    }
    if (index == curLangIdx_) return;
    curLangIdx_ = index;
    engine::SettingsStore::share()->setInt(SettingsKeys::kSelectLanguage, index);
    engine::MessageBus::share()->post(Msg::kUpdateLanguage);
}

std::string Language::getLangName(int index) const {
    return isValidIndex(index) ? langList_[static_cast<size_t>(index)] : std::string();
}

std::string Language::getCurLangFileName() const {
    return kLanguageFolder + getLangName(getCurLangIdx()) + ".xml";
}

std::string Language::getCurBMFontFileName() { return kFontFile; }

int Language::getDefaultLangIdx() {
    const std::string& reported = deviceLanguageCode();
    return langIdxForLanguageCode(reported.empty() ? environmentLanguageCode() : reported);
}

void Language::setDeviceLanguageCode(const std::string& code) { deviceLanguageCode() = twoLetterCode(code); }

int Language::langIdxForLanguageCode(std::string_view code) {
    for (const CodeToIndex& entry : kDeviceLanguages) {
        if (code == entry.code) return entry.index;
    }
    return kEnglish;
}

int Language::langIdxForPlatformLanguage(int platformNumber) {
    if (platformNumber < 1 || platformNumber > static_cast<int>(kPlatformLanguages.size())) return kEnglish;
    return kPlatformLanguages[static_cast<size_t>(platformNumber - 1)];
}

std::string Language::environmentLanguageCode() {
    // The order in which the C library itself decides the language of messages.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        return twoLetterCode(value);
    }
    return "";
}
