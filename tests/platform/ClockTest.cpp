/*
 * Checks that the clock can be pinned to a chosen second and released again, and that its local
 * calendar fields agree with the C library.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/Clock.h"

namespace {

TEST(Clock, AFixedTimeStandsStillUntilReleased) {
    engine::Clock::setFixedTime(1500000000);
    EXPECT_EQ(engine::Clock::now(), 1500000000);
    EXPECT_EQ(engine::Clock::now(), 1500000000);
    engine::Clock::setFixedTime(std::nullopt);
    const int64_t real = static_cast<int64_t>(std::time(nullptr));
    // Two seconds of tolerance cover the time that passes between the two readings.
    EXPECT_LE(std::abs(engine::Clock::now() - real), 2);
}

TEST(Clock, LocalTimeIsTheCalendarOfTheInstant) {
    std::tm noon{};
    noon.tm_year = 2017 - 1900;
    noon.tm_mon = 2;
    noon.tm_mday = 5;
    noon.tm_hour = 12;
    // -1 lets mktime work out daylight saving for that date itself.
    noon.tm_isdst = -1;
    const int64_t seconds = static_cast<int64_t>(std::mktime(&noon));
    const std::tm back = engine::Clock::localTime(seconds);
    EXPECT_EQ(back.tm_year, 117);
    EXPECT_EQ(back.tm_mon, 2);
    EXPECT_EQ(back.tm_mday, 5);
    EXPECT_EQ(back.tm_hour, 12);
}

}  // namespace
