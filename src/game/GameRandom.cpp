/*
 * Holds the generator's arithmetic and the one shared instance, which is created on first use from
 * the clock unless seedShared() has filled its slot before.
 */
#include "game/GameRandom.h"

#include <ctime>
#include <optional>

namespace {

std::optional<GameRandom>& sharedSlot() {
    static std::optional<GameRandom> random;
    return random;
}

}  // namespace

uint64_t GameRandom::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int GameRandom::below(int n) {
    if (n <= 0) return 0;
    const auto range = static_cast<uint64_t>(n);
    // Numbers at or above the last whole multiple of n are drawn again, so every answer is
    // equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    // For n = 52 the limit is 2^64 - 16, so just the top 16 values are drawn again. Each redraw
    // also advances the state.
    uint64_t x = next();
    while (x >= limit) x = next();
    return static_cast<int>(x % range);
}

uint64_t GameRandom::seedOf(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

GameRandom& GameRandom::shared() {
    std::optional<GameRandom>& slot = sharedSlot();
    if (!slot) slot.emplace(static_cast<uint64_t>(std::time(nullptr)));
    return *slot;
}

void GameRandom::seedShared(uint64_t seed) { sharedSlot().emplace(seed); }
