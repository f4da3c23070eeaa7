// The card back and card front boards: locked card backs standing as padlocked blanks that lead
// to the rating board, a rating succeeding while the board is open, "new" marks cleared for all
// ten, choosing a card back and a card front style.

#include <vector>

#include "ThemeBoardFixture.h"
#include "options/themes/BackStyleOptionBoard.h"
#include "options/themes/FrontStyleOptionBoard.h"

// Checks the card back and card front boards by opening them at rest, tapping items and comparing
// the visible nodes with Themes, ThemeLocks and the recorded messages. Card backs 6 to 10 start
// locked: their buttons are hidden, and a tap on the blank beneath leads to the rating board. A
// successful rating reaches an open board only through msgRateSuccess; otherwise the new state
// appears at the next opening. The last test needs no board and checks how an item number is read
// from a node name.
class ThemeCardStyleBoardTest : public ThemeBoardTest {
protected:
    static constexpr int kBacks = BackStyleOptionBoard::kItemCount;

    static std::vector<int> buttonsShown(const BaseBoard& board) {
        return shownNumbers(board, ThemeBoard::kItemPrefix, kBacks);
    }
    static std::vector<int> newSignsShown(const BaseBoard& board) {
        return shownNumbers(board, BackStyleOptionBoard::kNewPrefix, kBacks);
    }
    // Goes by ThemeLocks alone, so the marks can be checked apart from the signs that display
    // them.
    static std::vector<int> markedNew() {
        std::vector<int> ids;
        for (int id = 1; id <= kBacks; ++id) {
            if (ThemeLocks::share()->isBackStyleIsNew(id)) ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(ThemeCardStyleBoardTest, LockedCardBacksShowNoButtonButAPadlockedBlank) {
    ThemeBoard* board = openAtRest(BACK_STYLE);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(buttonsShown(*board), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(newSignsShown(*board).empty());
    EXPECT_TRUE(shownNumbers(*board, BackStyleOptionBoard::kLockPrefix, kBacks).empty());
    // All ten blanks stay visible, those of the open card backs too, because a visible button
    // covers its blank. What is locked therefore shows in the buttons, not in the blanks.
    EXPECT_EQ(shownNumbers(*board, BackStyleOptionBoard::kLockedPrefix, kBacks).size(), 10u);
    EXPECT_TRUE(inUseOn(*board, 1));
    FontLabel* title = labelOf(*board, ThemeBoard::kTitleText);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "CARD BACK STYLE");
}

TEST_F(ThemeCardStyleBoardTest, TappingALockedCardBackOpensTheRatingBoard) {
    ThemeBoard* board = openAtRest(BACK_STYLE);
    ASSERT_NE(board, nullptr);
    // The tap goes to the blank because button 7 is hidden while the card back is locked.
    tapChild(*board, std::string(BackStyleOptionBoard::kLockedPrefix) + "7");

    EXPECT_EQ(posted("msgShowOptionBoard"), std::vector<intptr_t>{RATE});
    EXPECT_TRUE(posted("msgUpdateGameLayer").empty());
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"SelectCardBack:CardBack7"});
    // Card back 1 is the one in use after a fresh start, so the locked tap changed nothing.
    EXPECT_EQ(Themes::share()->getCardBackID(), 1);
    EXPECT_TRUE(inUseOn(*board, 1));
}

TEST_F(ThemeCardStyleBoardTest, TappingAnOpenCardBackPutsItOnEveryCard) {
    ThemeBoard* board = openAtRest(BACK_STYLE);
    ASSERT_NE(board, nullptr);
    tapChild(*board, ThemeBoard::itemName(3));

    EXPECT_EQ(Themes::share()->getCardBackID(), 3);
    EXPECT_EQ(store().getInt(SettingsKeys::kCardBackId, 0), 3);
    EXPECT_TRUE(inUseOn(*board, 3));
    EXPECT_EQ(posted("msgUpdateGameLayer").size(), 1u);
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"SelectCardBack:CardBack3"});
}

TEST_F(ThemeCardStyleBoardTest, ARatingWhileTheBoardIsOpenBringsTheFiveCardBacksInMarkedNew) {
    ThemeBoard* board = openAtRest(BACK_STYLE);
    ASSERT_NE(board, nullptr);
    // This result unlocks card backs 6 to 10 and posts msgRateSuccess, which lets the open board
    // bring in their buttons.
    ThemeLocks::share()->unLockAllByRate(RATE_SUCCESS);

    EXPECT_EQ(posted("msgRateSuccess").size(), 1u);
    EXPECT_EQ(buttonsShown(*board).size(), 10u);
    EXPECT_EQ(newSignsShown(*board), (std::vector<int>{6, 7, 8, 9, 10}));

    // The unlocked card back covers its blank and is chosen like any other.
    takeMessages();
    tapChild(*board, ThemeBoard::itemName(9));
    EXPECT_EQ(Themes::share()->getCardBackID(), 9);
    EXPECT_TRUE(posted("msgShowOptionBoard").empty());
    // It carried the mark: every card back's mark goes, not only its own.
    EXPECT_TRUE(markedNew().empty());
    EXPECT_TRUE(newSignsShown(*board).empty());
}

TEST_F(ThemeCardStyleBoardTest, ARatingFromTheOtherRatingBoardReachesTheBoardOnlyWhenItOpensAgain) {
    ThemeBoard* board = openAtRest(BACK_STYLE);
    ASSERT_NE(board, nullptr);
    // The other result unlocks the same five but posts no msgRateSuccess, so the open board goes
    // on showing five buttons.
    ThemeLocks::share()->unLockAllByRate(OTHER_RATE_SUCCESS);
    EXPECT_TRUE(posted("msgRateSuccess").empty());
    EXPECT_EQ(buttonsShown(*board).size(), 5u);

    // The first board is closed and given time to leave, so that the next opening builds a new one
    // from the current locks.
    board->closeEffect();
    step(kSettleFrames);
    ThemeBoard* again = openAtRest(BACK_STYLE);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(buttonsShown(*again).size(), 10u);
    EXPECT_EQ(newSignsShown(*again), (std::vector<int>{6, 7, 8, 9, 10}));
}

TEST_F(ThemeCardStyleBoardTest, TappingACardBackWithoutTheMarkKeepsTheMarks) {
    ThemeLocks::share()->setBackStyleIsNew(4, true);
    ThemeBoard* board = openAtRest(BACK_STYLE);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(newSignsShown(*board), std::vector<int>{4});
    // Card back 2 has no mark, so the mark on 4 has to survive both in ThemeLocks and on the
    // board.
    tapChild(*board, ThemeBoard::itemName(2));
    EXPECT_EQ(markedNew(), std::vector<int>{4});
    EXPECT_EQ(newSignsShown(*board), std::vector<int>{4});
}

TEST_F(ThemeCardStyleBoardTest, TappingCardFrontTwoStoresItAndRedrawsTheTable) {
    ThemeBoard* board = openAtRest(FRONT_STYLE);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(inUseOn(*board, 1));
    tapChild(*board, ThemeBoard::itemName(2));

    EXPECT_EQ(Themes::share()->getCardFaceID(), 2);
    // A style that was never stored would read as the fallback 0, not 2.
    EXPECT_EQ(store().getInt(SettingsKeys::kCardFaceId, 0), 2);
    EXPECT_TRUE(inUseOn(*board, 2));
    EXPECT_EQ(posted("msgUpdateGameLayer").size(), 1u);
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"SelectCardFront:CardFront2"});
    FontLabel* title = labelOf(*board, ThemeBoard::kTitleText);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "CARD FRONT STYLE");
}

TEST_F(ThemeCardStyleBoardTest, TheCardFrontBoardOpensOnTheStoredStyle) {
    // Chosen before the board exists, so the sign can stand on 2 only if the opening reads the
    // current style.
    Themes::share()->selectCardFace(2);
    ThemeBoard* board = openAtRest(FRONT_STYLE);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(inUseOn(*board, 2));
    // The board has a single sign, matched by position, so this would also fail if both buttons
    // stood at the same place.
    EXPECT_FALSE(inUseOn(*board, 1));
}

TEST(ThemeBoardNumber, ItemNumbersAreReadFromEveryDigitOfTheName) {
    struct Case {
        const char* name;
        int number;
    };
    // The digits are joined wherever they stand, so "a1b2" gives 12, and leading zeros drop out,
    // so "007" gives 7. An empty name gives 1, while a name without digits gives 0. Eleven nines
    // exceed the largest 32-bit int, 2147483647, and also give 0.
    const Case cases[] = {
        {"ButtonItem10", 10}, {"ButtonItem1", 1}, {"", 1}, {"ButtonClose", 0}, {"a1b2", 12}, {"007", 7},
        {"ButtonLocked6", 6}, {"99999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ThemeBoard::getNumFromString(c.name), c.number) << c.name;
}
