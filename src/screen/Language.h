#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

// The current language: its index into the built-in list of eleven languages, its texts by key
// (read from data/lang/<name>.xml on every lookup) and its bitmap font. The player's choice is
// kept in the settings store; a change is announced with "msgUpdateLanguage".
class Language {
public:
    static constexpr int kLanguageCount = 11;
    static constexpr int kEnglish = 1;

    // The instance, created on first use: the list is built, then the current index is read from
    // "strgSelectLanguage" with the device's default index as its default.
    static Language* shared();
    virtual ~Language() = default;

    [[nodiscard]] virtual int getCurLangIdx() const;

    // The text of `key` in the current language's file; "" when the key or the file is missing
    // (no other language is tried).
    [[nodiscard]] std::string getValue(const char* key) const;
    // The value of `key` ("language_1" … "language_11") in data/lang/LanguageList.xml.
    [[nodiscard]] std::string getLanguageName(const char* key) const;
    // Makes `index` current, unless the player has never chosen a language on the language
    // board: then the device language rules. Stores and announces only a real change.
    void selectLanguage(int index);

    // The list name of a language ("French"): its file's base name and its analytics value;
    // "" outside 0 … 10.
    [[nodiscard]] std::string getLangName(int index) const;
    [[nodiscard]] const std::vector<std::string>& getLangList() const { return langList_; }
    // The language file of the current language, "data/lang/<name>.xml".
    [[nodiscard]] std::string getCurLangFileName() const;
    // Every language is drawn with the same bitmap font.
    static std::string getCurBMFontFileName();

    // The device's default index: from the code the host reported, else (on the desktop) from the
    // LANGUAGE, LC_ALL, LC_MESSAGES and LANG environment, the first one set.
    static int getDefaultLangIdx();
    // Lets a host that knows the device language (the phone) report its two-letter code;
    // "" goes back to reading the environment.
    static void setDeviceLanguageCode(const std::string& code);
    // The default index for a two-letter code: Chinese gives Traditional Chinese, every code
    // without a language of its own gives English. Simplified Chinese and Indonesian are never
    // chosen this way.
    static int langIdxForLanguageCode(std::string_view code);
    // The same for the platform's language numbers (English 0, Chinese 1, French 2, … Portuguese 11).
    static int langIdxForPlatformLanguage(int platformNumber);
    // The first two letters, lower-cased, of the first non-empty of LANGUAGE, LC_ALL, LC_MESSAGES
    // and LANG; "" when none is set.
    static std::string environmentLanguageCode();

protected:
    // Tests build their own instances to start from a chosen store and device language.
    Language();

private:
    int curLangIdx_ = kEnglish;
    std::vector<std::string> langList_;
    // Language files found unreadable, each told once.
    mutable std::set<std::string> toldMissing_;
};
