#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/PyramidSolverLayout.h"
#include "game/PyramidSolverTable.h"

namespace solver_internal {

// The work a solve may still do; shared by the searches of one solve.
struct SearchBudget {
    int64_t states = 0;
    int64_t maxStates = 0;
    int64_t deadlineNanos = 0;  // 0: no clock
    bool spent = false;

    // Counts one state entered; true once the budget is spent, and from then on.
    bool spend();
};

enum class SearchVerdict { Won, Lost, OutOfBudget };

// Depth-first search for any win, with an explicit stack (no recursion). A state is written
// to the table as lost when every move out of it has been tried; the graph has no cycles (a
// collapsed cycle is one state, and under a recycle limit every turn moves forward), so a
// state still on the stack cannot be met again below itself. When rememberWins is set, the
// states of a win are written as won, so that later searches over the same deal stop there at
// once.
class SolverSearch {
public:
    // Asked after each removal whether the state is lost anyway (a turn changes no cards).
    using Hopeless = std::function<bool(const State&)>;

    explicit SolverSearch(int tableBits) : table_(tableBits) {}

    void reset() { table_.reset(); }
    SearchVerdict run(const SolverLayout& layout, const State& root, SearchBudget& budget, bool rememberWins,
                      const Hopeless& hopeless, std::vector<InnerMove>* path);
    [[nodiscard]] size_t memoryBytes() const;

private:
    struct Frame {
        State state;
        uint32_t begin;  // this frame's moves are moves_[begin, end)
        uint32_t next;
        uint32_t end;
    };
    void push(const SolverLayout& layout, const State& state);

    SolverTable table_;
    std::vector<Frame> stack_;
    std::vector<InnerMove> moves_;
};

}  // namespace solver_internal
