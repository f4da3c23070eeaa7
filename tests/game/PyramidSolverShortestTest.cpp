#include <gtest/gtest.h>

#include <memory>

#include "game/PyramidSolver.h"
#include "game/PyramidSolverLayout.h"
#include "game/PyramidSolverReferee.h"
#include "game/PyramidSolverSteps.h"
#include "game/PyramidSolverTrials.h"

namespace {

using solver_referee::BruteForce;
using solver_referee::positionOf;
using solver_referee::replay;

Card card(int number, CardColor color, int areaId = -1) { return Card(number, color, true, areaId); }

// Small random positions, whose fewest steps a breadth-first search over the plain rules can
// find: three rows, seven cards in the stock and two on the waste, of ranks chosen so that
// many pairs, Kings and dead ends come up.
SolverPosition smallPosition(GameRandom& random) {
    std::vector<Card> cards;
    for (int rank : {1, 3, 5, 8, 10, 12, 13}) {
        for (int suit = 0; suit < 4; ++suit) cards.push_back(card(rank, static_cast<CardColor>(suit)));
    }
    random.shuffle(cards);
    SolverPosition p;
    int next = 0;
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i <= r; ++i, ++next)
            p.rows[static_cast<size_t>(r)].push_back(
                card(cards[static_cast<size_t>(next)].number, cards[static_cast<size_t>(next)].color, i));
    }
    p.stock.assign(cards.begin() + next, cards.begin() + next + 7);
    p.waste.assign(cards.begin() + next + 7, cards.begin() + next + 9);
    return p;
}

int estimateOf(const SolverPosition& p, const SolverRules& rules) {
    solver_internal::SolverLayout layout;
    layout.load(p, rules.drawCount, rules.recycleLimit, false);
    return solver_internal::SolverSteps(layout, rules.recycleLimit).estimate(layout.initialState());
}

TEST(PyramidSolverShortestTest, TheEstimateNeverExceedsTheFewestSteps) {
    // The 4 under the 2 and the 3 needs the 9 at the bottom of the waste; the Jack and the 10
    // lie under the Ace, which pairs with the Queen on the stock. Fewest: Ace with Queen, Jack
    // with 2, 10 with 3, turn the 8, recycle, 9 with 4. The pair of two hand cards clears the
    // top of the waste and the stock at once: counting the two apart overestimates.
    const SolverPosition dig = positionOf({{4}, {2, 3}}, {8, 12}, {9, 5, 5, 6, 10, 11, 1});
    // A recycle brings the 8 back only after the Ace has freed the 5 under the Queen.
    const SolverPosition recycle = positionOf({{5}, {12, 13}}, {1, 6, 8}, {});
    // Three at a time: the 8 comes up only under the 6, which the 7 takes off the waste.
    const SolverPosition drawThree = positionOf({{5}}, {7, 6, 8, 2}, {});
    struct Case {
        SolverPosition position;
        SolverRules rules;
    };
    std::vector<Case> cases = {
        {dig, {1, 2}}, {dig, {1, SolverRules::kUnlimited}}, {recycle, {1, 1}}, {drawThree, {3, 0}}};
    GameRandom random(77);
    for (int i = 0; i < 40; ++i) cases.push_back({smallPosition(random), {i % 2 == 0 ? 1 : 3, i % 3 - 1}});
    int won = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const int fewest = BruteForce(cases[i].rules).fewestSteps(cases[i].position);
        if (fewest < 0) continue;
        EXPECT_LE(estimateOf(cases[i].position, cases[i].rules), fewest) << "case " << i;
        ++won;
    }
    EXPECT_GT(won, 10);
}

TEST(PyramidSolverShortestTest, LengthsEqualABreadthFirstSearchUnderEveryRuleSet) {
    const std::vector<SolverRules> ruleSets = {
        {1, SolverRules::kUnlimited}, {3, SolverRules::kUnlimited}, {1, 0}, {1, 2}, {3, 0}, {3, 2}};
    std::vector<std::unique_ptr<PyramidSolver>> solvers;
    // Small tables: these positions need few states, and every solve clears its table.
    for (const auto& rules : ruleSets)
        solvers.push_back(std::make_unique<PyramidSolver>(rules, SolverLimits{1'000'000, 0, 12}));
    GameRandom random(2024);
    int won = 0, lost = 0, withRecycles = 0;
    for (int round = 0; round < 30; ++round) {
        const SolverPosition p = smallPosition(random);
        for (size_t k = 0; k < ruleSets.size(); ++k) {
            const SolverRules& rules = ruleSets[k];
            const int expected = BruteForce(rules).fewestSteps(p);
            const SolverResult result = solvers[k]->solveShortest(p);
            const std::string where = "round " + std::to_string(round) + ", draw " +
                                      std::to_string(rules.drawCount) + ", recycles " +
                                      std::to_string(rules.recycleLimit);
            if (expected < 0) {
                EXPECT_EQ(result.verdict, SolverVerdict::Unwinnable) << where;
                ++lost;
                continue;
            }
            ASSERT_EQ(result.verdict, SolverVerdict::Winnable) << where;
            EXPECT_EQ(static_cast<int>(result.moves.size()), expected) << where;
            EXPECT_EQ(replay(p, result.moves, rules), "") << where;
            ++won;
            for (const auto& move : result.moves) withRecycles += move.kind == SolverMove::Recycle ? 1 : 0;
        }
    }
    // The sample must hold wins, losses and wins that need a recycle to mean anything.
    EXPECT_GT(won, 40);
    EXPECT_GT(lost, 40);
    EXPECT_GT(withRecycles, 5);
}

}  // namespace
