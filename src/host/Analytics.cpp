/*
 * Passes events and level reports to the host bridge, and picks values out of the online
 * configuration text. Level reports are held back until the stored play count reaches one.
 * Configuration is read in steps that callers can also take singly: fetch a group's text, find an
 * item in it, then split its value or read it as a number. Finding and splitting both drop blanks.
 */
#include "host/Analytics.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "bridge/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\t'; }

// The first game of an installation has nothing to end; level events wait for it.
bool hasPlayedAGame() { return StatisticsKeys::total(SettingsKeys::kTotalPlayNum) >= 1; }

}  // namespace

void Analytics::reportEventParam(const char* eventId, const char* value) {
    if (eventId == nullptr) {
        engine::Log::debug("[analytics] event without an id dropped");
        return;
    }
    HostBridge::current()->onEvent(eventId, value != nullptr ? value : eventId);
}

void Analytics::startLevel(const std::string& name) {
    if (hasPlayedAGame()) {
        HostBridge::current()->startLevel(name);
    }
}

void Analytics::finishLevel(const std::string& name) {
    if (hasPlayedAGame()) {
        HostBridge::current()->finishLevel(name);
    }
}

void Analytics::failLevel(const std::string& name) {
    if (hasPlayedAGame()) {
        HostBridge::current()->failLevel(name);
    }
}

void Analytics::reportNotifyClickInfo(int id) {
    const char* value = nullptr;
    switch (id) {
        case 10001:
            value = "DailyChallengeIsReady";
            break;
        case 10002:
            value = "LeaveThreeDays";
            break;
        case 10003:
            value = "NoFinishGame";
            break;
        default:
            return;
    }
    reportEventParam("ClickNotification", value);
}

std::string Analytics::getUMengOnlineConfig(const std::string& group) {
    return HostBridge::current()->getUMengOnlineConfig(group);
}

// Walks the text once and returns at the closing brace of the first item with that name, so an
// item left open at the end is not found. In "{a=1}{b = 2 3}" the name "b" gives "23", and
// "{a=1=2}" gives "12" for "a". A name asked for with a blank in it cannot match.
std::string Analytics::parseUMengOnlineConfig(const std::string& text, const std::string& name) {
    bool inItem = false;
    bool inValue = false;
    std::string itemName;
    std::string itemValue;
    for (char c : text) {
        if (isBlank(c)) {
            continue;
        }
        if (c == '{') {
            // A brace inside an item starts a new item; the unfinished one is forgotten.
            inItem = true;
            inValue = false;
            itemName.clear();
            itemValue.clear();
        } else if (c == '}') {
            if (inItem && itemName == name) {
                return itemValue;
            }
            inItem = false;
        } else if (!inItem) {
            continue;
        } else if (c == '=') {
            inValue = true;  // only the first one counts; later ones are dropped
        } else if (inValue) {
            itemValue += c;
        } else {
            itemName += c;
        }
    }
    return {};
}

std::vector<std::string> Analytics::splitStringByChar(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == separator) {
            pieces.push_back(piece);
            piece.clear();
        } else if (!isBlank(c)) {
            piece += c;
        }
    }
    // Only a last empty piece is left out: "a,,b," gives "a", "" and "b", so the places of the
    // pieces before it are kept.
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::string Analytics::onlineValue(const std::string& group, const std::string& name) {
    return parseUMengOnlineConfig(getUMengOnlineConfig(group), name);
}

int Analytics::configInt(const std::string& text) {
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would be
    // mistaken for a new one.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // No digits were read. Text after digits is ignored: "12abc" gives 12.
    if (end == text.c_str()) {
        return 0;
    }
    // Both tests are needed: where long is wider than int the value itself shows the excess, and
    // where they are the same size only ERANGE does.
    if (value > INT_MAX || (errno == ERANGE && value > 0)) {
        return INT_MAX;
    }
    if (value < INT_MIN || (errno == ERANGE && value < 0)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
