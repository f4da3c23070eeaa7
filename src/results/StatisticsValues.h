#pragma once

#include <array>
#include <string>

#include "game/GameRules.h"

namespace engine {
class SettingsStore;
}

// The lifetime results the statistics board shows: the counters and bests that recording a win
// keeps in the settings store, read and formatted for display, and cleared on request.
class StatisticsValues {
public:
    static constexpr int kCount = 8;

    // One line of the board, in display order: its caption's language key, the layout's caption
    // and value placeholders, and the settings key it shows ("" for the computed percentage).
    struct Row {
        const char* captionKey;
        const char* captionLabel;
        const char* valueLabel;
        const char* settingsKey;
    };
    static const std::array<Row, kCount>& rows();
    // The seven stored keys, which a reset sets to 0 (and nothing else).
    static const std::array<const char*, 7>& storedKeys();

    // Reads the counters of the rules' statistics set from the store.
    static StatisticsValues read(const engine::SettingsStore& store, const GameRules& rules = GameRules());
    // Writes 0 to the seven keys of the rules' set.
    static void reset(engine::SettingsStore& store, const GameRules& rules = GameRules());

    // Games won per hundred played; 0 when none was played.
    [[nodiscard]] float winPercent() const;
    // The eight value texts in display order: whole numbers, the percentage with two decimals
    // and a percent sign ("66.67%"), and the best time as a time text.
    [[nodiscard]] std::array<std::string, kCount> texts() const;

    // "-:-" for no time yet (0 or less); otherwise minutes and seconds, with the hours in front
    // from one hour on ("01:15", "01:02:05").
    static std::string timeText(int seconds);

    int played = 0;
    int won = 0;
    int streak = 0;
    int bestMoves = 0;
    int bestTime = 0;
    int bestScore = 0;
    int cumulativeScore = 0;
};
