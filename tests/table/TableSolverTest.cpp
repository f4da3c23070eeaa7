/*
 * Plays deals on the real table and compares what the solver shows there with a second solver that
 * searches without a limit. A deal is saved and resumed, moves go through the touch handlers, and
 * the checker is waited for before its answers are read. The cases cover the sign, the notices
 * with their buttons, a search that runs out of budget, and the hint. Settings are stored first
 * and then announced by a message, which the table's solver acts on at once.
 */
#include "TableSolverFixture.h"
#include "game/SolverHint.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"

namespace {

using namespace table_test;

// Random play through the real table on a winnable deal: after every move the sign says what
// the solver says, and the move that loses the game brings the notice, whose offer undoes
// exactly that move.
TEST_F(TableSolverTest, TheSignFollowsEveryMoveAndTheLosingMoveIsOfferedBack) {
    // Ends the search over seeds at the first losing move. It is checked after the loops, since
    // the test would otherwise pass without having seen a loss.
    bool lostOnce = false;
    for (uint64_t seed = 1; seed <= 12 && !lostOnce; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        saveShuffledDeal(seed);
        restartTable();
        settleSolver();
        // A deal that is lost from the start has no losing move to offer back.
        if (verdictOf(table().getGame()) != SolverVerdict::Winnable) continue;
        GameRandom random(seed * 101);
        for (int move = 0; move < 80; ++move) {
            const PyramidGame& game = table().getGame();
            ASSERT_EQ(solver().getShownVerdict(), verdictOf(game)) << "move " << move;
            const std::optional<RandomPlay::Step> next = RandomPlay::pick(game, random);
            if (!next || game.isWin()) break;
            // Text and move count are copied before the touch, because the game reference shows
            // the table as it changes.
            const std::string before = game.saveText();
            const int moves = game.moves();
            playByTouch(*next);
            ASSERT_NE(table().getGame().saveText(), before) << "the table did not take move " << move;
            if (verdictOf(table().getGame()) != SolverVerdict::Unwinnable) continue;

            EXPECT_EQ(solver().getShownVerdict(), SolverVerdict::Unwinnable);
            EXPECT_EQ(solver().getNotice(), TableSolver::Notice::NoWinningLine);
            // The position before this move was still winnable, so the way back is a single step.
            EXPECT_EQ(solver().getUndoSteps(), 1);
            // For a person to look at: the lost sign and the notice with its offer.
            EXPECT_FALSE(savePicture("solver-no-winning-line.png").empty());
            ASSERT_TRUE(tapNoticeButton(LangKeys::kUndoToLastWinnable));
            // The undo has flights of its own, and the checker has to judge the restored position
            // before the sign and the notice can be read.
            for (int i = 0; i < 4; ++i) {
                step(kSettle);
                settleSolver();
            }
            EXPECT_EQ(table().getGame().saveText(), before);
            // The move, and its undo: one press, which counts two moves for a pair.
            EXPECT_EQ(table().getGame().moves(), moves + (next->kind == RandomPlay::Step::Pair ? 3 : 2));
            EXPECT_EQ(solver().getShownVerdict(), SolverVerdict::Winnable);
            EXPECT_EQ(solver().getNotice(), TableSolver::Notice::None);
            lostOnce = true;
            break;
        }
    }
    EXPECT_TRUE(lostOnce) << "no random game was lost by a move";
}

TEST_F(TableSolverTest, TurningTheSignOffHidesItAtOnce) {
    saveShuffledDeal(3);
    startTable();
    settleSolver();
    ASSERT_NE(solver().getShownVerdict(), SolverVerdict::Unknown);
    ASSERT_TRUE(solver().getSign()->isVisible());
    EXPECT_FALSE(savePicture("solver-sign.png").empty());
    store().setBool(SettingsKeys::kIsWinnableSign, false);
    engine::MessageBus::share()->post(TableSolver::kOptionsChanged);
    // No frame is stepped after the message, so the sign has to vanish while the message is
    // handled.
    EXPECT_FALSE(solver().getSign()->isVisible());
    EXPECT_EQ(solver().getShownVerdict(), SolverVerdict::Unknown);
    // Moves go on without the sign.
    tapDraw();
    step(kSettle);
    settleSolver();
    EXPECT_FALSE(solver().getSign()->isVisible());
    store().setBool(SettingsKeys::kIsWinnableSign, true);
    engine::MessageBus::share()->post(TableSolver::kOptionsChanged);
    EXPECT_TRUE(solver().getSign()->isVisible());
}

TEST_F(TableSolverTest, APositionTheBudgetCannotDecideShowsNothing) {
    saveShuffledDeal(4);
    startTable();
    const PyramidGame& game = table().getGame();
    // Two solvers follow the same game apart from the table's own and differ only in budget: a
    // budget of 1 is too small to decide this deal, the default is enough.
    auto tiny = TableSolver::create(WinnabilityChecker::Mode::Inline, 1);
    auto enough = TableSolver::create(WinnabilityChecker::Mode::Inline);
    // Repeated calls stand in for frames, giving each solver the chance to ask about the position
    // and take in the answer.
    for (int frame = 0; frame < 3; ++frame) {
        tiny->follow(game, false);
        enough->follow(game, false);
    }
    EXPECT_EQ(tiny->getShownVerdict(), SolverVerdict::Unknown);
    EXPECT_FALSE(tiny->getSign()->isVisible());
    EXPECT_EQ(enough->getShownVerdict(), verdictOf(game));
    EXPECT_TRUE(enough->getSign()->isVisible());
}

TEST_F(TableSolverTest, ATableWithoutAnyMoveSaysSoAndOffersANewGameAReplayAndAnUndo) {
    // No two of these cards make 13: 9, 5, 6, 2 and 3 would need 4, 8, 7, 11 and 10. The stock can
    // still be turned, but that brings up nothing that pairs, so the table counts as having no
    // move left.
    saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(9, Hearts, 0), at(5, Clubs, 1)}}),
             handOf({hand(2, Spades), hand(3, Diamonds)}, {hand(6, Spades)}));
    startTable();
    settleSolver();
    EXPECT_EQ(solver().getNotice(), TableSolver::Notice::NoMovesLeft);
    EXPECT_EQ(solver().getShownVerdict(), SolverVerdict::Unwinnable);
    EXPECT_FALSE(savePicture("solver-no-moves.png").empty());
    int newGames = 0;
    engine::MessageBus::share()->addObserver(this, "msgNewGame", [&newGames](intptr_t) { ++newGames; });
    for (const char* key : {LangKeys::kReplayCaps, LangKeys::kUndo}) {
        engine::Node* panel = solver().getNoticePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->getChildByName(key), nullptr) << key;
    }
    ASSERT_TRUE(tapNoticeButton(LangKeys::kNewGameCaps));
    EXPECT_EQ(newGames, 1);
    // The button deals a new game, so the deal must finish before the full pyramid of 28 cards can
    // be counted.
    step(kDealFrames);
    settleSolver();
    EXPECT_EQ(table().getGame().place().cardCount(), 28);
    EXPECT_NE(solver().getNotice(), TableSolver::Notice::NoMovesLeft);
}

// A position where the plain hint's move would lose: the table's hint is the solver's step
// instead, and the plain one again once winning hints are off.
TEST_F(TableSolverTest, TheHintShowsAStepOfTheWinningLine) {
    PyramidSolver referee(SolverRules{1, SolverRules::kUnlimited});
    std::optional<std::pair<Pyramid, StockAndWaste>> found;
    for (uint64_t seed = 1; seed <= 60 && !found; ++seed) {
        GameRandom random(seed);
        Pyramid place;
        StockAndWaste hand;
        DealDeck::shuffled(seed).toAreas(place, hand);
        PyramidGame game(place, hand);
        for (int move = 0; move < 30 && !found; ++move) {
            // Once the position is lost, no hint can lose it any more, so the next seed is tried.
            if (referee.solve(game.position()).verdict != SolverVerdict::Winnable) break;
            // The hint is tried on a copy, so that the game itself stays at the position before
            // it, which is the one to save.
            PyramidGame plain = game;
            if (plain.apply(plain.hint()) &&
                referee.solve(plain.position()).verdict == SolverVerdict::Unwinnable)
                found.emplace(game.place(), game.hand());
            else if (!RandomPlay::playOne(game, random))
                break;
        }
    }
    ASSERT_TRUE(found.has_value()) << "no position where the plain hint loses";
    found->first.openAllCard();
    saveGame(found->first, found->second);
    startTable();
    settleSolver();
    const PyramidGame& game = table().getGame();
    const Hint plainHint = game.hint();
    const Hint hint = solver().hintFor(game);
    EXPECT_FALSE(hint == plainHint);
    // The hint differs from the plain one, but that alone proves little; playing it on a copy
    // shows that the game can still be won afterwards.
    PyramidGame followed = game;
    ASSERT_TRUE(followed.apply(hint));
    EXPECT_EQ(referee.solve(followed.position()).verdict, SolverVerdict::Winnable);

    store().setBool(SettingsKeys::kIsSolverHint, false);
    engine::MessageBus::share()->post(TableSolver::kOptionsChanged);
    EXPECT_TRUE(solver().hintFor(game) == plainHint);
}

}  // namespace
