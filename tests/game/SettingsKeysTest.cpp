/*
 * Fixes the values a player starts with when nothing is stored, and the exact spelling of keys
 * built from dates. Both matter to existing settings: a changed key would no longer find the value
 * saved under the old one.
 */
#include <gtest/gtest.h>

#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "platform/TempDir.h"

namespace {

namespace keys = SettingsKeys;

TEST(SettingsKeys, AFreshInstallationReadsTheDefaultsOfEveryChoice) {
    testing_support::TempDir dir;
    // The file is new and the folder is temporary, so no key exists and each read returns the
    // fallback passed with it.
    auto store = engine::SettingsStore::openFile(dir.file("settings.db"));
    EXPECT_FALSE(store->getBool(keys::kIsDraw3, false));  // draw one
    EXPECT_EQ(store->getBool(keys::kIsAutoHint, keys::kDefaultIsAutoHint), true);
    EXPECT_EQ(store->getBool(keys::kIsSoundOn, keys::kDefaultIsSoundOn), true);
    EXPECT_FALSE(store->getBool(keys::kIsLeftHand, false));  // right-hand layout
    EXPECT_EQ(store->getInt(keys::kSelectLanguage, keys::kDefaultSelectLanguage), 1);
    // The three theme choices share one default, so changing it moves them together.
    for (const char* theme : {keys::kGameBgId, keys::kCardBackId, keys::kCardFaceId})
        EXPECT_EQ(store->getInt(theme, keys::kDefaultThemeId), 1) << theme;
    EXPECT_TRUE(store->getBool(keys::kIsShowHowToPlayBoard, keys::kDefaultIsShowHowToPlayBoard));
    EXPECT_TRUE(store->getBool(keys::kIsNotifyChallenge, keys::kDefaultIsNotifyChallenge));
    EXPECT_EQ(store->getInt(keys::kLastChallengeYear, keys::kDefaultLastChallengeYear), 2016);
    EXPECT_EQ(store->getInt(keys::kLastChallengeMonth, keys::kDefaultLastChallengeMonth), 5);
    EXPECT_EQ(store->getInt(keys::kLastChallengeDay, keys::kDefaultLastChallengeDay), 1);
    EXPECT_EQ(
        store->getInt(keys::formatKey(keys::kBestDayOfMonthFormat, 2017, 3), keys::kDefaultBestDayOfMonth),
        1);
    EXPECT_EQ(store->getInt(keys::kBestTimeOfWin, 0), 0);  // no win yet
}

TEST(SettingsKeys, DatedKeysHaveNoLeadingZerosSoTheDailyWinKeyIsSharedByTwoDates) {
    EXPECT_EQ(keys::formatKey(keys::kBestScoreOfDayFormat, 2017, 3, 5), "Best_Score_2017_3_5");
    EXPECT_EQ(keys::formatKey(keys::kIsChallengeSuccessFormat, 2017, 3, 5), "Is_Challenge_Success_2017_3_5");
    // Without separators, 2017, 1, 15 and 2017, 11, 5 both join to 2017115. The two keys above
    // keep underscores between the parts, so such dates stay apart there.
    const std::string fifteenthOfJanuary = keys::formatKey(keys::kWinsOfDayFormat, 2017, 1, 15);
    const std::string fifthOfNovember = keys::formatKey(keys::kWinsOfDayFormat, 2017, 11, 5);
    EXPECT_EQ(fifteenthOfJanuary, "2017115");
    EXPECT_EQ(fifthOfNovember, fifteenthOfJanuary);
    auto store = engine::SettingsStore::makeInMemory();
    // The first date raises the count from 0 to 1. The second reads that same 1 and stores 2, so a
    // win on either date shows up under both.
    store->setInt(fifteenthOfJanuary, store->getInt(fifteenthOfJanuary, 0) + 1);
    store->setInt(fifthOfNovember, store->getInt(fifthOfNovember, 0) + 1);
    EXPECT_EQ(store->getInt(keys::formatKey(keys::kWinsOfDayFormat, 2017, 1, 15), 0), 2);
}

}  // namespace
