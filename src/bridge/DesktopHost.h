#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "bridge/HostBridge.h"

// The host of the desktop program. The window stands in for the phone: taller than wide is
// portrait, and its size is the screen's. What a phone's services would do lands in the data
// directory instead:
// - "online_config.json": the online configuration, an object whose members are groups; a
//   group is either its text ("{ad_banner=1}{banner_start=3}") or an object of names and
//   text values. A missing or unreadable file means every group is empty. It is read once.
// - "notifications.jsonl" and "analytics.jsonl": one JSON object per line for each scheduled
//   notification, and for each event, level, attribution event and leaderboard score.
// - "background/" and "card/": downloaded themes, reported in name order.
// The store page and the support mail open with the desktop's opener (xdg-open) in the
// browser and mail program, only when the player asks for them, and only web and mail
// addresses. Choosing Portrait or Landscape on the options board turns the window.
class DesktopHost : public HostBridge {
public:
    struct WindowSize {
        int width = 720;
        int height = 1280;
    };
    using WindowSizeSource = std::function<WindowSize()>;

    // An empty data directory means the program's writable directory.
    explicit DesktopHost(std::string dataDir = {});

    // Where the window's size comes from; without one the window is 720 x 1280.
    void setWindowSizeSource(WindowSizeSource source) { windowSize_ = std::move(source); }
    // What the host's exit dialog does on the desktop: unless another handler is set, the game's
    // own exit board opens.
    void setExitBoardHandler(std::function<void()> handler) { exitBoard_ = std::move(handler); }
    // Who opens an address the player asked for; without one, the desktop's opener.
    void setOpener(std::function<void(const std::string& address)> opener) { opener_ = std::move(opener); }
    // What choosing Portrait (true) or Landscape (false) does to the window (nothing unless set).
    void setWindowShapeHandler(std::function<void(bool portrait)> handler) {
        windowShape_ = std::move(handler);
    }
    // "http://", "https://" or "mailto:" (in any case) and more, with no space or control
    // character, at most kMaxAddressBytes long.
    [[nodiscard]] static bool isOpenableAddress(const std::string& address);
    static constexpr size_t kMaxAddressBytes = 4096;
    // Starts xdg-open with the address as its only argument, without a shell; the child's
    // process id, or -1 with errno saying why.
    static pid_t launchOpener(const std::string& address);
    // The orientation preference last handed over (0 automatic, 1 portrait, -1 landscape).
    [[nodiscard]] int screenPreference() const { return screenPreference_; }

    bool isScreenOrientationPortrait() override;
    void urlView(const std::string& url) override;
    void mailTo(const std::string& address) override;
    void setNotification(const std::string& title, const std::string& text, int delayMs, int id) override;
    void popChildProtectWindow() override;
    void showGameAdsPrepare() override;
    void showGameAds() override;
    void showBanner() override;
    void hideBanner() override;
    void showExitBoard() override;
    void setScreenDirection(int direction) override;
    int getScreenWidth() override;
    int getScreenHeight() override;
    void googleInvite() override;
    // The desktop has no share sheet: the invitation goes on the clipboard, or nowhere.
    InviteOutcome shareInvitation(const std::string& text) override;
    // SDL's clipboard (the window system's): needs a video subsystem running.
    bool setClipboardText(const std::string& text) override;
    std::string getClipboardText() override;
    void googleRank() override;
    void submitLeader(const std::string& boardId, int value) override;
    void onEvent(const std::string& eventId, const std::string& value) override;
    void startLevel(const std::string& name) override;
    void finishLevel(const std::string& name) override;
    void failLevel(const std::string& name) override;
    std::string getUMengOnlineConfig(const std::string& group) override;
    std::string getBackGroundThemeNames() override;
    std::string getCardBackThemeNames() override;
    void adjustEvent(const std::string& token) override;

private:
    void open(const std::string& address);
    [[nodiscard]] std::string dataDir() const;
    [[nodiscard]] WindowSize windowSize() const;
    [[nodiscard]] std::string analyticsFile() const { return dataDir() + "analytics.jsonl"; }
    [[nodiscard]] std::string themeNamesIn(const std::string& folder) const;
    [[nodiscard]] std::map<std::string, std::string> readConfig() const;

    std::string dataDir_;
    WindowSizeSource windowSize_;
    std::function<void()> exitBoard_;
    std::function<void(const std::string&)> opener_;
    std::function<void(bool)> windowShape_;
    int screenPreference_ = 0;
    std::optional<std::map<std::string, std::string>> config_;  // the groups, once read
};
