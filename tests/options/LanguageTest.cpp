/*
 * Checks which language the program speaks and where its texts come from. The first fixture clears
 * the locale variables, puts a write-counting store in place of the shared one and counts the
 * "msgUpdateLanguage" announcements; a test prepares store and environment, then makes a Language
 * of its own and reads its index. The second fixture builds on the first and points the shared
 * file system at a temporary resource folder, so that texts come from files the test wrote. Store,
 * environment and search paths belong to the whole process, so each fixture's TearDown puts back
 * what its SetUp replaced.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "screen/Language.h"

namespace {

namespace fs = std::filesystem;

// Listed in the order in which the lookup consults them, the strongest first. The fixture's saved
// values follow the same order.
constexpr std::array<const char*, 4> kLocaleVariables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// An instance of our own, so that each test starts from its own store and device language.
class TestLang : public Language {
public:
    // A public constructor, so that a test can have an object beside the one that shared() hands
    // out.
    TestLang() = default;
};

// Counts the writes that reach the store, to tell "stored again" from "left alone".
class CountingStore : public engine::SettingsStore {
public:
    // Reads are passed on uncounted, so a test may look at the store without disturbing the count.
    bool getBool(const std::string& key, bool d) const override { return inner_->getBool(key, d); }
    int getInt(const std::string& key, int d) const override { return inner_->getInt(key, d); }
    // Counted even when the value equals the stored one; that is how a needless write shows up.
    void setBool(const std::string& key, bool v) override {
        ++writes;
        inner_->setBool(key, v);
    }
    void setInt(const std::string& key, int v) override {
        ++writes;
        inner_->setInt(key, v);
    }
    std::optional<std::string> getText(const std::string& key) const override { return inner_->getText(key); }
    void setText(const std::string& key, const std::string& v) override {
        ++writes;
        inner_->setText(key, v);
    }
    // Counts the test's own set calls too, so a test that prepares the store has to compare with a
    // count taken afterwards.
    int writes = 0;

private:
    std::unique_ptr<engine::SettingsStore> inner_ = engine::SettingsStore::makeInMemory();
};

// Clears the locale environment and the host's report for a test, and puts both back after it.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            // Copied into a string before the variable is removed, since the pointer from getenv
            // need not outlive that. A missing value is kept apart from an empty one, so that
            // TearDown can tell whether to set or to unset.
            savedEnv_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        // An empty code stands for "the host has reported nothing" and lets the environment
        // decide.
        Language::setDeviceLanguageCode("");
        auto store = std::make_unique<CountingStore>();
        // Taken before the move below, which leaves the local pointer empty. From then on the
        // shared slot owns the store and store_ merely points at it.
        store_ = store.get();
        previousStore_ = engine::SettingsStore::replaceShared(std::move(store));
        engine::MessageBus::share()->addObserver(this, "msgUpdateLanguage", [this](intptr_t) { ++updates_; });
    }
    void TearDown() override {
        // The observer refers to this fixture, so it has to go before the fixture is destroyed.
        engine::MessageBus::share()->removeAllObservers(this);
        // Puts the former store back. The counting store handed back in exchange is dropped at
        // once, so store_ must not be used after this line.
        engine::SettingsStore::replaceShared(std::move(previousStore_));
        Language::setDeviceLanguageCode("");
        for (size_t i = 0; i < kLocaleVariables.size(); ++i) {
            if (savedEnv_[i]) {
                ::setenv(kLocaleVariables[i], savedEnv_[i]->c_str(), 1);
            } else {
                ::unsetenv(kLocaleVariables[i]);
            }
        }
    }

    CountingStore* store_ = nullptr;
    // Announcements of "msgUpdateLanguage" since SetUp.
    int updates_ = 0;

private:
    // Entry i belongs to kLocaleVariables[i]; nullopt means the variable was not set at all.
    std::vector<std::optional<std::string>> savedEnv_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

TEST_F(LanguageTest, DeviceLanguageCodesMapToTheirListIndex) {
    struct Case {
        const char* code;
        int index;
    };
    // Codes without a language of their own fall to English, index 1, and so do the empty code and
    // "C". "id" does too, although Indonesian is in the list: it can be chosen but is not picked
    // from the device.
    const Case cases[] = {
        {"zh", 2}, {"fr", 3}, {"de", 4}, {"es", 8}, {"ru", 7}, {"ko", 5}, {"ja", 9}, {"pt", 6},
        {"en", 1}, {"it", 1}, {"nl", 1}, {"hu", 1}, {"id", 1}, {"", 1},   {"C", 1},  {"zz", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Language::langIdxForLanguageCode(c.code), c.index) << c.code;
}

TEST_F(LanguageTest, PlatformLanguageNumbersMapThroughTheTable) {
    // The position is the platform's number and the value the list index: number 2 gives 3,
    // French. Numbers 3, 6 and 10 have no entry of their own and give English.
    const int expected[] = {1, 2, 3, 1, 4, 8, 1, 7, 5, 9, 1, 6};  // numbers 0 (English) … 11
    for (int number = 0; number <= 11; ++number) {
        EXPECT_EQ(Language::langIdxForPlatformLanguage(number), expected[number]) << number;
    }
    // Numbers on either side of the table are answered with English and must not index past its
    // ends.
    for (int number : {-1, 12, 13, 1000})
        EXPECT_EQ(Language::langIdxForPlatformLanguage(number), 1) << number;
}

TEST_F(LanguageTest, EnvironmentIsReadInLocaleOrderAndCutToTwoLetters) {
    // With the four variables cleared there is no code at all, and the default becomes English.
    // From here the test sets them from the weakest to the strongest, so each one that is filled
    // takes over from the one before.
    EXPECT_EQ(Language::environmentLanguageCode(), "");
    EXPECT_EQ(Language::getDefaultLangIdx(), Language::kEnglish);

    ::setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Language::environmentLanguageCode(), "ru");
    ::setenv("LC_MESSAGES", "ko_KR", 1);
    EXPECT_EQ(Language::environmentLanguageCode(), "ko");
    ::setenv("LC_ALL", "DE", 1);
    // Upper case is lowered, so "DE" is read as "de".
    EXPECT_EQ(Language::environmentLanguageCode(), "de");
    ::setenv("LANGUAGE", "", 1);  // set but empty: the next variable decides
    EXPECT_EQ(Language::environmentLanguageCode(), "de");
    ::setenv("LANGUAGE", "pt_BR:en", 1);
    // LANGUAGE may hold a list of languages; cutting to two letters keeps the start of its first
    // entry, so "pt_BR:en" gives "pt" and index 6.
    EXPECT_EQ(Language::environmentLanguageCode(), "pt");
    EXPECT_EQ(Language::getDefaultLangIdx(), 6);
}

TEST_F(LanguageTest, ReportedDeviceLanguageWinsOverTheEnvironment) {
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    // A report may carry a region too: "ja_JP" counts as "ja". Clearing the report below lets LANG
    // decide again, and "fr" gives 3.
    Language::setDeviceLanguageCode("ja_JP");
    EXPECT_EQ(Language::getDefaultLangIdx(), 9);
    Language::setDeviceLanguageCode("");
    EXPECT_EQ(Language::getDefaultLangIdx(), 3);
}

TEST_F(LanguageTest, FirstStartFollowsTheDevice) {
    ::setenv("LANG", "it_IT.UTF-8", 1);
    // Italian is not among the languages, so the start is in English.
    EXPECT_EQ(TestLang().getCurLangIdx(), Language::kEnglish);
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_EQ(TestLang().getCurLangIdx(), 2);  // Chinese starts in Traditional Chinese
    EXPECT_EQ(store_->writes, 0);              // the default is not written
}

TEST_F(LanguageTest, StoredChoiceWinsAndBrokenStoredIndexFallsBackToTheDevice) {
    ::setenv("LANG", "de_DE", 1);
    // The list has eleven languages, so 10 is the last valid index and 11, tried below, the first
    // one past it.
    store_->setInt(SettingsKeys::kSelectLanguage, 10);
    EXPECT_EQ(TestLang().getCurLangIdx(), 10);
    for (int broken : {-1, 11, 99}) {
        store_->setInt(SettingsKeys::kSelectLanguage, broken);
        // A new object for each broken value; it falls back to "de" from LANG, index 4, and not to
        // English.
        EXPECT_EQ(TestLang().getCurLangIdx(), 4) << broken;
    }
}

TEST_F(LanguageTest, ChoosingALanguageStoresAndAnnouncesOnlyARealChange) {
    // Marks the player as having chosen. Without it selectLanguage would take the device's
    // language in place of the index asked for.
    store_->setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    TestLang lang;
    // Taken after the preparation above, whose write is counted as well.
    const int writesBefore = store_->writes;

    lang.selectLanguage(3);
    EXPECT_EQ(lang.getCurLangIdx(), 3);
    EXPECT_EQ(store_->getInt(SettingsKeys::kSelectLanguage, -5), 3);
    EXPECT_EQ(updates_, 1);
    // One write, the index itself: selectLanguage leaves the flag for "has chosen" to its caller.
    EXPECT_EQ(store_->writes, writesBefore + 1);

    lang.selectLanguage(3);
    EXPECT_EQ(updates_, 1);
    // Choosing the current language again neither writes nor announces.
    EXPECT_EQ(store_->writes, writesBefore + 1);
}

TEST_F(LanguageTest, BeforeThePlayerHasChosenTheDeviceLanguageRules) {
    ::setenv("LANG", "es_ES.UTF-8", 1);
    // A stored index without the flag: the object starts in English, but this does not count as
    // the player's choice.
    store_->setInt(SettingsKeys::kSelectLanguage, 1);
    TestLang lang;
    lang.selectLanguage(5);  // not chosen yet: Spanish, the device's language, instead
    EXPECT_EQ(lang.getCurLangIdx(), 8);
    EXPECT_EQ(store_->getInt(SettingsKeys::kSelectLanguage, -5), 8);
    EXPECT_EQ(updates_, 1);
    // Index 0 is replaced by Spanish as well, and Spanish is already current, so the count of
    // announcements stays at 1.
    lang.selectLanguage(0);
    EXPECT_EQ(lang.getCurLangIdx(), 8);
    EXPECT_EQ(updates_, 1);
}

TEST_F(LanguageTest, IndexOutsideTheListChangesNothing) {
    store_->setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    TestLang lang;
    const int before = lang.getCurLangIdx();
    // -1 and 11 lie just outside the valid range of 0 to 10. They are ignored and not clamped to
    // its nearest end.
    for (int index : {-1, 11, 1000}) lang.selectLanguage(index);
    EXPECT_EQ(lang.getCurLangIdx(), before);
    EXPECT_EQ(updates_, 0);
}

TEST_F(LanguageTest, ListNamesAreTheFileNamesAndTheFontIsShared) {
    TestLang lang;
    const std::vector<std::string> expected = {
        "ChineseSimplified", "English", "ChineseTraditional", "French",    "German", "Korean", "Portuguese",
        "Russian",           "Spanish", "Japanese",           "Indonesian"};
    EXPECT_EQ(lang.getLangList(), expected);
    EXPECT_EQ(lang.getLangName(3), "French");
    // An index past the end gives an empty name and does not read outside the list.
    EXPECT_EQ(lang.getLangName(11), "");
    // The path is built from the list's name, so renaming a language in the list means renaming
    // its file.
    EXPECT_EQ(lang.getCurLangFileName(), "data/lang/English.xml");
    EXPECT_EQ(Language::getCurBMFontFileName(), "fonts/tarnquil_pictographic.fnt");
}

// Texts read through the file system's search paths, from a resource folder of the test's own.
class LanguageTextTest : public LanguageTest {
protected:
    // The base SetUp comes first, because the last line here needs the store that it creates.
    void SetUp() override {
        LanguageTest::SetUp();
        auto* files = engine::FileSystem::share();
        // Root and search paths are saved before they are replaced below; TearDown puts them back.
        savedRoot_ = files->resourceRoot();
        savedPaths_ = files->searchPaths();
        root_ = fs::temp_directory_path() / ("pyramid_lang_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "res" / "data" / "lang");
        // The three files differ on purpose: English has both keys, French lacks "Later", and the
        // other languages have no file, so a missing text and a missing file can be told apart.
        write("English.xml",
              "<texts><text key=\"OK\" value=\"OK\"/><text key=\"Later\" value=\"Later\"/></texts>");
        write("French.xml", "<texts><text key=\"OK\" value=\"D'accord\"/></texts>");
        // The literal is split after \xA7 because a hex escape takes in as many hex digits as
        // follow, and the "a" of "ais" is one.
        write("LanguageList.xml",
              "<languages><language key=\"language_4\" value=\"Fran\xC3\xA7"
              "ais\"/></languages>");
        files->setResourceRoot(root_.string());
        // There is no "Resources" folder under this root, so a file is found when the search goes
        // on to "res".
        files->setSearchPaths({"Resources", "res"});
        // With the flag set, selectLanguage takes the index a test asks for and not the device's.
        store_->setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    }
    void TearDown() override {
        auto* files = engine::FileSystem::share();
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
        fs::remove_all(root_);
        // Last, in the reverse order of SetUp: file system first, then the folder, then store and
        // environment.
        LanguageTest::TearDown();
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "res" / "data" / "lang" / name, std::ios::binary) << text;
    }

    fs::path root_;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

TEST_F(LanguageTextTest, TextsComeFromTheCurrentLanguageOnly) {
    TestLang lang;
    EXPECT_EQ(lang.getValue("OK"), "OK");
    EXPECT_EQ(lang.getValue("Later"), "Later");
    lang.selectLanguage(3);
    EXPECT_EQ(lang.getValue("OK"), "D'accord");
    EXPECT_EQ(lang.getValue("Later"), "");  // English has it, French does not: no fallback
    // A null key is answered with empty text.
    EXPECT_EQ(lang.getValue(nullptr), "");
}

// A language file that cannot be read (a broken install) is told once, and the English texts
// built into the program stand in, so that no caption is blank; with the English file gone too.
TEST_F(LanguageTextTest, AnUnreadableLanguageFileIsToldOnceAndTheBuiltInEnglishShows) {
    std::vector<std::string> lines;
    auto previous = engine::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    TestLang lang;
    lang.selectLanguage(9);  // no Japanese file here
    // French merely lacks a key and gives empty text, but here the whole file is missing, so the
    // built-in English answers.
    EXPECT_EQ(lang.getValue("OK"), "OK");
    EXPECT_EQ(lang.getValue("exit_question"), "Leave the game? It is saved.");
    // The built-in texts do not invent a caption: a key they lack still gives empty text.
    EXPECT_EQ(lang.getValue("no such key"), "");
    // With its file gone, English is in the same position as Japanese above, and the built-in
    // texts stand in for it too.
    fs::remove(root_ / "res" / "data" / "lang" / "English.xml");
    lang.selectLanguage(Language::kEnglish);
    EXPECT_EQ(lang.getValue("ContactUs"), "Contact Us");
    EXPECT_EQ(lang.getValue("score"), "score");
    // Put back before the ASSERT below, which leaves the test when it fails.
    engine::Log::setSink(previous);
    // Three lookups without the Japanese file and two without the English one leave one line each,
    // in the order in which the files were missed.
    ASSERT_EQ(lines.size(), 2u) << "one line per unreadable file";
    EXPECT_NE(lines[0].find("Japanese.xml"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("English.xml"), std::string::npos) << lines[1];
}

TEST_F(LanguageTextTest, LanguageNamesComeFromTheListFile) {
    TestLang lang;
    lang.selectLanguage(7);  // the list file is the same in every language
    EXPECT_EQ(lang.getLanguageName("language_4"),
              "Fran\xC3\xA7"
              "ais");
    // A name that the list file does not hold comes back empty, like any other missing text.
    EXPECT_EQ(lang.getLanguageName("language_12"), "");
}

TEST_F(LanguageTextTest, AnEditedFileIsSeenAtTheNextLookup) {
    TestLang lang;
    EXPECT_EQ(lang.getValue("OK"), "OK");
    write("English.xml", "<texts><text key=\"OK\" value=\"Okay\"/></texts>");
    // The same object gives the new text, so a file that was read once is not held on to for good.
    // "Okay" is also longer than "OK", which changes the size of the file.
    EXPECT_EQ(lang.getValue("OK"), "Okay");
}

}  // namespace
