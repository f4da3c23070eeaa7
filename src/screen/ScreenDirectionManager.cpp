/*
 * Loads the stored screen direction on first use, hands it to the host and passes on later
 * changes. Orientation uses the same settings key, so a direction stored there is what the next
 * init() here reads.
 */
#include "screen/ScreenDirectionManager.h"

#include "bridge/HostBridge.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

ScreenDirectionManager* ScreenDirectionManager::share() {
    static ScreenDirectionManager* instance = nullptr;
    if (instance == nullptr) {
        // Registered before the hand-over: the host facade, when it starts, reaches back here.
        instance = new ScreenDirectionManager();
        instance->init();
    }
    return instance;
}

void ScreenDirectionManager::init() {
    screenType_ = ScreenType::Portrait;
    selectDic_ = engine::SettingsStore::share()->getInt(SettingsKeys::kScreenDirectionSelect, 0);
    HostBridge::current()->setScreenDirection(selectDic_);
}

void ScreenDirectionManager::setSelectDic(int direction) {
    // The comparison is with the value in memory, so choosing the same direction again costs
    // neither a store write nor a host call.
    if (direction == selectDic_) {
        return;
    }
    // The host is told last, when member and store already agree on the new direction.
    selectDic_ = direction;
    engine::SettingsStore::share()->setInt(SettingsKeys::kScreenDirectionSelect, direction);
    HostBridge::current()->setScreenDirection(direction);
}
