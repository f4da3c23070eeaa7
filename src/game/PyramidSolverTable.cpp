#include "game/PyramidSolverTable.h"

#include <algorithm>

namespace solver_internal {

namespace {

// A table starts this small and doubles as it fills, up to its full size: a quick solve then
// never pays for clearing megabytes it does not use.
constexpr int kFirstBits = 12;

}  // namespace

SolverTable::SolverTable(int bits) : maxBits_(bits) { resize(std::min(bits, kFirstBits)); }

void SolverTable::resize(int bits) {
    bits_ = bits;
    keys_.assign(size_t{1} << bits, 0);
    values_.assign(size_t{1} << bits, 0);
    mask_ = (uint64_t{1} << bits) - 1;
}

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

void SolverTable::grow() {
    std::vector<std::pair<uint64_t, uint16_t>> held;
    held.reserve(used_.size());
    for (uint32_t slot : used_) held.emplace_back(keys_[slot] & ~kUsed, values_[slot]);
    used_.clear();
    resize(bits_ + 1);
    for (const auto& [key, value] : held) store(key, value);
}

void SolverTable::store(uint64_t key, uint16_t value) {
    if (bits_ < maxBits_ && 2 * used_.size() >= keys_.size()) grow();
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
