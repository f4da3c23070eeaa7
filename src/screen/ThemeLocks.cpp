/*
 * Keeps theme locks and "new" marks as flags in the settings store and frees groups of themes as a
 * reward. The first share() sets the initial locks once; the two unlock functions later clear
 * them, mark the same themes as new and post messages that announce it. Persistent counters make
 * each reward a one-time event. The object holds no state of its own, so what is read always comes
 * from the store.
 */
#include "screen/ThemeLocks.h"

#include <climits>
#include <string>

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

namespace {

// Both ranges are one-based theme ids with both ends included; locking and unlocking loop over the
// same constants, so each reward frees exactly what the first run locked.
constexpr int kFirstRateLockedBack = 6;
constexpr int kLastRateLockedBack = 10;
constexpr int kFirstInviteLockedBg = 7;
constexpr int kLastInviteLockedBg = 9;

engine::SettingsStore* store() { return engine::SettingsStore::share(); }

std::string key(const char* format, int id) { return SettingsKeys::formatKey(format, id); }

// Raises a counter and tells whether this was its first time.
bool countFirstTime(const char* counterKey) {
    const int before = store()->getInt(counterKey, 0);
    // The counter stops at INT_MAX, since one more step would overflow a signed integer.
    store()->setInt(counterKey, before < INT_MAX ? before + 1 : before);
    return before <= 0;
}

}  // namespace

ThemeLocks* ThemeLocks::share() {
    static ThemeLocks* instance = nullptr;
    if (instance == nullptr) {
        instance = new ThemeLocks();
        instance->initFirstRunLocks();
    }
    return instance;
}

void ThemeLocks::initFirstRunLocks() {
    // Any marker other than 0 means the locks were set before. Without this test each start would
    // lock again what the player has already freed.
    if (store()->getInt(SettingsKeys::kShowBackStyleBoardNum, 0) != 0) {
        return;
    }
    store()->setInt(SettingsKeys::kShowBackStyleBoardNum, 1);
    lockOriginBackStyle();
    lockOriginBg();
}

void ThemeLocks::lockOriginBackStyle() {
    // This locks without looking at the marker, so a later direct call would also lock backs that
    // were freed.
    for (int id = kFirstRateLockedBack; id <= kLastRateLockedBack; ++id) {
        // The setter takes a zero-based index and adds 1 for the key: id 6 is passed as 5 and
        // stored under 6, the number isBackStyleLock() asks for.
        lockBackStyle(id - 1);
    }
}

void ThemeLocks::lockOriginBg() {
    for (int id = kFirstInviteLockedBg; id <= kLastInviteLockedBg; ++id) {
        lockBg(id - 1);
    }
}

void ThemeLocks::lockBackStyle(int index) {
    store()->setBool(key(SettingsKeys::kCardBackStyleIsLockFormat, index + 1), true);
}

void ThemeLocks::unLockBackStyle(int index) {
    store()->setBool(key(SettingsKeys::kCardBackStyleIsLockFormat, index + 1), false);
}

void ThemeLocks::lockBg(int index) {
    store()->setBool(key(SettingsKeys::kGameBgIsLockFormat, index + 1), true);
}

void ThemeLocks::unLockBg(int index) {
    store()->setBool(key(SettingsKeys::kGameBgIsLockFormat, index + 1), false);
}

bool ThemeLocks::isBackStyleLock(int id) const {
    // A theme with no stored flag reads as unlocked, so only themes that were locked explicitly
    // are held back.
    return store()->getBool(key(SettingsKeys::kCardBackStyleIsLockFormat, id), false);
}

bool ThemeLocks::isBgLock(int id) const {
    return store()->getBool(key(SettingsKeys::kGameBgIsLockFormat, id), false);
}

bool ThemeLocks::isBackStyleIsNew(int id) const {
    return store()->getBool(key(SettingsKeys::kCardBackIsNewFormat, id), false);
}

bool ThemeLocks::isBgIsNew(int id) const {
    return store()->getBool(key(SettingsKeys::kGameBgIsNewFormat, id), false);
}

void ThemeLocks::setBackStyleIsNew(int id, bool isNew) {
    store()->setBool(key(SettingsKeys::kCardBackIsNewFormat, id), isNew);
}

void ThemeLocks::setBgIsNew(int id, bool isNew) {
    store()->setBool(key(SettingsKeys::kGameBgIsNewFormat, id), isNew);
}

void ThemeLocks::unLockAllByRate(BoardKind board) {
    // The count goes up on every call, but only the first one passes; later ratings change no
    // theme and post nothing.
    if (!countFirstTime(SettingsKeys::kTotalRateNum)) {
        return;
    }
    for (int id = kFirstRateLockedBack; id <= kLastRateLockedBack; ++id) {
        // Locks and marks are written before any message goes out, so a receiver that reads them
        // finds the themes already free.
        unLockBackStyle(id - 1);
        setBackStyleIsNew(id, true);
    }
    engine::MessageBus* bus = engine::MessageBus::share();
    if (board == RATE_SUCCESS) {
        bus->post(Msg::kShowOptionBoard, RATE_SUCCESS);
        bus->post(Msg::kRateSuccess);
    } else {
        // Every board other than RATE_SUCCESS takes this branch, and the flag is stored before the
        // board is requested.
        store()->setBool(SettingsKeys::kHasAlreadyRateUs, true);
        bus->post(Msg::kShowOptionBoard, OTHER_RATE_SUCCESS);
    }
}

// Uses its own counter, so a rating does not use up the invitation reward or the other way round.
void ThemeLocks::unLockAllByInvite() {
    if (!countFirstTime(SettingsKeys::kTotalInviteNum)) {
        return;
    }
    for (int id = kFirstInviteLockedBg; id <= kLastInviteLockedBg; ++id) {
        unLockBg(id - 1);
        setBgIsNew(id, true);
    }
    engine::MessageBus* bus = engine::MessageBus::share();
    bus->post(Msg::kShowOptionBoard, INVITE_SUCCESS);
    bus->post(Msg::kInviteSuccess);
}
