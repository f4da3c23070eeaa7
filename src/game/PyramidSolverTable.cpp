#include "game/PyramidSolverTable.h"

namespace solver_internal {

namespace {

// splitmix64's finaliser: every key bit reaches every slot bit.
uint64_t mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

}  // namespace

SolverTable::SolverTable(int bits)
    : keys_(size_t{1} << bits, 0), values_(size_t{1} << bits, 0), mask_((uint64_t{1} << bits) - 1) {}

void SolverTable::reset() {
    for (uint32_t slot : used_) keys_[slot] = 0;
    used_.clear();
}

int SolverTable::find(uint64_t key) const {
    const uint64_t wanted = key | kUsed;
    uint64_t slot = mix(key) & mask_;
    for (int probe = 0; probe < kProbes; ++probe, slot = (slot + 1) & mask_) {
        const uint64_t held = keys_[slot];
        if (held == 0) return -1;
        if (held == wanted) return values_[slot];
    }
    return -1;
}

void SolverTable::store(uint64_t key, uint16_t value) {
    const uint64_t wanted = key | kUsed;
    uint64_t slot = mix(key) & mask_;
    for (int probe = 0; probe < kProbes; ++probe, slot = (slot + 1) & mask_) {
        const uint64_t held = keys_[slot];
        if (held == 0) {
            keys_[slot] = wanted;
            values_[slot] = value;
            used_.push_back(static_cast<uint32_t>(slot));
            return;
        }
        if (held == wanted) {
            uint16_t& now = values_[slot];
            if (value == kWon || (now != kWon && value < now)) now = value;
            return;
        }
    }
    // The run is full: the newest state takes the last slot looked at.
    slot = (slot - 1) & mask_;
    keys_[slot] = wanted;
    values_[slot] = value;
}

size_t SolverTable::memoryBytes() const {
    return keys_.capacity() * sizeof(uint64_t) + values_.capacity() * sizeof(uint16_t) +
           used_.capacity() * sizeof(uint32_t);
}

}  // namespace solver_internal
