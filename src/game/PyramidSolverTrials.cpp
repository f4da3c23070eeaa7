/*
 * Deals repeatable random stocks to a pyramid and counts how often the solvers win. The generator
 * is seeded from the pyramid's own deal string, so the stocks depend on the pyramid and not on
 * which thread runs it or when. Each stock is solved in both draw modes, and runAll() spreads the
 * pyramids over threads that share nothing but a counter and separate result slots.
 */
#include "game/PyramidSolverTrials.h"

#include <atomic>
#include <thread>

#include "game/PyramidSolver.h"
#include "game/PyramidSolverDeck.h"

// The state itself advances by a constant step; the mixing works on a copy and never feeds back
// into it.
uint64_t SolverRandom::next() {
    // splitmix64
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int SolverRandom::below(int n) {
    const auto range = static_cast<uint64_t>(n);
    // Values from limit upwards are drawn again, which leaves a whole number of blocks of size n.
    // For n = 10 the limit ends in ...610, so the top six values, ...610 to ...615, are refused.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t x = next();
    while (x >= limit) x = next();
    return static_cast<int>(x % range);
}

uint64_t SolverRandom::seedOf(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a
    // Reading bytes as unsigned gives the same hash whether the platform's char is signed or not.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

namespace StockTrials {

std::vector<Card> fullDeck() {
    std::vector<Card> deck;
    // Index 0 gives rank 1 with colour 0, and index 51 gives rank 13 with colour 3. This order is
    // the shuffle's starting point, so changing it changes the stocks that a seed produces.
    for (int i = 0; i < 52; ++i) deck.emplace_back(i / 4 + 1, static_cast<CardColor>(i % 4), false, 0);
    return deck;
}

std::vector<Card> randomStock(const std::vector<Card>& pyramid, SolverRandom& random) {
    std::vector<Card> stock;
    for (const auto& card : fullDeck()) {
        bool used = false;
        for (const auto& p : pyramid) used = used || p == card;
        if (!used) stock.push_back(Card(card.number, card.color, false, -1));
    }
    // Fisher-Yates shuffle from the end. The range i + 1 lets a card stay where it is, which is
    // needed for all orders to be equally likely.
    for (int i = static_cast<int>(stock.size()) - 1; i > 0; --i) {
        std::swap(stock[static_cast<size_t>(i)], stock[static_cast<size_t>(random.below(i + 1))]);
    }
    return stock;
}

StockTrialResult run(const std::vector<Card>& pyramid, int trials, PyramidSolver& drawOne,
                     PyramidSolver& drawThree, bool stopEarly) {
    StockTrialResult result;
    // Seeded once, before the loop: each trial continues the same number sequence, so a shorter
    // run sees the same first stocks as a longer one.
    SolverRandom random(SolverRandom::seedOf(SolverDeck::dealString(pyramid)));
    for (int t = 0; t < trials; ++t) {
        const SolverPosition position = SolverPosition::fromDeal(pyramid, randomStock(pyramid, random));
        const SolverVerdict one = drawOne.solve(position).verdict;
        const SolverVerdict three = drawThree.solve(position).verdict;
        ++result.trials;
        result.drawOneWins += one == SolverVerdict::Winnable ? 1 : 0;
        result.drawThreeWins += three == SolverVerdict::Winnable ? 1 : 0;
        result.unknown += (one == SolverVerdict::Unknown ? 1 : 0) + (three == SolverVerdict::Unknown ? 1 : 0);
        const int lostThree = result.trials - result.drawThreeWins;
        // Losses are measured against the trials asked for, not those played so far. With 50
        // trials, five draw-three losses give 50 > 50 and the run goes on; a sixth gives 60 and
        // ends it. Unknown verdicts count as losses here.
        if (stopEarly && (result.drawOneWins < result.trials || lostThree * 10 > trials)) break;
    }
    return result;
}

std::vector<StockTrialResult> runAll(const std::vector<std::vector<Card>>& pyramids, int trials, int threads,
                                     bool stopEarly) {
    // Sized before the threads start, so each can write its own element without a lock and the
    // order matches pyramids.
    std::vector<StockTrialResult> results(pyramids.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        SolverLimits limits;
        limits.maxStates = kTrialStates;
        limits.tableBits = 18;
        PyramidSolver one(SolverRules{1, SolverRules::kUnlimited}, limits);
        PyramidSolver three(SolverRules{3, SolverRules::kUnlimited}, limits);
        // The atomic increment hands each index to exactly one thread, so a slow pyramid does not
        // hold up the others.
        for (size_t i = next++; i < pyramids.size(); i = next++) {
            results[i] = run(pyramids[i], trials, one, three, stopEarly);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well; with threads at 1 or below it does
    // everything alone.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The workers hold references to locals of this function, so they must finish before it
    // returns.
    for (auto& thread : pool) thread.join();
    return results;
}

}  // namespace StockTrials
