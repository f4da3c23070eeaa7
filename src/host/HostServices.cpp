/*
 * Carries out the game's host requests by forwarding them to the current HostBridge, adding the
 * little logic that belongs to them: which rating opens the store, which invitation unlocks
 * themes, which leaderboard a value goes to. Addresses and board ids come from BuildConfig, texts
 * from Language. share() builds the instance on first use, and init() completes the setup at
 * launch, before the first localised text is needed.
 */
#include "host/HostServices.h"

#include "bridge/BoardKind.h"
#include "bridge/HostBridge.h"
#include "engine/platform/Log.h"
#include "game/OnlineConfig.h"
#include "host/BuildConfig.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"
#include "screen/Orientation.h"
#include "screen/ThemeLocks.h"

namespace {

// Board types of the two rating boards that unlock (the success board each one opens).

}  // namespace

HostServices* HostServices::share() {
    static HostServices* instance = nullptr;
    // Creation and registration are separate from the static's initialisation, so when
    // Orientation::share() below leads back into share(), the test fails and the finished instance
    // is returned instead of a second one being built.
    if (instance == nullptr) {
        instance = new HostServices();
        installOnlineConfigReader();
        Orientation::share();
    }
    return instance;
}

void HostServices::init() {
    installOnlineConfigReader();
    Orientation::share()->init();
    // Before the localisation is first used: an app process has no language environment, so
    // without this every first start on a phone would be in English.
    Language::setDeviceLanguageCode(getDeviceLanguage());
}

std::string HostServices::getDeviceLanguage() { return HostBridge::current()->getDeviceLanguage(); }

// Static and free of captures: the reader goes through the static Analytics::onlineValue and so
// holds no pointer to this instance. Running it again from init() installs an equivalent reader.
void HostServices::installOnlineConfigReader() {
    OnlineConfig::setReader([](const std::string& group, const std::string& name) {
        return Analytics::onlineValue(group, name);
    });
}

// The unlock does not depend on the number of stars. With 2 stars the player gets the unlock and
// stays in the game; with 5 the store page opens as well.
void HostServices::rateApp(int stars) {
    ThemeLocks::share()->unLockAllByRate(RATE_SUCCESS);
    if (stars >= 4) {
        rateUs();
    }
}

void HostServices::rateAppInOtherBoard() {
    // Uses its own success board type, so this rating is told apart from the one made through
    // rateApp().
    ThemeLocks::share()->unLockAllByRate(OTHER_RATE_SUCCESS);
    rateUs();
}

void HostServices::rateUs() { HostBridge::current()->urlView(BuildConfig::storeUrl()); }

void HostServices::contactUs() {
    // Reported before the mail call, so the event counts requests for contact, not mails sent.
    Analytics::reportEventParam("ContactUs");
    HostBridge::current()->mailTo(std::string("mailto:") + BuildConfig::supportMail());
}

void HostServices::setNotification(const std::string& title, const std::string& text, int delayMs, int id) {
    HostBridge::current()->setNotification(title, text, delayMs, id);
}

void HostServices::setScreenDirection(int direction) { HostBridge::current()->setScreenDirection(direction); }

int HostServices::getScreenWidth() { return HostBridge::current()->getScreenWidth(); }

int HostServices::getScreenHeight() { return HostBridge::current()->getScreenHeight(); }

HostBridge::InviteOutcome HostServices::googleInvite() {
    // The invitation is the localised text, a space and the store address, joined into one string
    // for the host to share.
    const std::string text =
        Language::shared()->getValue(LangKeys::kInviteText) + " " + BuildConfig::storeUrl();
    const HostBridge::InviteOutcome outcome = HostBridge::current()->shareInvitation(text);
    if (outcome != HostBridge::InviteOutcome::Failed) ThemeLocks::share()->unLockAllByInvite();
    return outcome;
}

bool HostServices::copyToClipboard(const std::string& text) {
    return HostBridge::current()->setClipboardText(text);
}

std::string HostServices::clipboardText() { return HostBridge::current()->getClipboardText(); }

void HostServices::googleRank() { HostBridge::current()->googleRank(); }

void HostServices::submitScore(int score) { submitLeader(BuildConfig::leaderboardScore(), score); }

void HostServices::submitMoves(int moves) { submitLeader(BuildConfig::leaderboardMoves(), moves); }

void HostServices::submitTime(int seconds) { submitLeader(BuildConfig::leaderboardTime(), seconds); }

// The score, moves and time variants all end here and differ only in the board id they take from
// BuildConfig.
void HostServices::submitLeader(const std::string& boardId, int value) {
    HostBridge::current()->submitLeader(boardId, value);
}

void HostServices::subAdjustEvent(const char* token) {
    // Checked before the log line, since a null pointer given to %s is undefined behaviour; a null
    // token therefore sends no event.
    if (token == nullptr) {
        return;
    }
    engine::Log::debug("ClientCtrl subAdjust %s", token);
    HostBridge::current()->adjustEvent(token);
}

std::string HostServices::getBackGroundThemeNames() {
    return HostBridge::current()->getBackGroundThemeNames();
}

std::string HostServices::getCardBackThemeNames() { return HostBridge::current()->getCardBackThemeNames(); }

bool HostServices::isAllAppInstall(const std::vector<std::string>& packages) {
    // With three packages of which the second is missing, the third is neither logged nor asked
    // about.
    for (const std::string& package : packages) {
        engine::Log::debug("isAllAppInstallxx, packageName:%s", package.c_str());
        if (!isInstall(package)) {
            return false;
        }
    }
    return true;
}

bool HostServices::isInstall(const std::string& package) { return HostBridge::current()->isInstall(package); }

void HostServices::tryToHideMoreGameIcon() { HostBridge::current()->tryToHideMoreGameIcon(); }

void HostServices::popChildProtectWindow() { HostBridge::current()->popChildProtectWindow(); }
