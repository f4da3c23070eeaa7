#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Card.h"
#include "game/GameRandom.h"

class PyramidSolver;

// How one pyramid fares with random stocks: the promise behind "winning deals" is that the
// player can win whatever order the other 24 cards come in.
struct StockTrialResult {
    int trials = 0;
    int drawOneWins = 0;
    int drawThreeWins = 0;
    int unknown = 0;  // answers cut off by the work budget (counted as not won)
};

namespace StockTrials {

inline constexpr int kTrials = 50;

// The 52 cards in the game's deck order (Ace of spades, Ace of hearts, ..., King of diamonds).
std::vector<Card> fullDeck();
// The 24 cards not in the pyramid, shuffled by random.
std::vector<Card> randomStock(const std::vector<Card>& pyramid, GameRandom& random);
// The budget of one trial solve. A deal is promised only when it is won within it, so the
// check that repeats the trials gets the same answers.
inline constexpr int64_t kTrialStates = 1'000'000;

// Solves the pyramid with `trials` random stocks drawn from the deal string's own seed, in
// draw one (drawOne) and draw three (drawThree), both with unlimited recycles. With
// stopEarly it stops at the first loss in draw one or the sixth in draw three (the pyramid
// is then refused anyway), so the counts are only a lower bound.
StockTrialResult run(const std::vector<Card>& pyramid, int trials, PyramidSolver& drawOne,
                     PyramidSolver& drawThree, bool stopEarly = false);
// Runs the trials of many pyramids on `threads` threads (each with its own solvers).
std::vector<StockTrialResult> runAll(const std::vector<std::vector<Card>>& pyramids, int trials, int threads,
                                     bool stopEarly);

}  // namespace StockTrials
