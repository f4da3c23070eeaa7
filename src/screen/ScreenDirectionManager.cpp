#include "screen/ScreenDirectionManager.h"

#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "host/ClientCtrl.h"

ScreenDirectionManager* ScreenDirectionManager::share() {
    static ScreenDirectionManager* instance = nullptr;
    if (instance == nullptr) {
        // Registered before the hand-over: the host facade may be created by that call and
        // reach back here while it starts.
        instance = new ScreenDirectionManager();
        instance->init();
    }
    return instance;
}

void ScreenDirectionManager::init() {
    screenType_ = ScreenType::Portrait;
    selectDic_ = engine::SettingsStore::share()->getInt(SettingsKeys::kScreenDirectionSelect, 0);
    ClientCtrl::share()->setScreenDic(selectDic_);
}

void ScreenDirectionManager::setSelectDic(int direction) {
    if (direction == selectDic_) {
        return;
    }
    selectDic_ = direction;
    engine::SettingsStore::share()->setInt(SettingsKeys::kScreenDirectionSelect, direction);
    ClientCtrl::share()->setScreenDic(direction);
}
