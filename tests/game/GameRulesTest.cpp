#include <gtest/gtest.h>

#include <set>
#include <string>

#include "HandBuiltPosition.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/Dealer.h"
#include "game/GameRandom.h"
#include "game/GameRules.h"
#include "game/PyramidGame.h"
#include "game/PyramidSolver.h"
#include "game/SettingsKeys.h"
#include "platform/TempDir.h"

using handbuilt::hand;
using handbuilt::pyramid;
using handbuilt::text;

namespace {

namespace keys = SettingsKeys;

// Turns until the stock is empty; the number of turns.
int turnUntilStockEmpty(PyramidGame& game) {
    int turns = 0;
    while (game.hand().canFlip()) {
        EXPECT_EQ(game.turnStock().kind, GameChange::Turn);
        ++turns;
    }
    return turns;
}

// A pyramid that nothing in the hand pairs with, so the stock only goes round.
PyramidGame roundAndRound(const GameRules& rules) {
    return PyramidGame(pyramid({"", "", "", "", "", "", "9H 5C"}), hand("2S 3D 2D 3C", ""),
                       PyramidGame::Options{.rules = rules});
}

TEST(RecycleLimitTest, ARecyclePastTheLimitIsRefusedAndChangesNothingAndUndoBringsItBack) {
    for (const bool drawThree : {false, true}) {
        for (const int limit : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "draw three " << drawThree << ", limit " << limit);
            PyramidGame game = roundAndRound(GameRules(drawThree, limit));
            for (int pass = 0; pass < limit; ++pass) {
                turnUntilStockEmpty(game);
                EXPECT_EQ(game.recyclesLeft(), limit - pass);
                ASSERT_EQ(game.turnStock().kind, GameChange::Recycle);
            }
            turnUntilStockEmpty(game);
            EXPECT_EQ(game.recyclesUsed(), limit);
            EXPECT_EQ(game.recyclesLeft(), 0);
            EXPECT_TRUE(game.stockSpent());
            const std::string waste = text(game.hand().getOpenQueue());
            const int moves = game.moves();
            const int snapshots = game.undoStack().getCount();

            const GameChange refused = game.turnStock();
            EXPECT_FALSE(refused);
            EXPECT_TRUE(refused.refused);
            EXPECT_EQ(text(game.hand().getOpenQueue()), waste);
            EXPECT_TRUE(game.hand().getClosedQueue().isEmpty());
            EXPECT_EQ(game.moves(), moves);
            EXPECT_EQ(game.undoStack().getCount(), snapshots);
            // No hint offers the recycle the rules refuse, and nothing else is left to do.
            EXPECT_EQ(game.hint(), Hint());
            EXPECT_TRUE(game.noMovesLeft());
            if (limit == 0) continue;

            // Undo the turns of the last pass and the recycle before them: the recycle is back.
            while (!game.hand().getOpenQueue().isEmpty() || game.hand().getClosedQueue().size() < 4)
                ASSERT_TRUE(game.undo());
            ASSERT_TRUE(game.undo());  // the recycle
            EXPECT_EQ(game.recyclesLeft(), 1);
            EXPECT_FALSE(game.stockSpent());
            EXPECT_EQ(game.hint().resArea, Hint::kTurnStock);
            EXPECT_EQ(game.turnStock().kind, GameChange::Recycle);
        }
    }
}

TEST(RecycleLimitTest, WithoutALimitTheWasteGoesRoundForEver) {
    PyramidGame game = roundAndRound(GameRules(false));
    for (int pass = 0; pass < 10; ++pass) {
        turnUntilStockEmpty(game);
        ASSERT_EQ(game.turnStock().kind, GameChange::Recycle) << "pass " << pass;
    }
    EXPECT_EQ(game.recyclesLeft(), GameRules::kUnlimited);
    EXPECT_FALSE(game.stockSpent());
}

// The positions the undo stack brings back carry the recycles used then, so that the way back
// to a winnable position is judged under the recycles it would have left.
TEST(RecycleLimitTest, ThePositionsBackCountTheRecyclesUsedAtEach) {
    PyramidGame game = roundAndRound(GameRules::classic());
    for (int pass = 0; pass < 2; ++pass) {
        turnUntilStockEmpty(game);
        game.turnStock();
    }
    ASSERT_EQ(game.position().recyclesUsed, 2);
    const std::vector<SolverPosition> back = game.positionsBack();
    ASSERT_EQ(back.size(), static_cast<size_t>(game.undoStack().getCount()) + 1);
    for (size_t k = 0; k < back.size(); ++k) {
        EXPECT_EQ(back[k].recyclesUsed, game.recyclesUsed()) << "press " << k;
        if (k + 1 < back.size()) game.undo();
    }
    EXPECT_EQ(game.recyclesUsed(), 0);
}

// A partner buried in the waste comes back only by a recycle: the solver counts the recycles
// the position has used against the limit.
TEST(RecycleLimitTest, TheSolverCountsTheRecyclesAPositionHasUsed) {
    PyramidGame game(pyramid({"", "", "", "", "", "", "9H"}), hand("2C", "4D 2S"),
                     PyramidGame::Options{.rules = GameRules(false, 1)});
    PyramidSolver solver(GameRules(false, 1).solverRules());
    SolverPosition position = game.position();
    EXPECT_EQ(solver.solve(position).verdict, SolverVerdict::Winnable);
    position.recyclesUsed = 1;
    EXPECT_EQ(solver.solve(position).verdict, SolverVerdict::Unwinnable);
}

TEST(GameRulesTest, EveryRuleSetHasItsOwnCodeAndTheLimitedOnesTheirOwnStatistics) {
    std::set<std::string> suffixes;
    for (int code = 0; code < GameRules::kCount; ++code) {
        const std::optional<GameRules> rules = GameRules::fromCode(code);
        ASSERT_TRUE(rules.has_value()) << code;
        EXPECT_EQ(rules->code(), code);
        EXPECT_EQ(rules->keepsDefaultStatistics(), rules->statisticsSuffix().empty());
        if (!rules->keepsDefaultStatistics()) suffixes.insert(rules->statisticsSuffix());
    }
    EXPECT_EQ(suffixes.size(), 6u);  // two draw modes x three limits
    EXPECT_FALSE(GameRules::fromCode(-1).has_value());
    EXPECT_FALSE(GameRules::fromCode(GameRules::kCount).has_value());
    // Without a limit both draw modes keep today's statistics.
    EXPECT_TRUE(GameRules(true).keepsDefaultStatistics());
    EXPECT_EQ(GameRules(false, 7), GameRules(false));  // a limit nobody offers is no limit
    EXPECT_EQ(GameRules::classic().named(), GameRules::Named::Classic);
    EXPECT_EQ(GameRules(true, 2).named(), GameRules::Named::Own);
}

class RulesInForceTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        previousPath_ = engine::FileSystem::share()->writablePath();
        engine::FileSystem::share()->setWritablePath(dir_.path());
    }
    void TearDown() override {
        engine::FileSystem::share()->setWritablePath(previousPath_);
        engine::SettingsStore::replaceShared(std::move(previousStore_));
    }
    testing_support::TempDir dir_;

private:
    std::unique_ptr<engine::SettingsStore> previousStore_;
    std::string previousPath_;
};

TEST_F(RulesInForceTest, AResumedGameKeepsItsRulesAndRecyclesWhateverIsChosenMeanwhile) {
    const Pyramid place = pyramid({"", "", "", "", "", "", "9H 5C"});
    const StockAndWaste stock = hand("2S 3D", "");
    PyramidGame played(place, stock, PyramidGame::Options{.rules = GameRules(), .persist = true});
    played.keepIn([] { return engine::SettingsStore::share(); });
    played.setRules(GameRules::classic());
    played.begin(place, stock, false);
    turnUntilStockEmpty(played);
    ASSERT_EQ(played.turnStock().kind, GameChange::Recycle);

    GameRules::expert().choose();  // the player picks other rules for the next game
    PyramidGame resumed(Pyramid(), StockAndWaste(),
                        PyramidGame::Options{.rules = GameRules(), .persist = true});
    resumed.keepIn([] { return engine::SettingsStore::share(); });
    resumed.begin(played.place(), played.hand(), true);
    EXPECT_EQ(resumed.rules(), GameRules::classic());
    EXPECT_EQ(resumed.recyclesUsed(), 1);
    EXPECT_EQ(resumed.recyclesLeft(), 1);
    EXPECT_EQ(GameRules::chosen(), GameRules::expert());
}

TEST_F(RulesInForceTest, AGameSavedBeforeRulesExistedResumesInTheChosenDrawModeWithoutALimit) {
    engine::SettingsStore::share()->setBool(keys::kIsDraw3, true);
    engine::SettingsStore::share()->setInt(keys::kRecycleLimit, 0);
    PyramidGame resumed(Pyramid(), StockAndWaste(),
                        PyramidGame::Options{.rules = GameRules(), .persist = true});
    resumed.keepIn([] { return engine::SettingsStore::share(); });
    resumed.begin(pyramid({"", "", "", "", "", "", "9H 5C"}), hand("2S 3D", ""), true);
    EXPECT_EQ(resumed.rules(), GameRules(true));
}

bool winnableUnder(const GameRules& rules, const Dealer& dealt) {
    PyramidSolver referee(rules.solverRules(), SolverLimits{4'000'000, 0, 20});
    return referee.solve(dealt.getPlaceCardArea(), dealt.getHandCardArea()).verdict == SolverVerdict::Winnable;
}

TEST_F(RulesInForceTest, AWinningDealIsWinnableUnderTheChosenRulesAndAChallengeUnderTheDefault) {
    // Seeded: the dealer's search is bounded, and a rare draw-three stock with no recycle is
    // kept undecided when the budget is spent; these deals are known to be proven.
    GameRandom::seedShared(2027);
    for (const GameRules& rules : {GameRules::classic(), GameRules::expert(), GameRules(true, 1)}) {
        rules.choose();
        for (int game = 0; game < 6; ++game) {
            SCOPED_TRACE(testing::Message() << "rules " << rules.code() << ", game " << game);
            // The first three new games come from the first-games table, later ones from the table.
            engine::SettingsStore::share()->setInt(keys::kNewGameNum, game < 2 ? 0 : 5);
            Dealer dealer;
            dealer.setInitGameType(INIT_WIN_DEAL);
            dealer.init();
            EXPECT_EQ(dealer.rules(), rules);
            EXPECT_TRUE(winnableUnder(rules, dealer));
        }
    }
    Dealer challenge;
    challenge.setInitGameType(INIT_CHALLENGE);
    challenge.init();
    EXPECT_EQ(challenge.rules(), GameRules());
    EXPECT_TRUE(winnableUnder(GameRules(), challenge));
}

}  // namespace
