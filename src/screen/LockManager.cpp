/*
 * Keeps the lock and "new" marks of card backs and backdrops as one settings entry per theme, with
 * no copy in memory, so every query reads the store. Creating the instance sets the first-run
 * locks; the first rating and the first invitation each clear one group, mark it new and post
 * messages to show the result. An id with no entry reads as unlocked and not new.
 */
#include "screen/LockManager.h"

#include <climits>
#include <string>

#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

namespace {

constexpr int kFirstRateLockedBack = 6;
constexpr int kLastRateLockedBack = 10;
constexpr int kFirstInviteLockedBg = 7;
constexpr int kLastInviteLockedBg = 9;

engine::SettingsStore* store() { return engine::SettingsStore::share(); }

std::string key(const char* format, int id) { return SettingsKeys::formatKey(format, id); }

// Raises a counter and tells whether this was its first time.
bool countFirstTime(const char* counterKey) {
    // The counter goes on counting after the first time but stops at INT_MAX: overflowing could
    // make it negative, and a value of 0 or less is taken as a first time.
    const int before = store()->getInt(counterKey, 0);
    store()->setInt(counterKey, before < INT_MAX ? before + 1 : before);
    return before <= 0;
}

}  // namespace

LockManager* LockManager::share() {
    static LockManager* instance = nullptr;
    if (instance == nullptr) {
        instance = new LockManager();
        instance->initFirstRunLocks();
    }
    return instance;
}

void LockManager::initFirstRunLocks() {
    // Any value but 0 means the locks were set before. Without this check each start would lock
    // again what the player has already freed.
    if (store()->getInt(SettingsKeys::kShowBackStyleBoardNum, 0) != 0) {
        return;
    }
    store()->setInt(SettingsKeys::kShowBackStyleBoardNum, 1);
    lockOriginBackStyle();
    lockOriginBg();
}

void LockManager::lockOriginBackStyle() {
    for (int id = kFirstRateLockedBack; id <= kLastRateLockedBack; ++id) {
        // The loop runs over one-based ids while the lock methods take zero-based indexes and add
        // 1 again: id 6 is passed as 5 and stored under 6. Calling this directly locks the whole
        // range again, even after a rating.
        lockBackStyle(id - 1);
    }
}

void LockManager::lockOriginBg() {
    for (int id = kFirstInviteLockedBg; id <= kLastInviteLockedBg; ++id) {
        lockBg(id - 1);
    }
}

void LockManager::lockBackStyle(int index) {
    store()->setBool(key(SettingsKeys::kCardBackStyleIsLockFormat, index + 1), true);
}

void LockManager::unLockBackStyle(int index) {
    store()->setBool(key(SettingsKeys::kCardBackStyleIsLockFormat, index + 1), false);
}

void LockManager::lockBg(int index) {
    store()->setBool(key(SettingsKeys::kGameBgIsLockFormat, index + 1), true);
}

void LockManager::unLockBg(int index) {
    store()->setBool(key(SettingsKeys::kGameBgIsLockFormat, index + 1), false);
}

// The id goes into the key unchanged here, unlike the index of the lock methods: the lock set by
// lockBackStyle(5) is read with id 6.
bool LockManager::isBackStyleLock(int id) const {
    return store()->getBool(key(SettingsKeys::kCardBackStyleIsLockFormat, id), false);
}

bool LockManager::isBgLock(int id) const {
    return store()->getBool(key(SettingsKeys::kGameBgIsLockFormat, id), false);
}

bool LockManager::isBackStyleIsNew(int id) const {
    return store()->getBool(key(SettingsKeys::kCardBackIsNewFormat, id), false);
}

bool LockManager::isBgIsNew(int id) const {
    return store()->getBool(key(SettingsKeys::kGameBgIsNewFormat, id), false);
}

void LockManager::setBackStyleIsNew(int id, bool isNew) {
    store()->setBool(key(SettingsKeys::kCardBackIsNewFormat, id), isNew);
}

void LockManager::setBgIsNew(int id, bool isNew) {
    store()->setBool(key(SettingsKeys::kGameBgIsNewFormat, id), isNew);
}

void LockManager::unLockAllByRate(OptionBoardType board) {
    if (!countFirstTime(SettingsKeys::kTotalRateNum)) {
        return;
    }
    // Locks and marks are written before any message is posted, so a receiver that reads them
    // finds the new state.
    for (int id = kFirstRateLockedBack; id <= kLastRateLockedBack; ++id) {
        unLockBackStyle(id - 1);
        setBackStyleIsNew(id, true);
    }
    engine::MessageBus* bus = engine::MessageBus::share();
    if (board == RATE_SUCCESS) {
        bus->post("msgShowOptionBoard", RATE_SUCCESS);
        bus->post("msgRateSuccess");
    } else {
        store()->setBool(SettingsKeys::kHasAlreadyRateUs, true);
        bus->post("msgShowOptionBoard", OTHER_RATE_SUCCESS);
    }
}

void LockManager::unLockAllByInvite() {
    if (!countFirstTime(SettingsKeys::kTotalInviteNum)) {
        return;
    }
    // The same order as for a rating: the store first, then the messages. Later invitations only
    // raise the counter and do not bring back "new" marks already cleared.
    for (int id = kFirstInviteLockedBg; id <= kLastInviteLockedBg; ++id) {
        unLockBg(id - 1);
        setBgIsNew(id, true);
    }
    engine::MessageBus* bus = engine::MessageBus::share();
    bus->post("msgShowOptionBoard", INVITE_SUCCESS);
    bus->post("msgInviteSuccess");
}
