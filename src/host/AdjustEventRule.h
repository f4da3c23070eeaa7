#pragma once

#include <functional>

#include "game/CalendarDate.h"

// What the attribution rule needs besides the settings store.
struct AdjustFacts {
    int launchCount = 0;  // "strgEnterGameNum" as read when this run started
    CalendarDate today;   // the device clock's date
    // The step back by one day; empty means the challenge calendar's (ChallengeClock).
    std::function<CalendarDate(const CalendarDate&)> dayBefore;

    // Today from the device clock and the challenge calendar's step back.
    [[nodiscard]] static AdjustFacts onDeviceClock(int launchCount);
};

// The attribution rule, run at a win with `wins` the new win total: every token of
// "in_app_adjust_opts" / "event_ids" whose condition ("event%d_opts": streak of days,
// launches and wins, or wins) holds is sent once per installation. "strgTotalWinNum" is read
// as stored, which does not yet count this win.
void judgeAdjustEvent(int wins, const AdjustFacts& facts);
