#pragma once

// A calendar date, passed and returned by value.
struct CalendarDate {
    int year = 0;   // full year, e.g. 2017
    int month = 0;  // 1 = January ... 12 = December
    int day = 0;    // day of the month, 1 ... 31

    bool operator==(const CalendarDate& other) const = default;
};
