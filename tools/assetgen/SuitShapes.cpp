/*
 * Adds the outline of a card suit to a cairo context's current path, leaving the filling or
 * stroking to the caller. suitPath() maps a unit box onto the requested place and size, and one
 * shape function then emits the curves. Spade and club are built from overlapping pieces, so the
 * turning direction of each piece matters.
 */
#include "SuitShapes.h"

#include <cmath>

namespace assetgen {

const char* suitWord(Suit s) {
    switch (s) {
        case Suit::Spades:
            return "Spades";
        case Suit::Hearts:
            return "Hearts";
        case Suit::Clubs:
            return "Clubs";
        case Suit::Diamonds:
            return "Diamonds";
    }
    return "";
}

namespace {

// The shapes are drawn in a unit box [-1, 1] x [-1, 1], y pointing down.

void heart(cairo_t* cr) {
    // Starts at the bottom tip, climbs the left side to the notch at (0, -0.62) and returns down
    // the right. The two halves mirror each other, so change their control points in pairs.
    cairo_move_to(cr, 0, 0.95);
    cairo_curve_to(cr, -0.28, 0.62, -1.0, 0.22, -1.0, -0.34);
    cairo_curve_to(cr, -1.0, -0.74, -0.72, -0.98, -0.46, -0.98);
    cairo_curve_to(cr, -0.22, -0.98, -0.06, -0.84, 0, -0.62);
    cairo_curve_to(cr, 0.06, -0.84, 0.22, -0.98, 0.46, -0.98);
    cairo_curve_to(cr, 0.72, -0.98, 1.0, -0.74, 1.0, -0.34);
    cairo_curve_to(cr, 1.0, 0.22, 0.28, 0.62, 0, 0.95);
    cairo_close_path(cr);
}

// The stem is drawn in the same turning direction as the shape it joins, so that the winding
// fill rule merges the two instead of cutting a hole where they overlap.
void stem(cairo_t* cr, double top, bool clockwise) {
    // Negating every x mirrors the stem, which looks the same but is traced the other way round.
    const double side = clockwise ? 1.0 : -1.0;
    cairo_move_to(cr, 0.06 * side, top);
    cairo_curve_to(cr, 0.08 * side, 0.72, 0.2 * side, 0.9, 0.42 * side, 1.0);
    cairo_line_to(cr, -0.42 * side, 1.0);
    cairo_curve_to(cr, -0.2 * side, 0.9, -0.08 * side, 0.72, -0.06 * side, top);
    cairo_close_path(cr);
}

void spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -1.0);
    cairo_curve_to(cr, -0.24, -0.64, -0.94, -0.3, -0.94, 0.2);
    cairo_curve_to(cr, -0.94, 0.56, -0.68, 0.76, -0.44, 0.76);
    cairo_curve_to(cr, -0.22, 0.76, -0.08, 0.64, -0.03, 0.5);
    cairo_line_to(cr, 0.03, 0.5);
    cairo_curve_to(cr, 0.08, 0.64, 0.22, 0.76, 0.44, 0.76);
    cairo_curve_to(cr, 0.68, 0.76, 0.94, 0.56, 0.94, 0.2);
    cairo_curve_to(cr, 0.94, -0.3, 0.24, -0.64, 0, -1.0);
    cairo_close_path(cr);
    // The body runs down its left side first, which is counter-clockwise on screen, hence false.
    // The stem's top at 0.4 lies above the body's lower edge at 0.5, so the two overlap.
    stem(cr, 0.4, false);
}

void club(cairo_t* cr) {
    const double r = 0.43;
    // Each circle needs its own sub-path, or cairo would join it to the previous one with a line.
    // With y pointing down, cairo_arc runs clockwise, as do the filler and the stem.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.55, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.52, 0.18, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.52, 0.18, r, 0, 2 * M_PI);
    // Fill the gap between the three leaves.
    cairo_move_to(cr, 0, -0.4);
    cairo_line_to(cr, 0.34, 0.12);
    cairo_line_to(cr, 0, 0.36);
    cairo_line_to(cr, -0.34, 0.12);
    cairo_close_path(cr);
    stem(cr, 0.2, true);
}

void diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -1.0);
    cairo_curve_to(cr, 0.22, -0.62, 0.48, -0.3, 0.78, 0);
    cairo_curve_to(cr, 0.48, 0.3, 0.22, 0.62, 0, 1.0);
    cairo_curve_to(cr, -0.22, 0.62, -0.48, 0.3, -0.78, 0);
    cairo_curve_to(cr, -0.48, -0.3, -0.22, -0.62, 0, -1.0);
    cairo_close_path(cr);
}

}  // namespace

void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The box is 2 units wide, hence the half: at size 40 and centre (100, 100) the heart's tip
    // (0, 0.95) lands on (100, 119). A size of 0 would put the context into an error state.
    cairo_scale(cr, size / 2, size / 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    switch (suit) {
        case Suit::Spades:
            spade(cr);
            break;
        case Suit::Hearts:
            heart(cr);
            break;
        case Suit::Clubs:
            club(cr);
            break;
        case Suit::Diamonds:
            diamond(cr);
            break;
    }
    // Restoring brings back the caller's matrix but keeps the path, whose points were already
    // transformed when added.
    cairo_restore(cr);
}

}  // namespace assetgen
