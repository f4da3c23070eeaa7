/*
 * Checks the catalogue of backdrops and card backs, and the locks and "new" marks kept for them.
 * Themes numbers each list from 1, with the built-in names first and the names reported by the
 * host after them, so an id is a place in its list. ThemeLocks keeps its flags in the settings
 * store under keys that end in the id, and announces an unlock through messages. Tests that need a
 * stored choice write it before the catalogue is built.
 */
#include <string>

#include "game/SettingsKeys.h"
#include "host/HostServices.h"
#include "host/HostTestFixture.h"
#include "screen/ThemeLocks.h"
#include "screen/Themes.h"

namespace {

class ThemesTest : public HostTest {
protected:
    // The catalogue as a fresh start builds it from the host's theme strings.
    Themes* startWith(const std::string& backdrops, const std::string& cardBacks = "") {
        // Both answers are set before init, because init builds the two lists from them.
        host().answer("getBackGroundThemeNames", backdrops);
        host().answer("getCardBackThemeNames", cardBacks);
        Themes::share()->init();
        return Themes::share();
    }
};

TEST_F(ThemesTest, FreshInstallUsesTheFirstThemesAndOnlyTheBuiltInOnes) {
    Themes* skins = startWith("");
    EXPECT_EQ(skins->getGameBgID(), 1);
    EXPECT_EQ(skins->getCardBackID(), 1);
    EXPECT_EQ(skins->getCardFaceID(), 1);
    EXPECT_FALSE(skins->getFindNewTheme());
    // The sizes are asserted, not just expected, because front() and back() on an empty list would
    // be undefined.
    ASSERT_EQ(skins->getGameBgFileNames().size(), 9u);
    ASSERT_EQ(skins->getCardBgFileNames().size(), 10u);
    EXPECT_EQ(skins->getGameBgFileNames().front(), "BG01.jpg");
    EXPECT_EQ(skins->getCardBgFileNames().back(), "Card-Back-BG-10.png");
}

TEST_F(ThemesTest, StoredIdsBelowOneReadAsOne) {
    store().setInt(SettingsKeys::kGameBgId, 0);
    store().setInt(SettingsKeys::kCardBackId, -3);
    store().setInt(SettingsKeys::kCardFaceId, 2);
    Themes* skins = startWith("");
    EXPECT_EQ(skins->getGameBgID(), 1);
    EXPECT_EQ(skins->getCardBackID(), 1);
    EXPECT_EQ(skins->getCardFaceID(), 2);
}

// A name counts once a comma closes it, so the unfinished y.jpg in the second text is dropped.
// Blanks are part of a name here, unlike in Analytics::splitStringByChar, which drops them.
TEST_F(ThemesTest, ThemeStringNamesEndWithACommaAndEmptyNamesKeepTheirPlace) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(Themes::parseThemeString("x.jpg,y.jpg,"), (Names{"x.jpg", "y.jpg"}));
    EXPECT_EQ(Themes::parseThemeString("x.jpg,y.jpg"), (Names{"x.jpg"}));
    EXPECT_EQ(Themes::parseThemeString("a.jpg,,b.jpg,"), (Names{"a.jpg", "", "b.jpg"}));
    EXPECT_EQ(Themes::parseThemeString("nocomma.jpg"), Names{});
    EXPECT_EQ(Themes::parseThemeString(""), Names{});
    EXPECT_EQ(Themes::parseThemeString(" a.jpg ,"), (Names{" a.jpg "}));
}

TEST_F(ThemesTest, BuiltInThemesAreAssetsAndDownloadedOnesLiveInTheWritableDirectory) {
    Themes* skins = startWith("x.jpg,y.jpg,", "gold.png,");
    // With 9 built-in backdrops the first downloaded one has id 10; with 10 built-in card backs
    // the first downloaded one has id 11.
    EXPECT_EQ(skins->getGameBgFileNameByGameBgId(9), "uiforms/ui/GameBg/BG09.jpg");
    EXPECT_EQ(skins->getCardBgFileNameByCardBgId(10), "uiforms/ui/Card/Bg/Card-Back-BG-10.png");
    EXPECT_EQ(skins->getGameBgFileNameByGameBgId(10), dataDir() + "background/x.jpg");
    EXPECT_EQ(skins->getGameBgFileNameByGameBgId(11), dataDir() + "background/y.jpg");
    EXPECT_EQ(skins->getCardBgFileNameByCardBgId(11), dataDir() + "card/gold.png");
}

TEST_F(ThemesTest, HostNamesThatCouldLeaveTheirFolderKeepTheirIdButLoadNothing) {
    // The length of 7 keeps the zero byte inside the string; without it the text would end after
    // "a".
    const std::string nul("a\0b.jpg", 7);
    Themes* skins = startWith(",../up.jpg,..,.,sub/x.jpg,back\\x.jpg," + nul + ",ok.jpg,");
    // The 9 built-in names are followed by seven refused ones (the first is empty) and ok.jpg,
    // which makes 17. The refused names hold ids 10 to 16; if they were removed, ok.jpg would move
    // to 10 and stored ids would point at other themes.
    ASSERT_EQ(skins->getGameBgFileNames().size(), 17u);
    for (int id = 10; id <= 16; ++id) {
        EXPECT_EQ(skins->getGameBgFileNameByGameBgId(id), "") << "id " << id;
    }
    EXPECT_EQ(skins->getGameBgFileNameByGameBgId(17), dataDir() + "background/ok.jpg");
    EXPECT_EQ(skins->getGameBgIdByGameBgName("ok.jpg"), 17);
}

TEST_F(ThemesTest, OverlongPathLoadsNothing) {
    // The name alone has 304 characters, before any folder is put in front of it.
    Themes* skins = startWith(std::string(300, 'x') + ".jpg,");
    EXPECT_EQ(skins->getGameBgFileNameByGameBgId(10), "");
}

// The list holds ten backdrops, so id 12 has no entry. The stored id is still reported as 12, and
// it is the file lookup that falls back to the first theme. Ids 0 and -1 take the same fallback
// for card backs.
TEST_F(ThemesTest, IdBeyondTheListDrawsTheFirstTheme) {
    store().setInt(SettingsKeys::kGameBgId, 12);  // a download the host no longer reports
    Themes* skins = startWith("x.jpg,");
    EXPECT_EQ(skins->getGameBgID(), 12);
    EXPECT_EQ(skins->getGameBgFileNameByGameBgId(skins->getGameBgID()), "uiforms/ui/GameBg/BG01.jpg");
    EXPECT_EQ(skins->getCardBgFileNameByCardBgId(0), "uiforms/ui/Card/Bg/Card-Back-BG-01.png");
    EXPECT_EQ(skins->getCardBgFileNameByCardBgId(-1), "uiforms/ui/Card/Bg/Card-Back-BG-01.png");
}

TEST_F(ThemesTest, NameLookupIsExactAndSearchesItsOwnList) {
    // The same name is in both lists but gets id 10 among 9 built-in backdrops and id 11 among 10
    // built-in card backs, which shows which list was searched. A name that isn't found gives -1.
    Themes* skins = startWith("bg10.jpg,", "bg10.jpg,");
    EXPECT_EQ(skins->getGameBgIdByGameBgName("bg10.jpg"), 10);
    EXPECT_EQ(skins->getGameBgIdByGameBgName("bg10.JPG"), -1);
    EXPECT_EQ(skins->getGameBgIdByGameBgName("BG03.jpg"), 3);
    EXPECT_EQ(skins->getCardBgIdByGameBgName("bg10.jpg"), 11);
    EXPECT_EQ(skins->getCardBgIdByGameBgName("BG03.jpg"), -1);
    EXPECT_EQ(skins->getGameBgIdByGameBgName(""), -1);
}

TEST_F(ThemesTest, SelectionOutsideTheListChangesAndStoresNothing) {
    // Each list now has ten entries, so 0 and 11 lie just outside the range and 10 is the last id
    // accepted below.
    Themes* skins = startWith("x.jpg,");
    skins->selectGameBg(0);
    skins->selectGameBg(11);
    skins->selectCardBack(-1);
    skins->selectCardBack(11);
    EXPECT_EQ(skins->getGameBgID(), 1);
    EXPECT_EQ(skins->getCardBackID(), 1);
    // The fallback -7 can't be a valid id, so getting it back proves that nothing was written
    // under the key.
    EXPECT_EQ(store().getInt(SettingsKeys::kGameBgId, -7), -7);
    EXPECT_EQ(store().getInt(SettingsKeys::kCardBackId, -7), -7);

    skins->selectGameBg(10);
    skins->selectCardBack(10);
    skins->selectCardFace(5);  // unchecked, as the front board guards it
    EXPECT_EQ(store().getInt(SettingsKeys::kGameBgId, -7), 10);
    EXPECT_EQ(store().getInt(SettingsKeys::kCardBackId, -7), 10);
    EXPECT_EQ(store().getInt(SettingsKeys::kCardFaceId, -7), 5);
    EXPECT_EQ(skins->getCardFaceID(), 5);
}

TEST_F(ThemesTest, InitForgetsTheAnnouncedTheme) {
    Themes* skins = startWith("");
    skins->setFindNewTheme(true);
    skins->setNewGameBgName("sea.jpg");
    skins->setNewCardBackName("gold.png");
    // This second init runs on the object that already carries the announcement, so init has to
    // clear these fields itself.
    skins->init();
    EXPECT_FALSE(skins->getFindNewTheme());
    EXPECT_EQ(skins->getNewGameBgName(), "");
    EXPECT_EQ(skins->getNewCardBackName(), "");
}

class ThemeLocksTest : public HostTest {
protected:
    ThemeLocks* locks() { return ThemeLocks::share(); }
};

TEST_F(ThemeLocksTest, FirstRunLocksRatedCardBacksAndInvitedBackdropsOnce) {
    locks()->initFirstRunLocks();
    EXPECT_EQ(store().getInt(SettingsKeys::kShowBackStyleBoardNum, 0), 1);
    // The ids run past both ends of each locked range: card backs 5 and 11 and backdrops 6 and 10
    // must be open.
    for (int id = 1; id <= 11; ++id) {
        EXPECT_EQ(locks()->isBackStyleLock(id), id >= 6 && id <= 10) << "card back " << id;
        EXPECT_EQ(locks()->isBgLock(id), id >= 7 && id <= 9) << "backdrop " << id;
    }
    // Lock and unlock calls take an index from 0, while the queries take an id from 1. The
    // repeated first-run call must leave backdrop 7 open, or it would take back a theme already
    // unlocked.
    locks()->unLockBg(6);  // backdrop 7
    locks()->initFirstRunLocks();
    EXPECT_FALSE(locks()->isBgLock(7));
}

// The lock calls add 1 to their index to form the key, so 6 is stored under 7, while the "new"
// marks use the id as given. The keys are spelled out because a changed prefix would no longer
// find values saved earlier.
TEST_F(ThemeLocksTest, KeysAreThePrefixFollowedByTheId) {
    locks()->lockBg(6);
    locks()->lockBackStyle(0);
    locks()->setBgIsNew(12, true);
    locks()->setBackStyleIsNew(3, true);
    EXPECT_TRUE(store().getBool("st_game_bg_isLock_7", false));
    EXPECT_TRUE(store().getBool("st_card_back_style_isLock_1", false));
    EXPECT_TRUE(store().getBool("st_game_bg_is_new_12", false));
    EXPECT_TRUE(store().getBool("st_card_bark_is_new_3", false));
    EXPECT_TRUE(locks()->isBgIsNew(12));
    EXPECT_TRUE(locks()->isBackStyleIsNew(3));
}

TEST_F(ThemeLocksTest, FirstRatingUnlocksMarksNewAndShowsTheRatingSuccessBoard) {
    locks()->initFirstRunLocks();
    locks()->unLockAllByRate(RATE_SUCCESS);
    for (int id = 6; id <= 10; ++id) {
        EXPECT_FALSE(locks()->isBackStyleLock(id));
        EXPECT_TRUE(locks()->isBackStyleIsNew(id));
    }
    EXPECT_FALSE(store().getBool(SettingsKeys::kHasAlreadyRateUs, false));
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", 12}, {"msgRateSuccess", 0}}));

    // Index 5 is card back 6. It is locked again by hand so that the second rating can be seen to
    // raise the count to 2 without unlocking or announcing anything.
    locks()->lockBackStyle(5);
    locks()->unLockAllByRate(RATE_SUCCESS);
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalRateNum, 0), 2);
    EXPECT_TRUE(locks()->isBackStyleLock(6));
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(ThemeLocksTest, FirstRatingFromTheSecondaryBoardMarksThePlayerAsRated) {
    // Unlike RATE_SUCCESS, this source sets the rated flag and opens board 20 without sending
    // msgRateSuccess. No locks were set up here, yet card back 10 is still marked new.
    locks()->unLockAllByRate(OTHER_RATE_SUCCESS);
    EXPECT_TRUE(store().getBool(SettingsKeys::kHasAlreadyRateUs, false));
    EXPECT_TRUE(locks()->isBackStyleIsNew(10));
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", 20}}));
}

TEST_F(ThemeLocksTest, FirstInvitationUnlocksTheBackdropsOnlyOnce) {
    locks()->initFirstRunLocks();
    locks()->unLockAllByInvite();
    for (int id = 7; id <= 9; ++id) {
        EXPECT_FALSE(locks()->isBgLock(id));
        EXPECT_TRUE(locks()->isBgIsNew(id));
    }
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", 18}, {"msgInviteSuccess", 0}}));
    // A repeated invitation is counted but sends no messages.
    locks()->unLockAllByInvite();
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalInviteNum, 0), 2);
    EXPECT_TRUE(takeMessages().empty());
}

}  // namespace
