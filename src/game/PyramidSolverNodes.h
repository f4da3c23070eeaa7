#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/PyramidSolverLayout.h"

// The states the fewest-steps search has reached, with the way back to the start.
namespace solver_internal {

struct ShortestNode {
    enum Flag : uint8_t {
        kClosed = 1,     // expanded at its present length
        kEstimated = 2,  // estimate is the full bound, not the quick one it was queued with
        kLost = 4,       // cannot be won at all
    };
    State state;
    int32_t parent = -1;
    uint16_t steps = 0;    // the fewest found so far from the start
    uint8_t estimate = 0;  // lower bound of the steps left
    uint8_t flags = 0;
};

// The nodes in blocks of a fixed size: growing never copies them, so the peak memory is the
// nodes themselves and not twice as much while a vector moves.
class ShortestNodes {
public:
    static constexpr int32_t kMaxNodes = (1 << 24) - 1;  // what the index can name

    ShortestNode& operator[](int32_t i) {
        return blocks_[static_cast<size_t>(i) >> kBlockBits][static_cast<size_t>(i) & kBlockMask];
    }
    const ShortestNode& operator[](int32_t i) const {
        return blocks_[static_cast<size_t>(i) >> kBlockBits][static_cast<size_t>(i) & kBlockMask];
    }
    int32_t add(const ShortestNode& node);
    [[nodiscard]] int32_t size() const { return size_; }
    [[nodiscard]] size_t memoryBytes() const {
        return blocks_.size() * (kBlockMask + 1) * sizeof(ShortestNode);
    }

private:
    static constexpr int kBlockBits = 14;
    static constexpr size_t kBlockMask = (size_t{1} << kBlockBits) - 1;
    std::vector<std::unique_ptr<ShortestNode[]>> blocks_;
    int32_t size_ = 0;
};

// The nodes by their states: open addressing, doubled when half full. A slot holds a node
// number and a few bits of its key's hash, so that a probe reads a node only when it is
// likely the one wanted.
class ShortestIndex {
public:
    ShortestIndex(const ShortestNodes& nodes, const SolverLayout& layout);

    [[nodiscard]] uint64_t hashOf(const State& s) const;
    // Asks for the memory a find() of this hash starts at, ahead of time; then, once that has
    // come, for the node it will most likely read.
    void prefetch(uint64_t hash) const { __builtin_prefetch(&slots_[hash >> shift_]); }
    void prefetchNode(uint64_t hash) const;
    // The node holding the state (of this hash), or -1.
    [[nodiscard]] int32_t find(const State& s, uint64_t hash) const;
    // Adds a node whose state is not stored yet.
    void put(int32_t node);
    [[nodiscard]] size_t memoryBytes() const { return slots_.capacity() * sizeof(uint32_t); }

private:
    void place(int32_t node, uint64_t hash);

    const ShortestNodes& nodes_;
    const SolverLayout& layout_;
    std::vector<uint32_t> slots_;
    int shift_;
    size_t count_ = 0;
};

}  // namespace solver_internal
