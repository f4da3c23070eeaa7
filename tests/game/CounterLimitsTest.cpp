/*
 * Checks that counters stay between 0 and keys::kCounterLimit, whatever number the store holds.
 * The tests write extreme values straight into the store and then go through the code that reads
 * or raises them: ScoreRules, GameClock, dealing and WinRecorder. The store has to be filled
 * first, since loadFromStore, deal and recordWin work from what is stored at that moment.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/DealFixture.h"
#include "game/GameClock.h"
#include "game/ScoreRules.h"
#include "game/SettingsKeys.h"
#include "game/WinRecorder.h"

namespace {

namespace keys = SettingsKeys;
using CounterLimits = testing_support::DealFixture;

// Values above the limit read as the limit and negative ones as 0, while 0 and 42 pass unchanged.
// The helper and both classes must agree on the same stored number.
TEST_F(CounterLimits, StoredCountersReadWithinTheirRange) {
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
        ScoreRules score;
        score.loadFromStore();
        EXPECT_EQ(score.moves(), c.read);
        EXPECT_EQ(score.score(), c.read);
        GameClock clock;
        clock.loadFromStore();
        EXPECT_EQ(clock.time(), c.read);
    }
    // A plain int sum would overflow in the first two calls, which is undefined behaviour in C++,
    // so counterPlus has to limit the result without ever forming that sum as an int.
    EXPECT_EQ(keys::counterPlus(INT_MAX, INT_MAX), keys::kCounterLimit);
    EXPECT_EQ(keys::counterPlus(INT_MIN, -1), 0);
    EXPECT_EQ(keys::counterPlus(7, 5), 12);
}

TEST_F(CounterLimits, CountsAtTheLimitStayThere) {
    store()->setInt(keys::kMovesOfLastGame, INT_MAX);
    ScoreRules score;
    score.loadFromStore();
    score.countMove();
    EXPECT_EQ(score.moves(), keys::kCounterLimit);
    // The store held INT_MAX before, so finding the limit here shows that the corrected count was
    // written back and not just kept in memory.
    EXPECT_EQ(store()->getInt(keys::kMovesOfLastGame, 0), keys::kCounterLimit);

    for (const char* key : {keys::kTotalPlayNum, keys::kNewGameNum, keys::kDailyChallengeNum})
        store()->setInt(key, INT_MAX);
    // Two kinds of deal are made because the three counters are not all about the same kind of
    // game.
    deal(INIT_NEW_GAME);
    deal(INIT_CHALLENGE);
    for (const char* key : {keys::kTotalPlayNum, keys::kNewGameNum, keys::kDailyChallengeNum})
        EXPECT_EQ(store()->getInt(key, 0), keys::kCounterLimit) << key;
}

TEST_F(CounterLimits, AWinOverCountersAtTheLimitKeepsThemThere) {
    for (const char* key : {keys::kWinStreakNum, keys::kTotalPlayNum, keys::kTotalWinNum,
                            keys::kBestScoreOfWin, keys::kCumulativeScoreOfWin})
        store()->setInt(key, INT_MAX);
    // The recorder asks this function for the day, so a fixed answer keeps the result independent
    // of when the test runs.
    WinRecorder recorder([] { return LocalDate{2026, 12, 25}; });
    const WinResult result = recorder.recordWin(120, 30, 200);
    EXPECT_EQ(result.wins, keys::kCounterLimit);
    for (const char* key : {keys::kWinStreakNum, keys::kTotalWinNum, keys::kCumulativeScoreOfWin})
        EXPECT_EQ(store()->getInt(key, 0), keys::kCounterLimit) << key;
}

}  // namespace
