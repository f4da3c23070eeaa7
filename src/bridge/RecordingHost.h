#pragma once

#include <map>
#include <string>
#include <vector>

#include "bridge/HostBridge.h"

// A host for tests: records every call with its arguments (as text, in call order) and answers
// from a table. A method without an answer in the table answers as a host lacking it would
// (see HostBridge). Calls are named as the Java host names its methods ("submitLeader",
// "setScreenDic", ...), which is how ClientAndroid looks them up.
class RecordingHost : public HostBridge {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    // Answer of a method, whatever its argument: "true"/"false", a decimal number, or a text.
    void answer(const std::string& method, const std::string& value);
    // Answer of a method called with this one argument (online-config groups, packages);
    // it takes precedence over the method-wide answer.
    void answer(const std::string& method, const std::string& argument, const std::string& value);
    void setOnlineConfig(const std::string& group, const std::string& text) {
        answer("getUMengOnlineConfig", group, text);
    }

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    // The calls of one method, in order.
    [[nodiscard]] std::vector<Call> callsTo(const std::string& method) const;
    [[nodiscard]] int countOf(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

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
    int getScreenWidth() override;
    int getScreenHeight() override;
    void googleInvite() override;
    // Answers from the table ("copied" or "failed"); otherwise shares as the phone does (a
    // googleInvite call) and answers Shared.
    InviteOutcome shareInvitation(const std::string& text) override;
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
    // Answers true unless told "false"; the text given is then what getClipboardText answers.
    bool setClipboardText(const std::string& text) override;
    std::string getClipboardText() override;

private:
    void record(const std::string& method, std::vector<std::string> args = {});
    // The table's answer, or nothing when the table has none.
    [[nodiscard]] const std::string* lookup(const std::string& method, const std::string* argument) const;
    bool boolAnswer(const std::string& method, bool fallback, const std::string* argument = nullptr);
    int intAnswer(const std::string& method, int fallback);
    std::string textAnswer(const std::string& method, const std::string* argument = nullptr);

    std::vector<Call> calls_;
    std::map<std::string, std::string> answers_;
    std::map<std::pair<std::string, std::string>, std::string> argumentAnswers_;
};
