/*
 * Draws the card backs and saves them as numbered PNGs. cardBack paints a white card, clips to a
 * rounded panel inside it, calls one of the ten pattern painters through a table, then adds a
 * sheen and a thin dark rim. The painters depend on that clip: they fill their ground with
 * cairo_paint and let their patterns run past the panel, so calling one without it would cover the
 * whole picture. Each painter uses up the paths it builds, and the save and restore around the
 * call undo its line widths, colours and clips.
 */
#include "CardBackArt.h"

#include <cmath>
#include <cstdio>

#include "CardArt.h"
#include "Noise.h"

namespace assetgen {

namespace {

// The patterned panel inside the white border.
struct Panel {
    // In cardBack the panel is 94 x 135 with its corner at (5, 5), so its centre is (52, 72.5).
    double x, y, w, h;
    [[nodiscard]] double cx() const { return x + w / 2; }
    [[nodiscard]] double cy() const { return y + h / 2; }
};

void lattice(cairo_t* cr, const Panel& p, double step, Rgb line, double alpha) {
    cairo_set_line_width(cr, 1.0);
    setColor(cr, line, alpha);
    // Each d gives two mirrored diagonals at 45 degrees, since both move p.h sideways while
    // crossing the height. Starting at -p.h is what fills the left side: a line that starts that
    // far out only reaches the panel at its opposite edge.
    for (double d = -p.h; d < p.w + p.h; d += step) {
        cairo_move_to(cr, p.x + d, p.y);
        cairo_line_to(cr, p.x + d + p.h, p.y + p.h);
        cairo_move_to(cr, p.x + d, p.y + p.h);
        cairo_line_to(cr, p.x + d + p.h, p.y);
    }
    // One stroke for the whole path keeps the crossings from turning brighter than the lines.
    cairo_stroke(cr);
}

void emblem(cairo_t* cr, const Panel& p, Rgb fill, Rgb ring) {
    // A small pyramid of seven card dots in a ring: the game's own mark.
    const double cx = p.cx(), cy = p.cy();
    cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, ring);
    cairo_stroke(cr);
    // The mark is a single solid triangle, 21 wide and 17.5 high. Its far corners lie about 12.9
    // from the centre, well inside the ring of radius 17.
    cairo_move_to(cr, cx, cy - 10);
    cairo_line_to(cr, cx + 10.5, cy + 7.5);
    cairo_line_to(cr, cx - 10.5, cy + 7.5);
    cairo_close_path(cr);
    setColor(cr, ring);
    cairo_fill(cr);
}

void back1(cairo_t* cr, const Panel& p) {  // classic blue lattice
    setVerticalGradient(cr, p.y, p.y + p.h, hex(0x2a5fb5), hex(0x173b7c));
    cairo_paint(cr);
    lattice(cr, p, 8, hex(0xffffff), 0.22);
    emblem(cr, p, hex(0x1d4690), hex(0xe8eefc));
}

void back2(cairo_t* cr, const Panel& p) {  // crimson dots
    setVerticalGradient(cr, p.y, p.y + p.h, hex(0xc4303a), hex(0x86141f));
    cairo_paint(cr);
    for (int row = 0; row * 7.0 < p.h + 7; ++row) {
        for (int col = 0; col * 8.0 < p.w + 8; ++col) {
            // Odd rows shift by 4, half the column step, so each dot sits between two of the row
            // above.
            double x = p.x + col * 8.0 + (row % 2 ? 4 : 0), y = p.y + row * 7.0;
            // Without a new sub-path, cairo_arc would join each dot to the previous one with a
            // line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 1.7, 0, 2 * M_PI);
        }
    }
    cairo_set_source_rgba(cr, 1, 0.9, 0.85, 0.35);
    cairo_fill(cr);
    roundedRect(cr, p.x + 5, p.y + 5, p.w - 10, p.h - 10, 4);
    cairo_set_line_width(cr, 1.4);
    setColor(cr, hex(0xf2c86b));
    cairo_stroke(cr);
}

void back3(cairo_t* cr, const Panel& p) {  // emerald rings
    setVerticalGradient(cr, p.y, p.y + p.h, hex(0x25935d), hex(0x135a36));
    cairo_paint(cr);
    for (int i = 0; i < 12; ++i) {
        double inset = 3 + i * 4.2;
        // Stops before a ring's width would reach zero or less. With a panel 94 wide, i = 10 has
        // inset 45 and leaves 4, and i = 11 has 49.2 and ends the loop, so eleven rings are drawn.
        if (inset * 2 >= p.w) break;
        roundedRect(cr, p.x + inset, p.y + inset, p.w - 2 * inset, p.h - 2 * inset, 8);
        cairo_set_line_width(cr, i % 2 ? 0.8 : 1.6);
        cairo_set_source_rgba(cr, 1, 1, 1, i % 2 ? 0.18 : 0.3);
        cairo_stroke(cr);
    }
}

void back4(cairo_t* cr, const Panel& p) {  // violet stars
    setVerticalGradient(cr, p.y, p.y + p.h, hex(0x6a35a0), hex(0x341659));
    cairo_paint(cr);
    Random rng(4);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 6; ++col) {
            // The counts are fixed for the present panel: 6 columns of 17 cover 102 of its 94, and
            // 9 rows of 16 cover 144 of its 135. A larger panel would need more of both.
            double x = p.x + 8 + col * 17 + rng.range(-3, 3) + (row % 2 ? 8 : 0);
            double y = p.y + 8 + row * 16 + rng.range(-3, 3);
            double r = rng.range(1.8, 3.4);
            starPath(cr, x, y, r, r * 0.45, 5, rng.range(0, 1));
        }
    }
    cairo_set_source_rgba(cr, 1, 0.95, 0.75, 0.55);
    cairo_fill(cr);
    starPath(cr, p.cx(), p.cy(), 20, 8.5, 5, 0);
    setColor(cr, hex(0xffd866));
    cairo_fill(cr);
}

void back5(cairo_t* cr, const Panel& p) {  // teal waves
    setVerticalGradient(cr, p.y, p.y + p.h, hex(0x1fa3a0), hex(0x0e5e6b));
    cairo_paint(cr);
    cairo_set_line_width(cr, 1.5);
    for (double y = p.y - 4; y < p.y + p.h + 6; y += 6.5) {
        for (double x = p.x; x <= p.x + p.w; x += 1) {
            // The y * 0.3 term shifts each wave by 1.95 radians against the one above, so the
            // lines do not run in parallel. They cannot touch, as two swings of 2.2 take at most
            // 4.4 of the 6.5 between them.
            double yy = y + 2.2 * std::sin((x - p.x) / 6.0 + y * 0.3);
            // The exact comparison holds because the loop starts x at this very value; it begins a
            // new line for each wave.
            if (x == p.x) {
                cairo_move_to(cr, x, yy);
            } else {
                cairo_line_to(cr, x, yy);
            }
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.26);
    cairo_stroke(cr);
}

void back6(cairo_t* cr, const Panel& p) {  // art deco sunburst, gold on black
    setColor(cr, hex(0x17171b));
    cairo_paint(cr);
    // Taking every second step of 10 degrees gives 18 rays with gaps of the same width. The length
    // of 200 goes well past the panel's corners, about 82 from the centre, so the straight outer
    // ends stay out of sight.
    for (int i = 0; i < 36; i += 2) {
        double a0 = i * M_PI / 18, a1 = (i + 1) * M_PI / 18;
        cairo_move_to(cr, p.cx(), p.cy());
        cairo_line_to(cr, p.cx() + 200 * std::cos(a0), p.cy() + 200 * std::sin(a0));
        cairo_line_to(cr, p.cx() + 200 * std::cos(a1), p.cy() + 200 * std::sin(a1));
        cairo_close_path(cr);
    }
    setColor(cr, hex(0x2b2a30));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The rings have radii 12, 21 and 30 and fade from alpha 0.9 to 0.5.
        cairo_arc(cr, p.cx(), p.cy(), 12 + i * 9, 0, 2 * M_PI);
        cairo_set_line_width(cr, i == 0 ? 2.2 : 1.0);
        setColor(cr, hex(0xd9b45a), 0.9 - i * 0.2);
        cairo_stroke(cr);
    }
    roundedRect(cr, p.x + 4, p.y + 4, p.w - 8, p.h - 8, 3);
    cairo_set_line_width(cr, 1.4);
    setColor(cr, hex(0xd9b45a));
    cairo_stroke(cr);
    starPath(cr, p.cx(), p.cy(), 8, 3, 4, 0);
    setColor(cr, hex(0xf0d27a));
    cairo_fill(cr);
}

// A pale crescent moon in a dark ring, so that the midnight back does not share the blue
// back's pyramid mark.
void crescent(cairo_t* cr, const Panel& p) {
    const double cx = p.cx(), cy = p.cy();
    cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
    setColor(cr, hex(0x141c40));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, hex(0x9fc0ff));
    cairo_stroke(cr);
    cairo_save(cr);
    // With the even-odd rule the clip keeps what lies in exactly one of the two circles. Filling
    // the moon's disc through it then leaves the disc without the part the second circle bites
    // out. Both the rule and the clip belong to the saved state, so the restore resets them.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_arc(cr, cx - 1.5, cy, 10.5, 0, 2 * M_PI);
    // Keeps a joining line between the two circles out of the clip path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 3.5, cy - 3, 9, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_arc(cr, cx - 1.5, cy, 10.5, 0, 2 * M_PI);
    setColor(cr, hex(0xe9f0ff));
    cairo_fill(cr);
    cairo_restore(cr);
    // The star's points stay inside the bitten-out circle, so it shows against the dark disc and
    // not on the moon.
    starPath(cr, cx + 5, cy - 4, 3.6, 1.2, 4, 0);
    setColor(cr, hex(0xe9f0ff));
    cairo_fill(cr);
}

void back7(cairo_t* cr, const Panel& p) {  // midnight hex grid
    setVerticalGradient(cr, p.y, p.y + p.h, hex(0x223064), hex(0x111936));
    cairo_paint(cr);
    // Spacing for hexagons that stand on a corner: neighbours are r * sqrt(3), about 11.26, apart,
    // and rows 1.5 * r = 9.75. With odd rows moved by half a column, the cells share their edges
    // exactly.
    const double r = 6.5, dx = r * std::sqrt(3.0), dy = r * 1.5;
    for (int row = 0; row * dy < p.h + r * 2; ++row) {
        for (int col = 0; col * dx < p.w + dx; ++col) {
            double cx = p.x + col * dx + (row % 2 ? dx / 2 : 0), cy = p.y + row * dy;
            // The seventh point repeats the first and so closes the hexagon. Shared edges enter
            // the path twice, but the single stroke after the loops does not darken them.
            for (int k = 0; k <= 6; ++k) {
                double a = M_PI / 6 + k * M_PI / 3;
                double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
                if (k == 0) {
                    cairo_move_to(cr, x, y);
                } else {
                    cairo_line_to(cr, x, y);
                }
            }
        }
    }
    cairo_set_line_width(cr, 1.0);
    setColor(cr, hex(0x6f95e8), 0.45);
    cairo_stroke(cr);
    crescent(cr, p);
}

void back8(cairo_t* cr, const Panel& p) {  // coral chevrons
    setColor(cr, hex(0xe66a47));
    cairo_paint(cr);
    const double step = 12, half = 5, thick = 5.5;
    // The zigzag must pass both sides of the panel. A width of 94 gives 18 + 4 = 22 points,
    // running from 5 left of the panel to 6 beyond its right edge.
    const int points = static_cast<int>(p.w / half) + 4;
    // Bands of 5.5 every 12 leave 6.5 of the ground between them.
    for (double y = p.y - step; y < p.y + p.h + step; y += step) {
        // The top edge zigzags left to right; the bottom edge follows it back, `thick` lower.
        for (int k = 0; k < points; ++k) {
            double x = p.x - half + k * half, yy = y - (k % 2 ? half : 0);
            if (k == 0) {
                cairo_move_to(cr, x, yy);
            } else {
                cairo_line_to(cr, x, yy);
            }
        }
        for (int k = points - 1; k >= 0; --k)
            cairo_line_to(cr, p.x - half + k * half, y - (k % 2 ? half : 0) + thick);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xf7b07f));
    cairo_fill(cr);
}

void back9(cairo_t* cr, const Panel& p) {  // harlequin, black and gold
    setColor(cr, hex(0x1e1e22));
    cairo_paint(cr);
    const double dw = 13, dh = 18;
    for (int row = 0; row * dh / 2 < p.h + dh; ++row) {
        for (int col = 0; col * dw < p.w + dw; ++col) {
            // Even rows lie dh = 18 apart and columns dw = 13, the size of one diamond, so the
            // gold diamonds touch at their tips and the ground left between them forms diamonds as
            // well.
            double cx = p.x + col * dw + (row % 2 ? dw / 2 : 0), cy = p.y + row * dh / 2;
            if (row % 2) continue;  // odd rows show the dark ground between the gold
            cairo_move_to(cr, cx, cy - dh / 2);
            cairo_line_to(cr, cx + dw / 2, cy);
            cairo_line_to(cr, cx, cy + dh / 2);
            cairo_line_to(cr, cx - dw / 2, cy);
            cairo_close_path(cr);
        }
    }
    setVerticalGradient(cr, p.y, p.y + p.h, hex(0xe0bd63), hex(0xa9832c));
    cairo_fill(cr);
    roundedRect(cr, p.x + 3, p.y + 3, p.w - 6, p.h - 6, 3);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, hex(0xf3dd98));
    cairo_stroke(cr);
}

void rosette(cairo_t* cr, double cx, double cy, double r, int petals) {
    for (int i = 0; i < petals; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * 2 * M_PI / petals);
        cairo_translate(cr, 0, -r * 0.55);
        cairo_scale(cr, r * 0.22, r * 0.5);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring undoes the transform but keeps the path, whose points were already transformed
        // when they were added.
        cairo_restore(cr);
    }
}

void back10(cairo_t* cr, const Panel& p) {  // rose rosettes
    setVerticalGradient(cr, p.y, p.y + p.h, hex(0xd9558e), hex(0x9c2a62));
    cairo_paint(cr);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Odd rows move by 14.5, half of the column step of 29.
            rosette(cr, p.x + 6 + col * 29 + (row % 2 ? 14.5 : 0), p.y + 6 + row * 27, 9, 8);
        }
    }
    cairo_set_source_rgba(cr, 1, 0.85, 0.92, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, p.cx(), p.cy(), 24, 0, 2 * M_PI);
    setColor(cr, hex(0xb8336f));
    cairo_fill(cr);
    rosette(cr, p.cx(), p.cy(), 22, 12);
    setColor(cr, hex(0xffd3e6));
    cairo_fill(cr);
    cairo_arc(cr, p.cx(), p.cy(), 4, 0, 2 * M_PI);
    setColor(cr, hex(0xf7c65a));
    cairo_fill(cr);
}

}  // namespace

Picture CardBackArt::cardBack(int id) {
    const int w = CardArt::kBackWidth, h = CardArt::kBackHeight;
    Picture pic(w, h);
    cairo_t* cr = pic.cr();
    const double r = 8.5;
    // The half-unit inset centres the outline of width 1 on the outermost pixels, so none of it is
    // cut off.
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    setVerticalGradient(cr, 0, h, hex(0xffffff), hex(0xeeebe4));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    setColor(cr, hex(0xb4afa5));
    cairo_stroke(cr);

    const Panel panel{5, 5, w - 10.0, h - 10.0};
    cairo_save(cr);
    roundedRect(cr, panel.x, panel.y, panel.w, panel.h, 5);
    cairo_clip(cr);
    using Draw = void (*)(cairo_t*, const Panel&);
    // The order here decides which id gets which pattern, so moving an entry changes the picture
    // behind a file name.
    static const Draw kDraw[kBackCount] = {back1, back2, back3, back4, back5,
                                           back6, back7, back8, back9, back10};
    // Ids count from 1. One past kBackCount wraps round to the first pattern.
    kDraw[(id - 1) % kBackCount](cr, panel);
    // A soft sheen from the top left gives every back the same lacquered finish.
    cairo_pattern_t* sheen =
        cairo_pattern_create_linear(panel.x, panel.y, panel.x + panel.w, panel.y + panel.h);
    // Along the diagonal, white fades from 0.16 to nothing at the middle, then black grows to 0.12
    // at the bottom right. It must be painted before the restore, while the clip still keeps it
    // off the white border.
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(sheen, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 0, 0, 0, 0.12);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
    // Drawn after the clip is gone, so that both halves of the line show and cover the panel's cut
    // edge.
    roundedRect(cr, panel.x, panel.y, panel.w, panel.h, 5);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_stroke(cr);
    return pic;
}

void writeCardBacks(OutputDir& out) {
    for (int id = 1; id <= CardBackArt::kBackCount; ++id) {
        char name[64];
        std::snprintf(name, sizeof name, "uiforms/ui/Card/Bg/Card-Back-BG-%02d.png", id);
        out.savePng(CardBackArt::cardBack(id), name);
    }
}

}  // namespace assetgen
