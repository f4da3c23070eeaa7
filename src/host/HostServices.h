#pragma once

#include <string>
#include <vector>

#include "bridge/HostBridge.h"
#include "bridge/ScreenShape.h"
#include "host/AdPolicy.h"
#include "host/Analytics.h"
#include "screen/SoundSwitch.h"

// The one facade through which the game reaches the host application: rating, mail,
// notifications, leaderboards, invitations, attribution, theme downloads, installed apps.
// Through the same instance callers reach the orientation (ScreenShape), sound (SoundSwitch),
// ad policy (AdPolicy) and analytics (Analytics). Every host call goes through the
// HostBridge that is installed (HostBridge::install).
class HostServices : public ScreenShape, public SoundSwitch, public AdPolicy, public Analytics {
public:
    // Created on first call; the orientation preference manager starts right after, and its
    // start calls back here (setScreenDirection), so the instance is registered before.
    static HostServices* share();
    // At launch: starts the orientation preference manager again and tells the localisation
    // the device's language, which the first start takes as its language.
    void init();
    // The device's language code from the host; "" when the host cannot tell.
    [[nodiscard]] std::string getDeviceLanguage();

    // The rating board: the first rating unlocks; more than three stars open the store page.
    void rateApp(int stars);
    // The secondary rating board: unlocks on the first rating and always opens the store page.
    void rateAppInOtherBoard();
    void rateUs();
    void contactUs();

    void setNotification(const std::string& title, const std::string& text, int delayMs, int id);
    void setScreenDirection(int direction);
    [[nodiscard]] int getScreenWidth();
    [[nodiscard]] int getScreenHeight();

    // Passes the invitation on through the host; the first invitation that the host shared or
    // put on the clipboard unlocks the invitation's backdrops, a failed one unlocks nothing.
    HostBridge::InviteOutcome googleInvite();
    // Puts `text` on the system's clipboard; false when the host has none or it refused.
    bool copyToClipboard(const std::string& text);
    [[nodiscard]] std::string clipboardText();
    void googleRank();
    void submitScore(int score);
    void submitMoves(int moves);
    void submitTime(int seconds);
    void submitLeader(const std::string& boardId, int value);

    void subAdjustEvent(const char* token);

    [[nodiscard]] std::string getBackGroundThemeNames();
    [[nodiscard]] std::string getCardBackThemeNames();

    // True when every package is installed (an empty list too); stops at the first missing one.
    [[nodiscard]] bool isAllAppInstall(const std::vector<std::string>& packages);
    [[nodiscard]] bool isInstall(const std::string& package);

    void tryToHideMoreGameIcon();
    void popChildProtectWindow();

private:
    HostServices() = default;
    // Lets the rules read online values ("winning_rate") through the host's configuration.
    static void installOnlineConfigReader();
};
