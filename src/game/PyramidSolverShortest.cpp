// The fewest-steps search of PyramidSolver: A* over the states after each removal, with the
// turns and recycles before a removal folded into its cost (see SolverSteps). The quick search
// decides first whether there is a win at all, and the length of the win it finds bounds the
// states worth keeping. The estimate never overestimates; taking the larger of a state's
// estimate and its parent's keeps the queue order monotone, so the first winning state taken
// from the queue is reached by a shortest sequence.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "game/PyramidSolver.h"
#include "game/PyramidSolverLayout.h"
#include "game/PyramidSolverNodes.h"
#include "game/PyramidSolverSearch.h"
#include "game/PyramidSolverSteps.h"

using solver_internal::InnerMove;
using solver_internal::SearchBudget;
using solver_internal::ShortestIndex;
using solver_internal::ShortestNode;
using solver_internal::ShortestNodes;
using solver_internal::SolverLayout;
using solver_internal::SolverSteps;
using solver_internal::State;
using solver_internal::Step;

namespace {

// The quick search runs first under this budget of its own: it decides most deals at once
// and bounds the length with the win it finds; beyond it the fewest-steps search decides alone.
constexpr int64_t kQuickStates = 30'000;

// The removal that leads from one node to the next at that cost (the nodes keep no moves).
InnerMove stepBetween(const SolverLayout& layout, const SolverSteps& steps, const ShortestNode& from,
                      const ShortestNode& to) {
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

    ShortestNodes nodes;
    ShortestIndex index(nodes, layout);
    // Node numbers by estimated length, then by steps so far: among equal estimates the
    // longest comes first, so a win of the last length is found before its layer is spent.
    std::vector<std::vector<std::vector<int32_t>>> open;
    auto queue = [&](int32_t id, int total, int length) {
        if (open.size() <= static_cast<size_t>(total)) open.resize(static_cast<size_t>(total) + 1);
        auto& layer = open[static_cast<size_t>(total)];
        if (layer.size() <= static_cast<size_t>(length)) layer.resize(static_cast<size_t>(length) + 1);
        layer[static_cast<size_t>(length)].push_back(id);
    };
    // The node of this layer with the most steps, or -1. queue() may grow open, so the layer
    // is looked up again each time.
    auto takeLongest = [&](int total) {
        auto& layer = open[static_cast<size_t>(total)];
        while (!layer.empty() && layer.back().empty()) layer.pop_back();
        if (layer.empty()) return int32_t{-1};
        const int32_t id = layer.back().back();
        layer.back().pop_back();
        return id;
    };
    const State root = layout.initialState();
    index.put(nodes.add({root, -1, 0, 0, 0}));
    queue(0, 0, 0);

    // A node is queued with a quick bound of its own and gets the full one, and the test for
    // a lost position, only when it comes up: most nodes never do.
    std::vector<Step> moves;
    std::vector<std::pair<State, uint64_t>> children;  // the states the moves lead to, and their hashes
    int32_t goal = -1;
    for (int total = 0; static_cast<size_t>(total) < open.size() && goal < 0 && !budget.spent; ++total) {
        for (int32_t id; (id = takeLongest(total)) >= 0;) {
            ShortestNode& node = nodes[id];
            if ((node.flags & (ShortestNode::kClosed | ShortestNode::kLost)) != 0) continue;
            if ((node.flags & ShortestNode::kEstimated) == 0) {
                node.flags |= ShortestNode::kEstimated;
                if (hopeless(node.state, budget)) {
                    node.flags |= ShortestNode::kLost;
                    continue;
                }
                node.estimate = static_cast<uint8_t>(steps.estimate(node.state));
                const int later = std::max(total, node.steps + node.estimate);
                if (later > total) {
                    if (later <= bound) queue(id, later, node.steps);
                    continue;
                }
            }
            node.flags |= ShortestNode::kClosed;
            if (node.state.pyramid == 0) {
                goal = id;
                break;
            }
            if (budget.spend() || nodes.size() >= ShortestNodes::kMaxNodes ||
                nodes.memoryBytes() + index.memoryBytes() > limits_.maxShortestBytes) {
                budget.spent = true;
                break;
            }
            const State state = node.state;
            const int length = node.steps;
            moves.clear();
            steps.generate(state, moves);
            children.clear();
            for (const Step& step : moves) {
                const State child = layout.apply(state, step.move);
                children.emplace_back(child, index.hashOf(child));
                index.prefetch(children.back().second);
            }
            for (const auto& child : children) index.prefetchNode(child.second);
            for (size_t k = 0; k < moves.size(); ++k) {
                const int childLength = length + moves[k].cost;
                if (childLength > bound) continue;
                const State& child = children[k].first;
                int32_t at = index.find(child, children[k].second);
                int estimate = 0;
                if (at >= 0) {
                    const ShortestNode& known = nodes[at];
                    if ((known.flags & ShortestNode::kLost) != 0 || known.steps <= childLength) continue;
                    estimate = known.estimate;
                } else {
                    if (!layout.partnersSuffice(child, layout.classesOf(moves[k].move))) continue;
                    estimate = layout.removalsNeeded(child.pyramid);
                }
                const int childTotal = std::max(total, childLength + estimate);
                if (childTotal > bound) continue;
                if (at < 0) {
                    at = nodes.add({child, id, 0, static_cast<uint8_t>(estimate), 0});
                    index.put(at);
                }
                ShortestNode& reached = nodes[at];
                reached.parent = id;
                reached.steps = static_cast<uint16_t>(childLength);
                reached.flags &= static_cast<uint8_t>(~ShortestNode::kClosed);
                queue(at, childTotal, childLength);
            }
        }
    }
    if (goal >= 0) {
        std::vector<InnerMove> path;
        for (int32_t at = goal; nodes[at].parent >= 0; at = nodes[at].parent)
            path.push_back(stepBetween(layout, steps, nodes[nodes[at].parent], nodes[at]));
        std::reverse(path.begin(), path.end());
        result.verdict = SolverVerdict::Winnable;
        result.moves = writeOut(path);
    } else {
        // Every state reachable within the bound was taken: without a bound that is every
        // state that is not lost already.
        result.verdict = budget.spent ? SolverVerdict::Unknown : SolverVerdict::Unwinnable;
    }
    size_t queued = 0;
    for (const auto& layer : open)
        for (const auto& bucket : layer) queued += bucket.capacity() * sizeof(int32_t);
    result.states = quickStates + budget.states;
    result.memoryBytes =
        std::max(quickBytes, nodes.memoryBytes() + index.memoryBytes() + queued + memoryBytes());
    return result;
}
