#include "game/ChallengeDeal.h"

#include <cstdint>

#include "engine/platform/SettingsStore.h"
#include "game/DealTable.h"
#include "game/SettingsKeys.h"

namespace {

// 372 slots a year and 31 a month put 31 December 2016 on slot 0.
constexpr int64_t kSlotsPerYear = 372;
constexpr int64_t kSlotsPerMonth = 31;
constexpr int64_t kSlotOffset = 750355;

}  // namespace

int ChallengeDeal::slotOfDate(int year, int month, int day) {
    const int64_t value = kSlotsPerYear * year + kSlotsPerMonth * month + day - kSlotOffset;
    // The non-negative remainder, so that dates before the first slot wrap round as well.
    const int64_t slot = ((value % kSlotCount) + kSlotCount) % kSlotCount;
    return static_cast<int>(slot);
}

std::string ChallengeDeal::dealOfDate(const CalendarDate& date) {
    return DealTable::entry(kFirstChallengeEntry + slotOfDate(date.year, date.month, date.day));
}

CalendarDate ChallengeDeal::playedDate() {
    const engine::SettingsStore* store = engine::SettingsStore::share();
    return CalendarDate{
        store->getInt(SettingsKeys::kLastChallengeYear, SettingsKeys::kDefaultLastChallengeYear),
        store->getInt(SettingsKeys::kLastChallengeMonth, SettingsKeys::kDefaultLastChallengeMonth),
        store->getInt(SettingsKeys::kLastChallengeDay, SettingsKeys::kDefaultLastChallengeDay)};
}
