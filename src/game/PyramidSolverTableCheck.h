#pragma once

#include <string>
#include <vector>

#include "game/PyramidSolverTrials.h"

// The promises of the deal table, checked: the format of every entry, the copies of the
// first games, the two fixed entries, and how every other game entry fares with random
// stocks. Used by `pyramid-solver generate-table` on what it is about to write, by
// `pyramid-solver verify-table` and by the solver benchmark on the built-in table.
namespace DealTableCheck {

// The two entries every copy of the game shares: entry 0 (and so 943) and entry 10.
inline constexpr const char* kFixedEntryZero =
    "3-12 |3-7 3-6 |0-12 1-3 1-10 |1-5 0-10 3-2 0-13 |1-6 2-11 1-13 2-3 0-9 |3-11 3-1 2-9 1-2 0-5 0-8 |"
    "2-2 0-4 2-12 2-13 2-1 3-9 3-4 |";
inline constexpr const char* kFixedEntryTen =
    "2-10 |3-5 1-13 |0-12 3-7 2-3 |0-5 0-1 3-13 2-5 |1-6 0-2 2-4 0-3 0-7 |1-4 3-1 1-9 0-9 0-11 1-7 |"
    "2-13 0-13 0-10 2-9 1-11 2-12 2-7 |";
inline constexpr int kFixedZeroCopy = 943;
inline constexpr int kFixedTen = 10;
// At least this share of the draw-three trials of a game entry must be won.
inline constexpr double kDrawThreeShare = 0.9;

struct EntryTrial {
    int index = 0;
    StockTrialResult trials;
};

struct Report {
    std::vector<std::string> failures;  // "entry 57: ...", empty when the table holds
    std::vector<EntryTrial> tested;     // every game entry but the fixed ones
    StockTrialResult fixedZero;
    StockTrialResult fixedTen;
    int perfect = 0;  // tested entries won with every stock in both modes
    double seconds = 0;
};

// Whether the entry is a game entry given the random-stock test (not one of the fixed two).
[[nodiscard]] bool isTested(int index);
// The promises that need no solving: kSize entries, each a deal string in the exact format
// with 28 distinct cards, entries 0..9 copies of their sources, the two fixed entries in place.
// One line per failure, empty when the table holds.
[[nodiscard]] std::vector<std::string> checkFormat(const std::vector<std::string>& table);
// Whether the trials of one entry keep the promise.
[[nodiscard]] bool keepsPromise(const StockTrialResult& trials);
// The whole table: checkFormat, then the random-stock trials of every entry that parses.
Report check(const std::vector<std::string>& table, int threads);
// The built-in table, DealTable::entry(0..kSize-1).
std::vector<std::string> builtInTable();

}  // namespace DealTableCheck
