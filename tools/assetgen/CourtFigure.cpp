/*
 * Paints court figures from cairo paths, back to front, so later shapes cover parts of earlier
 * ones. drawClassic fills the frame, clips to it, enlarges the bust, paints the robe and one of
 * three heads, then strokes the border. drawHeadgearIcon instead collects one flat silhouette and
 * fills it once. Both rely on crownPath, which adds an outline and leaves the painting to its
 * caller. Cairo's y grows downwards, so subtracting from y moves a shape up.
 */
#include "CourtFigure.h"

#include <cmath>

namespace assetgen {

namespace {

const Rgb kGold = hex(0xe2b33c);
const Rgb kGoldDark = hex(0x9a7416);
const Rgb kSkin = hex(0xf6d6b6);
const Rgb kSkinLine = hex(0xbf9270);

// Each suit dresses its court in its own colour.
Rgb robeColour(Suit s) {
    switch (s) {
        case Suit::Spades:
            return hex(0x24368f);
        case Suit::Hearts:
            return hex(0xc2262e);
        case Suit::Clubs:
            return hex(0x23744a);
        case Suit::Diamonds:
            return hex(0xd2601a);
    }
    // Reached only by a value outside the four suits.
    return hex(0x444444);
}

// Paints whatever path is current. The fill preserves the path so that the outline can reuse it,
// and the stroke then clears it. y0 and y1 should span the shape, since they set where the
// gradient runs.
void fillGold(cairo_t* cr, double y0, double y1) {
    setVerticalGradient(cr, y0, y1, hex(0xffe07a), hex(0xc99a22));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, kGoldDark);
    cairo_stroke(cr);
}

// This rounded rectangle is repeated by the clip in drawClassic and by the outer line of
// frameBorder, so a change to its inset or radius belongs in all three.
void frame(cairo_t* cr, Suit suit, double w, double h) {
    roundedRect(cr, 2, 2, w - 4, h - 4, 7);
    if (isRed(suit)) {
        setVerticalGradient(cr, 2, h - 2, hex(0xfff6ea), hex(0xf6dcc2));
    } else {
        setVerticalGradient(cr, 2, h - 2, hex(0xf0f4ff), hex(0xd3ddf2));
    }
    cairo_fill(cr);
}

void frameBorder(cairo_t* cr, double w, double h) {
    // A stroke is centred on its path, so this 1.8 line reaches 0.9 outside the inset of 2 and
    // stays 1.1 clear of the picture's edge.
    roundedRect(cr, 2, 2, w - 4, h - 4, 7);
    cairo_set_line_width(cr, 1.8);
    setColor(cr, kGold);
    cairo_stroke(cr);
    roundedRect(cr, 4.5, 4.5, w - 9, h - 9, 5);
    cairo_set_line_width(cr, 0.7);
    setColor(cr, kGoldDark, 0.6);
    cairo_stroke(cr);
}

// Here h is the y of the robe's bottom edge, not a height: drawClassic passes h - 2. The robe
// rises 29 units from there and is 74 wide at its base.
void robe(cairo_t* cr, Suit suit, double cx, double h) {
    const Rgb c = robeColour(suit);
    cairo_move_to(cr, cx - 37, h);
    cairo_curve_to(cr, cx - 35, h - 22, cx - 20, h - 29, cx, h - 29);
    cairo_curve_to(cr, cx + 20, h - 29, cx + 35, h - 22, cx + 37, h);
    cairo_close_path(cr);
    setVerticalGradient(cr, h - 29, h, lighter(c, 0.18), darker(c, 0.2));
    cairo_fill(cr);
    // Shirt and a gold collar.
    cairo_move_to(cr, cx - 8, h - 29);
    cairo_line_to(cr, cx, h - 16);
    cairo_line_to(cr, cx + 8, h - 29);
    cairo_close_path(cr);
    setColor(cr, hex(0xfbfaf6));
    cairo_fill(cr);
    // The collar is left open at the top, so the stroke makes a V without a bar across the neck.
    cairo_move_to(cr, cx - 10, h - 29.5);
    cairo_line_to(cr, cx, h - 15);
    cairo_line_to(cr, cx + 10, h - 29.5);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kGold);
    cairo_stroke(cr);
    // The suit worn on the chest.
    suitPath(cr, suit, cx, h - 8.5, 9);
    setColor(cr, kGold);
    cairo_fill(cr);
}

void face(cairo_t* cr, double cx, double cy, bool queen) {
    // The neck goes first so that the head covers its top: it starts at cy + 8 and the head ends
    // at cy + 12.5, leaving 5.5 units in view.
    cairo_rectangle(cr, cx - 5, cy + 8, 10, 10);
    setColor(cr, darker(kSkin, 0.08));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 12.5, 0, 2 * M_PI);
    setColor(cr, kSkin);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, kSkinLine);
    cairo_stroke(cr);
    // Cheeks, eyes, mouth.
    for (double side : {-1.0, 1.0}) {
        // side mirrors each x offset about cx, so the cheeks lie 6.5 units to either side and the
        // eyes 4.5.
        cairo_arc(cr, cx + side * 6.5, cy + 4, 2.6, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.95, 0.45, 0.45, 0.25);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * 4.5, cy + 0.5, 1.45, 0, 2 * M_PI);
        setColor(cr, hex(0x3a281c));
        cairo_fill(cr);
        if (queen) {
            cairo_move_to(cr, cx + side * 3.0, cy - 1.6);
            cairo_line_to(cr, cx + side * 6.2, cy - 0.6);
            // No colour is set for this stroke, which keeps the dark one just used for the eye.
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    }
    cairo_move_to(cr, cx - 2.8, cy + 6);
    cairo_curve_to(cr, cx - 1, cy + 7.6, cx + 1, cy + 7.6, cx + 2.8, cy + 6);
    cairo_set_line_width(cr, queen ? 1.5 : 1.1);
    setColor(cr, queen ? hex(0xc8323c) : hex(0x9b4a40));
    cairo_stroke(cr);
}

void king(cairo_t* cr, double cx, double cy) {
    // Hair behind the head, the face, a full beard, then the crown.
    cairo_arc(cr, cx, cy - 1, 14.5, 0, 2 * M_PI);
    // The hair disc is larger than the face and sits one unit higher, so a rim remains visible: 3
    // units at the top of the head but 1 at the chin.
    setColor(cr, hex(0xd8d2c8));
    cairo_fill(cr);
    face(cr, cx, cy, false);
    cairo_move_to(cr, cx - 11.5, cy + 2);
    cairo_curve_to(cr, cx - 11, cy + 17, cx - 4, cy + 20, cx, cy + 20);
    cairo_curve_to(cr, cx + 4, cy + 20, cx + 11, cy + 17, cx + 11.5, cy + 2);
    // The beard's upper edge runs back below the mouth, reaching cy + 8 in the middle, so the
    // mouth drawn by face is not buried under it.
    cairo_curve_to(cr, cx + 8, cy + 9, cx + 3, cy + 8.5, cx, cy + 8);
    cairo_curve_to(cr, cx - 3, cy + 8.5, cx - 8, cy + 9, cx - 11.5, cy + 2);
    cairo_close_path(cr);
    setColor(cr, hex(0xeae5dc));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.7);
    setColor(cr, hex(0xb3aa9c));
    cairo_stroke(cr);
    // Moustache.
    cairo_move_to(cr, cx - 6, cy + 6.5);
    cairo_curve_to(cr, cx - 3, cy + 4, cx - 1, cy + 4.5, cx, cy + 5.5);
    cairo_curve_to(cr, cx + 1, cy + 4.5, cx + 3, cy + 4, cx + 6, cy + 6.5);
    cairo_set_line_width(cr, 1.8);
    setColor(cr, hex(0xcfc7ba));
    cairo_stroke(cr);
    CourtFigure::crownPath(cr, cx, cy - 10.5, 26, 15, 3);
    fillGold(cr, cy - 26, cy - 10);
    // The jewels reach up to cy - 14.6, while the crown's notches go down to cy - 17.25, so they
    // stay on the solid band. dx takes these exact literals, which makes the comparison with 0
    // reliable.
    for (double dx : {-7.0, 0.0, 7.0}) {
        cairo_arc(cr, cx + dx, cy - 13, 1.6, 0, 2 * M_PI);
        setColor(cr, dx == 0 ? hex(0x2f6fd6) : hex(0xd0202e));
        cairo_fill(cr);
    }
}

void queen(cairo_t* cr, double cx, double cy, Suit suit) {
    const Rgb hair = isRed(suit) ? hex(0x6b4226) : hex(0xd8a84c);
    // Long hair framing the face down to the shoulders.
    cairo_move_to(cr, cx - 14, cy - 2);
    cairo_curve_to(cr, cx - 16, cy + 10, cx - 18, cy + 20, cx - 13, cy + 24);
    cairo_line_to(cr, cx + 13, cy + 24);
    cairo_curve_to(cr, cx + 18, cy + 20, cx + 16, cy + 10, cx + 14, cy - 2);
    // Going from angle 0 to pi in the negative direction passes over the top of the head;
    // cairo_arc would pass below the face instead.
    cairo_arc_negative(cr, cx, cy - 2, 14, 0, M_PI);
    cairo_close_path(cr);
    setColor(cr, hair);
    cairo_fill(cr);
    face(cr, cx, cy, true);
    // Fringe.
    cairo_move_to(cr, cx - 12.5, cy - 1);
    cairo_curve_to(cr, cx - 10, cy - 14, cx + 10, cy - 14, cx + 12.5, cy - 1);
    // The lower edge arches to about cy - 5.9 in the middle, which keeps the hair clear of the
    // eyes.
    cairo_curve_to(cr, cx + 6, cy - 7, cx - 4, cy - 8, cx - 12.5, cy - 1);
    cairo_close_path(cr);
    setColor(cr, hair);
    cairo_fill(cr);
    CourtFigure::crownPath(cr, cx, cy - 10.5, 18, 9, 5);
    fillGold(cr, cy - 20, cy - 10);
    cairo_arc(cr, cx, cy - 14.5, 1.8, 0, 2 * M_PI);
    setColor(cr, hex(0x2f6fd6));
    cairo_fill(cr);
}

void jack(cairo_t* cr, double cx, double cy, Suit suit) {
    const Rgb hair = hex(0x7a4a24);
    // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle; the two
    // lines then extend the hair down beside the face.
    cairo_arc(cr, cx, cy - 1.5, 13.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 13.5, cy + 6);
    cairo_line_to(cr, cx - 13.5, cy + 6);
    cairo_close_path(cr);
    setColor(cr, hair);
    cairo_fill(cr);
    face(cr, cx, cy, false);
    // A beret tilted over one ear, with a feather.
    cairo_save(cr);
    cairo_translate(cr, cx - 2, cy - 10);
    cairo_rotate(cr, -0.18);
    // Turns the unit circle below into an ellipse with half-axes 17 and 6.5. The scale comes after
    // the rotation so that the ellipse is tilted without being skewed. The path is not part of the
    // saved state, so it survives the restore and is filled afterwards.
    cairo_scale(cr, 17, 6.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    const Rgb cap = darker(robeColour(suit), 0.15);
    setColor(cr, cap);
    cairo_fill(cr);
    // The gold band is painted after the beret to cover its lower edge.
    cairo_rectangle(cr, cx - 13, cy - 8, 26, 2.6);
    setColor(cr, kGold);
    cairo_fill(cr);
    cairo_move_to(cr, cx + 9, cy - 12);
    cairo_curve_to(cr, cx + 14, cy - 20, cx + 20, cy - 25, cx + 27, cy - 28);
    cairo_curve_to(cr, cx + 22, cy - 20, cx + 17, cy - 14, cx + 9, cy - 12);
    cairo_close_path(cr);
    setColor(cr, hex(0xfdfbf4));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.7);
    setColor(cr, hex(0xa89c80));
    cairo_stroke(cr);
}

}  // namespace

// Adds a closed crown outline with tips at both ends and evenly spaced between them. points must
// be at least 2, as the spacing divides by points - 1. For width 26, height 15 and 3 points, the
// step is 13: tips stand at cx - 13, cx and cx + 13, and the notches between them lie 6.75 above
// the base. An odd count puts a tip at cx, where the queen's single gem is centred.
void CourtFigure::crownPath(cairo_t* cr, double cx, double baseY, double width, double height, int points) {
    const double left = cx - width / 2;
    const double step = width / (points - 1);
    cairo_move_to(cr, left, baseY);
    cairo_line_to(cr, left, baseY - height);
    for (int i = 0; i < points - 1; ++i) {
        double x0 = left + i * step;
        cairo_line_to(cr, x0 + step / 2, baseY - height * 0.45);
        cairo_line_to(cr, x0 + step, baseY - height);
    }
    cairo_line_to(cr, left + width, baseY);
    cairo_close_path(cr);
}

void CourtFigure::drawClassic(cairo_t* cr, int rank, Suit suit, double w, double h) {
    frame(cr, suit, w, h);
    cairo_save(cr);
    roundedRect(cr, 2, 2, w - 4, h - 4, 7);
    // Keeps the enlarged figure inside the rounded frame. It lasts until the restore, which must
    // come before frameBorder or the outer half of the gold line would be cut away.
    cairo_clip(cr);
    // Two small suit marks in the upper corners balance the figure.
    for (double x : {12.0, w - 12.0}) {
        suitPath(cr, suit, x, 13, 10);
        setColor(cr, isRed(suit) ? hex(0xc2262e) : hex(0x23232b), 0.8);
        cairo_fill(cr);
    }
    const double cx = w / 2;
    const double headY = h * 0.48;
    // The figure is drawn a little larger than its natural size, anchored at the frame's bottom.
    cairo_translate(cr, cx, h - 2);
    // Between the two translations, this scales about (cx, h - 2), which stays in place while a
    // point 100 units above it moves to 112. The head, set at 0.48 of the height, therefore ends
    // up near 0.42.
    cairo_scale(cr, 1.12, 1.12);
    cairo_translate(cr, -cx, -(h - 2));
    robe(cr, suit, cx, h - 2);
    // Any rank other than 13 or 12 is drawn as a Jack.
    if (rank == 13) {
        king(cr, cx, headY);
    } else if (rank == 12) {
        queen(cr, cx, headY, suit);
    } else {
        jack(cr, cx, headY, suit);
    }
    cairo_restore(cr);
    frameBorder(cr, w, h);
}

void CourtFigure::drawHeadgearIcon(cairo_t* cr, int rank, double cx, double cy, double scale, Rgb colour) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    if (rank == 13) {
        crownPath(cr, 0, 8, 30, 16, 3);
    } else if (rank == 12) {
        crownPath(cr, 0, 7, 26, 11, 5);
        // Without a new sub-path, the arc would be joined to the crown by a straight line and the
        // extra area filled. The ball's lowest point is at -4.5, half a unit above the middle tip
        // at -4.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -7.5, 3, 0, 2 * M_PI);
    } else {
        // A feathered cap: brim, crown of the cap, and a feather sweeping up to the right.
        roundedRect(cr, -15, 4, 30, 4, 2);
        cairo_move_to(cr, -10, 5);
        cairo_curve_to(cr, -10, -6, 10, -6, 10, 5);
        cairo_close_path(cr);
        cairo_move_to(cr, 5, -1);
        cairo_curve_to(cr, 9, -8, 14, -12, 21, -14);
        cairo_curve_to(cr, 17, -7, 13, -2, 8, 2);
        cairo_close_path(cr);
    }
    setColor(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
