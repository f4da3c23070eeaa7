#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "game/CalendarDate.h"

// The challenge clock and the small date functions of the daily challenge. The challenge clock
// is one stored instant, set from the device clock on first use and again whenever the
// challenge board is about to open (from network time when that is in use); it never advances
// by itself. Reminders, daily counters and analytics read the device clock instead.
class ChallengeClock {
public:
    static ChallengeClock* share();
    virtual ~ChallengeClock() = default;

    // Sets the challenge clock from the device clock again and returns it.
    int64_t init();
    // The device clock, seconds since the epoch; the challenge clock is left alone.
    [[nodiscard]] int64_t getLocalTime() const;
    // The challenge clock, seconds since the epoch.
    [[nodiscard]] virtual int64_t getCurrentTime() const { return currentTime_; }
    void setCurrentTime(int64_t seconds) { currentTime_ = seconds; }
    // Parses a date text "year-month-day" and sets the challenge clock to 10:00 local time of
    // that date; returns the stored value. Missing parts read as 2016 and January; the day is
    // always taken from the text after the last "-".
    int64_t setCurrentTime(const std::string& text);
    // The local calendar date of the challenge clock.
    [[nodiscard]] CalendarDate getCurrentDate() const;

    // b minus a, both broken-down local times, in seconds.
    [[nodiscard]] static int64_t getDiffTime(std::tm a, std::tm b);
    // The text without its leading "0" characters ("007" -> "7", "0" -> "").
    [[nodiscard]] static std::string removeFirstZero(const std::string& text);
    // The day before a date.
    [[nodiscard]] static CalendarDate getBeforeDate(const CalendarDate& date);
    // 28..31; February follows the Gregorian leap-year rule.
    [[nodiscard]] static int getTotalDayOfMonth(int year, int month);
    [[nodiscard]] static bool isLeapYear(int year);

private:
    ChallengeClock();

    int64_t currentTime_;
};
