#pragma once

#include <string>

#include "screen/LangKeys.h"

// A day of the year written as the player's language writes a date: "January 3", "3. Januar",
// "3 января", "1月3日", "1월 3일". Each language file holds the form ("date_pattern", with
// "{month}" and "{day}" in it), the twelve month names as a date uses them ("date_months", split
// by '|', in the case a date takes: "января", "enero") and the way the first of a month is
// written ("date_day_one": "1", French "1er").
class DateText {
public:
    static constexpr const char* kPatternKey = LangKeys::kDatePattern;
    static constexpr const char* kMonthsKey = LangKeys::kDateMonths;
    static constexpr const char* kDayOneKey = LangKeys::kDateDayOne;

    // `month` 1 … 12, `day` 1 … 31. A language file without the date keys gives the month's
    // name and the day ("January 3").
    [[nodiscard]] static std::string of(int month, int day);
};
