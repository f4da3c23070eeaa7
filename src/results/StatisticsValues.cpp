/*
 * Reads the seven stored counters, derives the win percentage and formats all eight values for the
 * statistics board. rows() gives the captions and label names, read() takes a snapshot of the
 * store and texts() turns it into strings in the order of rows(). The snapshot does not follow the
 * store, so after reset() it has to be read again. A new counter needs its place in rows(),
 * storedKeys(), read() and texts() alike.
 */
#include "results/StatisticsValues.h"

#include <cstdio>

#include "engine/platform/SettingsStore.h"
#include "game/GameClock.h"
#include "game/SettingsKeys.h"

namespace {

std::string wholeNumber(int value) { return std::to_string(value); }

}  // namespace

const std::array<StatisticsValues::Row, StatisticsValues::kCount>& StatisticsValues::rows() {
    // Built once on the first call and shared afterwards, so the returned reference stays valid.
    static const std::array<Row, kCount> table = {{
        {"Games Played :", "TextGamePlayed", "ValueGamePlayed", SettingsKeys::kTotalPlayNum},
        {"Games Won :", "TextGameWon", "ValueGameWon", SettingsKeys::kTotalWinNum},
        {"Winning Streak:", "TextWinStreak", "ValueWinStreak", SettingsKeys::kWinStreakNum},
        {"Win % :", "TextWinPercent", "ValueWinPercent", ""},
        {"Best Moves :", "TextBestMoves", "ValueBestMoves", SettingsKeys::kBestMovesOfWin},
        {"Best Time :", "TextBestTime", "ValueBestTime", SettingsKeys::kBestTimeOfWin},
        {"Best Score :", "TextBestScore", "ValueBestScore", SettingsKeys::kBestScoreOfWin},
        {"Cumulative Score :", "TextCumulativeScore", "ValueCumulativeScore",
         SettingsKeys::kCumulativeScoreOfWin},
    }};
    return table;
}

// One fewer than the rows: the win percentage is computed from two of these and has no key of its
// own.
const std::array<const char*, 7>& StatisticsValues::storedKeys() {
    static const std::array<const char*, 7> keys = {
        SettingsKeys::kTotalPlayNum,         SettingsKeys::kTotalWinNum,   SettingsKeys::kWinStreakNum,
        SettingsKeys::kBestMovesOfWin,       SettingsKeys::kBestTimeOfWin, SettingsKeys::kBestScoreOfWin,
        SettingsKeys::kCumulativeScoreOfWin,
    };
    return keys;
}

StatisticsValues StatisticsValues::read(const engine::SettingsStore& store) {
    // A key that was never written reads as 0, the same as after a reset.
    StatisticsValues values;
    values.played = store.getInt(SettingsKeys::kTotalPlayNum, 0);
    values.won = store.getInt(SettingsKeys::kTotalWinNum, 0);
    values.streak = store.getInt(SettingsKeys::kWinStreakNum, 0);
    values.bestMoves = store.getInt(SettingsKeys::kBestMovesOfWin, 0);
    values.bestTime = store.getInt(SettingsKeys::kBestTimeOfWin, 0);
    values.bestScore = store.getInt(SettingsKeys::kBestScoreOfWin, 0);
    values.cumulativeScore = store.getInt(SettingsKeys::kCumulativeScoreOfWin, 0);
    return values;
}

void StatisticsValues::reset(engine::SettingsStore& store) {
    // Afterwards a fresh read shows "0" for the counts, "0.00%" for the percentage and "-:-" for
    // the best time.
    for (const char* key : storedKeys()) store.setInt(key, 0);
}

float StatisticsValues::winPercent() const {
    // A store edited by hand may hold a negative count; no games played shows 0.
    if (played <= 0) return 0;
    // The conversion to float comes before the division, since whole numbers would drop the
    // fraction: 2 won of 3 played gives 66.67 instead of 66.
    return static_cast<float>(won) * 100.0f / static_cast<float>(played);
}

std::array<std::string, StatisticsValues::kCount> StatisticsValues::texts() const {
    // Even the extreme of one game played and the lowest int as games won takes only 17 characters
    // plus the terminator.
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f%%", static_cast<double>(winPercent()));
    // This order must match rows(), because the board pairs the two by index.
    return {wholeNumber(played),    wholeNumber(won),   wholeNumber(streak),    percent,
            wholeNumber(bestMoves), timeText(bestTime), wholeNumber(bestScore), wholeNumber(cumulativeScore)};
}

std::string StatisticsValues::timeText(int seconds) {
    // A stored 0 means no best time yet, so it must not be shown as a time of zero seconds.
    if (seconds <= 0) return "-:-";
    return GameClock::convertToTimeStyle(seconds);
}
