/*
 * Turns calls from the host application into bus messages or direct calls on the game's
 * singletons. Screen switches, the return button and leaving the game are only posted, so their
 * effect depends on the receivers.
 */
#include "host/HostEntryPoints.h"

#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "host/ClientCtrl.h"
#include "screen/SkinManager.h"

void switchScreen(bool portrait) { engine::MessageBus::share()->post("msgSwitchScreen", portrait ? 1 : 0); }

void clickReturnButton() {
    engine::Log::debug("=====>clickReturnButton");
    engine::MessageBus::share()->post("msgClickAndroidReturnButton");
}

void applyNewTheme(const std::string& backdropName, const std::string& cardBackName,
                   const std::string& reportValue) {
    SkinManager* skins = SkinManager::share();
    skins->refreshFileNames();
    // The skin manager gets the flag and both names before the message is posted, so a receiver
    // can read them from it.
    skins->setFindNewTheme(true);
    skins->setNewGameBgName(backdropName);
    skins->setNewCardBackName(cardBackName);
    engine::MessageBus::share()->post("msgShowNewThemeBoardDaily");
    UMengSDKCtrl::reportEventParam("CandyThemeApply", reportValue.c_str());
}

void exitGame() { engine::MessageBus::share()->post("msgExitGame"); }

void reportNotifyClickInfo(int notificationId) { ClientCtrl::share()->reportNotifyClickInfo(notificationId); }
