#include <gtest/gtest.h>

#include <array>

#include "HandBuiltPosition.h"
#include "game/CardArea.h"
#include "game/PyramidGame.h"
#include "game/UndoRules.h"
#include "game/UndoStack.h"

using handbuilt::card;
using handbuilt::hand;
using handbuilt::pyramid;
using handbuilt::text;

TEST(UndoStackTest, RecordsComeBackNewestFirstAndThenTheInvalidRecord) {
    UndoStack stack;
    stack.pushBack(UndoRecord::forTurn(1, card("2S")));
    stack.pushBack(UndoRecord::forTurn(3, card("9H")));
    EXPECT_EQ(stack.pop().card, card("9H"));
    EXPECT_EQ(stack.pop().card, card("2S"));
    const UndoRecord empty = stack.pop();
    EXPECT_TRUE(UndoStack::isInvalidUndoInfo(empty));
    EXPECT_TRUE(empty.card.isInvalidCard());
    EXPECT_EQ(empty.score, 0);
}

TEST(UndoStackTest, RecordWithoutCardsIsNotKeptAndClearEmptiesTheStack) {
    UndoStack stack;
    stack.pushBack(UndoRecord::forTurn(0, card("2S")));
    EXPECT_EQ(stack.getCount(), 0);
    stack.pushBack(UndoRecord::forTurn(1, card("2S")));
    stack.pushBack(UndoRecord::forRecycle(5, card("3S")));
    stack.clear();
    EXPECT_EQ(stack.getCount(), 0);
    EXPECT_TRUE(UndoStack::isInvalidUndoInfo(stack.pop()));
}

TEST(UndoStackTest, ShareIsOneStackForTheWholeGame) {
    UndoStack::share()->clear();
    UndoStack::share()->pushBack(UndoRecord::forTurn(1, card("2S")));
    EXPECT_EQ(UndoStack::share()->getCount(), 1);
    UndoStack::share()->clear();
}

TEST(UndoStackTest, PairRecordsNameThePartnerFirstAndChainTheMovedCard) {
    PyramidGame driver(pyramid({"", "", "", "", "", "-- -- 8H", "5S"}), hand("", ""));
    ASSERT_TRUE(driver.removePair(CardSpot::pyramid(6, 0), CardSpot::pyramid(5, 0)));
    UndoStack stack = driver.undoStack();
    const UndoRecord moved = stack.pop();
    const UndoRecord partner = stack.pop();
    EXPECT_EQ(moved.card, card("5S"));
    EXPECT_EQ(moved.cardNum, UndoRecord::kChainedPair);
    EXPECT_EQ((std::array{moved.resArea, moved.resQueIndex, moved.destArea, moved.destQueIndex}),
              (std::array<int, 4>{PLACE, 6, PLACE, 5}));
    EXPECT_EQ(partner.card, card("8H"));
    EXPECT_EQ(partner.cardNum, 1);
    EXPECT_EQ((std::array{partner.resArea, partner.resQueIndex, partner.destArea, partner.destQueIndex}),
              (std::array<int, 4>{PLACE, 5, PLACE, 5}));
    EXPECT_EQ(moved.score + partner.score, driver.score());
    EXPECT_EQ(moved.reopen + partner.reopen, 2);
}

// Undo through the headless driver: cards, faces, score and moves.
class UndoTest : public testing::Test {
protected:
    static std::string stock(const PyramidGame& d) { return text(d.hand().getClosedQueue()); }
    static std::string waste(const PyramidGame& d) { return text(d.hand().getOpenQueue()); }
    static std::string row(const PyramidGame& d, int r) { return text(d.place()[r]); }
    // The stock shows only its top card; the waste shows every card.
    static void expectFaces(const PyramidGame& d) {
        const auto closed = d.hand().getClosedQueue().cards;
        for (size_t i = 0; i < closed.size(); ++i) EXPECT_EQ(closed[i].isOpen, i + 1 == closed.size()) << i;
        for (const Card& c : d.hand().getOpenQueue().cards) EXPECT_TRUE(c.isOpen);
    }
};

TEST_F(UndoTest, UndoOfAThreeCardTurnReturnsThemToTheStockInTheirOldOrder) {
    PyramidGame driver(pyramid({}), hand("2S 3S 4S 5S 6S", "9D"), {.rules = GameRules(true)});
    ASSERT_TRUE(driver.turnStock());
    ASSERT_EQ(waste(driver), "9D 6S 5S 4S");
    ASSERT_TRUE(driver.undo());
    EXPECT_EQ(stock(driver), "2S 3S 4S 5S 6S");
    EXPECT_EQ(waste(driver), "9D");
    expectFaces(driver);
    EXPECT_EQ(driver.moves(), 2);
}

TEST_F(UndoTest, UndoOfAOneCardTurnReturnsOneCard) {
    PyramidGame driver(pyramid({}), hand("2S 3S 4S", ""));
    ASSERT_TRUE(driver.turnStock());
    ASSERT_TRUE(driver.turnStock());
    ASSERT_TRUE(driver.undo());
    EXPECT_EQ(stock(driver), "2S 3S");
    EXPECT_EQ(waste(driver), "4S");
    expectFaces(driver);
}

TEST_F(UndoTest, UndoOfATwoCardTurnTakesBackThatTurnOnly) {
    // Draw three with five cards: the second turn moves two, and its record must not be
    // mistaken for a pair that takes the record below it along.
    PyramidGame driver(pyramid({}), hand("2S 3S 4S 5S 6S", ""), {.rules = GameRules(true)});
    ASSERT_TRUE(driver.turnStock());
    ASSERT_TRUE(driver.turnStock());
    ASSERT_EQ(stock(driver), "");
    ASSERT_TRUE(driver.undo());
    EXPECT_EQ(stock(driver), "2S 3S");
    EXPECT_EQ(waste(driver), "6S 5S 4S");
    EXPECT_EQ(driver.moves(), 3);
}

TEST_F(UndoTest, UndoOfARecyclePutsTheWholeWasteBackWithItsTopOnTop) {
    PyramidGame driver(pyramid({}), hand("", "2S 3S 4S"));
    ASSERT_TRUE(driver.turnStock());
    ASSERT_EQ(stock(driver), "4S 3S 2S");
    ASSERT_TRUE(driver.undo());
    EXPECT_EQ(stock(driver), "");
    EXPECT_EQ(waste(driver), "2S 3S 4S");
    expectFaces(driver);
    EXPECT_EQ(driver.moves(), 2);
}

TEST_F(UndoTest, UndoOfAPairAcrossRowsRestoresBothCardsAndTakesBackItsScore) {
    PyramidGame driver(pyramid({"", "", "", "", "", "-- 8H", "5S -- -- 9C"}), hand("", ""));
    ASSERT_TRUE(driver.removePair(CardSpot::pyramid(6, 0), CardSpot::pyramid(5, 0)));
    ASSERT_EQ(driver.score(), 10);
    ASSERT_EQ(driver.moves(), 1);
    ASSERT_TRUE(driver.undo());
    EXPECT_EQ(driver.score(), 0);
    EXPECT_EQ(driver.moves(), 3);
    EXPECT_EQ(row(driver, 5), "8H");
    EXPECT_EQ(driver.place()[5][0].area_id, 1);
    // The row gets its card back at the end; the card keeps its place by area_id.
    EXPECT_EQ(row(driver, 6), "9C 5S");
    EXPECT_EQ(driver.place()[6][1].area_id, 0);
    EXPECT_EQ(driver.undoStack().getCount(), 0);
}

TEST_F(UndoTest, UndoOfAPairWithTheStockTopPutsTheCardBackOnTopOfTheStock) {
    PyramidGame driver(pyramid({"", "", "", "", "", "", "5S"}), hand("2C 8D", "4H"));
    ASSERT_TRUE(driver.removePair(CardSpot::pyramid(6, 0), CardSpot::stockTop()));
    ASSERT_EQ(stock(driver), "2C");
    ASSERT_TRUE(driver.undo());
    EXPECT_EQ(stock(driver), "2C 8D");
    EXPECT_EQ(waste(driver), "4H");
    EXPECT_EQ(row(driver, 6), "5S");
    expectFaces(driver);
    EXPECT_EQ(driver.score(), 0);
}

TEST_F(UndoTest, UndoOfStockTopPairedWithWasteTopPutsEachCardBackOnItsOwnPile) {
    // Both records of this pair go between stock and waste, like a turn; they must still
    // bring back one card each.
    PyramidGame driver(pyramid({"", "", "", "", "", "", "5S"}), hand("2C 9D", "3H 4H"));
    ASSERT_TRUE(driver.removePair(CardSpot::stockTop(), CardSpot::wasteTop()));
    ASSERT_EQ(stock(driver), "2C");
    ASSERT_EQ(waste(driver), "3H");
    ASSERT_TRUE(driver.undo());
    EXPECT_EQ(stock(driver), "2C 9D");
    EXPECT_EQ(waste(driver), "3H 4H");
    expectFaces(driver);
    EXPECT_EQ(driver.score(), 0);
    EXPECT_EQ(driver.moves(), 3);
}

TEST_F(UndoTest, UndoOfALoneKingRestoresOneCardAndCountsOneMove) {
    PyramidGame driver(pyramid({"", "", "", "", "", "", "4D KS"}), hand("", ""));
    ASSERT_TRUE(driver.removeKing(CardSpot::pyramid(6, 1)));
    ASSERT_EQ(driver.moves(), 1);
    ASSERT_TRUE(driver.undo());
    EXPECT_EQ(row(driver, 6), "4D KS");
    EXPECT_EQ(driver.moves(), 2);
    EXPECT_EQ(driver.score(), 0);
    EXPECT_FALSE(driver.undo());
    EXPECT_EQ(driver.moves(), 2);
}

TEST_F(UndoTest, EveryMoveUndoneInTurnGivesBackTheStartingPosition) {
    PyramidGame driver(pyramid({"", "", "", "", "", "QD", "AC -- KH"}), hand("2S 2H JD", "5C"));
    ASSERT_TRUE(driver.removeKing(CardSpot::pyramid(6, 1)));
    ASSERT_TRUE(driver.turnStock());
    ASSERT_TRUE(driver.removePair(CardSpot::wasteTop(), CardSpot::stockTop()));
    ASSERT_EQ(driver.score(), 10);
    EXPECT_TRUE(driver.undo());
    EXPECT_TRUE(driver.undo());
    EXPECT_TRUE(driver.undo());
    EXPECT_FALSE(driver.undo());
    EXPECT_EQ(row(driver, 6), "AC KH");
    EXPECT_EQ(row(driver, 5), "QD");
    EXPECT_EQ(stock(driver), "2S 2H JD");
    EXPECT_EQ(waste(driver), "5C");
    EXPECT_EQ(driver.score(), 0);
}

TEST(UndoRulesTest, RecordWithNowhereToGoChangesNothing) {
    Pyramid place = pyramid({"", "", "", "", "", "", "5S"});
    StockAndWaste stockAndWaste = hand("2C", "3H");
    UndoRecord bad = UndoRecord::forPartner(PLACE, 9, card("8H"), 0);
    EXPECT_EQ(UndoRules::restore(bad, place, stockAndWaste).cards.size(), 0u);
    bad = UndoRecord::forPartner(COLLECT, 0, card("8H"), 0);
    EXPECT_EQ(UndoRules::restore(bad, place, stockAndWaste).cards.size(), 0u);
    EXPECT_EQ(place.cardCount(), 1);
    EXPECT_EQ(text(stockAndWaste.getClosedQueue()), "2C");
    EXPECT_EQ(text(stockAndWaste.getOpenQueue()), "3H");
}

TEST(UndoStackTest, EndlessPlayKeepsTheStackBoundedAndAPairsRecordsTogether) {
    UndoStack stack;
    const UndoRecord turn = UndoRecord::forTurn(1, Card(4, Clubs, false, -1));
    const UndoRecord partner = UndoRecord::forPartner(PLACE, 6, Card(5, Spades, true, 0), 5);
    const UndoRecord moved =
        UndoRecord::forMovedCard(HAND_OPEN, 0, PLACE, 6, Card(8, Hearts, true, -1), 5, true);
    for (int i = 0; i < 20 * UndoStack::kMaxRecords; ++i) {
        if (i % 3 == 0) {
            stack.pushBack(turn);
        } else {
            stack.pushBack(partner);
            stack.pushBack(moved);
        }
        ASSERT_LE(stack.getCount(), UndoStack::kMaxRecords);
        const UndoRecord& oldest = stack.records().front();
        ASSERT_FALSE(oldest.cardNum == UndoRecord::kChainedPair && oldest.reopen == 1)
            << "a pair's moved card was kept without its partner";
    }
    EXPECT_GT(stack.getCount(), UndoStack::kMaxRecords / 2);
}
