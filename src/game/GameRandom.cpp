/*
 * Wraps the C library's rand() behind one shared seeded flag, so the automatic time seed never
 * overrides a seed set earlier through seed().
 */
#include "game/GameRandom.h"

#include <cstdlib>
#include <ctime>

namespace {

bool& seeded() {
    static bool flag = false;
    return flag;
}

}  // namespace

void GameRandom::seedOnce() {
    if (seeded()) return;
    seed(static_cast<unsigned int>(std::time(nullptr)));
}

void GameRandom::seed(unsigned int value) {
    std::srand(value);
    seeded() = true;
}

int GameRandom::next() { return std::rand(); }

int GameRandom::nextBelow(int n) { return n > 0 ? next() % n : 0; }
