#pragma once

#include <string>
#include <vector>

// The analytics facade: events and level reports through the host's analytics service, and the
// online configuration it delivers. Stateless; reached as HostServices::share()->... or directly.
class Analytics {
public:
    // One event with one value; a null value sends the event id itself as the value.
    static void reportEventParam(const char* eventId, const char* value = nullptr);

    // Level events are sent only once a game has been played ("strgTotalPlayNum" >= 1).
    static void startLevel(const std::string& name);
    static void finishLevel(const std::string& name);
    static void failLevel(const std::string& name);

    // The player opened the app from a local notification: 10001, 10002 and 10003 are
    // reported as "ClickNotification"; other ids are ignored.
    static void reportNotifyClickInfo(int id);

    // The host tracks the app's lifetime itself; these are kept for the call sites.
    static void umengApplicationDidEnterBackground() {}
    static void umengApplicationWillEnterForeground() {}
    static void umengEnd() {}

    // The text of a configuration group ("" when it does not exist).
    static std::string getUMengOnlineConfig(const std::string& group);
    // The value of `name` in a group's text of "{name=value}" items ("" when absent).
    static std::string parseUMengOnlineConfig(const std::string& text, const std::string& name);
    // A list value split on `separator`; blanks are dropped and an empty last piece is not one.
    static std::vector<std::string> splitStringByChar(const std::string& text, char separator);

    // Both of the above: the value of `name` in the group `group`.
    static std::string onlineValue(const std::string& group, const std::string& name);
    // Decimal whole number of a configuration value: leading digits with an optional sign,
    // clamped to int; empty or malformed text is 0.
    static int configInt(const std::string& text);
};
