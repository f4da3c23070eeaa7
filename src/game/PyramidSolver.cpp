/*
 * Solves one position with a main search and two looser ones that prune it. solve() has prepare()
 * check the position, set the budget and load the looser layouts, then searches the exact layout
 * and calls hopeless() to cut states that even a looser game cannot win. The same budget goes to
 * all three searches. The search folds most turns of the stock into its removals, so writeOut()
 * replays the winning path and puts every turn and recycle back as a step of its own.
 */
#include "game/PyramidSolver.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/Log.h"
#include "game/Pyramid.h"
#include "game/PyramidSolverLayout.h"
#include "game/PyramidSolverSearch.h"
#include "game/StockAndWaste.h"

using solver_internal::InnerMove;
using solver_internal::SearchBudget;
using solver_internal::SearchVerdict;
using solver_internal::SolverLayout;
using solver_internal::SolverSearch;
using solver_internal::State;

namespace {

constexpr int kMinTableBits = 10;
constexpr int kMaxTableBits = 28;
// The free-hand bound costs a little search of its own at every state; easy deals are
// decided before it pays off, so it starts only after this many states.
constexpr int64_t kBoundAfterStates = 48;

int64_t nowNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

PyramidSolver::PyramidSolver(SolverRules rules, SolverLimits limits)
    : rules_(rules),
      limits_(limits),
      layout_(std::make_unique<SolverLayout>()),
      freeHand_(std::make_unique<SolverLayout>()),
      lastPass_(std::make_unique<SolverLayout>()) {
    // Every form of "no limit" becomes the one value kUnlimited, which prepare() tests for: 61 or
    // -5 turns into -1, while 60 stays a real limit.
    if (rules_.recycleLimit > SolverRules::kMaxUsefulRecycles || rules_.recycleLimit < 0) {
        rules_.recycleLimit = SolverRules::kUnlimited;
    }
    limits_.tableBits = std::clamp(limits_.tableBits, kMinTableBits, kMaxTableBits);
    search_ = std::make_unique<SolverSearch>(limits_.tableBits);
    // The bounding tables get a quarter of the main table's entries but never fall below the
    // minimum: 20 bits give 18 here, and 11 give 10.
    freeHandSearch_ = std::make_unique<SolverSearch>(std::max(kMinTableBits, limits_.tableBits - 2));
    lastPassSearch_ = std::make_unique<SolverSearch>(std::max(kMinTableBits, limits_.tableBits - 2));
}

// Defined here because the header only declares SolverLayout and SolverSearch, and unique_ptr
// needs the complete types to delete them.
PyramidSolver::~PyramidSolver() = default;

SolverResult PyramidSolver::solve(const Pyramid& pyramid, const StockAndWaste& hand) {
    return solve(SolverPosition::fromAreas(pyramid, hand));
}

// Returns true only when a search is still needed; on false the verdict in result is already
// final.
bool PyramidSolver::prepare(const SolverPosition& position, SolverResult& result, SearchBudget& budget) {
    std::string problem = position.problem();
    // SolverLayout::load() takes any draw count other than 3 as 1, so a 2 has to be stopped here
    // or it would be solved under the wrong rules.
    if (problem.empty() && rules_.drawCount != 1 && rules_.drawCount != 3) {
        problem = "draw count " + std::to_string(rules_.drawCount);
    }
    if (!problem.empty()) {
        engine::Log::debug("[solver] cannot solve: %s", problem.c_str());
        result.verdict = SolverVerdict::Invalid;
        return false;
    }
    if (position.pyramidCount() == 0) {
        result.verdict = SolverVerdict::Winnable;
        return false;
    }
    budget.maxStates = limits_.maxStates;
    budget.deadlineNanos =
        limits_.maxSeconds > 0 ? nowNanos() + static_cast<int64_t>(limits_.maxSeconds * 1e9) : 0;
    freeHand_->load(position, 1, SolverRules::kUnlimited, true);
    // A state's key holds which slots and hand cards remain, not their ranks, so entries from
    // another deal would match wrongly.
    freeHandSearch_->reset();
    if (rules_.recycleLimit != SolverRules::kUnlimited) {
        lastPass_->loadLastPass(position);
        lastPassSearch_->reset();
    }
    return true;
}

// Answers true only on a proven loss. A looser search that wins or runs out of budget proves
// nothing about the real game, so the state is kept.
bool PyramidSolver::hopeless(const State& state, SearchBudget& budget) {
    if (budget.states < kBoundAfterStates) return false;
    // In the last pass the waste is a pile that only gives up its top.
    const bool lastPass = !layout_->unlimited() && state.recycles >= rules_.recycleLimit &&
                          (state.hand & solver_internal::lowMask(state.boundary)) != 0;
    if (lastPass) {
        return lastPassSearch_->run(*lastPass_, lastPass_->lastPassState(state), budget, true, {}, nullptr) ==
               SearchVerdict::Lost;
    }
    State relaxed;
    relaxed.pyramid = state.pyramid;
    // Hands that differ only in which card of a rank has gone share one form: with 5s at places 3
    // and 9, losing either leaves place 3. The boundary is not copied, since this layout's key
    // ignores it.
    relaxed.hand = freeHand_->canonicalHand(state.hand);
    return freeHandSearch_->run(*freeHand_, relaxed, budget, true, {}, nullptr) == SearchVerdict::Lost;
}

size_t PyramidSolver::memoryBytes() const {
    return search_->memoryBytes() + freeHandSearch_->memoryBytes() + lastPassSearch_->memoryBytes() +
           3 * sizeof(SolverLayout);
}

SolverResult PyramidSolver::solve(const SolverPosition& position) {
    SolverResult result;
    SearchBudget budget;
    if (!prepare(position, result, budget)) return result;
    layout_->load(position, rules_.drawCount, rules_.recycleLimit, true);
    search_->reset();
    // With one card per turn and no limit the free hand is the game itself.
    const bool bounded = !(layout_->unlimited() && rules_.drawCount == 1);
    SolverSearch::Hopeless cut;
    if (bounded) cut = [this, &budget](const State& s) { return hopeless(s, budget); };
    std::vector<InnerMove> path;
    switch (search_->run(*layout_, layout_->initialState(), budget, false, cut, &path)) {
        case SearchVerdict::Won:
            result.verdict = SolverVerdict::Winnable;
            result.moves = writeOut(path);
            break;
        case SearchVerdict::Lost:
            result.verdict = SolverVerdict::Unwinnable;
            break;
        case SearchVerdict::OutOfBudget:
            result.verdict = SolverVerdict::Unknown;
            break;
    }
    result.states = budget.states;
    result.memoryBytes = memoryBytes();
    return result;
}

namespace {

// Hand cards are numbered in drawing order, so the boundary splits waste from stock: at boundary
// 5, card 4 lies on the waste and card 5 in the stock. The state must be the one just before the
// removal.
SolverCardPlace handPlace(const SolverLayout& layout, const State& s, int hand) {
    SolverCardPlace place;
    place.area = hand >= s.boundary ? HAND_CLOSED : HAND_OPEN;
    place.card = layout.cardOfHand(hand);
    return place;
}

SolverCardPlace pyramidPlace(const SolverLayout& layout, int slot) {
    SolverCardPlace place;
    place.area = PLACE;
    place.row = SolverLayout::rowOfSlot(slot);
    // Slots count row by row from the top: slot 4 is in row 2, which starts at slot 3, so its
    // area_id is 1.
    place.area_id = slot - SolverLayout::firstSlotOfRow(place.row);
    place.card = layout.cardOfSlot(slot);
    return place;
}

// Pyramid cards come before hand cards, so in a mixed pair the pyramid card is always first. A
// move naming a single card is a King.
SolverMove removal(const SolverLayout& layout, const State& s, const InnerMove& m) {
    std::vector<SolverCardPlace> places;
    if (m.slotA >= 0) places.push_back(pyramidPlace(layout, m.slotA));
    if (m.slotB >= 0) places.push_back(pyramidPlace(layout, m.slotB));
    if (m.handA >= 0) places.push_back(handPlace(layout, s, m.handA));
    if (m.handB >= 0) places.push_back(handPlace(layout, s, m.handB));
    SolverMove move;
    move.kind = places.size() == 1 ? SolverMove::King : SolverMove::Pair;
    move.first = places.front();
    if (places.size() > 1) move.second = places[1];
    return move;
}

}  // namespace

// Each removal carries the boundary, and under a limit the recycle count, at which it is played.
// With three hand cards left, all on the waste (boundary 3), a removal at boundary 1 is written as
// Recycle, Turn, then the removal.
std::vector<SolverMove> PyramidSolver::writeOut(const std::vector<InnerMove>& path) const {
    const SolverLayout& layout = *layout_;
    std::vector<SolverMove> out;
    State now = layout.initialState();
    auto turnOnce = [&] {
        SolverMove step;
        // The kind is read before turning, because turn() itself recycles when the stock is empty.
        step.kind = layout.stockEmpty(now) ? SolverMove::Recycle : SolverMove::Turn;
        out.push_back(step);
        now = layout.turn(now);
    };
    for (const auto& m : path) {
        if (m.kind != InnerMove::Remove) {
            turnOnce();
            continue;
        }
        // Turn until the removal's cards are on top; a full round of the stock always gets there.
        // Under a limit the removal may wait for the next pass.
        auto reached = [&] {
            return now.boundary == m.boundary && (layout.unlimited() || now.recycles == m.recycles);
        };
        // The guard allows 51 turns, enough for two passes of 24 single cards with a recycle each,
        // and keeps the loop finite.
        for (int guard = 0; !reached() && guard <= 2 * solver_internal::kMaxHand + 2; ++guard) {
            turnOnce();
        }
        // Written before apply(), which moves the boundary that tells waste from stock.
        out.push_back(removal(layout, now, m));
        now = layout.apply(now, m);
    }
    return out;
}
