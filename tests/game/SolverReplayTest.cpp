// Solutions of the solver played through the game driver, the model the table itself plays on:
// every step must be a legal move there and the pyramid must end empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CardArea.h"
#include "game/DealCode.h"
#include "game/DealTable.h"
#include "game/PyramidGame.h"
#include "game/PyramidSolver.h"
#include "game/PyramidSolverDeck.h"
#include "game/PyramidSolverTrials.h"

namespace {

struct Deal {
    Pyramid place;
    StockAndWaste hand;
};

// The areas as the dealer leaves them: rows face up, the stock with its top last.
Deal dealOf(const std::vector<Card>& pyramid, const std::vector<Card>& stockTopFirst) {
    const SolverPosition position = SolverPosition::fromDeal(pyramid, stockTopFirst);
    Deal deal;
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        deal.place.initQueue(r, CardPile(position.rows[static_cast<size_t>(r)]));
    }
    deal.place.openAllCard();
    deal.hand.init(CardPile(position.stock), CardPile());
    return deal;
}

Deal randomDeal(uint64_t seed) {
    const DealDeck deck = DealDeck::shuffled(seed);
    return dealOf(deck.pyramid, deck.stock);
}

CardSpot spotOf(const PyramidGame& driver, const SolverCardPlace& place) {
    if (place.area == HAND_CLOSED) return CardSpot::stockTop();
    if (place.area == HAND_OPEN) return CardSpot::wasteTop();
    return driver.pyramidSpot(place.row, place.area_id);
}

// Plays one step; an empty text when the driver took it and moved the cards the step names.
std::string play(PyramidGame& driver, const SolverMove& move) {
    const bool stockWasEmpty = !driver.hand().canFlip();
    switch (move.kind) {
        case SolverMove::Turn:
        case SolverMove::Recycle:
            if (stockWasEmpty != (move.kind == SolverMove::Recycle)) return "the stock says otherwise";
            return driver.turnStock() ? "" : "nothing to turn";
        case SolverMove::King: {
            const CardSpot spot = spotOf(driver, move.first);
            if (!(driver.exposedCardAt(spot) == move.first.card)) return "the King is not there";
            return driver.removeKing(spot) ? "" : "the driver refused the King";
        }
        case SolverMove::Pair: {
            const CardSpot a = spotOf(driver, move.first), b = spotOf(driver, move.second);
            if (!(driver.exposedCardAt(a) == move.first.card) ||
                !(driver.exposedCardAt(b) == move.second.card)) {
                return "a card of the pair is not free where the solution says";
            }
            return driver.removePair(a, b) ? "" : "the driver refused the pair";
        }
    }
    return "unknown step";
}

// Solves the deal and replays the win; the verdict is returned for the caller's tally.
SolverVerdict solveAndReplay(const Deal& deal, bool drawThree, const std::string& name) {
    PyramidSolver solver(SolverRules{drawThree ? 3 : 1, SolverRules::kUnlimited});
    const SolverResult result = solver.solve(deal.place, deal.hand);
    if (result.verdict != SolverVerdict::Winnable) return result.verdict;
    PyramidGame driver(deal.place, deal.hand, PyramidGame::Options{.rules = GameRules(drawThree)});
    for (size_t i = 0; i < result.moves.size(); ++i) {
        const std::string why = play(driver, result.moves[i]);
        EXPECT_EQ(why, "") << name << ", step " << i << " (" << moveText(result.moves[i]) << ")";
        if (!why.empty()) return result.verdict;
    }
    EXPECT_TRUE(driver.isWin()) << name << ": the pyramid still holds " << driver.place().cardCount()
                                << " cards";
    EXPECT_EQ(driver.moves(), static_cast<int>(result.moves.size()))
        << name << ": every step counts one move";
    return result.verdict;
}

TEST(SolverReplayTest, WinsOfRandomDealsClearThePyramidOnTheDriver) {
    for (const bool drawThree : {false, true}) {
        int won = 0;
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            const std::string name = "seed " + std::to_string(seed) + (drawThree ? " draw 3" : " draw 1");
            won += solveAndReplay(randomDeal(seed), drawThree, name) == SolverVerdict::Winnable ? 1 : 0;
        }
        // Two deals in three can be won; a sample without wins would prove nothing.
        EXPECT_GT(won, 10) << (drawThree ? "draw 3" : "draw 1");
    }
}

TEST(SolverReplayTest, TableDealsAreWonOnTheDriverWithRandomStocks) {
    GameRandom random(2024);
    for (int entry : {0, 10, 11, 333, 1009}) {
        std::vector<Card> pyramid;
        std::string error;
        ASSERT_TRUE(SolverDeck::parseDealString(DealTable::entry(entry), pyramid, error)) << error;
        for (const bool drawThree : {false, true}) {
            const Deal deal = dealOf(pyramid, StockTrials::randomStock(pyramid, random));
            const std::string name = "entry " + std::to_string(entry) + (drawThree ? " draw 3" : " draw 1");
            EXPECT_EQ(solveAndReplay(deal, drawThree, name), SolverVerdict::Winnable) << name;
        }
    }
}

TEST(SolverReplayTest, AGameHalfPlayedOnTheDriverIsFinishedFromWhereItStands) {
    // The player turned the stock a few times and made one pair; the solver takes over.
    for (const bool drawThree : {false, true}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            const Deal start = randomDeal(seed);
            PyramidSolver solver(SolverRules{drawThree ? 3 : 1, SolverRules::kUnlimited});
            const SolverResult first = solver.solve(start.place, start.hand);
            if (first.verdict != SolverVerdict::Winnable) continue;
            PyramidGame driver(start.place, start.hand, PyramidGame::Options{.rules = GameRules(drawThree)});
            for (size_t i = 0; i < first.moves.size() / 2; ++i) ASSERT_EQ(play(driver, first.moves[i]), "");
            Deal middle{driver.place(), driver.hand()};
            EXPECT_EQ(solveAndReplay(middle, drawThree, "seed " + std::to_string(seed) + " from the middle"),
                      SolverVerdict::Winnable);
        }
    }
}

}  // namespace
