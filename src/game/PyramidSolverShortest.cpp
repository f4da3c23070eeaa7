// The fewest-steps search of PyramidSolver: A* over the states after each removal, with the
// turns and recycles before a removal folded into its cost (see SolverSteps). The quick search
// decides first whether there is a win at all, and the length of the win it finds bounds the
// states worth keeping. The estimate never overestimates; taking the larger of a state's
// estimate and its parent's keeps the queue order monotone, so the first winning state taken
// from the queue is reached by a shortest sequence.

#include <algorithm>
#include <cstdint>

#include "game/PyramidSolver.h"
#include "game/PyramidSolverLayout.h"
#include "game/PyramidSolverSearch.h"
#include "game/PyramidSolverSteps.h"

using solver_internal::InnerMove;
using solver_internal::SearchBudget;
using solver_internal::SolverLayout;
using solver_internal::SolverSteps;
using solver_internal::State;
using solver_internal::Step;

namespace {

struct Node {
    State state;
    int32_t parent;
    uint16_t steps;
    bool closed;  // expanded at its present length
};

// The nodes by their states: open addressing, doubled when half full. A slot holds a node
// index and a fingerprint of its key, so that a probe reads a node only when it is likely the
// one wanted.
class NodeIndex {
public:
    NodeIndex(const std::vector<Node>& nodes, const SolverLayout& layout)
        : nodes_(nodes), layout_(layout), slots_(size_t{1} << kFirstBits, 0) {}

    // The node index stored for the state, or -1.
    [[nodiscard]] int32_t find(const State& s) const {
        const uint64_t key = layout_.exactKey(s), hash = hashOf(key);
        const auto print = static_cast<uint32_t>(hash);
        for (size_t i = hash >> shift_;; i = (i + 1) & mask()) {
            const uint64_t slot = slots_[i];
            if (slot == 0) return -1;
            const auto node = static_cast<int32_t>(slot >> 32) - 1;
            if (static_cast<uint32_t>(slot) == print &&
                layout_.exactKey(nodes_[static_cast<size_t>(node)].state) == key)
                return node;
        }
    }
    // Adds a node whose state is not stored yet.
    void put(int32_t node) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        place(node, hashOf(layout_.exactKey(nodes_[static_cast<size_t>(node)].state)));
        ++count_;
    }
    [[nodiscard]] size_t memoryBytes() const { return slots_.capacity() * sizeof(uint64_t); }

private:
    static constexpr int kFirstBits = 12;
    static uint64_t hashOf(uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        key *= 0xc4ceb9fe1a85ec53ULL;
        return key ^ (key >> 33);
    }
    [[nodiscard]] size_t mask() const { return slots_.size() - 1; }
    void place(int32_t node, uint64_t hash) {
        size_t i = hash >> shift_;
        while (slots_[i] != 0) i = (i + 1) & mask();
        slots_[i] = (static_cast<uint64_t>(node + 1) << 32) | static_cast<uint32_t>(hash);
    }
    void grow() {
        std::vector<uint64_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        --shift_;
        for (const uint64_t slot : old) {
            if (slot != 0) {
                const auto node = static_cast<int32_t>(slot >> 32) - 1;
                place(node, hashOf(layout_.exactKey(nodes_[static_cast<size_t>(node)].state)));
            }
        }
    }

    const std::vector<Node>& nodes_;
    const SolverLayout& layout_;
    std::vector<uint64_t> slots_;
    int shift_ = 64 - kFirstBits;
    size_t count_ = 0;
};

}  // namespace

namespace {

// The quick search runs first under this budget of its own: it decides most deals at once
// and bounds the length with the win it finds; beyond it the fewest-steps search decides alone.
constexpr int64_t kQuickStates = 30'000;

// The removal that leads from one node to the next at that cost (the nodes keep no moves).
InnerMove stepBetween(const SolverLayout& layout, const SolverSteps& steps, const Node& from,
                      const Node& to) {
    std::vector<Step> moves;
    steps.generate(from.state, moves);
    for (const Step& step : moves) {
        const State next = layout.apply(from.state, step.move);
        if (from.steps + step.cost == to.steps && layout.exactKey(next) == layout.exactKey(to.state))
            return step.move;
    }
    return InnerMove{};
}

}  // namespace

SolverResult PyramidSolver::solveShortest(const SolverPosition& position) {
    const int64_t maxStates = limits_.maxStates;
    limits_.maxStates = std::min(maxStates, kQuickStates);
    SolverResult result = solve(position);
    limits_.maxStates = maxStates;
    if (result.verdict == SolverVerdict::Unwinnable || result.verdict == SolverVerdict::Invalid ||
        position.pyramidCount() == 0)
        return result;
    // A win takes one step per removal and per turn; no shorter one is longer than this.
    const int bound =
        result.verdict == SolverVerdict::Winnable ? static_cast<int>(result.moves.size()) : INT16_MAX;
    const int64_t quickStates = result.states;
    const size_t quickBytes = result.memoryBytes;
    SearchBudget budget;
    prepare(position, result, budget);
    SolverLayout& layout = *layout_;
    layout.load(position, rules_.drawCount, rules_.recycleLimit, false);
    const SolverSteps steps(layout, rules_.recycleLimit);

    std::vector<Node> nodes;
    NodeIndex index(nodes, layout);
    std::vector<std::vector<int32_t>> open;  // node indexes by estimated length
    auto queue = [&](int32_t id, int total) {
        if (open.size() <= static_cast<size_t>(total)) open.resize(static_cast<size_t>(total) + 1);
        open[static_cast<size_t>(total)].push_back(id);
    };
    const State root = layout.initialState();
    nodes.push_back({root, -1, 0, false});
    index.put(0);
    queue(0, steps.estimate(root));

    std::vector<Step> moves;
    int32_t goal = -1;
    for (int total = 0; static_cast<size_t>(total) < open.size() && goal < 0 && !budget.spent; ++total) {
        // queue() may grow open, so the bucket is looked up again each time.
        while (!open[static_cast<size_t>(total)].empty()) {
            const int32_t id = open[static_cast<size_t>(total)].back();
            open[static_cast<size_t>(total)].pop_back();
            Node& node = nodes[static_cast<size_t>(id)];
            if (node.closed) continue;  // taken already at this length
            node.closed = true;
            if (node.state.pyramid == 0) {
                goal = id;
                break;
            }
            if (budget.spend() ||
                nodes.size() * sizeof(Node) + index.memoryBytes() > limits_.maxShortestBytes) {
                budget.spent = true;
                break;
            }
            const State state = node.state;
            const int length = node.steps;
            moves.clear();
            steps.generate(state, moves);
            for (const Step& step : moves) {
                const int childLength = length + step.cost;
                if (childLength > bound) continue;
                const State child = layout.apply(state, step.move);
                int32_t at = index.find(child);
                if (at >= 0 && nodes[static_cast<size_t>(at)].steps <= childLength) continue;
                if (at < 0 && !layout.partnersSuffice(child, layout.classesOf(step.move))) continue;
                const int childTotal = std::max(total, childLength + steps.estimate(child));
                if (childTotal > bound) continue;
                if (at < 0) {
                    if (hopeless(child, budget)) continue;
                    at = static_cast<int32_t>(nodes.size());
                    nodes.push_back({child, id, 0, false});
                    index.put(at);
                }
                Node& reached = nodes[static_cast<size_t>(at)];
                reached.parent = id;
                reached.steps = static_cast<uint16_t>(childLength);
                reached.closed = false;
                queue(at, childTotal);
            }
        }
    }
    if (goal >= 0) {
        std::vector<InnerMove> path;
        for (int32_t at = goal; nodes[static_cast<size_t>(at)].parent >= 0;
             at = nodes[static_cast<size_t>(at)].parent) {
            const Node& to = nodes[static_cast<size_t>(at)];
            path.push_back(stepBetween(layout, steps, nodes[static_cast<size_t>(to.parent)], to));
        }
        std::reverse(path.begin(), path.end());
        result.verdict = SolverVerdict::Winnable;
        result.moves = writeOut(path);
    } else {
        // Every state reachable within the bound was taken: without a bound that is every
        // state that is not lost already.
        result.verdict = budget.spent ? SolverVerdict::Unknown : SolverVerdict::Unwinnable;
    }
    size_t queued = 0;
    for (const auto& bucket : open) queued += bucket.capacity() * sizeof(int32_t);
    result.states = quickStates + budget.states;
    result.memoryBytes =
        std::max(quickBytes, nodes.capacity() * sizeof(Node) + index.memoryBytes() + queued + memoryBytes());
    return result;
}
