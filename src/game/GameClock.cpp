/*
 * Turns frame ticks into played seconds and formats seconds as clock text. Only a started clock
 * advances, and a persisting one writes time_ through on each change, so loadFromStore() can pick
 * the count up again later.
 */
#include "game/GameClock.h"

#include <cstdio>

#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

}  // namespace

void GameClock::loadFromStore() { time_ = SettingsKeys::readCounter(SettingsKeys::kTimeOfLastGame); }

void GameClock::reset() {
    time_ = 0;
    started_ = false;
    if (persist_) engine::SettingsStore::share()->setInt(SettingsKeys::kTimeOfLastGame, time_);
}

bool GameClock::update() {
    if (!started_) return false;
    // From 59 this wraps to 0, completing a second; a frame count carried over makes a game's
    // first second shorter.
    frame_ = (frame_ + 1) % kFramesPerSecond;
    if (frame_ != 0) return false;
    time_ = SettingsKeys::counterPlus(time_, 1);
    if (persist_) engine::SettingsStore::share()->setInt(SettingsKeys::kTimeOfLastGame, time_);
    return true;
}

std::string GameClock::convertToTimeStyle(int seconds) {
    if (seconds < 0) seconds = 0;
    // For 3725: 125 seconds past the hour give 2 minutes, rest is 5, so "01:02:05".
    const int minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
    const int rest = seconds % kSecondsPerMinute;
    char text[32];
    if (seconds < kSecondsPerHour) {
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / kSecondsPerHour, minutes, rest);
    }
    return text;
}
