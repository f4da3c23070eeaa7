#include "game/PyramidSolverSteps.h"

#include <algorithm>
#include <array>
#include <bit>

namespace solver_internal {

namespace {

uint32_t bit(int i) { return 1u << i; }

// A hand card that can be played after some turns.
struct Offer {
    int8_t hand;
    uint8_t boundary;
    uint8_t recycles;
    uint8_t turns;
};

}  // namespace

void SolverSteps::generate(const State& s, std::vector<Step>& out) const {
    const SolverLayout& layout = layout_;
    const uint32_t free = SolverLayout::exposed(s.pyramid);
    auto step = [&](int8_t slotA, int8_t slotB, int8_t handA, int8_t handB, uint8_t boundary,
                    uint8_t recycles, int turns) {
        Step st;
        st.move.slotA = slotA;
        st.move.slotB = slotB;
        st.move.handA = handA;
        st.move.handB = handB;
        st.move.boundary = boundary;
        st.move.recycles = recycles;
        st.cost = static_cast<uint8_t>(turns + 1);
        out.push_back(st);
    };
    for (uint32_t a = free; a != 0; a &= a - 1) {
        const int slot = std::countr_zero(a);
        if (layout.rankOfSlot(slot) == Card::kKing) {
            step(static_cast<int8_t>(slot), -1, -1, -1, s.boundary, s.recycles, 0);
            return;
        }
    }

    // The hand in drawing order; at place k the waste holds rest[0..k-1] and rest[k] is the
    // top of the stock.
    std::array<int8_t, kMaxHand> rest{};
    int n = 0;
    for (uint32_t h = s.hand; h != 0; h &= h - 1)
        rest[static_cast<size_t>(n++)] = static_cast<int8_t>(std::countr_zero(h));
    std::array<Offer, kMaxHand> offers{};
    int offered = 0;
    uint32_t handSeen = 0, placesSeen = 0;
    auto visit = [&](int k, int turns, uint8_t recycles) {
        placesSeen |= bit(k);
        const auto boundary = static_cast<uint8_t>(k == 0 ? 0 : rest[static_cast<size_t>(k - 1)] + 1);
        auto offer = [&](int8_t hand) {
            if ((handSeen & bit(hand)) != 0) return;
            handSeen |= bit(hand);
            offers[static_cast<size_t>(offered++)] = {hand, boundary, recycles, static_cast<uint8_t>(turns)};
        };
        if (k > 0) offer(rest[static_cast<size_t>(k - 1)]);
        if (k < n) offer(rest[static_cast<size_t>(k)]);
        if (k > 0 && k < n &&
            layout.rankOfHand(rest[static_cast<size_t>(k - 1)]) +
                    layout.rankOfHand(rest[static_cast<size_t>(k)]) ==
                Card::kPairSum) {
            step(-1, -1, rest[static_cast<size_t>(k - 1)], rest[static_cast<size_t>(k)], boundary, recycles,
                 turns);
        }
    };
    // The places turning reaches in this pass, then, while a recycle is left, those of the
    // next one up to the first place already seen (from there on it repeats this pass).
    const int draw = layout.drawCount();
    int turns = 0;
    for (int k = std::popcount(s.hand & lowMask(s.boundary));; k = std::min(k + draw, n), ++turns) {
        visit(k, turns, s.recycles);
        if (k >= n) break;
    }
    if (n > 0 && (recycleLimit_ < 0 || s.recycles < recycleLimit_)) {
        ++turns;
        const auto recycles = static_cast<uint8_t>(std::min(s.recycles + 1, int{UINT8_MAX}));
        for (int k = 0; (placesSeen & bit(k)) == 0; k = std::min(k + draw, n), ++turns) {
            visit(k, turns, recycles);
            if (k >= n) break;
        }
    }

    for (int i = 0; i < offered; ++i) {
        const Offer& o = offers[static_cast<size_t>(i)];
        if (layout.rankOfHand(o.hand) == Card::kKing)
            step(-1, -1, o.hand, -1, o.boundary, o.recycles, o.turns);
    }
    for (uint32_t a = free; a != 0; a &= a - 1) {
        const int slotA = std::countr_zero(a);
        const int need = Card::kPairSum - layout.rankOfSlot(slotA);
        for (uint32_t b = a & (a - 1); b != 0; b &= b - 1) {
            const int slotB = std::countr_zero(b);
            if (layout.rankOfSlot(slotB) == need)
                step(static_cast<int8_t>(slotA), static_cast<int8_t>(slotB), -1, -1, s.boundary, s.recycles,
                     0);
        }
        for (int i = 0; i < offered; ++i) {
            const Offer& o = offers[static_cast<size_t>(i)];
            if (layout.rankOfHand(o.hand) == need)
                step(static_cast<int8_t>(slotA), -1, o.hand, -1, o.boundary, o.recycles, o.turns);
        }
    }
}

namespace {

// The most pairs the pyramid cards of one side can make with those of the other (a matching
// over the pairs that neither cover nor lie under each other). At most four cards a side.
int mostPairs(const SolverLayout& layout, uint32_t side, uint32_t other) {
    std::array<uint32_t, 4> mates{};
    int n = 0;
    for (uint32_t a = side; a != 0; a &= a - 1)
        mates[static_cast<size_t>(n++)] =
            static_cast<uint32_t>(layout.partnersOf(std::countr_zero(a))) & other;
    std::array<int, 32> matchedTo{};
    matchedTo.fill(-1);
    // Augmenting paths (Kuhn): a side card takes a free mate or moves the mate's card on.
    auto augment = [&](auto&& self, int a, uint32_t& tried) -> bool {
        for (uint32_t m = mates[static_cast<size_t>(a)] & ~tried; m != 0; m &= m - 1) {
            const int b = std::countr_zero(m);
            tried |= bit(b);
            if (matchedTo[static_cast<size_t>(b)] < 0 ||
                self(self, matchedTo[static_cast<size_t>(b)], tried)) {
                matchedTo[static_cast<size_t>(b)] = a;
                return true;
            }
        }
        return false;
    };
    int pairs = 0;
    for (int a = 0; a < n; ++a) {
        uint32_t tried = 0;
        if (augment(augment, a, tried)) ++pairs;
    }
    return pairs;
}

}  // namespace

int SolverSteps::estimate(const State& s) const {
    const SolverLayout& layout = layout_;
    // Pyramid slots of each rank and how many there are (counted here: the build's bit count
    // is a library call on processors without one of their own).
    std::array<uint32_t, Card::kKing + 1> ofRank{};
    std::array<int, Card::kKing + 1> count{};
    for (uint32_t p = s.pyramid; p != 0; p &= p - 1) {
        const int slot = std::countr_zero(p);
        const auto rank = static_cast<size_t>(layout.rankOfSlot(slot));
        ofRank[rank] |= bit(slot);
        ++count[rank];
    }
    // Every pyramid card leaves with a pyramid card, with a hand card or, a King, alone. The
    // pairs inside the pyramid are a matching, so beyond the largest one the cards of each
    // rank need hand cards of the partner rank.
    Needs needs;
    int removals = count[Card::kKing];
    for (int r = 1; r <= 6; ++r) {
        const uint32_t low = ofRank[static_cast<size_t>(r)],
                       high = ofRank[static_cast<size_t>(Card::kPairSum - r)];
        const int lows = count[static_cast<size_t>(r)],
                  highs = count[static_cast<size_t>(Card::kPairSum - r)];
        const int pairs = lows == 0 || highs == 0 ? 0 : mostPairs(layout, low, high);
        removals += lows + highs - pairs;
        needs.hand[static_cast<size_t>(Card::kPairSum - r)] = lows - pairs;
        needs.hand[static_cast<size_t>(r)] = highs - pairs;
        needs.pairs[static_cast<size_t>(r)] = pairs;
    }
    return removals + turnsNeeded(s, needs);
}

namespace {

using RankCounts = std::array<int, Card::kKing + 1>;

// The steps the cards in counted must take to leave their pile, beyond the removals of
// pyramid cards: a card of a rank the pyramid needs leaves with its removal (which is counted
// already) up to the need of its rank; beyond that a card leaving with a pyramid card takes it
// from a pair inside the pyramid, which costs one removal more for two such cards at best.
// Every other card costs a step of its own.
int stepsToClear(const RankCounts& counted, const RankCounts& needed, const RankCounts& pairs) {
    int paid = counted[Card::kKing];
    for (int r = 1; r <= 6; ++r) {
        const int low = std::max(0, counted[static_cast<size_t>(r)] - needed[static_cast<size_t>(r)]);
        const int high = std::max(0, counted[static_cast<size_t>(Card::kPairSum - r)] -
                                         needed[static_cast<size_t>(Card::kPairSum - r)]);
        paid += low + high - std::min({low, high, pairs[static_cast<size_t>(r)]});
    }
    return paid;
}

}  // namespace

namespace {

// The cards of a pile, in the order they come off it.
struct Pile {
    std::array<int8_t, kMaxHand> ranks{};
    int size = 0;
};

// The cards of each rank that lie before the last card of pile[from, size) that missing
// (cards still wanted, by rank) makes it take; the whole rest of the pile when it runs out.
RankCounts beforeLastWanted(const Pile& pile, int from, RankCounts missing) {
    int wanted = 0;
    for (int r = 1; r < Card::kKing; ++r) wanted += std::max(0, missing[static_cast<size_t>(r)]);
    RankCounts before{};
    for (int i = from; i < pile.size && wanted > 0; ++i) {
        const int rank = pile.ranks[static_cast<size_t>(i)];
        if (missing[static_cast<size_t>(rank)]-- > 0 && --wanted == 0) break;
        ++before[static_cast<size_t>(rank)];
    }
    return before;
}

}  // namespace

int SolverSteps::turnsNeeded(const State& s, const Needs& needs) const {
    // Hand cards the pyramid needs are reached in the stock once every card above them has
    // left the stock, by a turn (drawCount cards at most) or a removal (one stock card at
    // most); on the waste once every card on them has been removed, or after a recycle, which
    // needs the whole stock gone first, by turning the old waste from its bottom up to them.
    // A removal of two hand cards takes one of each pile, so the stock and the waste count
    // the larger of the two.
    Pile stock, waste;  // the waste from its top down
    RankCounts inStock{}, inWaste{};
    for (uint32_t t = s.hand & ~lowMask(s.boundary); t != 0; t &= t - 1) {
        const int rank = layout_.rankOfHand(std::countr_zero(t));
        stock.ranks[static_cast<size_t>(stock.size++)] = static_cast<int8_t>(rank);
        ++inStock[static_cast<size_t>(rank)];
    }
    for (uint32_t w = s.hand & lowMask(s.boundary); w != 0; w &= ~bit(31 - std::countl_zero(w))) {
        const int rank = layout_.rankOfHand(31 - std::countl_zero(w));
        waste.ranks[static_cast<size_t>(waste.size++)] = static_cast<int8_t>(rank);
        ++inWaste[static_cast<size_t>(rank)];
    }
    const int draw = layout_.drawCount();
    auto turnsFor = [&](const RankCounts& cards) {
        return (stepsToClear(cards, needs.hand, needs.pairs) + draw - 1) / draw;
    };
    auto without = [&](const RankCounts& other) {
        RankCounts missing{};
        for (int r = 1; r < Card::kKing; ++r)
            missing[static_cast<size_t>(r)] =
                needs.hand[static_cast<size_t>(r)] - other[static_cast<size_t>(r)];
        return missing;
    };
    const int fromStock = turnsFor(beforeLastWanted(stock, 0, without(inWaste)));
    const RankCounts wasteMissing = without(inStock);
    const int dig = stepsToClear(beforeLastWanted(waste, 0, wasteMissing), needs.hand, needs.pairs);
    if (dig == 0 || (recycleLimit_ >= 0 && s.recycles >= recycleLimit_)) return std::max(fromStock, dig);

    // After a recycle the old waste comes first from its bottom. Before it, the whole stock
    // must go, and the top of the waste may have been dug into: every card dug out is one the
    // next pass need not reach. A removal of two hand cards may do both at once.
    const int clearStock = turnsFor(inStock);
    int best = dig;
    RankCounts missing = wasteMissing, dugOut{};
    for (int top = 0;;) {
        while (top < waste.size && missing[static_cast<size_t>(waste.ranks[static_cast<size_t>(top)])] > 0) {
            const int rank = waste.ranks[static_cast<size_t>(top++)];
            --missing[static_cast<size_t>(rank)];
            ++dugOut[static_cast<size_t>(rank)];
        }
        const int beforeRecycle = std::max(clearStock, stepsToClear(dugOut, needs.hand, needs.pairs));
        if (1 + beforeRecycle >= best) break;
        Pile nextPass;
        for (int i = waste.size - 1; i >= top; --i)
            nextPass.ranks[static_cast<size_t>(nextPass.size++)] = waste.ranks[static_cast<size_t>(i)];
        best = std::min(best, 1 + beforeRecycle + turnsFor(beforeLastWanted(nextPass, 0, missing)));
        if (top >= waste.size) break;
        ++dugOut[static_cast<size_t>(waste.ranks[static_cast<size_t>(top++)])];  // a card dug out at a cost
    }
    return std::max(fromStock, best);
}

}  // namespace solver_internal
