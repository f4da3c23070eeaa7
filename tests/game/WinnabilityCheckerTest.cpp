#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "game/DealCode.h"
#include "game/RandomPlay.h"
#include "game/SolverHint.h"
#include "game/WinnabilityChecker.h"
#include "game/WinnabilityWire.h"

namespace {

PyramidGame randomGame(uint64_t seed, const GameRules& rules) {
    const DealDeck deal = DealDeck::shuffled(seed, rules.drawThree());
    Pyramid place;
    StockAndWaste hand;
    deal.toAreas(place, hand);
    return PyramidGame(place, hand, PyramidGame::Options{.rules = rules});
}

SolverPosition positionOf(const PyramidGame& game) { return game.position(); }

// Every rule set a player can choose.
std::vector<GameRules> everyRuleSet() {
    std::vector<GameRules> all;
    for (int code = 0; code < GameRules::kCount; ++code) all.push_back(*GameRules::fromCode(code));
    return all;
}

std::string nameOf(const GameRules& rules) {
    return "draw " + std::to_string(rules.drawCount()) + ", recycles " +
           (rules.unlimited() ? std::string("unlimited") : std::to_string(rules.recycleLimit()));
}

const GameRules kDrawOne(false), kDrawThree(true);

// The one answer an inline question leaves.
WinnabilityAnswer answerNow(WinnabilityChecker& checker, const SolverPosition& position, const GameRules& rules) {
    const uint64_t ticket = checker.ask(position, rules.solverRules());
    const std::vector<WinnabilityAnswer> answers = checker.collect();
    EXPECT_EQ(answers.size(), 1u);
    if (answers.empty()) return {};
    EXPECT_EQ(answers.front().ticket, ticket);
    return answers.front();
}

// A referee with ten times the checker's budget, apart from the checker's own solver.
SolverVerdict refereeVerdict(const SolverPosition& position, const GameRules& rules) {
    static std::map<int, std::unique_ptr<PyramidSolver>> solvers;
    auto& solver = solvers[rules.code()];
    if (!solver)
        solver = std::make_unique<PyramidSolver>(
            rules.solverRules(), SolverLimits{10 * WinnabilityChecker::kStatesPerQuestion, 0, 18});
    return solver->solve(position).verdict;
}

TEST(WinnabilityCheckerTest, AgreesWithTheSolverOnEveryPositionOfRandomPlayUnderEveryRuleSet) {
    for (const GameRules& rules : everyRuleSet()) {
        SCOPED_TRACE(nameOf(rules));
        WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
        int decided = 0, undecided = 0, lost = 0, justLost = 0, afterRecycle = 0;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            PyramidGame game = randomGame(seed, rules);
            GameRandom random(seed * 7919);
            SolverVerdict before = SolverVerdict::Unknown;
            for (int step = 0; step < 120; ++step) {
                const SolverPosition position = positionOf(game);
                const WinnabilityAnswer answer = answerNow(checker, position, rules);
                const SolverVerdict truth = refereeVerdict(position, rules);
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
                afterRecycle += game.recyclesUsed() > 0 ? 1 : 0;
                justLost += before == SolverVerdict::Winnable && truth == SolverVerdict::Unwinnable ? 1 : 0;
                before = truth;
                if (game.isWin() || !RandomPlay::playOne(game, random)) break;
            }
        }
        // The sample must hold both verdicts and the move that lost a game (without recycles
        // most deals are lost from the start), and the budget must decide nearly every
        // position of a game under way.
        EXPECT_GE(justLost, rules.recycleLimit() == 0 ? 1 : 3);
        EXPECT_GT(lost, 50);
        EXPECT_GT(decided, 20 * undecided);
        // and positions after a recycle, where the recycles left matter.
        if (rules.recycleLimit() != 0) {
            EXPECT_GT(afterRecycle, 10);
        }
    }
}

TEST(WinnabilityCheckerTest, APositionBeyondTheBudgetIsAnsweredUnknown) {
    WinnabilityChecker tiny(WinnabilityChecker::Mode::Inline, 1);
    const WinnabilityAnswer answer = answerNow(tiny, positionOf(randomGame(3, kDrawOne)), kDrawOne);
    EXPECT_EQ(answer.verdict, SolverVerdict::Unknown);
    EXPECT_FALSE(answer.firstMove.has_value());
}

TEST(WinnabilityCheckerTest, TheWorkerAnswersTheNewestQuestionAndTagsEveryAnswer) {
    // The positions of one game, each with its verdict from an inline checker.
    PyramidGame game = randomGame(5, kDrawThree);
    GameRandom random(99);
    std::vector<SolverPosition> positions;
    for (int i = 0; i < 40 && RandomPlay::playOne(game, random); ++i) positions.push_back(positionOf(game));
    WinnabilityChecker inlineChecker(WinnabilityChecker::Mode::Inline);
    std::vector<SolverVerdict> verdicts;
    for (const SolverPosition& p : positions) verdicts.push_back(answerNow(inlineChecker, p, kDrawThree).verdict);

    WinnabilityChecker worker;
    // One at a time: each answer comes back with its own ticket.
    for (size_t i = 0; i < 5; ++i) {
        const uint64_t ticket = worker.ask(positions[i], kDrawThree.solverRules());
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
    for (size_t i = 0; i < positions.size(); ++i) asked[newest = worker.ask(positions[i], kDrawThree.solverRules())] = i;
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
    for (const SolverPosition& p : positions) worker.ask(p, kDrawThree.solverRules());
}

// Plays random moves until the game, winnable at the deal, can no longer be won; false when
// the game ran out of moves or was won first.
bool playUntilLost(PyramidGame& game, GameRandom& random, const GameRules& rules) {
    if (refereeVerdict(positionOf(game), rules) != SolverVerdict::Winnable) return false;
    for (int step = 0; step < 200; ++step) {
        if (!RandomPlay::playOne(game, random) || game.isWin()) return false;
        if (refereeVerdict(positionOf(game), rules) == SolverVerdict::Unwinnable) return true;
    }
    return false;
}

TEST(WinnabilityCheckerTest, TheLastWinnablePositionIsFoundAndNoMoreIsUndone) {
    int checked = 0;
    // Without a limit and with one: under a limit the way back may undo a recycle.
    for (const GameRules& rules : {kDrawOne, kDrawThree, GameRules::classic(), GameRules(true, 1)}) {
        WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
        int found = 0;
        for (uint64_t seed = 1; seed <= 40 && found < 4; ++seed) {
            PyramidGame game = randomGame(seed, rules);
            GameRandom random(seed + 1000);
            if (!playUntilLost(game, random, rules)) continue;
            // A few more careless moves, so that the way back is longer than one step.
            for (int i = 0; i < 5; ++i) RandomPlay::playOne(game, random);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + nameOf(rules));

            const std::vector<SolverPosition> trail = game.positionsBack();
            const uint64_t ticket = checker.askLastWinnable(trail, rules.solverRules());
            const std::vector<WinnabilityAnswer> answers = checker.collect();
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_EQ(answers[0].ticket, ticket);
            EXPECT_EQ(answers[0].kind, WinnabilityAnswer::LastWinnable);
            ASSERT_EQ(answers[0].verdict, SolverVerdict::Winnable);
            const int steps = answers[0].undoSteps;
            ASSERT_GE(steps, 1);
            ASSERT_LT(steps, static_cast<int>(trail.size()));
            EXPECT_EQ(refereeVerdict(trail[static_cast<size_t>(steps)], rules), SolverVerdict::Winnable);
            EXPECT_EQ(refereeVerdict(trail[static_cast<size_t>(steps - 1)], rules), SolverVerdict::Unwinnable)
                << "one step less would have been enough";
            // Undoing on the game itself passes through the positions of the trail, one press each.
            for (int i = 1; i <= steps; ++i) {
                ASSERT_TRUE(static_cast<bool>(game.undo()));
                EXPECT_TRUE(positionOf(game).samePosition(trail[static_cast<size_t>(i)])) << "press " << i;
            }
            EXPECT_EQ(refereeVerdict(positionOf(game), rules), SolverVerdict::Winnable);
            ++found;
        }
        checked += found;
    }
    EXPECT_GE(checked, 12);
}

TEST(WinnabilityCheckerTest, AGameLostFromTheDealHasNoWinnablePositionToGoBackTo) {
    WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
    int checked = 0;
    for (uint64_t seed = 1; seed <= 40 && checked < 3; ++seed) {
        PyramidGame game = randomGame(seed, kDrawThree);
        if (refereeVerdict(positionOf(game), kDrawThree) != SolverVerdict::Unwinnable) continue;
        GameRandom random(seed);
        for (int i = 0; i < 10; ++i) RandomPlay::playOne(game, random);
        checker.askLastWinnable(game.positionsBack(), kDrawThree.solverRules());
        const std::vector<WinnabilityAnswer> answers = checker.collect();
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].verdict, SolverVerdict::Unwinnable);
        EXPECT_EQ(answers[0].undoSteps, -1);
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

TEST(WinnabilityCheckerTest, FollowingTheHintOfTheWinningLineWinsTheGameUnderEveryRuleSet) {
    for (const GameRules& rules : everyRuleSet()) {
        int won = 0;
        WinnabilityChecker checker(WinnabilityChecker::Mode::Inline);
        for (uint64_t seed = 1; seed <= 120 && won < 3; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + nameOf(rules));
            PyramidGame game = randomGame(seed, rules);
            // Half the games start from a position reached by a few random moves.
            GameRandom random(seed);
            for (int i = 0; i < static_cast<int>(seed % 2) * 6; ++i) RandomPlay::playOne(game, random);
            if (answerNow(checker, positionOf(game), rules).verdict != SolverVerdict::Winnable) continue;
            for (int step = 0; step < 300 && !game.isWin(); ++step) {
                const WinnabilityAnswer answer = answerNow(checker, positionOf(game), rules);
                ASSERT_EQ(answer.verdict, SolverVerdict::Winnable) << "step " << step;
                ASSERT_TRUE(answer.firstMove.has_value());
                const Hint tip = SolverHint::tipOf(*answer.firstMove, game.place());
                ASSERT_TRUE(static_cast<bool>(game.apply(tip)))
                    << "step " << step << ": " << moveText(*answer.firstMove);
            }
            EXPECT_TRUE(game.isWin());
            ++won;
        }
        EXPECT_EQ(won, 3) << nameOf(rules);
    }
}

}  // namespace

TEST(WinnabilityCheckerTest, AnOffloadedCheckerGetsTheInlineAnswersThroughTheirWrittenForm) {
    // The browser's way: each question is written out, answered elsewhere (here by hand, later),
    // and the reply comes back on this thread.
    std::vector<std::pair<std::vector<int32_t>, WinnabilityChecker::Reply>> sent;
    WinnabilityChecker::setOffload([&sent](std::vector<int32_t> question, WinnabilityChecker::Reply reply) {
        sent.emplace_back(std::move(question), std::move(reply));
    });
    WinnabilityChecker offloaded;
    WinnabilityChecker::setOffload(nullptr);
    const auto answerSent = [&sent] {
        while (!sent.empty()) {
            auto [question, reply] = std::move(sent.front());
            sent.erase(sent.begin());
            reply(WinnabilityWire::answerWritten(question));
        }
    };

    // A game under a recycle limit, played past a recycle, so every field crosses.
    const GameRules rules(true, 1);
    PyramidGame game = randomGame(7, rules);
    GameRandom random(7);
    std::vector<SolverPosition> positions;
    for (int i = 0; i < 60 && RandomPlay::playOne(game, random); ++i) positions.push_back(positionOf(game));
    ASSERT_GE(positions.size(), 3u);
    ASSERT_GT(positions.back().recyclesUsed, 0);
    WinnabilityChecker inlineChecker(WinnabilityChecker::Mode::Inline);

    // Three questions before any reply: one is out, the newest waits, the one between is dropped.
    const uint64_t first = offloaded.ask(positions.front(), rules.solverRules());
    offloaded.ask(positions[1], rules.solverRules());
    const uint64_t newest = offloaded.ask(positions.back(), rules.solverRules());
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(offloaded.collect().empty());
    answerSent();
    const std::vector<WinnabilityAnswer> answers = offloaded.collect();
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& [answer, position] : {std::pair{answers[0], positions.front()}, std::pair{answers[1], positions.back()}}) {
        const WinnabilityAnswer expected = answerNow(inlineChecker, position, rules);
        EXPECT_EQ(answer.verdict, expected.verdict);
        EXPECT_EQ(answer.firstMove, expected.firstMove);
    }
    EXPECT_EQ(answers[0].ticket, first);
    EXPECT_EQ(answers[1].ticket, newest);

    const uint64_t back = offloaded.askLastWinnable(game.positionsBack(), rules.solverRules());
    answerSent();
    inlineChecker.askLastWinnable(game.positionsBack(), rules.solverRules());
    const std::vector<WinnabilityAnswer> way = offloaded.collect();
    const std::vector<WinnabilityAnswer> expected = inlineChecker.collect();
    ASSERT_EQ(way.size(), 1u);
    ASSERT_EQ(expected.size(), 1u);
    EXPECT_EQ(way[0].ticket, back);
    EXPECT_EQ(way[0].kind, WinnabilityAnswer::LastWinnable);
    EXPECT_EQ(way[0].verdict, expected[0].verdict);
    EXPECT_EQ(way[0].undoSteps, expected[0].undoSteps);
}

TEST(WinnabilityCheckerTest, AWrittenQuestionCutShortIsRefused) {
    const WinnabilityWire::Question question{WinnabilityAnswer::Position, 3, SolverRules{3, 1}, 1000,
                                             {positionOf(randomGame(2, kDrawThree))}};
    std::vector<int32_t> words = WinnabilityWire::writeQuestion(question);
    ASSERT_TRUE(WinnabilityWire::readQuestion(words).has_value());
    words.pop_back();
    EXPECT_FALSE(WinnabilityWire::readQuestion(words).has_value());
    words.push_back(0);
    words.push_back(0);
    EXPECT_FALSE(WinnabilityWire::readQuestion(words).has_value());
}
