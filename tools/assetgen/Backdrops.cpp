/*
 * Paints the square pictures that lie behind the table and saves them as numbered JPEGs.
 * writeBackdrops walks the ids from 1, and CardBackArt::backdrop gives each a fresh Picture and
 * picks its painter. A painter covers the whole square with an opaque gradient first, then adds
 * grain, lights, rays or ornament, and ends with a vignette so that the darkening lies over
 * everything beneath it. The random layouts start from literal seeds, a different one for each
 * use. The helpers share nothing but the cairo context they are handed.
 */
#include <cmath>
#include <cstdio>

#include "CardBackArt.h"
#include "Noise.h"

namespace assetgen {

namespace {

constexpr double kSize = CardBackArt::kBackdropSize;

// The outer circle's radius is 0.75 of the side and a corner lies about 0.71 from the middle, so
// the corners come out close to the full edge colour. The inner point sits at 45% of the height,
// which puts the centre colour a little above the middle.
void radialBase(cairo_t* cr, Rgb centre, Rgb edge) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(kSize / 2, kSize * 0.45, 0, kSize / 2, kSize / 2, kSize * 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // cairo_set_source took its own reference, so this gives up only the creator's.
    cairo_pattern_destroy(p);
}

void linearBase(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b, Rgb c) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Darkens the corners so the cards in the middle stand out.
void vignette(cairo_t* cr, double strength) {
    // Nothing darkens within 0.3 of the side from the middle; from there the black grows evenly to
    // `strength` at 0.75. A corner, at about 0.71, gets some 90% of it: strength 0.38 gives an
    // alpha of about 0.34.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(kSize / 2, kSize / 2, kSize * 0.3, kSize / 2, kSize / 2, kSize * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, strength);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void felt(cairo_t* cr, Rgb centre, Rgb edge, uint64_t seed) {
    radialBase(cr, centre, edge);
    Picture grain = grainTile(128, seed, 0.5);
    paintGrain(cr, grain, 0.22);
    vignette(cr, 0.38);
}

// Large soft circles of light, out of focus.
void bokeh(cairo_t* cr, uint64_t seed, int count, Rgb tint, double alpha) {
    Random rng(seed);
    for (int i = 0; i < count; ++i) {
        // Centres stay inside the square, but a radius of up to 140 lets a circle run off the
        // edge.
        double x = rng.range(0, kSize), y = rng.range(0, kSize), r = rng.range(30, 140);
        radialGlow(cr, x, y, r, lighter(tint, rng.range(0.2, 0.7)), alpha * rng.range(0.4, 1.0));
    }
}

void backdrop4(cairo_t* cr) {  // teal mist
    linearBase(cr, 0, 0, kSize, kSize, hex(0x2bb3a0), hex(0x1f8590), hex(0x1a4f72));
    bokeh(cr, 41, 26, hex(0x9ff5e8), 0.16);
    vignette(cr, 0.3);
}

void backdrop5(cairo_t* cr) {  // violet dusk
    linearBase(cr, 0, 0, 0, kSize, hex(0x7a4cb0), hex(0x4b2a84), hex(0x21133f));
    bokeh(cr, 52, 30, hex(0xe0b0ff), 0.14);
    vignette(cr, 0.32);
}

void backdrop6(cairo_t* cr) {  // sunset
    linearBase(cr, 0, 0, 0, kSize, hex(0xf2a65a), hex(0xc85a6a), hex(0x4a2660));
    bokeh(cr, 63, 18, hex(0xffe2b0), 0.12);
    vignette(cr, 0.28);
}

void backdrop7(cairo_t* cr) {  // deep ocean with light rays
    linearBase(cr, 0, 0, 0, kSize, hex(0x1a7fb3), hex(0x0c4d78), hex(0x05223b));
    Random rng(71);
    for (int i = 0; i < 7; ++i) {
        double x = rng.range(0, kSize), spread = rng.range(50, 120), tilt = rng.range(-240, 240);
        // Nested wedges of faint light give each ray a soft edge.
        for (double k : {1.0, 0.7, 0.45, 0.25}) {
            // Each wedge widens from 0.6 to 2 times spread * k: with spread 100, the k = 1 wedge
            // goes from 60 to 200 units and the k = 0.25 one from 15 to 50. Where all four
            // overlap, their alphas of 0.05 add up to about 0.19 at the top.
            cairo_move_to(cr, x - spread * 0.3 * k, 0);
            cairo_line_to(cr, x + spread * 0.3 * k, 0);
            cairo_line_to(cr, x + tilt + spread * k, kSize);
            cairo_line_to(cr, x + tilt - spread * k, kSize);
            cairo_close_path(cr);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kSize * 0.9);
            cairo_pattern_add_color_stop_rgba(p, 0, 0.75, 0.95, 1, 0.05);
            cairo_pattern_add_color_stop_rgba(p, 1, 0.75, 0.95, 1, 0);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    bokeh(cr, 72, 14, hex(0x9fe0ff), 0.08);
    vignette(cr, 0.35);
}

void backdrop8(cairo_t* cr) {  // walnut damask: warm brown, so no two backdrops share a hue
    // felt ends with a vignette of its own, so together with the last call here the corners are
    // darkened twice, to about half in all.
    felt(cr, hex(0x96623a), hex(0x3a1e0d), 81);
    const double step = 64;
    for (double y = 0; y <= kSize; y += step) {
        for (double x = 0; x <= kSize; x += step) {
            // Odd rows move half a step (32) sideways, which staggers the lens shapes like bricks.
            double cx = x + (static_cast<int>(y / step) % 2 ? step / 2 : 0);
            cairo_move_to(cr, cx, y - 20);
            cairo_curve_to(cr, cx + 12, y - 8, cx + 12, y + 8, cx, y + 20);
            cairo_curve_to(cr, cx - 12, y + 8, cx - 12, y - 8, cx, y - 20);
            cairo_close_path(cr);
        }
    }
    // All the shapes were gathered in one path, so a single stroke draws them at one even alpha.
    cairo_set_line_width(cr, 2.2);
    cairo_set_source_rgba(cr, 1, 0.85, 0.55, 0.1);
    cairo_stroke(cr);
    vignette(cr, 0.25);
}

void backdrop9(cairo_t* cr) {  // starry night
    linearBase(cr, 0, 0, 0, kSize, hex(0x1b2a5c), hex(0x111a3d), hex(0x070b1c));
    bokeh(cr, 91, 8, hex(0x6f7fe0), 0.1);
    Random rng(92);
    for (int i = 0; i < 420; ++i) {
        double x = rng.range(0, kSize), y = rng.range(0, kSize);
        // About 7% of the 420 stars, some 29, take the larger size.
        double r = rng.unit() < 0.93 ? rng.range(0.6, 1.6) : rng.range(2.0, 3.2);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 0.95, rng.range(0.35, 0.95));
        cairo_fill(cr);
    }
    vignette(cr, 0.3);
}

}  // namespace

Picture CardBackArt::backdrop(int id) {
    Picture pic(kBackdropSize, kBackdropSize);
    cairo_t* cr = pic.cr();
    switch (id) {
        case 1:
            felt(cr, hex(0x2f9152), hex(0x0f4a28), 11);
            break;
        case 2:
            felt(cr, hex(0x2f6fb3), hex(0x0e2c58), 21);
            break;
        case 3:
            felt(cr, hex(0xa3303a), hex(0x4a0f16), 31);
            break;
        case 4:
            backdrop4(cr);
            break;
        case 5:
            backdrop5(cr);
            break;
        case 6:
            backdrop6(cr);
            break;
        case 7:
            backdrop7(cr);
            break;
        case 8:
            backdrop8(cr);
            break;
        // Any id without a case of its own ends up here as well, so every id yields a picture.
        default:
            backdrop9(cr);
            break;
    }
    return pic;
}

void writeBackdrops(OutputDir& out) {
    for (int id = 1; id <= CardBackArt::kBackdropCount; ++id) {
        char name[64];
        std::snprintf(name, sizeof name, "uiforms/ui/GameBg/BG%02d.jpg", id);
        out.saveJpeg(CardBackArt::backdrop(id), name, 88);
    }
}

}  // namespace assetgen
