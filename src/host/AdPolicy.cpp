#include "host/AdPolicy.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "bridge/HostBridge.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "host/Analytics.h"
#include "host/HostServices.h"

namespace {

constexpr const char* kAdGroup = "in_app_ad_opts";

// Games and wins under any rules.
int playCount() { return StatisticsKeys::total(SettingsKeys::kTotalPlayNum); }
int winCount() { return StatisticsKeys::total(SettingsKeys::kTotalWinNum); }
bool hasRated() { return engine::SettingsStore::share()->getBool(SettingsKeys::kHasAlreadyRateUs, false); }

// "0" keeps an ad for players who have rated; any other start is a number of wins.
bool startReached(const std::string& start) {
    if (start == "0") {
        return hasRated();
    }
    return winCount() >= Analytics::configInt(start);
}

// Whether a win count is one the interstitial rule acts on.
bool ruleMatches(const std::string& rule, int wins) {
    if (rule == "0") {
        return false;
    }
    const double every = std::strtod(rule.c_str(), nullptr);
    if (every > 0) {
        // The integer part; "0.5" has none and so only a player without wins qualifies.
        const int n = every >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(every);
        return n == 0 ? wins == 0 : wins % n == 0;
    }
    // A negative rule means "never": the ad is switched off for this audience. (The value
    // times 100 compared with a random 0..100 could never pass.) Not a number stops too.
    return false;
}

}  // namespace

void AdPolicy::showGameAdsPrepare() {
    if (playCount() > 1) {
        HostBridge::current()->showGameAdsPrepare();
    }
}

void AdPolicy::showGameAds() {
    if (playCount() >= 2) {
        HostBridge::current()->showGameAds();
        Analytics::reportEventParam("AdsNewGame");
    }
}

void AdPolicy::showBanner() {
    if (playCount() > 1) {
        HostBridge::current()->showBanner();
    }
}

void AdPolicy::hideBanner() { HostBridge::current()->hideBanner(); }

bool AdPolicy::hasBanner() { return HostBridge::current()->hasBanner(); }

void AdPolicy::applyInterstitialRule(void (*action)()) {
    const std::string group = Analytics::getUMengOnlineConfig(kAdGroup);
    const std::string rule = Analytics::parseUMengOnlineConfig(group, "ad_interstitial");
    const std::string start = Analytics::parseUMengOnlineConfig(group, "interstitial_start");
    if (startReached(start) && ruleMatches(rule, winCount())) {
        action();
    }
}

void AdPolicy::tryToPreGameAds() { applyInterstitialRule(&AdPolicy::showGameAdsPrepare); }

void AdPolicy::tryToShowGameAds() { applyInterstitialRule(&AdPolicy::showGameAds); }

bool AdPolicy::tryToShowBanner() {
    if (!HostBridge::current()->isScreenOrientationPortrait()) {
        return false;
    }
    const std::string group = Analytics::getUMengOnlineConfig(kAdGroup);
    const std::string banner = Analytics::parseUMengOnlineConfig(group, "ad_banner");
    const std::string start = Analytics::parseUMengOnlineConfig(group, "banner_start");
    if (start != "0") {
        if (winCount() >= Analytics::configInt(start) && banner == "1") {
            showBanner();
            return true;
        }
        return false;
    }
    if (hasRated() && banner == "1" && hasBanner()) {
        showBanner();
        return true;
    }
    return false;
}

void AdPolicy::tryToHideBanner() { hideBanner(); }

void AdPolicy::showExitBoard() { HostBridge::current()->showExitBoard(); }

bool AdPolicy::isDevAdOn() { return HostBridge::current()->isDevAdOn(); }

void AdPolicy::moreGameIcon() { HostBridge::current()->moreGameIcon(); }

bool AdPolicy::isMoreGameIconOffered() {
    if (!isDevAdOn()) {
        return false;
    }
    const std::string dev = Analytics::onlineValue("dev_ctrl", "dev");
    return !HostServices::share()->isAllAppInstall(Analytics::splitStringByChar(dev, ','));
}
