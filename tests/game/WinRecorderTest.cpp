#include <gtest/gtest.h>

#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "game/UndoManager.h"
#include "game/WinRecorder.h"

using namespace SettingsKeys;

class WinRecorderTest : public testing::Test {
protected:
    void SetUp() override {
        engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        today = LocalDate{2017, 1, 15};
    }

    WinRecorder recorder() {
        return WinRecorder([this] { return today; }, &undo);
    }
    static int stored(const std::string& key) { return engine::SettingsStore::share()->getInt(key, 0); }
    static void store(const std::string& key, int value) {
        engine::SettingsStore::share()->setInt(key, value);
    }

    LocalDate today;
    UndoManager undo;
};

TEST_F(WinRecorderTest, FirstWinStoresItsTimeAndMovesAsTheBestWhateverTheyAre) {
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
    store(kBestScoreOfWin, 90);
    EXPECT_EQ(recorder().recordWin(90, 10, 10).sound, WinRecorder::kVictorySound);
    EXPECT_EQ(recorder().recordWin(91, 10, 10).sound, WinRecorder::kNewRecordSound);
}

TEST_F(WinRecorderTest, PlaysAreRaisedToTheWinsButNeverLowered) {
    store(kTotalWinNum, 3);
    recorder().recordWin(10, 10, 10);
    EXPECT_EQ(stored(kTotalPlayNum), 4);
    store(kTotalPlayNum, 9);
    recorder().recordWin(10, 10, 10);
    EXPECT_EQ(stored(kTotalPlayNum), 9);
    EXPECT_EQ(stored(kTotalWinNum), 5);
}

TEST_F(WinRecorderTest, DaysWhoseDigitsJoinAlikeShareOneWinCount) {
    recorder().recordWin(10, 10, 10);
    today = LocalDate{2017, 11, 5};
    recorder().recordWin(10, 10, 10);
    EXPECT_EQ(stored("2017115"), 2);
    EXPECT_EQ(stored("Best_Score_2017_11_5"), 10);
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
    WinRecorder r = recorder();
    std::vector<std::string> calls;
    r.setAttributionCheck([&](int wins) { calls.push_back("attribution " + std::to_string(wins)); });
    r.setShowWinBoard([&](const WinBoardData& board) {
        calls.push_back("board " + std::to_string(board.score) + " streak " +
                        std::to_string(stored(kWinStreakNum)));
    });
    r.recordWin(40, 10, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"attribution 7", "board 40 streak 2"}));
    EXPECT_EQ(stored(kWinStreakNum), 3);
}

TEST_F(WinRecorderTest, WinClearsTheUndoStack) {
    UndoInfo record;
    record.cardNum = 1;
    undo.pushBack(record);
    recorder().recordWin(10, 10, 10);
    EXPECT_TRUE(UndoManager::isInvalidUndoInfo(undo.pop()));
}

class ChallengeWinTest : public WinRecorderTest {
protected:
    void SetUp() override {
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
    EXPECT_EQ(stored("Best_Day_2017_3"), 5);
    EXPECT_EQ(result.changedKeys.back(), "Best_Day_2017_3");
}

TEST_F(ChallengeWinTest, ChallengeDateCanComeFromTheChallengeManager) {
    WinRecorder r = recorder();
    r.setChallengeDate([] { return LocalDate{2018, 2, 28}; });
    r.recordWin(30, 10, 10);
    EXPECT_EQ(stored("Best_Challenge_Score_Of_2018_2"), 30);
    EXPECT_EQ(stored("Best_Day_2018_2"), 28);
}

TEST_F(ChallengeWinTest, OrdinaryGameLeavesTheChallengeRecordsAlone) {
    engine::SettingsStore::share()->setBool(kCurrentGameIsChallenge, false);
    recorder().recordWin(250, 10, 10);
    EXPECT_EQ(stored("Best_Challenge_Score_Of_2017_3"), 200);
}
