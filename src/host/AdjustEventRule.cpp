/*
 * Decides at a win which configured event tokens go to the host, and remembers the sent ones in
 * the settings store. judgeAdjustEvent reads the token list and the thresholds of each token from
 * one online group, and conditionHolds compares them with the launch count, the stored wins or the
 * wins of single days. Today's date and the step to the day before come in through AdjustFacts.
 */
#include "host/AdjustEventRule.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/ChallengeClock.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "host/Analytics.h"
#include "host/HostServices.h"

namespace {

constexpr const char* kAdjustGroup = "in_app_adjust_opts";
// A streak longer than a lifetime cannot be real; the bound keeps an absurd value from
// walking the calendar for ever.
constexpr int kLongestStreakDays = 36600;

// Zero means "not used"; which numbers are nonzero selects the condition.
struct Thresholds {
    int days = 0;      // p0
    int launches = 0;  // p1
    int wins = 0;      // p2
};

// "p0,p1,p2"; missing or malformed numbers read as 0.
Thresholds thresholdsOf(const std::string& opts) {
    const std::vector<std::string> parts = Analytics::splitStringByChar(opts, ',');
    auto part = [&](std::size_t i) { return i < parts.size() ? Analytics::configInt(parts[i]) : 0; };
    return {part(0), part(1), part(2)};
}

int winsOn(const CalendarDate& day) {
    return engine::SettingsStore::share()->getInt(
        SettingsKeys::formatKey(SettingsKeys::kWinsOfDayFormat, day.year, day.month, day.day), 0);
}

// Today and the days - 1 days before it each have at least `perDay` wins.
bool streakHolds(int days, int perDay, const AdjustFacts& facts) {
    if (perDay <= 0) {
        return true;  // every day has at least that many
    }
    CalendarDate day = facts.today;
    // Today is checked even when days is negative: -2 becomes 1.
    const int count = std::clamp(days, 1, kLongestStreakDays);
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            day = facts.dayBefore ? facts.dayBefore(day) : ChallengeClock::getBeforeDate(day);
        }
        if (winsOn(day) < perDay) {
            return false;
        }
    }
    return true;
}

// Three patterns can hold: "3,0,2" wants 2 wins on each of 3 days, "0,5,10" wants 5 launches and
// 10 wins, "0,0,20" wants 20 wins. Other mixes, such as "3,5,1", never hold.
bool conditionHolds(const Thresholds& t, const AdjustFacts& facts) {
    const int storedWins = StatisticsKeys::total(SettingsKeys::kTotalWinNum);
    if (t.days != 0 && t.launches == 0 && t.wins != 0) {
        return streakHolds(t.days, t.wins, facts);
    }
    if (t.days == 0 && t.launches != 0 && t.wins != 0) {
        return facts.launchCount >= t.launches && storedWins >= t.wins;
    }
    if (t.days == 0 && t.launches == 0 && t.wins != 0) {
        return storedWins >= t.wins;
    }
    return false;
}

}  // namespace

AdjustFacts AdjustFacts::onDeviceClock(int launchCount) {
    const std::tm local = engine::Clock::localTime(engine::Clock::now());
    AdjustFacts facts;
    facts.launchCount = launchCount;
    // std::tm counts years from 1900 and months from 0.
    facts.today = CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    facts.dayBefore = &ChallengeClock::getBeforeDate;
    return facts;
}

void judgeAdjustEvent(int wins, const AdjustFacts& facts) {
    // The new total serves only as this guard; the conditions read the stored counters.
    if (wins == 0) {
        return;
    }
    const std::string group = Analytics::getUMengOnlineConfig(kAdjustGroup);
    const std::vector<std::string> tokens =
        Analytics::splitStringByChar(Analytics::parseUMengOnlineConfig(group, "event_ids"), ',');
    engine::SettingsStore* store = engine::SettingsStore::share();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Numbering starts at 1 and follows the place in the list, so an empty piece still uses up
        // a number: in "a,,b" the token b is judged by "event3_opts".
        const std::string optsName = "event" + std::to_string(i + 1) + "_opts";
        const Thresholds t = thresholdsOf(Analytics::parseUMengOnlineConfig(group, optsName));
        const std::string& token = tokens[i];
        if (conditionHolds(t, facts) && !store->getBool(token, false)) {
            // The token itself is the settings key. It is marked before sending, so a token listed
            // twice goes out once.
            store->setBool(token, true);
            HostServices::share()->subAdjustEvent(token.c_str());
        }
    }
}
