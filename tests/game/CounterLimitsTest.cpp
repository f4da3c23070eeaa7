/*
 * Checks that stored counters stay between 0 and kCounterLimit wherever they are read or raised.
 * Each test first plants a number at or beyond the limits, then goes through one of the paths: a
 * direct read, a resumed game, a new deal or a recorded win. Plain int addition at INT_MAX would
 * overflow, which C++ leaves undefined.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/DealFixture.h"
#include "game/GameClock.h"
#include "game/PyramidGame.h"
#include "game/SavedGame.h"
#include "game/ScoreRules.h"
#include "game/SettingsKeys.h"
#include "game/WinRecorder.h"

namespace {

namespace keys = SettingsKeys;
using CounterLimits = testing_support::DealFixture;

TEST_F(CounterLimits, StoredCountersReadWithinTheirRange) {
    // One above the limit is tried beside INT_MAX to catch a bound that is off by one.
    const struct {
        int stored;
        int read;
    } cases[] = {{INT_MAX, keys::kCounterLimit},
                 {keys::kCounterLimit + 1, keys::kCounterLimit},
                 {INT_MIN, 0},
                 {-5, 0},
                 {0, 0},
                 {42, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store()->setInt(keys::kMovesOfLastGame, c.stored);
        store()->setInt(keys::kScoreOfLastGame, c.stored);
        store()->setInt(keys::kTimeOfLastGame, c.stored);
        EXPECT_EQ(keys::readCounter(keys::kMovesOfLastGame), c.read);
        // A game of an older version resumes with these numbers; so does a record's.
        PyramidGame game(Pyramid(), StockAndWaste(),
                         PyramidGame::Options{.rules = GameRules(), .persist = true});
        game.keepIn([] { return store(); });
        game.begin(Pyramid(), StockAndWaste(), true);
        EXPECT_EQ(game.moves(), c.read);
        EXPECT_EQ(game.score(), c.read);
        EXPECT_EQ(game.clock().time(), c.read);
        // Taken from the running game, so the record is complete and the three counters are its
        // only odd values.
        SavedGame record = game.record();
        record.score = record.moves = record.time = c.stored;
        store()->setText(SavedGame::kKey, record.write());
        game.begin(Pyramid(), StockAndWaste(), true);
        EXPECT_EQ(game.moves(), c.read);
        EXPECT_EQ(game.clock().time(), c.read);
        store()->setText(SavedGame::kKey, "");
    }
    // Neither sum fits an int, so the limit has to be applied without first adding the two as
    // ints.
    EXPECT_EQ(keys::counterPlus(INT_MAX, INT_MAX), keys::kCounterLimit);
    EXPECT_EQ(keys::counterPlus(INT_MIN, -1), 0);
    EXPECT_EQ(keys::counterPlus(7, 5), 12);
}

TEST_F(CounterLimits, CountsAtTheLimitStayThere) {
    ScoreRules score;
    score.restore(0, keys::kCounterLimit);
    score.countMove();
    EXPECT_EQ(score.moves(), keys::kCounterLimit);

    for (const char* key : {keys::kTotalPlayNum, keys::kNewGameNum, keys::kDailyChallengeNum})
        store()->setInt(key, INT_MAX);
    // Both deals count towards kTotalPlayNum, so that counter is pushed against its limit twice.
    deal(INIT_NEW_GAME);
    deal(INIT_CHALLENGE);
    for (const char* key : {keys::kTotalPlayNum, keys::kNewGameNum, keys::kDailyChallengeNum})
        EXPECT_EQ(store()->getInt(key, 0), keys::kCounterLimit) << key;
}

TEST_F(CounterLimits, AWinOverCountersAtTheLimitKeepsThemThere) {
    for (const char* key : {keys::kWinStreakNum, keys::kTotalPlayNum, keys::kTotalWinNum,
                            keys::kBestScoreOfWin, keys::kCumulativeScoreOfWin})
        store()->setInt(key, INT_MAX);
    // A fixed date keeps the result from depending on the day the test runs.
    WinRecorder recorder([] { return store(); }, [] { return LocalDate{2026, 12, 25}; });
    const WinResult result = recorder.recordWin(120, 30, 200);
    EXPECT_EQ(result.wins, keys::kCounterLimit);
    for (const char* key : {keys::kWinStreakNum, keys::kTotalWinNum, keys::kCumulativeScoreOfWin})
        EXPECT_EQ(store()->getInt(key, 0), keys::kCounterLimit) << key;
}

}  // namespace
