/*
 * Reads the seven stored numbers of one rules set, derives the share of wins and formats all eight
 * lines for StatisticsBoard. The stored names are base names that StatisticsKeys::key combines
 * with the rules, so reading and resetting must both go through it to reach the same entries. The
 * row table and the formatted texts are matched by position.
 */
#include "results/StatisticsValues.h"

#include <cstdio>

#include "engine/platform/SettingsStore.h"
#include "game/GameClock.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"

namespace {

std::string wholeNumber(int value) { return std::to_string(value); }

}  // namespace

const std::array<StatisticsValues::Row, StatisticsValues::kCount>& StatisticsValues::rows() {
    // A row moved here must move in texts() too, or captions stand beside the wrong values. The
    // percentage has an empty key because it is computed from two other rows.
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

const std::array<const char*, 7>& StatisticsValues::storedKeys() {
    // A counter added to read() has to be listed here as well, or a reset leaves it standing.
    static const std::array<const char*, 7> keys = {
        SettingsKeys::kTotalPlayNum,         SettingsKeys::kTotalWinNum,   SettingsKeys::kWinStreakNum,
        SettingsKeys::kBestMovesOfWin,       SettingsKeys::kBestTimeOfWin, SettingsKeys::kBestScoreOfWin,
        SettingsKeys::kCumulativeScoreOfWin,
    };
    return keys;
}

StatisticsValues StatisticsValues::read(const engine::SettingsStore& store, const GameRules& rules) {
    // A key that was never written counts as 0, so a set not yet played reads like one that was
    // reset.
    auto of = [&](const char* base) { return store.getInt(StatisticsKeys::key(base, rules), 0); };
    StatisticsValues values;
    values.played = of(SettingsKeys::kTotalPlayNum);
    values.won = of(SettingsKeys::kTotalWinNum);
    values.streak = of(SettingsKeys::kWinStreakNum);
    values.bestMoves = of(SettingsKeys::kBestMovesOfWin);
    values.bestTime = of(SettingsKeys::kBestTimeOfWin);
    values.bestScore = of(SettingsKeys::kBestScoreOfWin);
    values.cumulativeScore = of(SettingsKeys::kCumulativeScoreOfWin);
    return values;
}

void StatisticsValues::reset(engine::SettingsStore& store, const GameRules& rules) {
    for (const char* key : storedKeys()) store.setInt(StatisticsKeys::key(key, rules), 0);
}

float StatisticsValues::winPercent() const {
    // A store edited by hand may hold a negative count; no games played shows 0.
    if (played <= 0) return 0;
    // Converting to float first avoids whole-number division: 2 won of 3 played gives 200 / 3,
    // shown as "66.67%".
    return static_cast<float>(won) * 100.0f / static_cast<float>(played);
}

std::array<std::string, StatisticsValues::kCount> StatisticsValues::texts() const {
    // Even the largest int won in a single game played gives 12 digits, the point, two decimals
    // and the percent sign, which fits easily.
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f%%", static_cast<double>(winPercent()));
    return {wholeNumber(played),    wholeNumber(won),   wholeNumber(streak),    percent,
            wholeNumber(bestMoves), timeText(bestTime), wholeNumber(bestScore), wholeNumber(cumulativeScore)};
}

std::string StatisticsValues::timeText(int seconds) {
    // A reset writes 0, so 0 has to read as no best time and not as a win in no time.
    if (seconds <= 0) return "-:-";
    return GameClock::convertToTimeStyle(seconds);
}
