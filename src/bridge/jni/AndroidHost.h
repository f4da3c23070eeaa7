/*
 * Declares a HostBridge without fields of its own; what lasts between calls is the VM pointer kept
 * by ClientAndroid. Callers hold the base type and reach these overrides through virtual dispatch.
 * shareInvitation and the two clipboard methods, which RecordingHost overrides, are not overridden
 * here, so HostBridge's own versions run for them.
 */
#pragma once

#include "bridge/HostBridge.h"

// The phone's host: every HostBridge call goes to the Java side through ClientAndroid.
// Installed by JNI_OnLoad.
class AndroidHost : public HostBridge {
public:
    bool isScreenOrientationPortrait() override;
    void urlView(const std::string& url) override;
    void mailTo(const std::string& address) override;
    void setNotification(const std::string& title, const std::string& text, int delayMs, int id) override;
    void popChildProtectWindow() override;
    void showGameAdsPrepare() override;
    void showGameAds() override;
    void tryToHideMoreGameIcon() override;
    void showBanner() override;
    void hideBanner() override;
    bool hasBanner() override;
    bool isDevAdOn() override;
    void moreGameIcon() override;
    void showExitBoard() override;
    void setScreenDirection(int direction) override;
    // Both sizes can be 0 when Java gives no answer, so a caller that divides by them must check
    // first.
    int getScreenWidth() override;
    int getScreenHeight() override;
    void googleInvite() override;
    void googleRank() override;
    void submitLeader(const std::string& boardId, int value) override;
    void onEvent(const std::string& eventId, const std::string& value) override;
    void startLevel(const std::string& name) override;
    void finishLevel(const std::string& name) override;
    void failLevel(const std::string& name) override;
    std::string getUMengOnlineConfig(const std::string& group) override;
    std::string getBackGroundThemeNames() override;
    std::string getCardBackThemeNames() override;
    bool isInstall(const std::string& package) override;
    void adjustEvent(const std::string& token) override;
    std::string getDeviceLanguage() override;
};
