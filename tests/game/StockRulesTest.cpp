/*
 * Plays turns of the stock on two bare piles and checks where the cards land, which way they face
 * and how a turn is taken back. StockRules changes both piles in place and answers with the kind
 * of turn: cards turned, the waste recycled into a new stock, or nothing done. The piles are
 * compared by rank, bottom first, so the last number is the top card.
 */
#include <gtest/gtest.h>

#include "game/StockRules.h"

namespace {

// A stock of the given ranks, bottom first, face down but for the top.
CardPile stockOf(const std::vector<int>& numbers) {
    CardPile q;
    for (int n : numbers) q.pushBack(Card(n, Diamonds, false, -1));
    q.openTheLastCard();
    return q;
}

std::vector<int> numbers(const CardPile& q) {
    std::vector<int> out;
    for (const auto& c : q.cards) out.push_back(c.number);
    return out;
}

TEST(StockRulesTest, DrawOneTurnsTheTopCardAndShowsTheNextOne) {
    CardPile stock = stockOf({1, 2, 3});
    CardPile waste;
    StockTurn t = StockRules::turn(stock, waste, false);
    EXPECT_EQ(t.kind, StockTurn::Turned);
    EXPECT_EQ(numbers(waste), (std::vector<int>{3}));
    EXPECT_TRUE(waste.getTheLastCard().isOpen);
    EXPECT_EQ(numbers(stock), (std::vector<int>{1, 2}));
    EXPECT_TRUE(stock.getTheLastCard().isOpen);
    EXPECT_FALSE(stock[0].isOpen);
}

TEST(StockRulesTest, DrawThreeLaysTheFormerTopLowest) {
    CardPile stock = stockOf({1, 2, 3, 4, 5});
    CardPile waste;
    StockRules::turn(stock, waste, true);
    EXPECT_EQ(numbers(waste), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(numbers(stock), (std::vector<int>{1, 2}));
    // Two cards left: both move, and the next turn recycles.
    StockRules::turn(stock, waste, true);
    EXPECT_EQ(numbers(waste), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(stock.isEmpty());
    StockTurn t = StockRules::turn(stock, waste, true);
    EXPECT_EQ(t.kind, StockTurn::Recycled);
    EXPECT_TRUE(waste.isEmpty());
    // The waste 5 4 3 2 1 comes back reversed, so the 5 that was drawn first is on top again.
    EXPECT_EQ(numbers(stock), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(StockRulesTest, RecycleRepeatsTheOrderOfDrawing) {
    for (bool drawThree : {false, true}) {
        CardPile stock = stockOf({1, 2, 3, 4, 5, 6, 7});
        CardPile waste;
        std::vector<int> firstPass, secondPass;
        // Notes the waste top after each turn: with seven cards, draw three gives 5, 2, 1. The
        // turn that ends the loop has already recycled the waste, so the second pass starts from a
        // refilled stock.
        while (StockRules::turn(stock, waste, drawThree).kind == StockTurn::Turned)
            firstPass.push_back(waste.getTheLastCard().number);
        EXPECT_TRUE(waste.isEmpty());
        EXPECT_TRUE(stock.getTheLastCard().isOpen);
        EXPECT_FALSE(stock[0].isOpen);
        while (StockRules::turn(stock, waste, drawThree).kind == StockTurn::Turned)
            secondPass.push_back(waste.getTheLastCard().number);
        EXPECT_EQ(firstPass, secondPass) << (drawThree ? "draw three" : "draw one");
    }
}

TEST(StockRulesTest, BothPilesEmptyDoesNothing) {
    CardPile stock, waste;
    EXPECT_EQ(StockRules::turn(stock, waste, false).kind, StockTurn::Nothing);
    EXPECT_TRUE(stock.isEmpty());
    EXPECT_TRUE(waste.isEmpty());
}

TEST(StockRulesTest, UndoPutsTurnsAndRecyclesBack) {
    CardPile stock = stockOf({1, 2, 3, 4});
    CardPile waste;
    StockRules::turn(stock, waste, true);
    // The caller names the number of cards, since a turn of draw three moves fewer when the stock
    // runs short. Here 4, 3 and 2 go back over the 1.
    StockRules::undoTurn(stock, waste, 3);
    EXPECT_EQ(numbers(stock), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(waste.isEmpty());
    EXPECT_TRUE(stock.getTheLastCard().isOpen);
    // The 3 is covered again by the 4, so it must lie face down as before the turn.
    EXPECT_FALSE(stock[2].isOpen);

    while (!stock.isEmpty()) StockRules::turn(stock, waste, false);
    // The stock is empty by now, so the next turn is a recycle, and undoRecycle must rebuild
    // exactly this waste.
    const std::vector<int> wasteBefore = numbers(waste);
    StockRules::turn(stock, waste, false);
    StockRules::undoRecycle(stock, waste);
    EXPECT_EQ(numbers(waste), wasteBefore);
    EXPECT_TRUE(stock.isEmpty());
    EXPECT_TRUE(waste[0].isOpen);
}

}  // namespace
