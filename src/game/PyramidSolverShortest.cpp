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
    std::vector<std::vector<int32_t>> open;  // node numbers by estimated length
    auto queue = [&](int32_t id, int total) {
        if (open.size() <= static_cast<size_t>(total)) open.resize(static_cast<size_t>(total) + 1);
        open[static_cast<size_t>(total)].push_back(id);
    };
    const State root = layout.initialState();
    const int rootEstimate = steps.estimate(root);
    index.put(nodes.add({root, -1, 0, static_cast<uint8_t>(rootEstimate), false}));
    queue(0, rootEstimate);

    std::vector<Step> moves;
    int32_t goal = -1;
    for (int total = 0; static_cast<size_t>(total) < open.size() && goal < 0 && !budget.spent; ++total) {
        // queue() may grow open, so the bucket is looked up again each time.
        while (!open[static_cast<size_t>(total)].empty()) {
            const int32_t id = open[static_cast<size_t>(total)].back();
            open[static_cast<size_t>(total)].pop_back();
            ShortestNode& node = nodes[id];
            if (node.closed) continue;  // taken already at this length
            node.closed = true;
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
            for (const Step& step : moves) {
                const int childLength = length + step.cost;
                if (childLength > bound) continue;
                const State child = layout.apply(state, step.move);
                int32_t at = index.find(child);
                int estimate = 0;
                if (at >= 0) {
                    if (nodes[at].steps <= childLength) continue;
                    estimate = nodes[at].estimate;
                } else {
                    if (!layout.partnersSuffice(child, layout.classesOf(step.move))) continue;
                    estimate = steps.estimate(child);
                }
                const int childTotal = std::max(total, childLength + estimate);
                if (childTotal > bound) continue;
                if (at < 0) {
                    if (hopeless(child, budget)) continue;
                    at = nodes.add({child, id, 0, static_cast<uint8_t>(estimate), false});
                    index.put(at);
                }
                ShortestNode& reached = nodes[at];
                reached.parent = id;
                reached.steps = static_cast<uint16_t>(childLength);
                reached.closed = false;
                queue(at, childTotal);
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
    for (const auto& bucket : open) queued += bucket.capacity() * sizeof(int32_t);
    result.states = quickStates + budget.states;
    result.memoryBytes =
        std::max(quickBytes, nodes.memoryBytes() + index.memoryBytes() + queued + memoryBytes());
    return result;
}
