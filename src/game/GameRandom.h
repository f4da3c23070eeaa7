#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The game's one pseudo-random generator, used for every shuffle and deal. It is splitmix64 on
// a 64-bit state: plain integer arithmetic, so a seed gives the same numbers with every compiler,
// standard library and CPU (rand(), std::shuffle and the standard distributions do not), and a
// seeded deal is the same game on the desktop, in the browser and on a phone.
//
//   GameRandom random(seed);
//   random.next();          // the next 64-bit number
//   random.below(52);       // uniform in 0..51
//   random.shuffle(deck);   // Fisher-Yates, the same order everywhere
//
// It is a small value: copy it to replay a sequence. The dealer draws from shared(), seeded with
// the time at its first use in a run unless a test or a deal printer seeded it first.
class GameRandom {
public:
    explicit GameRandom(uint64_t seed) : state_(seed) {}

    // The next number of the sequence.
    uint64_t next();
    // Uniform in 0..n-1, without the bias of a plain modulo; 0 (and no number used) when n <= 0.
    int below(int n);
    // Puts the items in a random order (Fisher-Yates from the back: item i swaps with below(i + 1)).
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[static_cast<size_t>(below(static_cast<int>(i)))]);
    }
    // A seed drawn from a text (FNV-1a): the same text, the same numbers.
    static uint64_t seedOf(std::string_view text);

    // The run's generator for dealing new games.
    static GameRandom& shared();
    // Seeds shared() now, so the next deals can be replayed.
    static void seedShared(uint64_t seed);

private:
    uint64_t state_;
};
