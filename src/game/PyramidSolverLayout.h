#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/SolverPosition.h"

// The solver's compact picture of one game. The cards never move between places: the pyramid
// is 28 fixed slots (slot = r(r+1)/2 + area_id) and the stock and the waste together are one
// fixed sequence in drawing order (waste bottom to top, then stock top to bottom), because a
// turn keeps that order and a recycle restores it. A state is which slots and which hand cards
// remain, plus the boundary between waste and stock in that sequence.
namespace solver_internal {

inline constexpr int kSlots = 28;
inline constexpr int kMaxHand = 24;
inline constexpr int kHandIdBase = kSlots;  // card ids: slot s is id s, hand card i is id 28 + i

struct State {
    uint32_t pyramid = 0;  // bit s: slot s still holds its card
    uint32_t hand = 0;     // bit i: hand card i is still in the stock or the waste
    uint8_t boundary = 0;  // hand cards below it are the waste; it sits just above the waste top
    uint8_t recycles = 0;  // recycles used so far (counted only under a recycle limit)

    [[nodiscard]] uint64_t alive() const { return pyramid | (uint64_t{hand} << kHandIdBase); }
};

// One edge of the search. A removal names the boundary at which it is played: on a collapsed
// cycle every boundary of the cycle is one edge away, and the turns to reach it are filled in
// when the solution is written out.
struct InnerMove {
    enum Kind : uint8_t { Remove, Draw, Recycle };
    Kind kind = Remove;
    int8_t slotA = -1, slotB = -1;  // pyramid slots removed
    int8_t handA = -1, handB = -1;  // hand cards removed
    uint8_t boundary = 0;
    uint8_t recycles = 0;  // recycles spent when it is played
    int16_t score = 0;     // move ordering: higher first
};

[[nodiscard]] inline uint32_t lowMask(int n) { return n >= 32 ? ~0u : (1u << n) - 1u; }

class SolverLayout {
public:
    // Fills the tables from a position already checked by SolverPosition::problem(). A
    // negative recycleLimit means no limit. When collapseCycles is set (the search for any win)
    // turning is folded into the removals: without a limit the states that turning alone
    // reaches from each other count as one, and under a limit every removal that turning and
    // recycling can reach is one move away, at the earliest place it can be made. Otherwise
    // each turn and each recycle is a move of its own.
    void load(const SolverPosition& position, int drawCount, int recycleLimit, bool collapseCycles);
    // The last pass loosened, a bound of a limited game once no recycle is left: the cards still
    // to come are free at any time (cards of one rank alike), while the waste stays a pile that
    // gives up only its top. A card drawn onto the waste in the real game only ever hides what
    // lies under it, so a loss here is a loss there. A state's boundary is the top of that pile.
    void loadLastPass(const SolverPosition& position);

    [[nodiscard]] State initialState() const { return initial_; }
    [[nodiscard]] bool unlimited() const { return recycleLimit_ < 0; }
    [[nodiscard]] int drawCount() const { return drawCount_; }

    // Slots of the remaining pyramid with no card of the row below on them.
    [[nodiscard]] static uint32_t exposed(uint32_t pyramid);
    // Whether the state's boundary lies on the chain of places that turning from an empty waste
    // runs through (every place in draw one; 0, 3, 6, ... and the empty stock in draw three).
    // Under unlimited recycles all those states reach each other.
    [[nodiscard]] bool onCycle(const State& s) const;
    // The transposition key. Without a recycle limit: the remaining cards plus the boundary, or
    // one shared code for the whole cycle. Under a limit the states that turning alone leads
    // through share a key, told apart by progress(): the cards, the chain of turns they lie on
    // and, off the main chain, the recycles spent.
    [[nodiscard]] uint64_t key(const State& s) const;
    // How far along its key's chain of turns the state lies. A state lost at some place is lost
    // at every later one (turning gets there), so the table keeps the earliest. 0 without a limit.
    [[nodiscard]] uint16_t progress(const State& s) const;
    // Whether a table value for the state's key says the state is lost.
    [[nodiscard]] bool lostAt(int known, const State& s) const;
    // Every part of the state that matters, the turns and recycles included: the key of the
    // fewest-steps search.
    [[nodiscard]] uint64_t exactKey(const State& s) const;

    [[nodiscard]] State apply(const State& s, const InnerMove& m) const;
    // Appends the moves of s, best first (a free King alone when there is one).
    void generate(const State& s, std::vector<InnerMove>& out) const;
    // Whether every pyramid card of the rank classes in classMask (bit r for ranks r and 13 - r)
    // can still be given its own partner that neither covers it nor lies under it (nor lies
    // buried in the waste for good).
    [[nodiscard]] bool partnersSuffice(const State& s, unsigned classMask) const;
    [[nodiscard]] static unsigned allClasses() { return 0x7eu; }
    [[nodiscard]] unsigned classesOf(const InnerMove& m) const;
    // The ids (slots, then 28 + hand card) that may ever pair with the card of this id.
    [[nodiscard]] uint64_t partnersOf(int id) const { return partners_[static_cast<size_t>(id)]; }
    // The same count of hand cards of each rank, but the first ones of that rank in drawing
    // order, and no Kings: the hand as the free-hand bound sees it (see PyramidSolver).
    [[nodiscard]] uint32_t canonicalHand(uint32_t hand) const;
    // The hand of a state in its last pass as the loosened last pass (loadLastPass) sees it:
    // the waste as it lies, and of the cards still to come the first of each rank, Kings left
    // out (a King is taken alone whenever it is free, so it never hinders).
    [[nodiscard]] State lastPassState(const State& s) const;
    // A lower bound of the removals still needed (each removes at most one card of each rank).
    [[nodiscard]] int removalsNeeded(uint32_t pyramid) const;

    // The real stock and waste after one turn, or after a recycle when the stock is empty.
    [[nodiscard]] State turn(const State& s) const;
    [[nodiscard]] bool stockEmpty(const State& s) const { return (s.hand & ~lowMask(s.boundary)) == 0; }

    [[nodiscard]] int rankOfSlot(int slot) const { return rank_[static_cast<size_t>(slot)]; }
    [[nodiscard]] int rankOfHand(int i) const { return rank_[static_cast<size_t>(kHandIdBase + i)]; }
    [[nodiscard]] const Card& cardOfSlot(int slot) const { return card_[static_cast<size_t>(slot)]; }
    [[nodiscard]] const Card& cardOfHand(int i) const { return card_[static_cast<size_t>(kHandIdBase + i)]; }
    [[nodiscard]] static int rowOfSlot(int slot);
    [[nodiscard]] static int firstSlotOfRow(int row) { return row * (row + 1) / 2; }

private:
    struct Available {
        int8_t hand;
        uint8_t boundary;
        uint8_t recycles;  // spent when it is played there
    };
    // Fills avail with the hand cards that can be played and appends the moves of the hand
    // alone (a pair of waste top and stock top, a King); returns how many cards it offers.
    int offerHand(const State& s, std::array<Available, kMaxHand>& avail, std::vector<InnerMove>& out) const;
    void addRemovals(const State& s, std::vector<InnerMove>& out) const;
    [[nodiscard]] bool sideSuffices(uint64_t alive, uint64_t pyramidCards) const;
    // In the last pass, the waste cards under a card that can no longer pair with anything: they
    // can never be played again.
    [[nodiscard]] uint32_t buried(const State& s) const;
    // Of the hand cards in `among`, the first ones of each rank in drawing order, as many as
    // `hand` holds; no Kings.
    [[nodiscard]] uint32_t firstOfEachRank(uint32_t hand, uint32_t among) const;
    [[nodiscard]] int16_t scoreOf(const State& s, const InnerMove& m) const;

    std::array<int, kSlots + kMaxHand> rank_{};
    std::array<Card, kSlots + kMaxHand> card_{};
    std::array<uint64_t, kSlots + kMaxHand> partners_{};  // ids that may pair with this card
    std::array<uint64_t, 14> rankIds_{};                  // ids of each rank
    std::array<uint32_t, 14> handOfRank_{};               // hand cards of each rank
    int handSize_ = 0;
    int drawCount_ = 1;
    int recycleLimit_ = -1;
    bool collapse_ = false;
    bool lastPass_ = false;  // the loosened last pass (loadLastPass)
    State initial_;
};

}  // namespace solver_internal
