// The fewest-steps search of PyramidSolver: A* over the real states, one step per turn, recycle
// and removal. The estimate is the number of removals the pyramid still needs (each removal
// takes at most one card of each rank), which never overestimates and changes by at most one
// per step, so the first winning state taken from the queue is reached by a shortest sequence.

#include <algorithm>

#include "game/PyramidSolver.h"
#include "game/PyramidSolverLayout.h"
#include "game/PyramidSolverSearch.h"

using solver_internal::InnerMove;
using solver_internal::SearchBudget;
using solver_internal::SolverLayout;
using solver_internal::State;

namespace {

struct Node {
    State state;
    int32_t parent;
    int32_t steps;
    InnerMove move;  // the step from the parent
};

// Key to node index, open addressing, doubled when half full.
class NodeIndex {
public:
    NodeIndex() : slots_(size_t{1} << 16, Slot{0, -1}) {}

    // The node index stored for key, or -1.
    [[nodiscard]] int32_t find(uint64_t key) const {
        for (size_t i = start(key);; i = (i + 1) & mask()) {
            if (slots_[i].node < 0) return -1;
            if (slots_[i].key == key) return slots_[i].node;
        }
    }
    void put(uint64_t key, int32_t node) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        for (size_t i = start(key);; i = (i + 1) & mask()) {
            if (slots_[i].node < 0) {
                slots_[i] = {key, node};
                ++count_;
                return;
            }
            if (slots_[i].key == key) {
                slots_[i].node = node;
                return;
            }
        }
    }
    [[nodiscard]] size_t memoryBytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    struct Slot {
        uint64_t key;
        int32_t node;
    };
    [[nodiscard]] size_t mask() const { return slots_.size() - 1; }
    [[nodiscard]] size_t start(uint64_t key) const {
        key ^= key >> 31;
        key *= 0x9e3779b97f4a7c15ULL;
        return static_cast<size_t>(key >> 17) & mask();
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2, Slot{0, -1});
        old.swap(slots_);
        count_ = 0;
        for (const auto& slot : old) {
            if (slot.node >= 0) put(slot.key, slot.node);
        }
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace

SolverResult PyramidSolver::solveShortest(const SolverPosition& position) {
    SolverResult result;
    SearchBudget budget;
    if (!prepare(position, result, budget)) return result;
    SolverLayout& layout = *layout_;
    layout.load(position, rules_.drawCount, rules_.recycleLimit, false);
    auto keyOf = [&](const State& s) { return layout.exactKey(s); };

    std::vector<Node> nodes;
    NodeIndex index;
    std::vector<std::vector<int32_t>> open;  // node indexes by estimated total length
    auto add = [&](const State& s, int32_t parent, int32_t steps, const InnerMove& move) {
        const auto total = static_cast<size_t>(steps + layout.removalsNeeded(s.pyramid));
        if (open.size() <= total) open.resize(total + 1);
        const auto id = static_cast<int32_t>(nodes.size());
        nodes.push_back({s, parent, steps, move});
        index.put(keyOf(s), id);
        open[total].push_back(id);
    };

    const State root = layout.initialState();
    result.verdict = SolverVerdict::Unwinnable;
    if (layout.partnersSuffice(root, SolverLayout::allClasses())) add(root, -1, 0, InnerMove{});
    std::vector<InnerMove> moves;
    int32_t goal = -1;
    for (size_t total = 0; total < open.size() && goal < 0 && result.verdict != SolverVerdict::Unknown;
         ++total) {
        while (!open[total].empty()) {
            const int32_t id = open[total].back();
            open[total].pop_back();
            const Node node = nodes[static_cast<size_t>(id)];
            if (index.find(keyOf(node.state)) != id) continue;  // reached again more cheaply since
            if (node.state.pyramid == 0) {
                goal = id;
                break;
            }
            if (budget.spend() ||
                nodes.size() * sizeof(Node) + index.memoryBytes() > limits_.maxShortestBytes) {
                result.verdict = SolverVerdict::Unknown;
                break;
            }
            moves.clear();
            layout.generate(node.state, moves);
            for (const auto& move : moves) {
                const State child = layout.apply(node.state, move);
                if (move.kind == InnerMove::Remove && !layout.partnersSuffice(child, layout.classesOf(move)))
                    continue;
                const int32_t known = index.find(keyOf(child));
                if (known >= 0 && nodes[static_cast<size_t>(known)].steps <= node.steps + 1) continue;
                if (move.kind == InnerMove::Remove && hopeless(child, budget)) continue;
                add(child, id, node.steps + 1, move);
            }
        }
    }
    if (goal >= 0) {
        std::vector<InnerMove> path;
        for (int32_t at = goal; nodes[static_cast<size_t>(at)].parent >= 0;
             at = nodes[static_cast<size_t>(at)].parent) {
            path.push_back(nodes[static_cast<size_t>(at)].move);
        }
        std::reverse(path.begin(), path.end());
        result.verdict = SolverVerdict::Winnable;
        result.moves = writeOut(path);
    }
    size_t queued = 0;
    for (const auto& bucket : open) queued += bucket.capacity() * sizeof(int32_t);
    result.states = budget.states;
    result.memoryBytes = nodes.capacity() * sizeof(Node) + index.memoryBytes() + queued + memoryBytes();
    return result;
}
