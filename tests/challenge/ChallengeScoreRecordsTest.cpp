/*
 * Checks how a solved game becomes stored challenge records. Tests put the challenge date and the
 * game's challenge flag in place first, then call ChallengeScoreRecords and read the outcome back
 * from the settings store, the records singleton and the posted messages. The fixture gathers the
 * values of msgShowOptionBoard in boards_, which shows how often a board was asked for. Today's
 * best stands apart, as it follows the device clock alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "challenge/ChallengeFixture.h"
#include "challenge/ChallengeScoreRecords.h"
#include "engine/platform/MessageBus.h"

namespace {

// Noon local time of a date on the device clock.
int64_t noonOf(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    // A negative value lets mktime decide about daylight saving, so the result is wall-clock noon
    // in summer and winter.
    local.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&local));
}

class ChallengeScoreRecordsTest : public testing_support::ChallengeFixture {
protected:
    void SetUp() override {
        ChallengeFixture::SetUp();
        // The callback writes into this fixture, so TearDown takes it off the bus while boards_
        // still exists.
        engine::MessageBus::share()->addObserver(this, "msgShowOptionBoard",
                                                 [this](intptr_t board) { boards_.push_back(board); });
    }
    void TearDown() override {
        engine::MessageBus::share()->removeAllObservers(this);
        ChallengeFixture::TearDown();
    }
    void playChallenge(int year, int month, int day) {
        challenge_->setChallengeData(year, month, day);
        store()->setBool("strgCurrentGameIsChallenge", true);
    }
    std::vector<intptr_t> boards_;
};

TEST_F(ChallengeScoreRecordsTest, ADateSolvedTwiceCountsOnceAndOpensTheBoardOnce) {
    playChallenge(2017, 3, 5);
    EXPECT_TRUE(ChallengeScoreRecords::recordSolvedChallenge());
    EXPECT_TRUE(challenge_->getJustNowSuccess());
    EXPECT_TRUE(challenge_->isChallengeSuccess(2017, 3, 5));
    challenge_->setJustNowSuccess(false);  // the board opened and read it
    // The date is already recorded, so the second call returns false, leaves the flag down, and
    // adds neither to the total nor to boards_.
    EXPECT_FALSE(ChallengeScoreRecords::recordSolvedChallenge());
    EXPECT_FALSE(challenge_->getJustNowSuccess());
    EXPECT_EQ(store()->getInt("strgTotalChallengeSuccessNum", 0), 1);
    EXPECT_EQ(boards_, (std::vector<intptr_t>{6}));
}

TEST_F(ChallengeScoreRecordsTest, AnOrdinaryGameLeavesTheChallengeRecordsAlone) {
    challenge_->setChallengeData(2017, 3, 5);
    store()->setBool("strgCurrentGameIsChallenge", false);
    EXPECT_FALSE(ChallengeScoreRecords::recordSolvedChallenge());
    ChallengeScoreRecords::refreshChallengeDate(500);
    EXPECT_FALSE(challenge_->isChallengeSuccess(2017, 3, 5));
    EXPECT_EQ(store()->getInt("Best_Challenge_Score_Of_2017_3", 0), 0);
    EXPECT_TRUE(boards_.empty());
}

TEST_F(ChallengeScoreRecordsTest, TheMonthsBestMovesOnlyForAHigherScoreAndATieKeepsTheEarlierDay) {
    // The rows build on one another: day 9 ties the 300 of day 5 and day 12 falls short, so day 5
    // stays; only 420 on day 14 moves score and day.
    const struct {
        int day, score, best, bestDay;
    } wins[] = {{5, 300, 300, 5}, {9, 300, 300, 5}, {12, 250, 300, 5}, {14, 420, 420, 14}};
    for (const auto& w : wins) {
        SCOPED_TRACE(testing::Message() << "day " << w.day << " score " << w.score);
        playChallenge(2017, 3, w.day);
        ChallengeScoreRecords::refreshChallengeDate(w.score);
        EXPECT_EQ(store()->getInt("Best_Challenge_Score_Of_2017_3", 0), w.best);
        EXPECT_EQ(challenge_->getBestDayOfMon(2017, 3), w.bestDay);
    }
    EXPECT_EQ(store()->getInt("Best_Challenge_Score_Of_2017_4", 0), 0);
}

TEST_F(ChallengeScoreRecordsTest, TodaysBestIsKeptPerDeviceDay) {
    engine::Clock::setFixedTime(noonOf(2017, 11, 5));
    setToday("2020-01-01");  // the challenge clock plays no part
    EXPECT_EQ(ChallengeScoreRecords::getBestScoreOfToday(200), 200);
    // The call stores as well as reports: 150 after 200 still gives 200, then 260 replaces it.
    EXPECT_EQ(ChallengeScoreRecords::getBestScoreOfToday(150), 200);
    EXPECT_EQ(ChallengeScoreRecords::getBestScoreOfToday(260), 260);
    EXPECT_EQ(store()->getInt("Best_Score_2017_11_5", 0), 260);
    engine::Clock::setFixedTime(noonOf(2017, 11, 6));
    EXPECT_EQ(ChallengeScoreRecords::getBestScoreOfToday(10), 10);
}

}  // namespace
