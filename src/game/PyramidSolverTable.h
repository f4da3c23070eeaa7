#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver_internal {

// What the search has learnt about states, in a fixed-size open-addressing table. A key names
// a set of remaining cards (and which chain of turns the state lies on); its value is the
// earliest place on that chain where the cards are known to be lost, so every later place is
// lost too, or kWon. Forgetting a state only costs time, never correctness, so when a run of
// slots is full the last one is overwritten, which keeps memory fixed.
class SolverTable {
public:
    static constexpr uint16_t kWon = 0xffff;

    // At most 2^bits entries of 10 bytes; it starts small and grows as states are stored.
    explicit SolverTable(int bits);

    // Forgets every state, touching only the slots used since the last reset (the table keeps
    // the size it has grown to).
    void reset();
    // The value stored for key, or -1.
    [[nodiscard]] int find(uint64_t key) const;
    // Starts fetching the slot of key into the cache, for a find() soon after.
    void prefetch(uint64_t key) const {
        const uint64_t slot = mix(key) & mask_;
        __builtin_prefetch(&keys_[slot]);
        __builtin_prefetch(&values_[slot]);
    }
    // Stores a value for key: kWon, or a place where the cards are lost; the earliest lost
    // place is kept.
    void store(uint64_t key, uint16_t value);

    [[nodiscard]] size_t memoryBytes() const;

private:
    static constexpr int kProbes = 8;
    static constexpr uint64_t kUsed = uint64_t{1} << 63;  // keys use fewer bits; 0 is an empty slot

    // splitmix64's finaliser: every key bit reaches every slot bit.
    static uint64_t mix(uint64_t x) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        return x ^ (x >> 31);
    }
    void resize(int bits);
    // Doubles the table, keeping what it holds.
    void grow();

    std::vector<uint64_t> keys_;
    std::vector<uint16_t> values_;
    std::vector<uint32_t> used_;  // slots to clear on reset
    uint64_t mask_ = 0;
    int bits_ = 0;
    int maxBits_;
};

}  // namespace solver_internal
