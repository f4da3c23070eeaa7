/*
 * Builds a square tile of random specks by writing pixel memory directly, then lays it over a
 * target as a repeating pattern. Each pixel takes two draws, tone first and opacity second, so
 * their order fixes the result for a seed.
 */
#include "Noise.h"

namespace assetgen {

Picture grainTile(int size, uint64_t seed, double strength) {
    Picture tile(size, size);
    // Direct pixel access needs a flush before it and mark_dirty after it, or cairo may work from
    // stale contents.
    cairo_surface_flush(tile.surface());
    unsigned char* data = cairo_image_surface_get_data(tile.surface());
    const int stride = cairo_image_surface_get_stride(tile.surface());
    Random rng(seed);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < size; ++x) {
            double v = rng.unit();
            // A strength of 0.1 gives 0 to 25; above 1 the value could outgrow its 8 bits.
            auto a = static_cast<uint32_t>(rng.unit() * strength * 255.0);
            // Premultiplied: a light speck is (a, a, a, a), a dark one (a, 0, 0, 0).
            uint32_t c = v < 0.5 ? a : 0;
            row[x] = (a << 24) | (c << 16) | (c << 8) | c;
        }
    }
    cairo_surface_mark_dirty(tile.surface());
    return tile;
}

void paintGrain(cairo_t* cr, const Picture& tile, double alpha) {
    cairo_save(cr);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile.surface());
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_set_source(cr, p);
    cairo_paint_with_alpha(cr, alpha);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace assetgen
