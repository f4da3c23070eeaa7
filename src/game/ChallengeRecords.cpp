/*
 * Records which daily challenges are solved and which date is being played, and works out trophies
 * and the date to offer next. Solved days live in the settings store as one flag per date, and
 * month totals are counted from those flags on request. The played date is kept both in fields and
 * in the store, so changes must go through the setters to keep the two equal.
 */
#include "game/ChallengeRecords.h"

#include "engine/platform/SettingsStore.h"
#include "game/ChallengeClock.h"
#include "game/ChallengeDeal.h"
#include "game/SettingsKeys.h"

namespace {

namespace keys = SettingsKeys;

engine::SettingsStore* store() { return engine::SettingsStore::share(); }

}  // namespace

ChallengeRecords* ChallengeRecords::share() {
    static ChallengeRecords* manager = new ChallengeRecords();
    return manager;
}

ChallengeRecords::ChallengeRecords() { init(); }

// Reads back the date that the setters stored, or the default date if there is none, and drops the
// just-solved mark.
void ChallengeRecords::init() {
    const CalendarDate date = ChallengeDeal::playedDate();
    year_ = date.year;
    month_ = date.month;
    day_ = date.day;
    justNowSuccess_ = false;
}

// Setting the flag again changes nothing, so a day solved twice still counts once in the month.
void ChallengeRecords::success(int year, int month, int day) {
    store()->setBool(keys::formatKey(keys::kIsChallengeSuccessFormat, year, month, day), true);
}

bool ChallengeRecords::isChallengeSuccess(int year, int month, int day) const {
    return store()->getBool(keys::formatKey(keys::kIsChallengeSuccessFormat, year, month, day), false);
}

// A separately stored number, not derived from the solved flags.
int ChallengeRecords::getBestDayOfMon(int year, int month) const {
    return store()->getInt(keys::formatKey(keys::kBestDayOfMonthFormat, year, month),
                           keys::kDefaultBestDayOfMonth);
}

int ChallengeRecords::getSuccessNumOfMon(int year, int month) const {
    const int days = ChallengeClock::getTotalDayOfMonth(year, month);
    int solved = 0;
    for (int day = 1; day <= days; ++day)
        if (isChallengeSuccess(year, month, day)) ++solved;
    return solved;
}

// Tests the highest level first, because a full month also meets lower thresholds. Level 3 depends
// on the month's length: 28 solved days are enough in February 2017, but 29 are needed in February
// 2016.
int ChallengeRecords::getTrophyLevelOfMon(int year, int month) const {
    const int solved = getSuccessNumOfMon(year, month);
    if (solved >= ChallengeClock::getTotalDayOfMonth(year, month)) return 3;
    if (solved >= kTrophyLevel2Days) return 2;
    if (solved >= kTrophyLevel1Days) return 1;
    return 0;
}

void ChallengeRecords::setChallengeData(int year, int month, int day) {
    setChallengeYear(year);
    setChallengeMonth(month);
    setChallengeDay(day);
}

void ChallengeRecords::setChallengeYear(int year) {
    year_ = year;
    store()->setInt(keys::kLastChallengeYear, year);
}

void ChallengeRecords::setChallengeMonth(int month) {
    month_ = month;
    store()->setInt(keys::kLastChallengeMonth, month);
}

void ChallengeRecords::setChallengeDay(int day) {
    day_ = day;
    store()->setInt(keys::kLastChallengeDay, day);
}

// Walks back from `from` to the 1st. The result 0 is no valid day and means that all of them are
// solved, so callers test for day > 0.
int ChallengeRecords::newestUnsolvedDay(int year, int month, int from) const {
    for (int day = from; day >= 1; --day)
        if (!isChallengeSuccess(year, month, day)) return day;
    return 0;
}

// Starts from the challenge clock's date, so later days are not offered. On 10 March with the 10th
// and 9th solved it gives 8 March; with 1 to 10 March all solved it goes on from the last day of
// February. Months further back are not searched.
CalendarDate ChallengeRecords::getDailyChallengeDefaultData() const {
    const CalendarDate today = ChallengeClock::share()->getCurrentDate();
    if (const int day = newestUnsolvedDay(today.year, today.month, today.day); day > 0)
        return CalendarDate{today.year, today.month, day};
    // The 1st of this month is solved too: the day before it is the last day of last month.
    const CalendarDate lastMonth = ChallengeClock::getBeforeDate(CalendarDate{today.year, today.month, 1});
    if (const int day = newestUnsolvedDay(lastMonth.year, lastMonth.month, lastMonth.day); day > 0)
        return CalendarDate{lastMonth.year, lastMonth.month, day};
    // Both months are solved up to today, so the date returned here is one already solved.
    return today;
}

std::string ChallengeRecords::getCardInfoByData(int year, int month, int day) const {
    return ChallengeDeal::dealOfDate(CalendarDate{year, month, day});
}

// Gives the slot, not the table entry: 1 January 2017 is slot 1, whose deal is entry 11.
int ChallengeRecords::convertDataToIndex(int year, int month, int day) const {
    return ChallengeDeal::slotOfDate(year, month, day);
}
