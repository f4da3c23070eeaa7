/*
 * Turns each virtual host call into the static ClientAndroid call of the same name, with no logic,
 * caching or checks in between. Results come back unchanged, so a fallback chosen there, such as
 * portrait or a width of 0, looks here like a real answer. The bodies keep no state, and each call
 * finishes on the calling thread before it returns.
 */
#include "bridge/jni/AndroidHost.h"

#include "bridge/jni/ClientAndroid.h"

bool AndroidHost::isScreenOrientationPortrait() { return ClientAndroid::isScreenOrientationPortrait(); }
// c_str() suffices because ClientAndroid copies the characters into its own string before calling
// Java. The copy ends at the first NUL, whereas methods that pass the std::string itself carry the
// whole text.
void AndroidHost::urlView(const std::string& url) { ClientAndroid::urlView(url.c_str()); }
void AndroidHost::mailTo(const std::string& address) { ClientAndroid::mailTo(address.c_str()); }

void AndroidHost::setNotification(const std::string& title, const std::string& text, int delayMs, int id) {
    ClientAndroid::setNotification(title, text, delayMs, id);
}

void AndroidHost::popChildProtectWindow() { ClientAndroid::popChildProtectWindow(); }
void AndroidHost::showGameAdsPrepare() { ClientAndroid::showGameAdsPrepare(); }
void AndroidHost::showGameAds() { ClientAndroid::showGameAds(); }
void AndroidHost::tryToHideMoreGameIcon() { ClientAndroid::tryToHideMoreGameIcon(); }
void AndroidHost::showBanner() { ClientAndroid::showBanner(); }
void AndroidHost::hideBanner() { ClientAndroid::hideBanner(); }
bool AndroidHost::hasBanner() { return ClientAndroid::hasBanner(); }
bool AndroidHost::isDevAdOn() { return ClientAndroid::isDevAdOn(); }
void AndroidHost::moreGameIcon() { ClientAndroid::moreGameIcon(); }
void AndroidHost::showExitBoard() { ClientAndroid::showExitBoard(); }
void AndroidHost::setScreenDirection(int direction) { ClientAndroid::setScreenDirection(direction); }
int AndroidHost::getScreenWidth() { return ClientAndroid::getScreenWidth(); }
int AndroidHost::getScreenHeight() { return ClientAndroid::getScreenHeight(); }
void AndroidHost::googleInvite() { ClientAndroid::googleInvite(); }
void AndroidHost::googleRank() { ClientAndroid::googleRank(); }

void AndroidHost::submitLeader(const std::string& boardId, int value) {
    ClientAndroid::submitLeader(boardId, value);
}

void AndroidHost::onEvent(const std::string& eventId, const std::string& value) {
    ClientAndroid::onEvent(eventId, value);
}

void AndroidHost::startLevel(const std::string& name) { ClientAndroid::startLevel(name); }
void AndroidHost::finishLevel(const std::string& name) { ClientAndroid::finishLevel(name); }
void AndroidHost::failLevel(const std::string& name) { ClientAndroid::failLevel(name); }

// An empty result does not tell a group without text from a failed call; both arrive as "".
std::string AndroidHost::getUMengOnlineConfig(const std::string& group) {
    return ClientAndroid::getUMengOnlineConfig(group);
}

std::string AndroidHost::getBackGroundThemeNames() { return ClientAndroid::getBackGroundThemeNames(); }
std::string AndroidHost::getCardBackThemeNames() { return ClientAndroid::getCardBackThemeNames(); }
bool AndroidHost::isInstall(const std::string& package) { return ClientAndroid::isInstall(package); }
// The token goes as a C string, like the url and the address, and is cut at an embedded NUL in the
// same way.
void AndroidHost::adjustEvent(const std::string& token) { ClientAndroid::adjustEvent(token.c_str()); }
std::string AndroidHost::getDeviceLanguage() { return ClientAndroid::getDeviceLanguage(); }
