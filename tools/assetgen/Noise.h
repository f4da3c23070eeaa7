#pragma once

#include <cstdint>

#include "Picture.h"

namespace assetgen {

// A small deterministic generator (SplitMix64): the same seed gives the same pictures everywhere.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    uint64_t state_;
};

// A tile of fine grain: random light and dark specks, to be painted repeated at low opacity
// (felt, paper). `strength` is the largest speck opacity.
Picture grainTile(int size, uint64_t seed, double strength);
// Paints the tile repeated over the whole target.
void paintGrain(cairo_t* cr, const Picture& tile, double alpha);

}  // namespace assetgen
