#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/DealCode.h"
#include "game/RandomPlay.h"
#include "game/SolverHint.h"
#include "game/UndoTrail.h"
#include "game/WinnabilityChecker.h"

namespace {

PyramidGame randomGame(uint64_t seed, bool drawThree) {
    GameRandom random(seed);
    std::vector<Card> deck = StockTrials::fullDeck();
    random.shuffle(deck);
    DealDeck deal{{deck.begin(), deck.begin() + 28}, {deck.begin() + 28, deck.end()}, drawThree};
    PlaceCardArea place;
    HandCardArea hand;
    deal.toAreas(place, hand);
    return PyramidGame(place, hand, PyramidGame::Options{drawThree, false});
}

SolverPosition positionOf(const PyramidGame& game) {
    return SolverPosition::fromAreas(game.place(), game.hand());
}

// The same cards in the same places.
bool samePosition(const SolverPosition& a, const SolverPosition& b) {
    for (size_t r = 0; r < a.rows.size(); ++r) {
        if (a.rows[r].size() != b.rows[r].size()) return false;
        for (size_t i = 0; i < a.rows[r].size(); ++i)
            if (!(a.rows[r][i] == b.rows[r][i]) || a.rows[r][i].area_id != b.rows[r][i].area_id) return false;
    }
    return a.stock == b.stock && a.waste == b.waste;
}

int drawCountOf(bool drawThree) { return drawThree ? 3 : 1; }

// The one answer an inline question leaves.
WinnabilityAnswer answerNow(WinnabilityChecker& checker, const SolverPosition& position, int drawCount) {
    const uint64_t ticket = checker.ask(position, drawCount);
    const std::vector<WinnabilityAnswer> answers = checker.collect();
    EXPECT_EQ(answers.size(), 1u);
    if (answers.empty()) return {};
    EXPECT_EQ(answers.front().ticket, ticket);
    return answers.front();
}

// A referee with the solver's full default budget, apart from the checker's own solver.
SolverVerdict refereeVerdict(const SolverPosition& position, int drawCount) {
    static PyramidSolver drawOne(SolverRules{1, SolverRules::kUnlimited});
    static PyramidSolver drawThree(SolverRules{3, SolverRules::kUnlimited});
    return (drawCount == 3 ? drawThree : drawOne).solve(position).verdict;
}

TEST(WinnabilityCheckerTest, AgreesWithTheSolverOnEveryPositionOfRandomPlay) {
    for (const bool drawThree : {false, true}) {
        SCOPED_TRACE(drawThree ? "draw three" : "draw one");
        const int draw = drawCountOf(drawThree);
        WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
        int decided = 0, undecided = 0, lost = 0, justLost = 0;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            PyramidGame game = randomGame(seed, drawThree);
            GameRandom random(seed * 7919);
            SolverVerdict before = SolverVerdict::Unknown;
            for (int step = 0; step < 120; ++step) {
                const SolverPosition position = positionOf(game);
                const WinnabilityAnswer answer = answerNow(checker, position, draw);
                const SolverVerdict truth = refereeVerdict(position, draw);
                ASSERT_NE(truth, SolverVerdict::Unknown);
                if (answer.verdict == SolverVerdict::Unknown) {
                    ++undecided;
                } else {
                    ++decided;
                    EXPECT_EQ(answer.verdict, truth) << "seed " << seed << ", step " << step;
                }
                EXPECT_EQ(answer.firstMove.has_value(),
                          answer.verdict == SolverVerdict::Winnable && !game.isWin());
                lost += truth == SolverVerdict::Unwinnable ? 1 : 0;
                justLost += before == SolverVerdict::Winnable && truth == SolverVerdict::Unwinnable ? 1 : 0;
                before = truth;
                if (game.isWin() || !RandomPlay::playOne(game, random)) break;
            }
        }
        // The sample must hold both verdicts and the move that lost a game, and the budget
        // must decide nearly every position of a game under way.
        EXPECT_GT(justLost, 2);
        EXPECT_GT(lost, 50);
        EXPECT_GT(decided, 20 * undecided);
    }
}

TEST(WinnabilityCheckerTest, APositionBeyondTheBudgetIsAnsweredUnknown) {
    WinnabilityChecker tiny(WinnabilityChecker::Mode::Inline, 1);
    const WinnabilityAnswer answer = answerNow(tiny, positionOf(randomGame(3, false)), 1);
    EXPECT_EQ(answer.verdict, SolverVerdict::Unknown);
    EXPECT_FALSE(answer.firstMove.has_value());
}

TEST(WinnabilityCheckerTest, TheWorkerAnswersTheNewestQuestionAndTagsEveryAnswer) {
    // The positions of one game, each with its verdict from an inline checker.
    PyramidGame game = randomGame(5, true);
    GameRandom random(99);
    std::vector<SolverPosition> positions;
    for (int i = 0; i < 40 && RandomPlay::playOne(game, random); ++i) positions.push_back(positionOf(game));
    WinnabilityChecker inlineChecker(WinnabilityChecker::Mode::Inline);
    std::vector<SolverVerdict> verdicts;
    for (const SolverPosition& p : positions) verdicts.push_back(answerNow(inlineChecker, p, 3).verdict);

    WinnabilityChecker worker;
    // One at a time: each answer comes back with its own ticket.
    for (size_t i = 0; i < 5; ++i) {
        const uint64_t ticket = worker.ask(positions[i], 3);
        worker.waitUntilIdle();
        const std::vector<WinnabilityAnswer> answers = worker.collect();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].ticket, ticket);
        EXPECT_EQ(answers[0].verdict, verdicts[i]);
    }
    // All at once, as a fast player would: questions overtaken before they start are dropped,
    // the newest is always answered, and every answer names the position it belongs to.
    std::map<uint64_t, size_t> asked;
    uint64_t newest = 0;
    for (size_t i = 0; i < positions.size(); ++i) asked[newest = worker.ask(positions[i], 3)] = i;
    worker.waitUntilIdle();
    const std::vector<WinnabilityAnswer> answers = worker.collect();
    ASSERT_FALSE(answers.empty());
    EXPECT_LE(answers.size(), positions.size());
    EXPECT_EQ(answers.back().ticket, newest);
    uint64_t previous = 0;
    for (const WinnabilityAnswer& answer : answers) {
        ASSERT_TRUE(asked.count(answer.ticket)) << answer.ticket;
        EXPECT_GT(answer.ticket, previous);
        previous = answer.ticket;
        EXPECT_EQ(answer.verdict, verdicts[asked[answer.ticket]]) << "ticket " << answer.ticket;
    }
    EXPECT_TRUE(worker.collect().empty());
    // Questions still waiting when the table goes away are dropped; the checker closes at once.
    for (const SolverPosition& p : positions) worker.ask(p, 3);
}

// Plays random moves until the game, winnable at the deal, can no longer be won; false when
// the game ran out of moves or was won first.
bool playUntilLost(PyramidGame& game, GameRandom& random, int draw) {
    if (refereeVerdict(positionOf(game), draw) != SolverVerdict::Winnable) return false;
    for (int step = 0; step < 200; ++step) {
        if (!RandomPlay::playOne(game, random) || game.isWin()) return false;
        if (refereeVerdict(positionOf(game), draw) == SolverVerdict::Unwinnable) return true;
    }
    return false;
}

TEST(WinnabilityCheckerTest, TheLastWinnablePositionIsFoundAndNoMoreIsUndone) {
    int checked = 0;
    for (const bool drawThree : {false, true}) {
        const int draw = drawCountOf(drawThree);
        WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
        for (uint64_t seed = 1; seed <= 30 && checked < 8 * (drawThree ? 2 : 1); ++seed) {
            PyramidGame game = randomGame(seed, drawThree);
            GameRandom random(seed + 1000);
            if (!playUntilLost(game, random, draw)) continue;
            // A few more careless moves, so that the way back is longer than one step.
            for (int i = 0; i < 5; ++i) RandomPlay::playOne(game, random);
            SCOPED_TRACE("seed " + std::to_string(seed) + (drawThree ? ", draw three" : ", draw one"));

            const std::vector<SolverPosition> trail = UndoTrail::positionsBack(game);
            const uint64_t ticket = checker.askLastWinnable(trail, draw);
            const std::vector<WinnabilityAnswer> answers = checker.collect();
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0].ticket, ticket);
            EXPECT_EQ(answers[0].kind, WinnabilityAnswer::LastWinnable);
            ASSERT_EQ(answers[0].verdict, SolverVerdict::Winnable);
            const int steps = answers[0].undoSteps;
            ASSERT_GE(steps, 1);
            ASSERT_LT(steps, static_cast<int>(trail.size()));
            EXPECT_EQ(refereeVerdict(trail[static_cast<size_t>(steps)], draw), SolverVerdict::Winnable);
            EXPECT_EQ(refereeVerdict(trail[static_cast<size_t>(steps - 1)], draw), SolverVerdict::Unwinnable)
                << "one step less would have been enough";
            // Undoing on the game itself passes through the positions of the trail, one press each.
            for (int i = 1; i <= steps; ++i) {
                ASSERT_TRUE(static_cast<bool>(game.undo()));
                EXPECT_TRUE(samePosition(positionOf(game), trail[static_cast<size_t>(i)])) << "press " << i;
            }
            EXPECT_EQ(refereeVerdict(positionOf(game), draw), SolverVerdict::Winnable);
            ++checked;
        }
    }
    EXPECT_GE(checked, 10);
}

TEST(WinnabilityCheckerTest, AGameLostFromTheDealHasNoWinnablePositionToGoBackTo) {
    WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
    int checked = 0;
    for (uint64_t seed = 1; seed <= 40 && checked < 3; ++seed) {
        PyramidGame game = randomGame(seed, true);
        if (refereeVerdict(positionOf(game), 3) != SolverVerdict::Unwinnable) continue;
        GameRandom random(seed);
        for (int i = 0; i < 10; ++i) RandomPlay::playOne(game, random);
        checker.askLastWinnable(UndoTrail::positionsBack(game), 3);
        const std::vector<WinnabilityAnswer> answers = checker.collect();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].verdict, SolverVerdict::Unwinnable);
        EXPECT_EQ(answers[0].undoSteps, -1);
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

TEST(WinnabilityCheckerTest, FollowingTheHintOfTheWinningLineWinsTheGame) {
    int won = 0;
    for (const bool drawThree : {false, true}) {
        const int draw = drawCountOf(drawThree);
        WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (drawThree ? ", draw three" : ", draw one"));
            PyramidGame game = randomGame(seed, drawThree);
            // Half the games start from a position reached by a few random moves.
            GameRandom random(seed);
            for (int i = 0; i < static_cast<int>(seed % 2) * 6; ++i) RandomPlay::playOne(game, random);
            if (answerNow(checker, positionOf(game), draw).verdict != SolverVerdict::Winnable) continue;
            for (int step = 0; step < 300 && !game.isWin(); ++step) {
                const WinnabilityAnswer answer = answerNow(checker, positionOf(game), draw);
                ASSERT_EQ(answer.verdict, SolverVerdict::Winnable) << "step " << step;
                ASSERT_TRUE(answer.firstMove.has_value());
                const TipInfo tip = SolverHint::tipOf(*answer.firstMove, game.place());
                ASSERT_TRUE(static_cast<bool>(game.apply(tip)))
                    << "step " << step << ": " << moveText(*answer.firstMove);
            }
            EXPECT_TRUE(game.isWin());
            ++won;
        }
    }
    EXPECT_GE(won, 10);
}

}  // namespace
