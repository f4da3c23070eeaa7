#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver_internal {

// What the search has learnt about states, in a fixed-size open-addressing table: a state is
// lost (with so many recycles spent, so also with more) or won. Forgetting a state only costs
// time, never correctness, so when a run of slots is full the last one is overwritten, which
// keeps memory fixed.
class SolverTable {
public:
    static constexpr unsigned kWon = 127;

    // 2^bits entries of 8 bytes.
    explicit SolverTable(int bits);

    // Forgets every state, touching only the slots used since the last reset.
    void reset();
    // The value stored for key (kWon, or the recycles spent when it was found lost), or -1.
    [[nodiscard]] int find(uint64_t key) const;
    // Stores a value for key; a state lost with fewer recycles spent stays so.
    void store(uint64_t key, unsigned value);

    [[nodiscard]] size_t memoryBytes() const;

private:
    static constexpr int kProbes = 8;
    static constexpr int kKeyBits = 57;
    static constexpr uint64_t kKeyMask = (uint64_t{1} << kKeyBits) - 1;

    std::vector<uint64_t> slots_;  // key | recycles << 57; 0 is an empty slot
    std::vector<uint32_t> used_;   // slots to clear on reset
    uint64_t mask_;
};

}  // namespace solver_internal
