/*
 * Keeps the player's orientation choice in step in three places: the member, the settings store
 * and the host. The first share() loads the choice and hands it on; later changes go through
 * setSelectDic().
 */
#include "screen/Orientation.h"

#include "bridge/HostBridge.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

Orientation* Orientation::share() {
    static Orientation* instance = nullptr;
    if (instance == nullptr) {
        // Registered before the hand-over: the host facade, when it starts, reaches back here.
        instance = new Orientation();
        instance->init();
    }
    return instance;
}

void Orientation::init() {
    screenType_ = ScreenType::Portrait;
    selectDic_ = engine::SettingsStore::share()->getInt(SettingsKeys::kScreenDirectionSelect, 0);
    HostBridge::current()->setScreenDirection(selectDic_);
}

void Orientation::setSelectDic(int direction) {
    if (direction == selectDic_) {
        return;
    }
    // Member and store change before the host is told, so a call back from the host already reads
    // the new value.
    selectDic_ = direction;
    engine::SettingsStore::share()->setInt(SettingsKeys::kScreenDirectionSelect, direction);
    HostBridge::current()->setScreenDirection(direction);
}
