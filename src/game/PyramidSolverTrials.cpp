/*
 * Measures how often a pyramid can be won when the cards outside it arrive in random order. runAll
 * hands out the pyramids to its threads, run solves each one with a series of stocks in both draw
 * modes, and randomStock builds those stocks from fullDeck. The generator is seeded from the deal
 * string, so a pyramid meets the same stocks whichever thread takes it.
 */
#include "game/PyramidSolverTrials.h"

#include <atomic>
#include <thread>

#include "game/PyramidSolver.h"
#include "game/PyramidSolverDeck.h"

namespace StockTrials {

std::vector<Card> fullDeck() {
    std::vector<Card> deck;
    for (int i = 0; i < 52; ++i) deck.emplace_back(i / 4 + 1, static_cast<CardColor>(i % 4), false, 0);
    return deck;
}

std::vector<Card> randomStock(const std::vector<Card>& pyramid, GameRandom& random) {
    std::vector<Card> stock;
    for (const auto& card : fullDeck()) {
        bool used = false;
        for (const auto& p : pyramid) used = used || p == card;
        if (!used) stock.push_back(Card(card.number, card.color, false, -1));
    }
    random.shuffle(stock);
    return stock;
}

StockTrialResult run(const std::vector<Card>& pyramid, int trials, PyramidSolver& drawOne,
                     PyramidSolver& drawThree, bool stopEarly) {
    StockTrialResult result;
    GameRandom random(GameRandom::seedOf(SolverDeck::dealString(pyramid)));
    for (int t = 0; t < trials; ++t) {
        const SolverPosition position = SolverPosition::fromDeal(pyramid, randomStock(pyramid, random));
        const SolverVerdict one = drawOne.solve(position).verdict;
        const SolverVerdict three = drawThree.solve(position).verdict;
        ++result.trials;
        result.drawOneWins += one == SolverVerdict::Winnable ? 1 : 0;
        result.drawThreeWins += three == SolverVerdict::Winnable ? 1 : 0;
        result.unknown += (one == SolverVerdict::Unknown ? 1 : 0) + (three == SolverVerdict::Unknown ? 1 : 0);
        const int lostThree = result.trials - result.drawThreeWins;
        // Losses are measured against the planned trials, not those run so far: with 50 planned,
        // five losses give 50 > 50 and go on, the sixth gives 60 and stops.
        if (stopEarly && (result.drawOneWins < result.trials || lostThree * 10 > trials)) break;
    }
    return result;
}

std::vector<StockTrialResult> runAll(const std::vector<std::vector<Card>>& pyramids, int trials, int threads,
                                     bool stopEarly) {
    std::vector<StockTrialResult> results(pyramids.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        SolverLimits limits;
        limits.maxStates = kTrialStates;
        limits.tableBits = 18;
        PyramidSolver one(SolverRules{1, SolverRules::kUnlimited}, limits);
        PyramidSolver three(SolverRules{3, SolverRules::kUnlimited}, limits);
        // The atomic counter gives each index to one thread, so no two threads write the same slot
        // of results and no lock is needed.
        for (size_t i = next++; i < pyramids.size(); i = next++) {
            results[i] = run(pyramids[i], trials, one, three, stopEarly);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
    return results;
}

}  // namespace StockTrials
