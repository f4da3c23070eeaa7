/*
 * Nodes are appended to blocks, and an open-addressed table of 32-bit slots finds them by state.
 * The table holds no full keys, so find() and growth read states back through the node numbers. A
 * node must therefore be added before its number goes to put(), and its state must not change
 * afterwards.
 */
#include "game/PyramidSolverNodes.h"

namespace solver_internal {

namespace {

constexpr int kFirstBits = 12;
constexpr int kNodeBits = 24;
constexpr uint32_t kNodeMask = (1u << kNodeBits) - 1;

// Hash bits 24 to 31. Table positions come from the top bits, so entries crowded together can
// still differ here.
uint32_t printOf(uint64_t hash) { return static_cast<uint32_t>(hash) & ~kNodeMask; }

}  // namespace

int32_t ShortestNodes::add(const ShortestNode& node) {
    // True at sizes 0, 16384, 32768: no block has room left.
    if ((static_cast<size_t>(size_) & kBlockMask) == 0)
        blocks_.push_back(std::make_unique<ShortestNode[]>(kBlockMask + 1));
    (*this)[size_] = node;
    return size_++;
}

ShortestIndex::ShortestIndex(const ShortestNodes& nodes, const SolverLayout& layout)
    : nodes_(nodes), layout_(layout), slots_(size_t{1} << kFirstBits, 0), shift_(64 - kFirstBits) {}

uint64_t ShortestIndex::hashOf(const State& s) const {
    uint64_t key = layout_.exactKey(s);
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ULL;
    return key ^ (key >> 33);
}

int32_t ShortestIndex::find(const State& s, uint64_t hash) const {
    const uint64_t key = layout_.exactKey(s);
    const uint32_t print = printOf(hash);
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash >> shift_;; i = (i + 1) & mask) {
        const uint32_t slot = slots_[i];
        // put() leaves at least half the slots empty, so every probe ends.
        if (slot == 0) return -1;
        const auto node = static_cast<int32_t>(slot & kNodeMask) - 1;
        if ((slot & ~kNodeMask) == print && layout_.exactKey(nodes_[node].state) == key) return node;
    }
}

void ShortestIndex::prefetchNode(uint64_t hash) const {
    const uint32_t slot = slots_[hash >> shift_];
    if (slot != 0 && (slot & ~kNodeMask) == printOf(hash))
        __builtin_prefetch(&nodes_[static_cast<int32_t>(slot & kNodeMask) - 1]);
}

void ShortestIndex::put(int32_t node) {
    if (2 * (count_ + 1) > slots_.size()) {
        std::vector<uint32_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        --shift_;
        // Positions now use one more hash bit, which slots don't hold, so each hash is recomputed.
        for (const uint32_t slot : old) {
            if (slot == 0) continue;
            const auto stored = static_cast<int32_t>(slot & kNodeMask) - 1;
            place(stored, hashOf(nodes_[stored].state));
        }
    }
    place(node, hashOf(nodes_[node].state));
    ++count_;
}

void ShortestIndex::place(int32_t node, uint64_t hash) {
    const size_t mask = slots_.size() - 1;
    size_t i = hash >> shift_;
    while (slots_[i] != 0) i = (i + 1) & mask;
    // Adding one keeps node 0 distinct from an empty slot; number 16777214 still fits, as
    // 16777215.
    slots_[i] = printOf(hash) | static_cast<uint32_t>(node + 1);
}

}  // namespace solver_internal
