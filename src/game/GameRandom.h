#pragma once

// The game's one pseudo-random generator: the C library's rand(), seeded once per run with the
// current time in seconds the first time a game is set up. Every random choice takes the next
// value modulo the number of choices. Tests seed it to replay a deal exactly.
class GameRandom {
public:
    // Seeds with the time in seconds unless the generator has been seeded already this run.
    static void seedOnce();
    // Seeds now; a later seedOnce() keeps this seed.
    static void seed(unsigned int value);
    // The next value of the generator, 0..RAND_MAX.
    static int next();
    // The next value modulo n; 0 (and no value used) when n <= 0.
    static int nextBelow(int n);
};
