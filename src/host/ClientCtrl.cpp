/*
 * Passes the game's requests on to the host platform, from the store page and mail to
 * leaderboards, the clipboard and checks for installed apps. Bridge calls fetch
 * HostBridge::current() afresh instead of keeping a pointer, so they reach whichever bridge is
 * current at that moment. Ratings and invitations also go to ThemeLocks, which opens themes in
 * return. share() sets up the instance, the online configuration reader and the direction manager;
 * init() must run before any text is looked up, because it hands over the device language.
 */
#include "host/ClientCtrl.h"

#include "bridge/HostBridge.h"
#include "bridge/OptionBoardType.h"
#include "engine/platform/Log.h"
#include "game/OnlineConfig.h"
#include "host/BuildConfig.h"
#include "screen/LangKeys.h"
#include "screen/STLang.h"
#include "screen/ScreenDirectionManager.h"
#include "screen/ThemeLocks.h"

namespace {

// Board types of the two rating boards that unlock (the success board each one opens).

}  // namespace

ClientCtrl* ClientCtrl::share() {
    // The pointer starts null and is set before the direction manager starts, so a call to share()
    // from within that start gets this same instance. Doing all the work in the static's own
    // initialiser would make such a nested call undefined behaviour.
    static ClientCtrl* instance = nullptr;
    if (instance == nullptr) {
        instance = new ClientCtrl();
        installOnlineConfigReader();
        ScreenDirectionManager::share();
    }
    return instance;
}

void ClientCtrl::init() {
    installOnlineConfigReader();
    ScreenDirectionManager::share()->init();
    // Before the localisation is first used: an app process has no language environment, so
    // without this every first start on a phone would be in English.
    STLang::setDeviceLanguageCode(getDeviceLanguage());
}

std::string ClientCtrl::getDeviceLanguage() { return HostBridge::current()->getDeviceLanguage(); }

void ClientCtrl::installOnlineConfigReader() {
    // The lambda captures nothing, so the reader depends on no object's lifetime, and both share()
    // and init() can install it.
    OnlineConfig::setReader([](const std::string& group, const std::string& name) {
        return UMengSDKCtrl::onlineValue(group, name);
    });
}

void ClientCtrl::rateApp(int stars) {
    // Unlocks before the stars are looked at: a rating of 3 earns the unlock and stops there, a
    // rating of 4 goes on to the store page.
    ThemeLocks::share()->unLockAllByRate(RATE_SUCCESS);
    if (stars >= 4) {
        rateUs();
    }
}

void ClientCtrl::rateAppInOtherBoard() {
    ThemeLocks::share()->unLockAllByRate(OTHER_RATE_SUCCESS);
    rateUs();
}

void ClientCtrl::rateUs() { HostBridge::current()->urlView(BuildConfig::storeUrl()); }

void ClientCtrl::contactUs() {
    UMengSDKCtrl::reportEventParam("ContactUs");
    HostBridge::current()->mailTo(std::string("mailto:") + BuildConfig::supportMail());
}

void ClientCtrl::setNotification(const std::string& title, const std::string& text, int delayMs, int id) {
    HostBridge::current()->setNotification(title, text, delayMs, id);
}

void ClientCtrl::setScreenDirection(int direction) { HostBridge::current()->setScreenDirection(direction); }

int ClientCtrl::getScreenWidth() { return HostBridge::current()->getScreenWidth(); }

int ClientCtrl::getScreenHeight() { return HostBridge::current()->getScreenHeight(); }

HostBridge::InviteOutcome ClientCtrl::googleInvite() {
    const std::string text =
        STLang::shared()->getValue(LangKeys::kInviteText) + " " + BuildConfig::storeUrl();
    const HostBridge::InviteOutcome outcome = HostBridge::current()->shareInvitation(text);
    // Only Failed withholds the unlock; every other outcome counts as an invitation made.
    if (outcome != HostBridge::InviteOutcome::Failed) ThemeLocks::share()->unLockAllByInvite();
    return outcome;
}

bool ClientCtrl::copyToClipboard(const std::string& text) {
    return HostBridge::current()->setClipboardText(text);
}

std::string ClientCtrl::clipboardText() { return HostBridge::current()->getClipboardText(); }

void ClientCtrl::googleRank() { HostBridge::current()->googleRank(); }

void ClientCtrl::submitScore(int score) { submitLeader(BuildConfig::leaderboardScore(), score); }

void ClientCtrl::submitMoves(int moves) { submitLeader(BuildConfig::leaderboardMoves(), moves); }

void ClientCtrl::submitTime(int seconds) { submitLeader(BuildConfig::leaderboardTime(), seconds); }

void ClientCtrl::submitLeader(const std::string& boardId, int value) {
    HostBridge::current()->submitLeader(boardId, value);
}

void ClientCtrl::subAdjustEvent(const char* token) {
    // A null token must stop here: neither the %s of the log line nor a std::string can be made
    // from it.
    if (token == nullptr) {
        return;
    }
    engine::Log::debug("ClientCtrl subAdjust %s", token);
    HostBridge::current()->adjustEvent(token);
}

std::string ClientCtrl::getBackGroundThemeNames() { return HostBridge::current()->getBackGroundThemeNames(); }

std::string ClientCtrl::getCardBackThemeNames() { return HostBridge::current()->getCardBackThemeNames(); }

// Asks the host package by package and gives up at the first one missing; an empty list never
// enters the loop and so counts as installed.
bool ClientCtrl::isAllAppInstall(const std::vector<std::string>& packages) {
    for (const std::string& package : packages) {
        engine::Log::debug("isAllAppInstallxx, packageName:%s", package.c_str());
        if (!isInstall(package)) {
            return false;
        }
    }
    return true;
}

bool ClientCtrl::isInstall(const std::string& package) { return HostBridge::current()->isInstall(package); }

void ClientCtrl::tryToHideMoreGameIcon() { HostBridge::current()->tryToHideMoreGameIcon(); }

void ClientCtrl::popChildProtectWindow() { HostBridge::current()->popChildProtectWindow(); }
