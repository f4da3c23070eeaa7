#pragma once

#include <cstdio>
#include <optional>

struct DealDeck;

// `pyramid --deal [seed]`: deals one new game exactly as the table would (the same dealing
// code and generator) and prints the pyramid, the stock, the deck in the solver tool's
// notation and the deal's code. It works on a scratch settings store and folder, so the
// player's counters and saved games are not touched. With --deal-code it prints the deal of
// that code instead.
class DealPrinter {
public:
    // Deals with the given seed, or with one from the system's random source, and prints to out.
    static int print(std::optional<unsigned int> seed, std::FILE* out);
    // Prints a deal that is already known, under a heading.
    static void print(const DealDeck& deal, const char* heading, std::FILE* out);
};
