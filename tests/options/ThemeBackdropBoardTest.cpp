// The backdrop board: what a fresh installation shows, choosing a backdrop, a locked backdrop
// leading to the invitation board, a downloaded backdrop in use, an invitation succeeding while
// the board is open, "new" marks, closing and turning the device.

#include <vector>

#include "ThemeBoardFixture.h"
#include "engine/ui/LayoutLoader.h"
#include "options/themes/BackDropBoard.h"

class ThemeBackdropBoardTest : public ThemeBoardTest {
protected:
    // Backdrop ids and node numbers run from 1 to kCount, both included; 0 is not an item.
    static constexpr int kCount = BackDropBoard::kItemCount;

    // A lock absent from the layout is left out just like a hidden one, since shown() returns
    // false for both.
    static std::vector<int> locksShown(const BaseBoard& board) {
        return shownNumbers(board, BackDropBoard::kLockPrefix, kCount);
    }
    static std::vector<int> newSignsShown(const BaseBoard& board) {
        return shownNumbers(board, BackDropBoard::kNewPrefix, kCount);
    }
    // Reads the marks kept by ThemeLocks, not the signs on the board, so a test can tell a mark
    // that was cleared from a sign that was merely hidden.
    static std::vector<int> markedNew() {
        std::vector<int> ids;
        for (int id = 1; id <= kCount; ++id) {
            if (ThemeLocks::share()->isBgIsNew(id)) ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(ThemeBackdropBoardTest, AFreshInstallationShowsTheLastThreeLockedAndTheFirstInUse) {
    // Posted directly rather than through openAtRest, which would drop the msgUpdateGameLayer
    // counted below.
    engine::MessageBus::share()->post("msgShowOptionBoard", BACK_DROP);
    ASSERT_EQ(BoardStack::share()->size(), 1);
    auto* board = dynamic_cast<BackDropBoard*>(BoardStack::share()->getTheLastBoard());
    ASSERT_NE(board, nullptr);
    // Choosing the current backdrop again at the opening lets the table redraw.
    EXPECT_EQ(posted("msgUpdateGameLayer").size(), 1u);
    step(kSettleFrames);

    EXPECT_EQ(locksShown(*board), (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(newSignsShown(*board).empty());
    EXPECT_TRUE(inUseOn(*board, 1));
    // Locked backdrops keep their buttons visible under the lock, so all nine are expected here,
    // unlike on the card back board.
    for (int id = 1; id <= kCount; ++id) EXPECT_TRUE(shown(*board, ThemeBoard::itemName(id))) << id;

    // The layout's own head replaces the base title bar and close menu; the light background stays.
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getTitleLabel()->isVisible());
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    EXPECT_TRUE(board->getBackground()->isVisible());
    FontLabel* title = labelOf(*board, ThemeBoard::kTitleText);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "BACKDROP");
    EXPECT_GE(title->getScale(), 0.5f);
    EXPECT_LE(title->getScale(), 0.65f);
}

TEST_F(ThemeBackdropBoardTest, TappingAnOpenBackdropMakesItTheTablesBackdrop) {
    ThemeBoard* board = openAtRest(BACK_DROP);
    ASSERT_NE(board, nullptr);
    // Backdrop 4 is open and is not the one in use at the start, so the tap has to move the sign
    // from 1 to 4.
    tapChild(*board, ThemeBoard::itemName(4));

    EXPECT_EQ(Themes::share()->getGameBgID(), 4);
    // The fallback of 0 differs from 4, so this holds only if the choice really reached the store.
    EXPECT_EQ(store().getInt(SettingsKeys::kGameBgId, 0), 4);
    EXPECT_TRUE(inUseOn(*board, 4));
    EXPECT_EQ(posted("msgUpdateGameLayer").size(), 1u);
    EXPECT_TRUE(posted("msgShowOptionBoard").empty());
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"SelectGameBG:GameBg4"});
    EXPECT_EQ(BoardStack::share()->getTheLastBoard(), board);
}

TEST_F(ThemeBackdropBoardTest, TappingALockedBackdropOpensTheInvitationAndKeepsTheBackdrop) {
    // Starting from 2 instead of the first-run 1 tells a backdrop that was kept from one that fell
    // back to the default.
    Themes::share()->selectGameBg(2);
    ThemeBoard* board = openAtRest(BACK_DROP);
    ASSERT_NE(board, nullptr);
    tapChild(*board, ThemeBoard::itemName(8));

    EXPECT_EQ(posted("msgShowOptionBoard"), std::vector<intptr_t>{INVITE_FRIEND_SIMPLE});
    EXPECT_TRUE(posted("msgUpdateGameLayer").empty());
    // The event is sent for a locked item too: it records the tap, not a change of backdrop.
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"SelectGameBG:GameBg8"});
    EXPECT_EQ(Themes::share()->getGameBgID(), 2);
    EXPECT_EQ(store().getInt(SettingsKeys::kGameBgId, 0), 2);
    EXPECT_TRUE(inUseOn(*board, 2));
}

TEST_F(ThemeBackdropBoardTest, ADownloadedBackdropInUseLeavesTheSignWhereTheLayoutPutIt) {
    host_->answer("getBackGroundThemeNames", "sea.jpg,dunes.jpg,moon.jpg,");
    Themes::share()->refreshFileNames();
    // Id 12 lies beyond the nine items, so the board has no button for the in-use sign to stand
    // on. The file names are refreshed first, and the assertion below stops the test if the id was
    // not taken.
    Themes::share()->selectGameBg(12);
    ASSERT_EQ(Themes::share()->getGameBgID(), 12);

    engine::MessageBus::share()->post("msgShowOptionBoard", BACK_DROP);
    auto* board = dynamic_cast<BackDropBoard*>(BoardStack::share()->getTheLastBoard());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(posted("msgUpdateGameLayer").size(), 1u);
    EXPECT_EQ(Themes::share()->getGameBgID(), 12);

    // Fresh from the layout file, the sign stands at the same place, hidden.
    auto layout = engine::LayoutLoader::createNode("uiforms/port/Backdrop_port.csb");
    // The layout must stay in scope to the end, because placed is a plain pointer into its tree.
    ASSERT_TRUE(layout);
    const engine::Node* placed = LayoutHelper::seekNodeByName(layout.get(), ThemeBoard::kInUseSign);
    const engine::Node* sign = child(*board, ThemeBoard::kInUseSign);
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(sign, nullptr);
    // Both positions are relative to the parent node, so they can be compared although only one of
    // the trees hangs on the table.
    EXPECT_EQ(sign->getPosition(), placed->getPosition());
    EXPECT_FALSE(sign->isVisible());
}

TEST_F(ThemeBackdropBoardTest, AnInvitationWhileTheBoardIsOpenTakesTheLocksOffAndMarksThemNew) {
    ThemeBoard* board = openAtRest(BACK_DROP);
    ASSERT_NE(board, nullptr);
    // The board is already open here and is not opened again, so the signs checked below must have
    // changed on this same object.
    ThemeLocks::share()->unLockAllByInvite();

    EXPECT_EQ(posted("msgInviteSuccess").size(), 1u);
    EXPECT_TRUE(locksShown(*board).empty());
    EXPECT_EQ(newSignsShown(*board), (std::vector<int>{7, 8, 9}));

    // Now open, backdrop 8 is chosen like any other.
    takeMessages();
    tapChild(*board, ThemeBoard::itemName(8));
    EXPECT_EQ(Themes::share()->getGameBgID(), 8);
    EXPECT_TRUE(posted("msgShowOptionBoard").empty());
}

TEST_F(ThemeBackdropBoardTest, TappingANewBackdropClearsEveryNewMark) {
    ThemeLocks::share()->unLockAllByInvite();
    // The invitation marks 7, 8 and 9; marking 2 by hand adds a backdrop that was never locked,
    // which gives the four signs expected below.
    ThemeLocks::share()->setBgIsNew(2, true);
    ThemeBoard* board = openAtRest(BACK_DROP);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(newSignsShown(*board), (std::vector<int>{2, 7, 8, 9}));

    // A backdrop without the mark leaves the marks alone.
    tapChild(*board, ThemeBoard::itemName(5));
    EXPECT_EQ(markedNew(), (std::vector<int>{2, 7, 8, 9}));
    EXPECT_EQ(newSignsShown(*board).size(), 4u);

    // Backdrop 9 carries a mark itself, and that is what makes this tap clear all four where the
    // tap on 5 cleared none.
    tapChild(*board, ThemeBoard::itemName(9));
    EXPECT_TRUE(markedNew().empty());
    EXPECT_TRUE(newSignsShown(*board).empty());
    EXPECT_EQ(Themes::share()->getGameBgID(), 9);
}

TEST_F(ThemeBackdropBoardTest, OnlyATapEndingOnTheItemChoosesIt) {
    ThemeBoard* board = openAtRest(BACK_DROP);
    ASSERT_NE(board, nullptr);
    engine::Node* item = child(*board, ThemeBoard::itemName(3));
    ASSERT_NE(item, nullptr);
    auto* touches = engine::Director::share()->getTouchDispatcher();
    // All three calls use touch id 0 and so form one gesture: pressed at the centre of item 3,
    // dragged away and released at (5, 5).
    touches->touchBegan(0, worldCentre(*item));
    touches->touchMoved(0, {5, 5});
    touches->touchEnded(0, {5, 5});

    EXPECT_EQ(Themes::share()->getGameBgID(), 1);
    EXPECT_TRUE(eventsSent().empty());
    EXPECT_TRUE(posted("msgUpdateGameLayer").empty());
}

TEST_F(ThemeBackdropBoardTest, TheCloseButtonDropsTheBoardOneWindowDownAndRemovesIt) {
    ThemeBoard* board = openAtRest(BACK_DROP);
    ASSERT_NE(board, nullptr);
    // Holds a reference so that the board can still be read after the table has let go of it.
    engine::RefPtr<ThemeBoard> keep(board);
    const engine::Vec2 rest = board->getPosition();
    tapChild(*board, ThemeBoard::kCloseButton);

    // The board leaves the stack at once, while its node stays on the table until the slide is
    // over.
    EXPECT_EQ(BoardStack::share()->size(), 0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{BaseBoard::kSlideOutSound});
    // Stops one frame short of the closing time, when the node must still have its parent; the two
    // frames that follow carry it past the end.
    step(framesFor(kCloseSeconds) - 1);
    EXPECT_EQ(board->getParent(), table_.get());
    step(2);
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_NEAR(board->getPositionX(), rest.x, 1e-3);
    // The drop is the full 1280 of the portrait height, so a board resting at y = 0 would end at
    // -1280.
    EXPECT_NEAR(board->getPositionY(), rest.y - 1280, 1e-3);
}

TEST_F(ThemeBackdropBoardTest, TurningTheDeviceRebuildsTheBoardFromTheLandscapeLayout) {
    ThemeLocks::share()->setBgIsNew(3, true);
    // Keeping the old board alive also makes the pointer comparison below sound, since a freed
    // address could be reused for the new board.
    engine::RefPtr<ThemeBoard> before(openAtRest(BACK_DROP));
    ASSERT_TRUE(before);
    // Backdrop 5 has no mark, so choosing it leaves the mark on 3 to be found again after the
    // turn.
    tapChild(*before, ThemeBoard::itemName(5));

    setHostPortrait(false);
    BoardStack::share()->refreshBoards();
    step(kSettleFrames);

    ASSERT_EQ(BoardStack::share()->size(), 1);
    auto* after = dynamic_cast<BackDropBoard*>(BoardStack::share()->getTheLastBoard());
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before.get());
    EXPECT_EQ(before->getParent(), nullptr);
    EXPECT_EQ(after->getRootNode()->getContentSize(), (engine::Size{1280, 720}));
    EXPECT_TRUE(inUseOn(*after, 5));
    EXPECT_EQ(locksShown(*after), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(newSignsShown(*after), std::vector<int>{3});
    // The sounds of the first opening were already taken by openAtRest, so this shows that the
    // rebuild is silent.
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(ThemeBackdropBoardTest, WithoutItsLayoutFileTheBoardStillOpensChoosesAndCloses) {
    testing_support::TempDir empty;
    // The resource root points to an empty directory before the board opens, so its layout cannot
    // be found. With no root node to search, the test goes by Themes, the messages and the stack.
    engine::FileSystem::share()->setResourceRoot(empty.path());
    Themes::share()->selectGameBg(5);
    engine::MessageBus::share()->post("msgShowOptionBoard", BACK_DROP);
    BaseBoard* board = BoardStack::share()->getTheLastBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getRootNode(), nullptr);
    EXPECT_EQ(posted("msgUpdateGameLayer").size(), 1u);
    EXPECT_EQ(Themes::share()->getGameBgID(), 5);

    step(kSettleFrames);
    board->menuDoneCallBack(nullptr);  // the device's back button
    EXPECT_EQ(BoardStack::share()->size(), 0);
}
