#include "host/AdsCtrl.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "bridge/HostBridge.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "host/ClientCtrl.h"
#include "host/UMengSDKCtrl.h"

namespace {

constexpr const char* kAdGroup = "in_app_ad_opts";

// Games and wins under any rules.
int playCount() { return StatisticsKeys::total(SettingsKeys::kTotalPlayNum); }
int winCount() { return StatisticsKeys::total(SettingsKeys::kTotalWinNum); }
bool hasRated() { return engine::SettingsStore::share()->getBool(SettingsKeys::kHasAlreadyRateUs, false); }

// "0" keeps an ad for players who have rated; any other start is a number of wins.
bool startReached(const std::string& start) {
    // The text is compared, not its number, so "00" is not the rated-players case and goes through
    // configInt.
    if (start == "0") {
        return hasRated();
    }
    return winCount() >= UMengSDKCtrl::configInt(start);
}

// Whether a win count is one the interstitial rule acts on.
bool ruleMatches(const std::string& rule, int wins) {
    if (rule == "0") {
        return false;
    }
    // The value stays a double until it has been compared with INT_MAX, because converting one
    // outside int's range is undefined.
    const double every = std::strtod(rule.c_str(), nullptr);
    if (every > 0) {
        // The integer part; "0.5" has none and so only a player without wins qualifies.
        const int n = every >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(every);
        // A rule of "3.7" acts as 3 and matches 0, 3, 6 and so on, zero wins included. The n == 0
        // case must come first, as a remainder by zero is undefined.
        return n == 0 ? wins == 0 : wins % n == 0;
    }
    // A negative rule means "never": the ad is switched off for this audience. (The value
    // times 100 compared with a random 0..100 could never pass.) Not a number stops too.
    return false;
}

}  // namespace

void AdsCtrl::showGameAdsPrepare() {
    if (playCount() > 1) {
        HostBridge::current()->showGameAdsPrepare();
    }
}

void AdsCtrl::showGameAds() {
    // The same limit as in showGameAdsPrepare, written differently; change both together, or ads
    // may be prepared that are never shown. The event is reported only when the host was asked.
    if (playCount() >= 2) {
        HostBridge::current()->showGameAds();
        UMengSDKCtrl::reportEventParam("AdsNewGame");
    }
}

void AdsCtrl::showBanner() {
    if (playCount() > 1) {
        HostBridge::current()->showBanner();
    }
}

void AdsCtrl::hideBanner() { HostBridge::current()->hideBanner(); }

bool AdsCtrl::hasBanner() { return HostBridge::current()->hasBanner(); }

void AdsCtrl::applyInterstitialRule(void (*action)()) {
    const std::string group = UMengSDKCtrl::getUMengOnlineConfig(kAdGroup);
    const std::string rule = UMengSDKCtrl::parseUMengOnlineConfig(group, "ad_interstitial");
    const std::string start = UMengSDKCtrl::parseUMengOnlineConfig(group, "interstitial_start");
    // Preparing and showing each evaluate this separately. With rule "3", preparing at 3 wins and
    // showing at 4 means the show request is not made.
    if (startReached(start) && ruleMatches(rule, winCount())) {
        action();
    }
}

void AdsCtrl::tryToPreGameAds() { applyInterstitialRule(&AdsCtrl::showGameAdsPrepare); }

void AdsCtrl::tryToShowGameAds() { applyInterstitialRule(&AdsCtrl::showGameAds); }

bool AdsCtrl::tryToShowBanner() {
    if (!HostBridge::current()->isScreenOriatationPortrait()) {
        return false;
    }
    const std::string group = UMengSDKCtrl::getUMengOnlineConfig(kAdGroup);
    const std::string banner = UMengSDKCtrl::parseUMengOnlineConfig(group, "ad_banner");
    const std::string start = UMengSDKCtrl::parseUMengOnlineConfig(group, "banner_start");
    // A start other than "0" settles the matter by wins and the banner option alone, without
    // asking hasRated or hasBanner.
    if (start != "0") {
        if (winCount() >= UMengSDKCtrl::configInt(start) && banner == "1") {
            showBanner();
            return true;
        }
        return false;
    }
    // Start "0" is for players who have rated, and here the host must also report a banner.
    if (hasRated() && banner == "1" && hasBanner()) {
        showBanner();
        return true;
    }
    return false;
}

void AdsCtrl::tryToHideBanner() { hideBanner(); }

void AdsCtrl::showExitBoard() { HostBridge::current()->showExitBoard(); }

bool AdsCtrl::isDevAdOn() { return HostBridge::current()->isDevAdOn(); }

void AdsCtrl::moreGameIcon() { HostBridge::current()->moreGameIcon(); }

bool AdsCtrl::isMoreGameIconOffered() {
    if (!isDevAdOn()) {
        return false;
    }
    const std::string dev = UMengSDKCtrl::onlineValue("dev_ctrl", "dev");
    return !ClientCtrl::share()->isAllAppInstall(UMengSDKCtrl::splitStringByChar(dev, ','));
}
