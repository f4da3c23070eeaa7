// Dates read as each language writes them, from the language files the game ships.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "screen/DateText.h"
#include "screen/Language.h"

namespace {

// Runs on the shipped assets with a settings store held in memory. File system, store and language
// are shared by the whole process, so what SetUp replaces is kept in the members and put back by
// TearDown.
class DateTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::FileSystem::share();
        savedRoot_ = files->resourceRoot();
        savedPaths_ = files->searchPaths();
        files->setResourceRoot(std::string(PYRAMID_SOURCE_DIR) + "/assets");
        files->setSearchPaths({""});
        savedStore_ = engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        engine::SettingsStore::share()->setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    }
    void TearDown() override {
        // The language is reset while the in-memory store is still in place, so anything the
        // selection saves stays out of the store that returns on the next line.
        Language::shared()->selectLanguage(Language::kEnglish);
        engine::SettingsStore::replaceShared(std::move(savedStore_));
        auto* files = engine::FileSystem::share();
        files->setResourceRoot(savedRoot_);
        files->setSearchPaths(savedPaths_);
    }

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
    std::unique_ptr<engine::SettingsStore> savedStore_;
};

// The rows cover what a pattern can change: the order of day and month, the words or signs between
// them, and the form of the day. French writes day 1 as "1er" but day 15 as plain "15".
TEST_F(DateTextTest, EachLanguageWritesADateItsOwnWay) {
    const struct {
        int language;
        int month, day;
        const char* text;
    } cases[] = {
        {Language::kEnglish, 1, 3, "January 3"},
        {4, 1, 3, "3. Januar"},
        {7, 1, 3, "3 января"},
        {7, 5, 21, "21 мая"},
        {3, 1, 1, "1er janvier"},
        {3, 8, 15, "15 août"},
        {8, 1, 3, "3 de enero"},
        {6, 12, 25, "25 de dezembro"},
        {10, 3, 9, "9 Maret"},
        {9, 1, 3, "1月3日"},
        {0, 10, 1, "10月1日"},
        {2, 2, 28, "2月28日"},
        {5, 1, 3, "1월 3일"},
    };
    for (const auto& c : cases) {
        Language::shared()->selectLanguage(c.language);
        EXPECT_EQ(DateText::of(c.month, c.day), c.text) << "language " << c.language;
    }
}

// Every month of every language has a name of its own in a date, and no date still shows the
// pattern's place holders.
TEST_F(DateTextTest, EveryLanguageNamesTwelveDifferentMonths) {
    for (int language = 0; language < Language::kLanguageCount; ++language) {
        Language::shared()->selectLanguage(language);
        std::set<std::string> dates;
        for (int month = 1; month <= 12; ++month) {
            // Day 14 is larger than any month number, so finding "14" in the text shows that the
            // day itself was filled in.
            const std::string date = DateText::of(month, 14);
            EXPECT_EQ(date.find('{'), std::string::npos) << language << ": " << date;
            EXPECT_NE(date.find("14"), std::string::npos) << language << ": " << date;
            dates.insert(date);
        }
        // The day is the same throughout, so two months with one name would give equal dates, and
        // the set would hold fewer than 12.
        EXPECT_EQ(dates.size(), 12u) << "language " << language;
    }
}

}  // namespace
