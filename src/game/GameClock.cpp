#include "game/GameClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/SettingsKeys.h"

namespace {

constexpr int kSecondsPerMinute = 60;
// Frame intervals are floats (1/60, 1/30, 1/120 s are not exact): a sum within this of a whole
// second completes it, so sixty frames of 1/60 s make a second, never sixty-one.
constexpr double kRounding = 1e-5;
constexpr int kSecondsPerHour = 3600;

}  // namespace

void GameClock::reset() {
    time_ = 0;
    started_ = false;
}

bool GameClock::update(float seconds) {
    if (!started_ || !(seconds > 0)) return false;
    part_ += seconds;
    const double whole = std::floor(part_ + kRounding);
    if (whole < 1) return false;
    part_ = std::max(0.0, part_ - whole);
    // A very long frame (the process was stopped) counts as the seconds it lasted, saturated.
    const int added = whole > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                              : static_cast<int>(whole);
    time_ = SettingsKeys::counterPlus(time_, added);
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
