/*
 * Turns calls from the host application into bus messages, or into direct calls on the game's
 * shared objects, so the host needs no knowledge of the boards that react.
 */
#include "host/HostEntryPoints.h"

#include "bridge/MessageNames.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "host/HostServices.h"
#include "screen/Themes.h"

void switchScreen(bool portrait) { engine::MessageBus::share()->post(Msg::kSwitchScreen, portrait ? 1 : 0); }

void clickReturnButton() {
    engine::Log::debug("=====>clickReturnButton");
    engine::MessageBus::share()->post(Msg::kClickAndroidReturnButton);
}

void applyNewTheme(const std::string& backdropName, const std::string& cardBackName,
                   const std::string& reportValue) {
    // The order matters: the catalogue is refreshed and both names are stored before the message
    // is posted, so whoever handles it finds the new theme in Themes.
    Themes* skins = Themes::share();
    skins->refreshFileNames();
    skins->setFindNewTheme(true);
    skins->setNewGameBgName(backdropName);
    skins->setNewCardBackName(cardBackName);
    engine::MessageBus::share()->post(Msg::kShowNewThemeBoardDaily);
    Analytics::reportEventParam("CandyThemeApply", reportValue.c_str());
}

void exitGame() { engine::MessageBus::share()->post(Msg::kExitGame); }

void reportNotifyClickInfo(int notificationId) {
    HostServices::share()->reportNotifyClickInfo(notificationId);
}
