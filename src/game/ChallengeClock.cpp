/*
 * Holds one stored instant for the daily challenge and does the calendar arithmetic around it. The
 * instant is replaced from the device clock or from a date text, and getCurrentDate turns it back
 * into a local date. The static date helpers do not touch it.
 */
#include "game/ChallengeClock.h"

#include <array>

#include "engine/platform/Clock.h"

namespace {

// February is held as 28; getTotalDayOfMonth answers leap years before it reaches the table.
constexpr std::array<int, 12> kDaysOfMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kDefaultYear = 2016;
constexpr int kDefaultMonth = 1;
constexpr int kChallengeHour = 10;
// Far beyond any date part; keeps a long run of digits from overflowing.
constexpr int kDigitCap = 1000000;

// Leading decimal digits; 0 for none.
int decimalPrefix(const std::string& text) {
    int value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') break;
        value = value * 10 + (ch - '0');
        // Checked after each digit, so the largest value ever computed is 1000000 * 10 + 9, which
        // fits an int.
        if (value > kDigitCap) return kDigitCap;
    }
    return value;
}

}  // namespace

ChallengeClock* ChallengeClock::share() {
    static ChallengeClock* manager = new ChallengeClock();
    return manager;
}

ChallengeClock::ChallengeClock() : currentTime_(engine::Clock::now()) {}

int64_t ChallengeClock::init() {
    currentTime_ = getLocalTime();
    return currentTime_;
}

int64_t ChallengeClock::getLocalTime() const { return engine::Clock::now(); }

// "2017-03-05" closes "2017" and "03" at the dashes and leaves "05" as the day. A text without a
// dash is all day: "15" means 15 January 2016. In "2017-3-4-5" the 4 is dropped and the day is 5.
int64_t ChallengeClock::setCurrentTime(const std::string& text) {
    int year = kDefaultYear;
    int month = kDefaultMonth;
    int closed = 0;
    std::string piece;
    for (const char ch : text) {
        if (ch != '-') {
            piece += ch;
            continue;
        }
        if (closed == 0) year = decimalPrefix(piece);
        if (closed == 1) month = decimalPrefix(removeFirstZero(piece));
        ++closed;
        piece.clear();
    }
    const int day = decimalPrefix(removeFirstZero(piece));
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2017 is stored as 117 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = kChallengeHour;
    local.tm_isdst = 0;
    currentTime_ = static_cast<int64_t>(std::mktime(&local));
    return currentTime_;
}

CalendarDate ChallengeClock::getCurrentDate() const {
    const std::tm local = engine::Clock::localTime(getCurrentTime());
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Positive when b is the later time. The arguments are copies because mktime rewrites the
// structure it is given.
int64_t ChallengeClock::getDiffTime(std::tm a, std::tm b) {
    return static_cast<int64_t>(std::mktime(&b)) - static_cast<int64_t>(std::mktime(&a));
}

std::string ChallengeClock::removeFirstZero(const std::string& text) {
    const size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? std::string() : text.substr(first);
}

CalendarDate ChallengeClock::getBeforeDate(const CalendarDate& date) {
    if (date.day > 1) return CalendarDate{date.year, date.month, date.day - 1};
    CalendarDate before{date.year, date.month - 1, 0};
    if (before.month < 1) {
        before.month = 12;
        --before.year;
    }
    // Needs the month already wrapped to 1..12. From 1 March 2016 it finds 29 days in February;
    // from 1 January 2017 the month 0 has become December 2016, with 31.
    before.day = getTotalDayOfMonth(before.year, before.month);
    return before;
}

bool ChallengeClock::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int ChallengeClock::getTotalDayOfMonth(int year, int month) {
    // Callers pass 1..12; anything else is answered as a long month rather than read outside
    // the table.
    if (month < 1 || month > 12) return 31;
    if (month == 2 && isLeapYear(year)) return 29;
    return kDaysOfMonth[static_cast<size_t>(month - 1)];
}
