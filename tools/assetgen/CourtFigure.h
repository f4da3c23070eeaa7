#pragma once

#include <cairo.h>

#include "Picture.h"
#include "SuitShapes.h"

namespace assetgen {

// The court cards' figures: a painted bust for the classic style, and the headgear icons that
// both styles use (a crown for the King, a diadem for the Queen, a feathered cap for the Jack).
class CourtFigure {
public:
    // A framed bust filling a w x h picture; rank 11 Jack, 12 Queen, 13 King.
    static void drawClassic(cairo_t* cr, int rank, Suit suit, double w, double h);
    // A flat headgear icon about 30 x 18 units at the given scale, centred on (cx, cy).
    static void drawHeadgearIcon(cairo_t* cr, int rank, double cx, double cy, double scale, Rgb colour);
    // A crown outline (base at y = 0, points up to y = -height), centred on cx.
    static void crownPath(cairo_t* cr, double cx, double baseY, double width, double height, int points);
};

}  // namespace assetgen
