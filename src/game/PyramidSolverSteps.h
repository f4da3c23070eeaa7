#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/PyramidSolverLayout.h"

// The moves and the estimate of the fewest-steps search. Turning and recycling are folded
// into the removals: a removal that needs the stock turned is one edge that costs the turns
// and recycles before it plus one, made at the earliest place it can be made. Taking a card
// there leaves the same stock and waste as taking it later, with fewer steps and no more
// recycles spent, so later places are never better. A removal of pyramid cards alone does not
// depend on the stock and is made where the stock stands.
namespace solver_internal {

struct Step {
    InnerMove move;
    uint8_t cost = 1;  // turns and recycles before the removal, plus the removal
};

class SolverSteps {
public:
    // layout must be loaded without collapsed cycles and outlive this object.
    SolverSteps(const SolverLayout& layout, int recycleLimit)
        : layout_(layout), recycleLimit_(recycleLimit) {}

    // Appends every removal of s with its cost (only a free pyramid King when there is one:
    // playing it at once is never longer).
    void generate(const State& s, std::vector<Step>& out) const;
    // A lower bound of the steps still needed to clear the pyramid from s.
    [[nodiscard]] int estimate(const State& s) const;

private:
    // What the pyramid needs from the hand, by rank.
    struct Needs {
        std::array<int, Card::kKing + 1> hand{};  // hand cards of this rank that must pair with pyramid cards
        std::array<int, Card::kKing + 1>
            pairs{};  // most pairs inside the pyramid of ranks r and 13 - r (r <= 6)
    };
    // A lower bound of the steps other than removals of pyramid cards still needed before
    // the hand cards the pyramid needs can be played.
    [[nodiscard]] int turnsNeeded(const State& s, const Needs& needs) const;

    const SolverLayout& layout_;
    int recycleLimit_;  // negative: no limit
};

}  // namespace solver_internal
