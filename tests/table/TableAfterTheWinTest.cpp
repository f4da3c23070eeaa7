// What follows a win: however the win board is left, and however the app is started again
// after it, the player finds cards on the table, never the empty one the win left behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TableSceneFixture.h"
#include "engine/platform/MessageBus.h"
#include "results/WinBoard.h"
#include "screen/LayoutHelper.h"

using namespace table_test;
namespace keys = SettingsKeys;

namespace {

void post(const char* name, intptr_t object = 0) { engine::MessageBus::share()->post(name, object); }

// One pair left: 5♦ with 8♣; the stock still holds a card.
Pyramid lastPair() { return pyramidOf({{}, {}, {}, {}, {}, {}, {at(5, Diamonds, 0), at(8, Clubs, 1)}}); }
StockAndWaste someStock() { return handOf({hand(4, Clubs)}, {hand(6, Hearts)}); }

}  // namespace

class TableAfterTheWinTest : public TableSceneTest {
protected:
    void SetUp() override {
        TableSceneTest::SetUp();
        BoardStack::share()->setBoardFactory(
            WIN, [](bool withEffect) { return engine::RefPtr<BaseBoard>(WinBoard::create(withEffect)); });
    }

    // Resumes the last pair and plays it; the win board is up once the table is at rest.
    TableScene& winTheLastPair() {
        saveGame(lastPair(), someStock(), 40, 30, 200);
        TableScene& layer = startTable();
        step(1);
        drag(cardAt(6, 0), cardAt(6, 1));
        step(kSettle);
        EXPECT_EQ(layer.getState(), TableState::Won);
        BaseBoard* board = BoardStack::share()->getTheLastBoard();
        EXPECT_TRUE(board != nullptr && board->getOptionBoardType() == WIN);
        return layer;
    }

    static void dropBoards() {
        while (BoardStack::share()->size() > 0) BoardStack::share()->pop();
    }

    // A fresh game is on the table: 28 cards dealt, the stock and the draw button back, the
    // numbers at 0, and saved so.
    void expectANewGame(TableScene& layer, const std::string& how) {
        EXPECT_EQ(layer.getGame().place().cardCount(), 28) << how;
        EXPECT_EQ(layer.getGame().hand().getClosedQueue().size() + layer.getGame().hand().getOpenQueue().size(), 24)
            << how;
        EXPECT_TRUE(layer.getDrawButton()->isVisible()) << how;
        EXPECT_EQ(layer.getScore(), 0) << how;
        EXPECT_EQ(layer.getMoves(), 0) << how;
        EXPECT_EQ(layer.getState(), TableState::Idle) << how;
        EXPECT_EQ(savedPyramidCount(), 28) << how;
    }
};

// Every way off the win board leaves exactly one new deal: Esc and the back button, which
// choose nothing, a game of the kind just won (a resumed game counts as a new game); the
// board's New Game button the winning deal it names.
TEST_F(TableAfterTheWinTest, EveryWayOffTheWinBoardLeavesOneNewGame) {
    struct Way {
        const char* name;
        std::function<void()> leave;
        InitGameType dealt;
    };
    const Way ways[] = {
        {"Esc or Back", [] { post("msgClickAndroidReturnButton"); }, INIT_NEW_GAME},
        {"New Game",
         [this] {
             engine::Node* board = BoardStack::share()->getTheLastBoard();
             engine::Node* button = LayoutHelper::seekNodeByName(board, "ButtonNewGame");
             ASSERT_NE(button, nullptr);
             tap(button->getParent()->convertToWorldSpace(button->getPosition()));
         },
         INIT_WIN_DEAL},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TableScene& layer = winTheLastPair();
        step(kSettle);  // the board has dropped in
        const int played = store().getInt(keys::kTotalPlayNum, 0);
        way.leave();
        step(kSettle + kDealFrames);
        EXPECT_EQ(BoardStack::share()->size(), 0);
        EXPECT_EQ(store().getInt(keys::kTotalPlayNum, 0), played + 1) << "one deal, not two";
        EXPECT_EQ(layer.getCardManager().getInitGameType(), way.dealt);
        expectANewGame(layer, way.name);
        dropBoards();
        restartTable();  // the next way starts from its own table
    }
}

// A restart after a win used to resume the empty table the win had saved, until the player
// found PLAY, NEW GAME; so did any start that found no cards saved.
TEST_F(TableAfterTheWinTest, AStartThatFindsTheWonGameSavedEmptyDealsANewOne) {
    winTheLastPair();
    ASSERT_EQ(savedPyramidCount(), 0);
    dropBoards();
    TableScene& again = restartTable();
    step(kDealFrames);
    expectANewGame(again, "restarted after the win");
    EXPECT_EQ(again.getCardManager().getInitGameType(), INIT_NEW_GAME);

    saveGame(Pyramid(), StockAndWaste());
    TableScene& fromNothing = restartTable();
    step(kDealFrames);
    expectANewGame(fromNothing, "started on an empty save");
}
