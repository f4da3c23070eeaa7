#pragma once

#include <memory>
#include <string>

// Every call the game makes into the host application (the phone's Java side, the desktop
// window, or a recorder in tests). Each method's default body is what the game does when the
// host lacks that method: actions do nothing, "hasBanner", "isDevAdOn" and "isInstall" answer
// false, the orientation answers portrait, numbers answer 0 and texts answer "".
class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual bool isScreenOrientationPortrait() { return true; }
    virtual void urlView(const std::string& /*url*/) {}
    virtual void mailTo(const std::string& /*address*/) {}
    virtual void setNotification(const std::string& /*title*/, const std::string& /*text*/, int /*delayMs*/,
                                 int /*id*/) {}
    virtual void popChildProtectWindow() {}
    virtual void showGameAdsPrepare() {}
    virtual void showGameAds() {}
    virtual void tryToHideMoreGameIcon() {}
    virtual void showBanner() {}
    virtual void hideBanner() {}
    virtual bool hasBanner() { return false; }
    virtual bool isDevAdOn() { return false; }
    virtual void moreGameIcon() {}
    virtual void showExitBoard() {}
    // 0 automatic, 1 portrait, -1 landscape.
    virtual void setScreenDirection(int /*direction*/) {}
    virtual int getScreenWidth() { return 0; }
    virtual int getScreenHeight() { return 0; }
    virtual void googleInvite() {}
    // What became of an invitation: the host shared it (the phone's share sheet), it is on the
    // clipboard for the player to paste, or nothing happened.
    enum class InviteOutcome { Shared, Copied, Failed };
    // Passes the invitation `text` on. The phone's host shares it its own way (googleInvite); a
    // host that cannot share says how it handled the text, honestly.
    virtual InviteOutcome shareInvitation(const std::string& /*text*/) {
        googleInvite();
        return InviteOutcome::Shared;
    }
    virtual void googleRank() {}
    virtual void submitLeader(const std::string& /*boardId*/, int /*value*/) {}
    virtual void onEvent(const std::string& /*eventId*/, const std::string& /*value*/) {}
    virtual void startLevel(const std::string& /*name*/) {}
    virtual void finishLevel(const std::string& /*name*/) {}
    virtual void failLevel(const std::string& /*name*/) {}
    // The text of one online-configuration group; "" when the group does not exist.
    virtual std::string getUMengOnlineConfig(const std::string& /*group*/) { return {}; }
    // Theme strings: each downloaded file name followed by a comma.
    virtual std::string getBackGroundThemeNames() { return {}; }
    virtual std::string getCardBackThemeNames() { return {}; }
    virtual bool isInstall(const std::string& /*package*/) { return false; }
    virtual void adjustEvent(const std::string& /*token*/) {}
    // The device's language as its locale names it ("de", "pt-BR"); "" when the host cannot
    // tell, and the game then reads the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), which
    // is also the desktop's language.
    virtual std::string getDeviceLanguage() { return {}; }
    // The system's clipboard: true when the text is on it now; a host without one says false.
    virtual bool setClipboardText(const std::string& /*text*/) { return false; }
    virtual std::string getClipboardText() { return {}; }

    // The host the game talks to. Until one is installed it is a host that lacks every method.
    static HostBridge* current();
    // Installs a host (null restores the empty one) and returns the previous one.
    static std::shared_ptr<HostBridge> install(std::shared_ptr<HostBridge> host);
};
