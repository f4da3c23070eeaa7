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

SolverTable::SolverTable(int bits) : slots_(size_t{1} << bits, 0), mask_((uint64_t{1} << bits) - 1) {}

void SolverTable::reset() {
    for (uint32_t slot : used_) slots_[slot] = 0;
    used_.clear();
}

int SolverTable::find(uint64_t key) const {
    uint64_t slot = mix(key) & mask_;
    for (int probe = 0; probe < kProbes; ++probe, slot = (slot + 1) & mask_) {
        const uint64_t held = slots_[slot];
        if (held == 0) return -1;
        if ((held & kKeyMask) == (key & kKeyMask)) return static_cast<int>(held >> kKeyBits);
    }
    return -1;
}

void SolverTable::store(uint64_t key, unsigned value) {
    const uint64_t entry = (key & kKeyMask) | (uint64_t{value} << kKeyBits);
    uint64_t slot = mix(key) & mask_;
    for (int probe = 0; probe < kProbes; ++probe, slot = (slot + 1) & mask_) {
        uint64_t& held = slots_[slot];
        if (held == 0) {
            held = entry;
            used_.push_back(static_cast<uint32_t>(slot));
            return;
        }
        if ((held & kKeyMask) == (key & kKeyMask)) {
            if ((held >> kKeyBits) > value || value == kWon) held = entry;
            return;
        }
    }
    // The run is full: the newest state takes the last slot looked at.
    slots_[(slot - 1) & mask_] = entry;
}

size_t SolverTable::memoryBytes() const {
    return slots_.capacity() * sizeof(uint64_t) + used_.capacity() * sizeof(uint32_t);
}

}  // namespace solver_internal
