#include "game/PyramidSolverSearch.h"

#include <chrono>

namespace solver_internal {

bool SearchBudget::spend() {
    // Once spent, the budget stays spent and the count stays where it stopped: every search
    // sharing it stops, and the caller reports what was really done.
    if (spent || states >= maxStates) return spent = true;
    ++states;
    // The clock is read only now and then: it costs more than a state.
    if (deadlineNanos == 0 || (states & 1023) != 0) return false;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    spent = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() > deadlineNanos;
    return spent;
}

void SolverSearch::push(const SolverLayout& layout, const State& state) {
    const auto begin = static_cast<uint32_t>(moves_.size());
    layout.generate(state, moves_);
    // The table lies mostly outside the cache: ask for every child's slot now, so that the
    // misses overlap instead of coming one after another.
    for (size_t i = begin; i < moves_.size(); ++i)
        table_.prefetch(layout.key(layout.apply(state, moves_[i])));
    stack_.push_back({state, begin, begin, static_cast<uint32_t>(moves_.size())});
}

SearchVerdict SolverSearch::run(const SolverLayout& layout, const State& root, SearchBudget& budget,
                                bool rememberWins, const Hopeless& hopeless, std::vector<InnerMove>* path) {
    stack_.clear();
    moves_.clear();
    if (path != nullptr) path->clear();
    if (root.pyramid == 0) return SearchVerdict::Won;
    const int known = table_.find(layout.key(root));
    if (known == SolverTable::kWon && path == nullptr) return SearchVerdict::Won;
    if (layout.lostAt(known, root)) return SearchVerdict::Lost;
    if (!layout.partnersSuffice(root, SolverLayout::allClasses())) {
        table_.store(layout.key(root), layout.progress(root));
        return SearchVerdict::Lost;
    }
    push(layout, root);
    bool won = false;
    while (!stack_.empty() && !won) {
        Frame& top = stack_.back();
        if (top.next == top.end) {
            table_.store(layout.key(top.state), layout.progress(top.state));
            moves_.resize(top.begin);
            stack_.pop_back();
            continue;
        }
        const InnerMove move = moves_[top.next++];
        const State child = layout.apply(top.state, move);
        if (child.pyramid == 0) {
            won = true;
            break;
        }
        if (move.kind == InnerMove::Remove && !layout.partnersSuffice(child, layout.classesOf(move)))
            continue;
        const uint64_t key = layout.key(child);
        const int seen = table_.find(key);
        if (seen == SolverTable::kWon && path == nullptr) {
            won = true;
            break;
        }
        if (layout.lostAt(seen, child)) continue;
        if (hopeless && move.kind == InnerMove::Remove && hopeless(child)) {
            table_.store(key, layout.progress(child));
            continue;
        }
        if (budget.spend()) return SearchVerdict::OutOfBudget;
        push(layout, child);
    }
    if (!won) return SearchVerdict::Lost;
    for (const auto& frame : stack_) {
        if (rememberWins) table_.store(layout.key(frame.state), SolverTable::kWon);
        if (path != nullptr) path->push_back(moves_[frame.next - 1]);
    }
    return SearchVerdict::Won;
}

size_t SolverSearch::memoryBytes() const {
    return table_.memoryBytes() + stack_.capacity() * sizeof(Frame) + moves_.capacity() * sizeof(InnerMove);
}

}  // namespace solver_internal
