/*
 * Checks the challenge clock's calendar arithmetic, its reading of a date text and its
 * independence from the device clock. The tests share one ChallengeClock object, so a time set in
 * one would reach the next without the fixture's reset. The stored time is set first and then read
 * back, both as an instant and as a date.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "game/ChallengeClock.h"

namespace {

// 10:00 local time of a date, daylight saving marked as not in force, as the challenge clock
// stores a date text.
int64_t tenOClock(int year, int month, int day) {
    // The braces zero the minutes and seconds too. std::tm counts years from 1900 and months from
    // 0, so 2017-03-05 is stored as 117, 2 and 5.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 10;
    // With 0, mktime takes 10:00 as standard time even on a summer date; -1 would let the zone
    // decide and could give another instant than the stored one.
    local.tm_isdst = 0;
    return static_cast<int64_t>(std::mktime(&local));
}

class ChallengeClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The device clock is released first because init() takes its time from there; the other
        // order would leave the challenge clock at the fixed instant.
        engine::Clock::setFixedTime(std::nullopt);
        time_->init();
    }
    ChallengeClock* time_ = ChallengeClock::share();
};

TEST_F(ChallengeClockTest, MonthLengthsFollowTheGregorianLeapYearRule) {
    // A year divisible by 100 is a leap year when 400 divides it too: February 2000 has 29 days,
    // February 1900 and 2100 have 28.
    const struct {
        int year, month, days;
    } cases[] = {{2016, 2, 29},  {2000, 2, 29}, {2019, 2, 28}, {1900, 2, 28}, {2017, 4, 30},
                 {2017, 12, 31}, {2017, 1, 31}, {2024, 2, 29}, {2100, 2, 28}, {2017, 9, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(ChallengeClock::getTotalDayOfMonth(c.year, c.month), c.days);
    }
}

TEST_F(ChallengeClockTest, TheDayBeforeCrossesMonthAndYearEnds) {
    const struct {
        CalendarDate date, before;
    } cases[] = {
        {{2016, 3, 1}, {2016, 2, 29}},  {{2017, 3, 1}, {2017, 2, 28}}, {{2017, 1, 1}, {2016, 12, 31}},
        {{2017, 5, 20}, {2017, 5, 19}}, {{2017, 5, 1}, {2017, 4, 30}}, {{2000, 3, 1}, {2000, 2, 29}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(ChallengeClock::getBeforeDate(c.date), c.before);
    }
}

TEST_F(ChallengeClockTest, LeadingZerosAreRemovedOnlyAtTheStart) {
    const std::pair<const char*, const char*> cases[] = {
        {"007", "7"}, {"100", "100"}, {"0", ""}, {"000", ""}, {"010", "10"}, {"", ""}, {"5", "5"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(ChallengeClock::removeFirstZero(in), out) << in;
}

TEST_F(ChallengeClockTest, ADateTextSetsTheChallengeClockToTenOClockThatDay) {
    const struct {
        const char* text;
        int year, month, day;
    } cases[] = {
        {"2017-03-05", 2017, 3, 5},
        {"2017-03-05-xx-07", 2017, 3, 7},  // later pieces are dropped; the day is the last piece
        {"2017-5", 2017, 1, 5},            // no month: January
        {"12", 2016, 1, 12},               // no hyphen: a day of January 2016
        {"2017-03-", 2017, 2, 28},         // no day: the last day of the month before
        {"2019-012-031", 2019, 12, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int64_t stored = time_->setCurrentTime(std::string(c.text));
        EXPECT_EQ(stored, tenOClock(c.year, c.month, c.day));
        EXPECT_EQ(time_->getCurrentTime(), stored);
        EXPECT_EQ(time_->getCurrentDate(), (CalendarDate{c.year, c.month, c.day}));
    }
}

TEST_F(ChallengeClockTest, TheChallengeClockStandsStillWhileTheDeviceClockMoves) {
    engine::Clock::setFixedTime(1500000000);
    EXPECT_EQ(time_->init(), 1500000000);
    // 400 days later by the device clock. The stored time is read twice to show that reading does
    // not refresh it either.
    engine::Clock::setFixedTime(1500000000 + 86400 * 400);
    EXPECT_EQ(time_->getCurrentTime(), 1500000000);
    EXPECT_EQ(time_->getCurrentTime(), 1500000000);
    EXPECT_EQ(time_->getLocalTime(), 1500000000 + 86400 * 400);
    time_->setCurrentTime(int64_t{1234});
    EXPECT_EQ(time_->getCurrentTime(), 1234);
}

TEST_F(ChallengeClockTest, TheDifferenceOfTwoLocalTimesIsInSeconds) {
    std::tm a{};
    a.tm_year = 117;
    a.tm_mon = 0;
    a.tm_mday = 31;
    a.tm_hour = 23;
    a.tm_isdst = -1;
    std::tm b = a;
    b.tm_mon = 1;
    b.tm_mday = 1;
    b.tm_hour = 1;
    b.tm_min = 30;
    // From 31 January 23:00 to 1 February 01:30 is 9000 seconds. The result is the second argument
    // minus the first, so swapping them turns the sign.
    EXPECT_EQ(ChallengeClock::getDiffTime(a, b), 2 * 3600 + 30 * 60);
    EXPECT_EQ(ChallengeClock::getDiffTime(b, a), -(2 * 3600 + 30 * 60));
}

}  // namespace
