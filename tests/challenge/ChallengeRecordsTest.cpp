/*
 * Checks the challenge records on top of an in-memory settings store: the chosen date, the solved
 * days with the trophies they earn, the date the board opens on, and the deal that belongs to a
 * date. Several tests write through the records and read the store, or the other way round, so the
 * key names are part of what is checked. Where the result depends on today, the challenge clock is
 * set before the records are asked.
 */
#include <gtest/gtest.h>

#include <set>

#include "challenge/ChallengeFixture.h"
#include "game/ChallengeRecords.h"
#include "game/DealTable.h"

namespace {

using ChallengeRecordsTest = testing_support::ChallengeFixture;

TEST_F(ChallengeRecordsTest, TheChallengeDateLivesInItsThreeKeys) {
    EXPECT_EQ(challenge_->getChallengeYear(), 2016);
    EXPECT_EQ(challenge_->getChallengeMonth(), 5);
    EXPECT_EQ(challenge_->getChallengeDay(), 1);
    challenge_->setChallengeData(2017, 3, 5);
    EXPECT_EQ(store()->getInt("last_challenge_year", 0), 2017);
    EXPECT_EQ(store()->getInt("last_challenge_month", 0), 3);
    EXPECT_EQ(store()->getInt("last_challenge_day", 0), 5);
    challenge_->setChallengeDay(9);
    // Written past the records object, which still holds month 3 from setChallengeData(). Reading
    // 4 afterwards proves that init() loads the store again; the same call drops the just-solved
    // flag.
    store()->setInt("last_challenge_month", 4);  // as left by an earlier run
    challenge_->setJustNowSuccess(true);
    challenge_->init();
    EXPECT_EQ(challenge_->getChallengeMonth(), 4);
    EXPECT_EQ(challenge_->getChallengeDay(), 9);
    EXPECT_FALSE(challenge_->getJustNowSuccess());
}

TEST_F(ChallengeRecordsTest, ASolvedDateIsStoredUnderItsOwnKey) {
    challenge_->success(2017, 3, 5);
    EXPECT_TRUE(store()->getBool("Is_Challenge_Success_2017_3_5", false));
    EXPECT_TRUE(challenge_->isChallengeSuccess(2017, 3, 5));
    EXPECT_FALSE(challenge_->isChallengeSuccess(2017, 3, 6));
    // The same numbers with day and month exchanged: 5 March was solved, 3 May was not, so the
    // order of the parts in the key matters.
    EXPECT_FALSE(challenge_->isChallengeSuccess(2017, 5, 3));
}

TEST_F(ChallengeRecordsTest, SolvedDaysCountOnlyTheDaysTheMonthHas) {
    solveDays(2017, 2, 1, 31);  // 29..31 February do not exist
    EXPECT_EQ(challenge_->getSuccessNumOfMon(2017, 2), 28);
    EXPECT_EQ(challenge_->getSuccessNumOfMon(2017, 3), 0);
}

TEST_F(ChallengeRecordsTest, TrophyLevelsNeedTenTwentyAndEveryDay) {
    // The top level depends on the month's length: 28 solved days give level 3 in February 2017,
    // but level 2 in February 2016, which has 29.
    const struct {
        int year, month, solved, level;
    } cases[] = {{2017, 3, 9, 0},  {2017, 3, 10, 1}, {2017, 3, 19, 1}, {2017, 3, 20, 2}, {2017, 3, 30, 2},
                 {2017, 3, 31, 3}, {2017, 2, 27, 2}, {2017, 2, 28, 3}, {2016, 2, 28, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << " with " << c.solved);
        // Starts the row without solved days, so that its level rests on its own count and the
        // rows can stand in any order.
        freshStore();
        solveDays(c.year, c.month, 1, c.solved);
        EXPECT_EQ(challenge_->getTrophyLevelOfMon(c.year, c.month), c.level);
    }
}

TEST_F(ChallengeRecordsTest, AMonthWithoutABestDayReportsTheFirst) {
    EXPECT_EQ(challenge_->getBestDayOfMon(2017, 3), 1);
    store()->setInt("Best_Day_2017_3", 17);
    EXPECT_EQ(challenge_->getBestDayOfMon(2017, 3), 17);
    EXPECT_EQ(challenge_->getBestDayOfMon(2017, 4), 1);
}

TEST_F(ChallengeRecordsTest, TheBoardOpensOnTheNewestUnsolvedDateBackToThePreviousMonth) {
    const struct {
        const char* name;
        const char* today;
        std::vector<CalendarDate> solved;
        CalendarDate expected;
    } cases[] = {
        {"today unsolved", "2017-05-20", {{2017, 5, 19}}, {2017, 5, 20}},
        {"walks back in the month", "2017-05-20", {{2017, 5, 20}, {2017, 5, 19}}, {2017, 5, 18}},
        {"into February", "2017-03-01", {{2017, 3, 1}}, {2017, 2, 28}},
        {"into a leap February", "2016-03-01", {{2016, 3, 1}}, {2016, 2, 29}},
        {"into last year", "2018-01-01", {{2018, 1, 1}}, {2017, 12, 31}},
        {"the month solved so far", "2017-05-02", {{2017, 5, 1}, {2017, 5, 2}}, {2017, 4, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        setToday(c.today);
        for (const CalendarDate& d : c.solved) challenge_->success(d.year, d.month, d.day);
        EXPECT_EQ(challenge_->getDailyChallengeDefaultData(), c.expected);
    }
}

TEST_F(ChallengeRecordsTest, TheBoardSearchesThePreviousMonthFromItsLastDay) {
    setToday("2018-01-03");
    // January is solved up to today, so the search moves to December and must begin at the 31st.
    // It passes the twelve solved days 31 to 20 and stops at 19; a search that kept the day number
    // would stop at 3 December.
    solveDays(2018, 1, 1, 3);
    solveDays(2017, 12, 20, 31);
    EXPECT_EQ(challenge_->getDailyChallengeDefaultData(), (CalendarDate{2017, 12, 19}));
}

TEST_F(ChallengeRecordsTest, WithBothMonthsSolvedTheBoardOpensOnToday) {
    setToday("2017-03-10");
    // The two searched months offer nothing, so today is the answer although it is solved.
    solveDays(2017, 3, 1, 10);
    solveDays(2017, 2, 1, 28);
    EXPECT_EQ(challenge_->getDailyChallengeDefaultData(), (CalendarDate{2017, 3, 10}));
    // Days before the previous month are never offered.
    EXPECT_FALSE(challenge_->isChallengeSuccess(2017, 1, 31));
}

TEST_F(ChallengeRecordsTest, SlotsRunFromTheEndOf2016AndWrapAfterSlot998) {
    // The slots fit a count with 31 numbers to a month and 372 to a year, not real days.
    // 2019-09-06 is 2 * 372 + 8 * 31 + 6 = 998, and 2020-01-01 is 3 * 372 + 1 = 1117, which less
    // 999 gives 118. The row before the start shows that -1 wraps to 998 instead of staying
    // negative.
    const struct {
        int year, month, day, slot;
    } cases[] = {
        {2016, 12, 31, 0}, {2017, 1, 1, 1}, {2017, 2, 1, 32},    {2019, 9, 6, 998},
        {2019, 9, 7, 0},   {2019, 9, 8, 1}, {2016, 12, 30, 998}, {2020, 1, 1, 118},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(challenge_->convertDataToIndex(c.year, c.month, c.day), c.slot);
        // Slots are offset by ten in the deal table: slot 0 takes entry 10 and slot 998 takes
        // entry 1008.
        EXPECT_EQ(challenge_->getCardInfoByData(c.year, c.month, c.day), DealTable::entry(10 + c.slot));
    }
}

TEST_F(ChallengeRecordsTest, TodayAndTheDaysAroundItHaveDealsOfTheirOwn) {
    ChallengeClock::share()->init();
    CalendarDate day = ChallengeClock::share()->getCurrentDate();
    std::set<int> slots;
    // The dates start from the device's real day, so the slots differ from run to run. Sixty
    // neighbouring days span far fewer than 999 numbers, so they must stay distinct even across
    // the wrap.
    for (int i = 0; i < 60; ++i) {
        const int slot = challenge_->convertDataToIndex(day.year, day.month, day.day);
        EXPECT_GE(slot, 0);
        EXPECT_LE(slot, 998);
        slots.insert(slot);
        day = ChallengeClock::getBeforeDate(day);
    }
    EXPECT_EQ(slots.size(), 60u);
}

}  // namespace
