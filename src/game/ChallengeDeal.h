#pragma once

#include <string>

#include "game/CalendarDate.h"

// Which deal belongs to a daily-challenge date. Every date maps to one of 999 slots; slot k
// plays table entry 10 + k. The slots run 31 per month and 372 per year from 31 December 2016
// (slot 0) to 6 September 2019 (slot 998) and then wrap round to 0, so later dates keep getting
// different deals instead of all sharing one.
class ChallengeDeal {
public:
    static constexpr int kSlotCount = 999;
    static constexpr int kFirstChallengeEntry = 10;

    // The slot of a date, 0..998.
    [[nodiscard]] static int slotOfDate(int year, int month, int day);
    // The deal string of a date's slot.
    [[nodiscard]] static std::string dealOfDate(const CalendarDate& date);
    // The date of the challenge being played, as the challenge records store it
    // ("last_challenge_year", "last_challenge_month", "last_challenge_day").
    [[nodiscard]] static CalendarDate playedDate();
};
