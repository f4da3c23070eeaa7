#pragma once

#include <cstdio>
#include <optional>

// `pyramid --deal [seed]`: deals one new game exactly as the table would (the same dealing
// code and generator) and prints the pyramid, the stock and the deck in the solver tool's
// notation. It works on a scratch settings store and folder, so the player's counters and
// saved games are not touched.
class DealPrinter {
public:
    // Deals with the given seed, or with the time in seconds, and prints to out.
    static int print(std::optional<unsigned int> seed, std::FILE* out);
};
