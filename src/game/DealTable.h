#pragma once

#include <array>

// The built-in table of deal strings: pyramids that can be won. Entries 0..9 are the deals of
// the first games (copies of the entries named in kFirstGameSources, in order); entries
// 10..1009 serve new games, winning deals and the daily challenges. The entries live in
// DealTable.cpp, which `pyramid-solver generate-table` writes and `pyramid-solver verify-table`
// checks: every game entry but the two fixed ones (0, and so 943, and 10) is won by the
// solver with 50 random stocks in draw one, and with at least 90 % of them in draw three.
class DealTable {
public:
    static constexpr int kSize = 1010;
    static constexpr int kFirstGames = 10;
    static constexpr int kGameDeals = kSize - kFirstGames;
    static constexpr std::array<int, kFirstGames> kFirstGameSources = {943, 949, 604, 829, 63,
                                                                       755, 189, 722, 432, 854};

    // The deal string of entry index; an empty text outside 0..kSize-1.
    [[nodiscard]] static const char* entry(int index);
};
