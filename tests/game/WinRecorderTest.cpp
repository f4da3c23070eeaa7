/*
 * Records won games and checks what ends up in the settings store, what the result reports and
 * when the hooks run. The fixture installs a fresh in-memory store as the shared one and fixes the
 * date, so totals start from zero. Most cases build a new recorder for each win, and the tallies
 * carry on through the store alone. The challenge fixture adds a challenge date and an earlier
 * month's best on top, for the records kept per month and per date.
 */
#include <gtest/gtest.h>

#include <array>
#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "game/UndoStack.h"
#include "game/WinRecorder.h"

using namespace SettingsKeys;

// The recorders made here point at this fixture's undo stack and read its date through a lambda,
// so a test can change today between two wins, and no recorder may outlive the fixture.
class WinRecorderTest : public testing::Test {
protected:
    void SetUp() override {
        engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        today = LocalDate{2017, 1, 15};
    }

    static engine::SettingsStore* sharedStore() { return engine::SettingsStore::share(); }
    WinRecorder recorder() {
        return WinRecorder(
            sharedStore, [this] { return today; }, &undo);
    }
    // A missing key reads as 0, so an expected 0 also stands for a value that was never written.
    static int stored(const std::string& key) { return engine::SettingsStore::share()->getInt(key, 0); }
    static void store(const std::string& key, int value) {
        engine::SettingsStore::share()->setInt(key, value);
    }

    LocalDate today;
    UndoStack undo;
};

// No time or move count could be below the 0 a missing best reads as, so the first win has to set
// both without being compared with it.
TEST_F(WinRecorderTest, FirstWinStoresItsTimeAndMovesAsTheBestWhateverTheyAre) {
    // The arguments are the score, the moves and the time, in that order.
    const WinResult result = recorder().recordWin(120, 80, 300);
    EXPECT_EQ(stored(kBestTimeOfWin), 300);
    EXPECT_EQ(stored(kBestMovesOfWin), 80);
    EXPECT_EQ(stored(kBestScoreOfWin), 120);
    EXPECT_EQ(stored(kTotalWinNum), 1);
    EXPECT_EQ(stored(kTotalPlayNum), 1);
    EXPECT_EQ(stored(kWinStreakNum), 1);
    EXPECT_EQ(stored(kCumulativeScoreOfWin), 120);
    EXPECT_EQ(stored("2017115"), 1);
    EXPECT_EQ(stored("Best_Score_2017_1_15"), 120);
    EXPECT_EQ(result.wins, 1);
    EXPECT_EQ(result.sound, WinRecorder::kNewRecordSound);
    const WinBoardData& b = result.board;
    EXPECT_EQ((std::array{b.moves, b.time, b.score, b.todayBest, b.record}),
              (std::array{80, 300, 120, 120, 120}));
    // The order counts as well as the names: the day's two keys come first, then streak, plays and
    // wins, then the bests and the cumulative score.
    const std::vector<std::string> keys = {"2017115",      "Best_Score_2017_1_15", kWinStreakNum,
                                           kTotalPlayNum,  kTotalWinNum,           kBestScoreOfWin,
                                           kBestTimeOfWin, kBestMovesOfWin,        kCumulativeScoreOfWin};
    EXPECT_EQ(result.changedKeys, keys);
}

TEST_F(WinRecorderTest, LaterSlowerWinKeepsTheBestsAndPlaysTheVictorySound) {
    recorder().recordWin(120, 80, 300);
    const WinResult result = recorder().recordWin(50, 100, 500);
    EXPECT_EQ(stored(kBestTimeOfWin), 300);
    EXPECT_EQ(stored(kBestMovesOfWin), 80);
    EXPECT_EQ(stored(kBestScoreOfWin), 120);
    EXPECT_EQ(stored(kCumulativeScoreOfWin), 170);
    EXPECT_EQ(stored(kWinStreakNum), 2);
    EXPECT_EQ(stored("2017115"), 2);
    EXPECT_EQ(result.sound, WinRecorder::kVictorySound);
    EXPECT_EQ(result.board.todayBest, 120);
    EXPECT_EQ(result.board.record, 120);
    EXPECT_EQ(result.board.score, 50);
}

TEST_F(WinRecorderTest, FasterWinWithFewerMovesBecomesTheBest) {
    recorder().recordWin(120, 80, 300);
    recorder().recordWin(120, 60, 200);
    EXPECT_EQ(stored(kBestTimeOfWin), 200);
    EXPECT_EQ(stored(kBestMovesOfWin), 60);
}

TEST_F(WinRecorderTest, ScoreEqualToTheBestIsNoNewRecord) {
    // The win with 90 only ties and leaves the best at 90, so the 91 that follows is one point
    // above it and makes a record.
    store(kBestScoreOfWin, 90);
    EXPECT_EQ(recorder().recordWin(90, 10, 10).sound, WinRecorder::kVictorySound);
    EXPECT_EQ(recorder().recordWin(91, 10, 10).sound, WinRecorder::kNewRecordSound);
}

TEST_F(WinRecorderTest, PlaysAreRaisedToTheWinsButNeverLowered) {
    // Wins go from 3 to 4, and the plays, missing until now, are raised to 4 with them. In the
    // second half wins reach 5 while the plays stay at 9: a win lifts the plays to its own count
    // at least, but adds no play of its own.
    store(kTotalWinNum, 3);
    recorder().recordWin(10, 10, 10);
    EXPECT_EQ(stored(kTotalPlayNum), 4);
    store(kTotalPlayNum, 9);
    recorder().recordWin(10, 10, 10);
    EXPECT_EQ(stored(kTotalPlayNum), 9);
    EXPECT_EQ(stored(kTotalWinNum), 5);
}

// The win count's key joins year, month and day without padding or separators, so 2017, 1, 15 and
// 2017, 11, 5 both give 2017115 and the count reaches 2. The best score's key has underscores
// between the parts and stays separate for each day.
TEST_F(WinRecorderTest, DaysWhoseDigitsJoinAlikeShareOneWinCount) {
    recorder().recordWin(10, 10, 10);
    today = LocalDate{2017, 11, 5};
    recorder().recordWin(10, 10, 10);
    EXPECT_EQ(stored("2017115"), 2);
    EXPECT_EQ(stored("Best_Score_2017_11_5"), 10);
}

TEST_F(WinRecorderTest, TodaysBestIsKeptPerDayOfTheDeviceClock) {
    // Gives local noon of a date as a time value. tm counts years from 1900 and months from 0, and
    // an isdst of -1 lets mktime work out daylight saving. Noon is far enough from midnight that
    // an hour's shift can't change the date.
    const auto noonOf = [](int year, int month, int day) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = 12;
        local.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&local));
    };
    // Takes its date from the device clock instead of the fixture's today, so the fixed times
    // below choose the day.
    WinRecorder onTheDevice(sharedStore, WinRecorder::deviceToday, &undo);
    engine::Clock::setFixedTime(noonOf(2017, 11, 5));
    // The call does more than read: it keeps the higher of the given score and the stored one and
    // returns it. So 200 is stored, 150 gives back 200, and 260 replaces it.
    EXPECT_EQ(onTheDevice.getBestScoreOfToday(200), 200);
    EXPECT_EQ(onTheDevice.getBestScoreOfToday(150), 200);
    EXPECT_EQ(onTheDevice.getBestScoreOfToday(260), 260);
    EXPECT_EQ(stored("Best_Score_2017_11_5"), 260);
    engine::Clock::setFixedTime(noonOf(2017, 11, 6));
    EXPECT_EQ(onTheDevice.getBestScoreOfToday(10), 10);
    // The fixed time belongs to the clock class and not to this recorder, so left in place it
    // would reach the tests that run later.
    engine::Clock::setFixedTime(std::nullopt);
}

TEST_F(WinRecorderTest, TodaysBestOnlyRises) {
    store("Best_Score_2017_1_15", 200);
    EXPECT_EQ(recorder().recordWin(150, 10, 10).board.todayBest, 200);
    EXPECT_EQ(stored("Best_Score_2017_1_15"), 200);
    EXPECT_EQ(recorder().getBestScoreOfToday(250), 250);
    EXPECT_EQ(stored("Best_Score_2017_1_15"), 250);
}

TEST_F(WinRecorderTest, HooksRunWithTheNewWinCountAndBeforeTheStatisticsAreStored) {
    store(kTotalWinNum, 6);
    store(kWinStreakNum, 2);
    // Kept in a variable because recorder() builds a new one on each call, and hooks set on one
    // would be missing from the next.
    WinRecorder r = recorder();
    std::vector<std::string> calls;
    r.setAttributionCheck([&](int wins) { calls.push_back("attribution " + std::to_string(wins)); });
    r.setShowWinBoard([&](const WinBoardData& board) {
        calls.push_back("board " + std::to_string(board.score) + " streak " +
                        std::to_string(stored(kWinStreakNum)));
    });
    r.recordWin(40, 10, 10);
    // The hooks are told of win 7 while the stored streak is still 2; it becomes 3 only after the
    // board has been shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"attribution 7", "board 40 streak 2"}));
    EXPECT_EQ(stored(kWinStreakNum), 3);
}

TEST_F(WinRecorderTest, WinClearsTheUndoStack) {
    undo.pushBack(UndoSnapshot{});
    recorder().recordWin(10, 10, 10);
    EXPECT_FALSE(undo.pop().has_value());
}

class ChallengeWinTest : public WinRecorderTest {
protected:
    void SetUp() override {
        // Must come first: the base replaces the shared store, and values written before that
        // would be lost.
        WinRecorderTest::SetUp();
        engine::SettingsStore::share()->setBool(kCurrentGameIsChallenge, true);
        store(kLastChallengeYear, 2017);
        store(kLastChallengeMonth, 3);
        store(kLastChallengeDay, 5);
        store("Best_Challenge_Score_Of_2017_3", 200);
        store("Best_Day_2017_3", 9);
    }
};

TEST_F(ChallengeWinTest, LowerScoreLeavesTheMonthsBestAndItsDayAlone) {
    recorder().recordWin(150, 10, 10);
    EXPECT_EQ(stored("Best_Challenge_Score_Of_2017_3"), 200);
    EXPECT_EQ(stored("Best_Day_2017_3"), 9);
}

TEST_F(ChallengeWinTest, HigherScoreBecomesTheMonthsBestOnTheChallengesDay) {
    const WinResult result = recorder().recordWin(250, 10, 10);
    EXPECT_EQ(stored("Best_Challenge_Score_Of_2017_3"), 250);
    // The day comes from the challenge's date, 5 March, not from the fixture's today, 15 January.
    EXPECT_EQ(stored("Best_Day_2017_3"), 5);
    const std::vector<std::string> last(result.changedKeys.end() - 4, result.changedKeys.end());
    EXPECT_EQ(last, (std::vector<std::string>{"Best_Challenge_Score_Of_2017_3", "Best_Day_2017_3",
                                              "Is_Challenge_Success_2017_3_5", kTotalChallengeSuccessNum}));
}

TEST_F(ChallengeWinTest, TheMonthsBestMovesOnlyForAHigherScoreAndATieKeepsTheEarlierDay) {
    // Played in order against one store, in a month with no best yet. The 5th sets 300, the 9th
    // ties and changes nothing, the 12th is lower, and the 14th with 420 takes over both the score
    // and the day.
    const struct {
        int day, score, best, bestDay;
    } wins[] = {{5, 300, 300, 5}, {9, 300, 300, 5}, {12, 250, 300, 5}, {14, 420, 420, 14}};
    for (const auto& w : wins) {
        SCOPED_TRACE(testing::Message() << "day " << w.day << " score " << w.score);
        store(kLastChallengeMonth, 4);
        store(kLastChallengeDay, w.day);
        recorder().recordWin(w.score, 10, 10);
        EXPECT_EQ(stored("Best_Challenge_Score_Of_2017_4"), w.best);
        EXPECT_EQ(stored("Best_Day_2017_4"), w.bestDay);
    }
    EXPECT_EQ(stored("Best_Challenge_Score_Of_2017_5"), 0);
}

TEST_F(ChallengeWinTest, TheFirstSolutionOfADateIsStoredAndCountedWithTheWinAndOnlyOnce) {
    // Stored with the win, not when the win board closes: the program may end first.
    const WinResult first = recorder().recordWin(150, 10, 10);
    EXPECT_TRUE(engine::SettingsStore::share()->getBool("Is_Challenge_Success_2017_3_5", false));
    EXPECT_EQ(stored(kTotalChallengeSuccessNum), 1);
    EXPECT_TRUE(first.board.firstChallengeSolution);

    const WinResult again = recorder().recordWin(150, 10, 10);
    EXPECT_EQ(stored(kTotalChallengeSuccessNum), 1) << "a date solved before is not counted again";
    EXPECT_FALSE(again.board.firstChallengeSolution);

    // Solved is kept per date, so the 6th is a first solution again, even with a score of 150 that
    // stays below the month's best of 200.
    store(kLastChallengeDay, 6);
    EXPECT_TRUE(recorder().recordWin(150, 10, 10).board.firstChallengeSolution);
    EXPECT_TRUE(engine::SettingsStore::share()->getBool("Is_Challenge_Success_2017_3_6", false));
    EXPECT_EQ(stored(kTotalChallengeSuccessNum), 2);
}

TEST_F(ChallengeWinTest, TheBoardIsToldOfTheSolutionBeforeItIsStored) {
    WinRecorder r = recorder();
    // Both flags start opposite to what is expected, so the test also fails if the hook never
    // runs.
    bool solvedWhenShown = true;
    bool toldFirst = false;
    r.setShowWinBoard([&](const WinBoardData& board) {
        toldFirst = board.firstChallengeSolution;
        solvedWhenShown = engine::SettingsStore::share()->getBool("Is_Challenge_Success_2017_3_5", false);
    });
    r.recordWin(150, 10, 10);
    EXPECT_TRUE(toldFirst);
    EXPECT_FALSE(solvedWhenShown) << "stored after the statistics, as the month's best is";
}

TEST_F(ChallengeWinTest, ChallengeDateCanComeFromTheChallengeManager) {
    WinRecorder r = recorder();
    // The date from this hook goes before the stored one, 5 March 2017. February 2018 has no best
    // yet, so 30 is enough to set it.
    r.setChallengeDate([] { return LocalDate{2018, 2, 28}; });
    r.recordWin(30, 10, 10);
    EXPECT_EQ(stored("Best_Challenge_Score_Of_2018_2"), 30);
    EXPECT_EQ(stored("Best_Day_2018_2"), 28);
}

TEST_F(ChallengeWinTest, OrdinaryGameLeavesTheChallengeRecordsAlone) {
    // The stored challenge date stays in place, so the flag alone decides whether the challenge
    // records are touched.
    engine::SettingsStore::share()->setBool(kCurrentGameIsChallenge, false);
    const WinResult result = recorder().recordWin(250, 10, 10);
    EXPECT_EQ(stored("Best_Challenge_Score_Of_2017_3"), 200);
    EXPECT_FALSE(engine::SettingsStore::share()->getBool("Is_Challenge_Success_2017_3_5", false));
    EXPECT_EQ(stored(kTotalChallengeSuccessNum), 0);
    EXPECT_FALSE(result.board.firstChallengeSolution);
}

// The recorder keeps everything in the store it is handed, the shared one untouched.
TEST_F(WinRecorderTest, AWinIsCountedInTheStoreTheRecorderIsHanded) {
    auto own = engine::SettingsStore::makeInMemory();
    own->setInt(kTotalWinNum, 7);
    own->setBool(kCurrentGameIsChallenge, true);
    own->setInt(kLastChallengeYear, 2017);
    own->setInt(kLastChallengeMonth, 3);
    own->setInt(kLastChallengeDay, 5);
    // The recorder gets a plain pointer through its lambda, so own must stay alive until the last
    // check.
    engine::SettingsStore* kept = own.get();
    WinRecorder handed([kept] { return kept; }, [this] { return today; }, &undo);
    const WinResult result = handed.recordWin(120, 30, 200);
    EXPECT_EQ(result.wins, 8);
    EXPECT_EQ(kept->getInt(kTotalWinNum, 0), 8);
    EXPECT_TRUE(kept->getBool("Is_Challenge_Success_2017_3_5", false)) << "the handed store's challenge date";
    EXPECT_EQ(kept->getInt("Best_Challenge_Score_Of_2017_3", 0), 120);
    // SetUp left the shared store fresh, so a key the win reports as changed must still read 0
    // there.
    for (const std::string& key : result.changedKeys)
        EXPECT_EQ(stored(key), 0) << key << " went to the shared store";
}
