#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/SolverPosition.h"

class Pyramid;
class StockAndWaste;

namespace solver_internal {
struct State;
struct InnerMove;
struct SearchBudget;
class SolverLayout;
class SolverSearch;
}  // namespace solver_internal

// The rules a position is solved under. This game turns one or three cards and recycles the
// waste without limit; a recycle limit is there to compare with other rule sets.
struct SolverRules {
    static constexpr int kUnlimited = -1;
    // Beyond this many recycles a limit changes nothing: no game needs more than one per
    // removal and one more.
    static constexpr int kMaxUsefulRecycles = 60;

    int drawCount = 1;              // 1 or 3
    int recycleLimit = kUnlimited;  // recycles allowed, or kUnlimited
};

// When the solver gives up and answers "unknown".
struct SolverLimits {
    int64_t maxStates = 4'000'000;  // states entered
    double maxSeconds = 0;          // wall-clock budget; 0 for none
    int tableBits = 20;             // the transposition table holds about 2^tableBits states (11 bytes each)
    // The fewest-steps search keeps every state it reaches; beyond this it answers unknown.
    size_t maxShortestBytes = size_t{1} << 30;
};

enum class SolverVerdict { Winnable, Unwinnable, Unknown, Invalid };

struct SolverResult {
    SolverVerdict verdict = SolverVerdict::Unknown;
    std::vector<SolverMove> moves;  // a winning sequence when winnable
    int64_t states = 0;             // states entered
    size_t memoryBytes = 0;         // the most the search held at once
};

// Decides whether a position can be won and finds a winning sequence: pair two free cards
// whose ranks add up to 13, take a free King alone, turn the stock, recycle the waste.
// Free cards are the pyramid cards nothing lies on, the top of the stock and the top of the
// waste.
//
// A depth-first search with an explicit stack (no recursion) over a compact state, with a
// fixed-size transposition table and two cuts: every pyramid card must still have a partner of
// its own that does not lie on it or under it, and the game must be winnable with a free hand
// (every stock and waste card playable at any time, which with one card per turn and no
// recycle limit is exactly the game). Memory is the table (SolverLimits::tableBits) plus a
// stack as deep as the game is long; result.memoryBytes reports it.
//
// For the dealer, the entry point is one call on the model's areas:
//
//     PyramidSolver solver(SolverRules{drawThree ? 3 : 1, SolverRules::kUnlimited},
//                          SolverLimits{400'000, 0, 18});   // states, seconds, table bits
//     switch (solver.solve(placeArea, handArea).verdict) { ... }
//
// Winnable: a win exists (result.moves holds one); Unwinnable: none exists; Unknown: the work
// budget ran out first; Invalid: the areas do not hold a playable position (a card twice, a
// card outside its row, more than 24 cards in the hand, a bad draw count), logged once.
// One solver can be reused for many positions (its tables are kept and cleared cheaply); it is
// not safe to share between threads.
class PyramidSolver {
public:
    explicit PyramidSolver(SolverRules rules = {}, SolverLimits limits = {});
    ~PyramidSolver();
    PyramidSolver(const PyramidSolver&) = delete;
    PyramidSolver& operator=(const PyramidSolver&) = delete;

    [[nodiscard]] const SolverRules& rules() const { return rules_; }

    SolverResult solve(const SolverPosition& position);
    // The areas as the model holds them: the rows as they stand (cards found by area_id), the
    // stock with its top last and the waste with its playable card last. isOpen is not read.
    SolverResult solve(const Pyramid& pyramid, const StockAndWaste& hand);
    // A solution with the fewest steps, every turn, recycle and removal counting one (A* with
    // a lower bound of the removals left). Much slower than solve(); for analysis and tools.
    SolverResult solveShortest(const SolverPosition& position);

private:
    bool prepare(const SolverPosition& position, SolverResult& result, solver_internal::SearchBudget& budget);
    // Whether the state cannot be won even with a free hand.
    bool hopeless(const solver_internal::State& state, solver_internal::SearchBudget& budget);
    std::vector<SolverMove> writeOut(const std::vector<solver_internal::InnerMove>& path) const;
    [[nodiscard]] size_t memoryBytes() const;

    SolverRules rules_;
    SolverLimits limits_;
    std::unique_ptr<solver_internal::SolverLayout> layout_;
    std::unique_ptr<solver_internal::SolverLayout> freeHand_;  // the same deal, one card per turn, no limit
    std::unique_ptr<solver_internal::SolverSearch> search_;
    std::unique_ptr<solver_internal::SolverSearch> freeHandSearch_;
    std::unique_ptr<solver_internal::SolverLayout> lastPass_;  // the last pass loosened, under a limit
    std::unique_ptr<solver_internal::SolverSearch> lastPassSearch_;
};
