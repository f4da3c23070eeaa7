// The icons and signs the layout files put on their buttons. They are white (the layouts tint
// them) unless their colour is their meaning (the lock, the "new" badge, the check box).

#include <cmath>
#include <string>

#include "CourtFigure.h"
#include "UiIcons.h"

namespace assetgen {

namespace {

// The side of the square icon canvas. The drawings use fixed coordinates for this size, so
// changing it alone would not scale them.
constexpr int kIcon = 96;

void white(cairo_t* cr) { cairo_set_source_rgb(cr, 1, 1, 1); }

// Strokes and uses up the current path. The round caps and joins and the white source stay set on
// the context, and later steps in several icons rely on that.
void strokeWhite(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    white(cr);
    cairo_stroke(cr);
}

void gear(cairo_t* cr) {
    const double c = 48;
    for (int i = 0; i < 8; ++i) {
        // Path points are fixed in place when they are added, so undoing the rotation after each
        // tooth leaves it where it was put. The teeth reach from radius 40 in to 20, well under
        // the hub of radius 28, so no gap shows.
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, i * M_PI / 4);
        roundedRect(cr, -8, -40, 16, 20, 3);
        cairo_restore(cr);
    }
    // Without a new sub-path the arc would be joined to the last tooth by a line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, 28, 0, 2 * M_PI);
    white(cr);
    cairo_fill(cr);
    // CLEAR cuts a transparent hole, so whatever lies behind the icon shows through. The operator
    // has to go back to OVER, or later drawing would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, c, c, 11, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void calendar(cairo_t* cr) {
    roundedRect(cr, 12, 18, 72, 66, 10);
    strokeWhite(cr, 7);
    // A solid band fills the top of the page outline, from y 18 to 36; the two rings cross its
    // upper edge.
    cairo_rectangle(cr, 12, 18, 72, 18);
    white(cr);
    cairo_fill(cr);
    for (double x : {32.0, 64.0}) {
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x, 26);
    }
    strokeWhite(cr, 7);
    // Two rows of three day marks, starting at x 25, 42 and 59.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            cairo_rectangle(cr, 25 + c * 17, 46 + r * 16, 10, 9);
        }
    }
    white(cr);
    cairo_fill(cr);
}

void play(cairo_t* cr) {
    cairo_move_to(cr, 32, 18);
    cairo_line_to(cr, 78, 48);
    cairo_line_to(cr, 32, 78);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    white(cr);
    // The path is kept so that the stroke can run along the same triangle: it rounds the corners
    // and adds 4 pixels on every side.
    cairo_fill_preserve(cr);
    strokeWhite(cr, 8);
}

void bulb(cairo_t* cr) {
    // Angles grow clockwise on screen because y points down. The arc goes from lower left over the
    // top to lower right, and the lines close the open bottom into a neck.
    cairo_arc(cr, 48, 38, 24, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, 58, 66);
    cairo_line_to(cr, 38, 66);
    cairo_close_path(cr);
    white(cr);
    cairo_fill(cr);
    for (double y : {73.0, 82.0}) {
        cairo_move_to(cr, 38, y);
        cairo_line_to(cr, 58, y);
    }
    strokeWhite(cr, 6);
}

void undo(cairo_t* cr) {
    // Starts at the top of the circle, (52, 30), and runs clockwise past the bottom. The arrow
    // head that follows has its tip at (26, 30), level with that start, so it points left out of
    // the arc.
    cairo_arc(cr, 52, 54, 24, -M_PI / 2, M_PI * 0.6);
    strokeWhite(cr, 9);
    cairo_move_to(cr, 54, 14);
    cairo_line_to(cr, 54, 46);
    cairo_line_to(cr, 26, 30);
    cairo_close_path(cr);
    white(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    strokeWhite(cr, 4);
}

void bars(cairo_t* cr) {
    const double heights[] = {26, 46, 62};
    // The bars share the bottom edge y = 82, so the top is 82 minus the height: 56, 36 and 20.
    for (int i = 0; i < 3; ++i) roundedRect(cr, 16 + i * 24, 82 - heights[i], 16, heights[i], 3);
    white(cr);
    cairo_fill(cr);
}

void podium(cairo_t* cr) {
    // The three steps all end at y = 84 and touch at x 36 and 60, so they fill as one shape. The
    // star above the tallest step uses the white source still set.
    roundedRect(cr, 36, 42, 24, 42, 3);
    roundedRect(cr, 12, 56, 24, 28, 3);
    roundedRect(cr, 60, 64, 24, 20, 3);
    white(cr);
    cairo_fill(cr);
    starPath(cr, 48, 24, 12, 5, 5, 0);
    cairo_fill(cr);
}

void newGame(cairo_t* cr) {
    roundedRect(cr, 20, 12, 48, 66, 7);
    strokeWhite(cr, 6);
    cairo_arc(cr, 68, 70, 17, 0, 2 * M_PI);
    white(cr);
    cairo_fill(cr);
    // The plus is erased through both the disc and the corner of the sheet beneath it, so it stays
    // readable in whatever tint the icon gets. It keeps the round caps set by strokeWhite.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, 68, 61);
    cairo_line_to(cr, 68, 79);
    cairo_move_to(cr, 59, 70);
    cairo_line_to(cr, 77, 70);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void help(cairo_t* cr) {
    cairo_arc(cr, 48, 48, 36, 0, 2 * M_PI);
    strokeWhite(cr, 6);
    // The hook goes from the left over the top to the lower right, and the line carries it back to
    // the stem at (48, 58). The dot is a separate fill.
    cairo_arc(cr, 48, 38, 12, M_PI, M_PI * 2.3);
    cairo_line_to(cr, 48, 58);
    strokeWhite(cr, 7);
    cairo_arc(cr, 48, 70, 4.5, 0, 2 * M_PI);
    white(cr);
    cairo_fill(cr);
}

void speaker(cairo_t* cr, bool on) {
    cairo_move_to(cr, 14, 38);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 50, 20);
    cairo_line_to(cr, 50, 76);
    cairo_line_to(cr, 30, 58);
    cairo_line_to(cr, 14, 58);
    cairo_close_path(cr);
    white(cr);
    cairo_fill(cr);
    if (on) {
        // Each wave is stroked on its own, since two arcs in one path would be joined by a line.
        // Both are centred on the speaker's right edge and open about 46 degrees up and down.
        cairo_arc(cr, 50, 48, 16, -0.8, 0.8);
        strokeWhite(cr, 6);
        cairo_arc(cr, 50, 48, 30, -0.8, 0.8);
        strokeWhite(cr, 6);
    } else {
        cairo_move_to(cr, 62, 36);
        cairo_line_to(cr, 84, 60);
        cairo_move_to(cr, 84, 36);
        cairo_line_to(cr, 62, 60);
        strokeWhite(cr, 7);
    }
}

void globe(cairo_t* cr) {
    cairo_arc(cr, 48, 48, 34, 0, 2 * M_PI);
    strokeWhite(cr, 6);
    cairo_save(cr);
    cairo_translate(cr, 48, 48);
    // Squeezes the circle to a half-width of 34 * 0.45 = 15.3 for the meridian. The scale is
    // undone before stroking, or the line would be thinner at the sides than at the top.
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, 34, 0, 2 * M_PI);
    cairo_restore(cr);
    strokeWhite(cr, 5);
    cairo_move_to(cr, 14, 48);
    cairo_line_to(cr, 82, 48);
    // The parallels lie 17 from the centre, where the circle is about 29 wide to each side; lines
    // of 28 end just inside the rim.
    cairo_move_to(cr, 20, 31);
    cairo_line_to(cr, 76, 31);
    cairo_move_to(cr, 20, 65);
    cairo_line_to(cr, 76, 65);
    strokeWhite(cr, 4);
}

void padlock(cairo_t* cr) {
    // The shackle comes first so that the body, which starts at y = 44, covers the ends of both
    // legs at y = 48.
    cairo_arc(cr, 48, 40, 17, M_PI, 2 * M_PI);
    cairo_line_to(cr, 65, 48);
    cairo_move_to(cr, 31, 48);
    cairo_line_to(cr, 31, 40);
    cairo_set_line_width(cr, 8);
    setColor(cr, hex(0xc7ccd4));
    cairo_stroke(cr);
    roundedRect(cr, 20, 44, 56, 42, 8);
    setVerticalGradient(cr, 44, 86, hex(0xffd45c), hex(0xd99a1e));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0x8a6010));
    cairo_stroke(cr);
    // Circle and slot are filled together as one keyhole.
    cairo_arc(cr, 48, 60, 6, 0, 2 * M_PI);
    cairo_rectangle(cr, 45, 62, 6, 13);
    setColor(cr, hex(0x6b4a0c));
    cairo_fill(cr);
}

void badge(cairo_t* cr, Rgb colour) {
    cairo_arc(cr, 48, 48, 40, 0, 2 * M_PI);
    // The gradient runs over the height of the disc, 48 - 40 to 48 + 40, so both end colours are
    // reached at its edges.
    setVerticalGradient(cr, 8, 88, lighter(colour, 0.15), darker(colour, 0.1));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    white(cr);
    cairo_stroke(cr);
}

// Strokes the mark in white at a fixed place. Callers choose the width, and any background must be
// drawn before it.
void check(cairo_t* cr, double width) {
    cairo_move_to(cr, 26, 50);
    cairo_line_to(cr, 42, 66);
    cairo_line_to(cr, 72, 32);
    strokeWhite(cr, width);
}

void newBadge(cairo_t* cr) {
    starPath(cr, 48, 48, 44, 36, 16, 0);
    setVerticalGradient(cr, 4, 92, hex(0xff6b5b), hex(0xd92a3a));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    white(cr);
    cairo_stroke(cr);
    starPath(cr, 48, 48, 20, 8.5, 5, 0);
    white(cr);
    cairo_fill(cr);
}

void checkBox(cairo_t* cr, bool on) {
    // Both states use the same outline and line width, so switching between them does not move the
    // box.
    roundedRect(cr, 10, 10, 76, 76, 16);
    if (on) {
        setVerticalGradient(cr, 10, 86, hex(0x55cc70), hex(0x2c9e4a));
    } else {
        setVerticalGradient(cr, 10, 86, hex(0xffffff), hex(0xe7e4dc));
    }
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, on ? hex(0x237a3a) : hex(0xb8b0a0));
    cairo_stroke(cr);
    if (on) check(cr, 10);
}

void hourglass(cairo_t* cr) {
    // The caps are centred on y 12 and 84 and 10 high, so they end at 17 and 79, where the glass
    // begins and ends.
    for (double y : {12.0, 84.0}) roundedRect(cr, 22, y - 5, 52, 10, 4);
    setColor(cr, hex(0xc8923a));
    cairo_fill(cr);
    cairo_move_to(cr, 28, 17);
    cairo_curve_to(cr, 28, 40, 44, 42, 44, 48);
    cairo_curve_to(cr, 44, 54, 28, 56, 28, 79);
    cairo_line_to(cr, 68, 79);
    cairo_curve_to(cr, 68, 56, 52, 54, 52, 48);
    cairo_curve_to(cr, 52, 42, 68, 40, 68, 17);
    cairo_close_path(cr);
    // The glass is translucent and is painted before the sand, which keeps the sand's colour
    // clear.
    cairo_set_source_rgba(cr, 0.85, 0.93, 1.0, 0.55);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    white(cr);
    cairo_stroke(cr);
    // Sand: some left above, a heap below, a thin stream between.
    cairo_move_to(cr, 36, 34);
    cairo_line_to(cr, 60, 34);
    cairo_line_to(cr, 48, 46);
    cairo_close_path(cr);
    cairo_move_to(cr, 32, 77);
    cairo_curve_to(cr, 40, 62, 56, 62, 64, 77);
    cairo_close_path(cr);
    setColor(cr, hex(0xf5c860));
    cairo_fill(cr);
    // The stream runs from the tip of the upper sand at y = 46 to 68, a little below the top of
    // the heap at about 66, so the two meet.
    cairo_rectangle(cr, 47, 46, 2, 22);
    cairo_fill(cr);
}

void phone(cairo_t* cr, bool landscape, bool automatic) {
    cairo_save(cr);
    // The outline is built around the origin, so the quarter turn for landscape pivots on the
    // icon's centre and swaps 36 x 64 for 64 x 36.
    cairo_translate(cr, 48, 48);
    if (landscape) cairo_rotate(cr, M_PI / 2);
    roundedRect(cr, -18, -32, 36, 64, 7);
    cairo_restore(cr);
    strokeWhite(cr, 6);
    if (automatic) {
        // The two turning arcs have the same radius and lie exactly half a turn apart, at the
        // upper left and the lower right.
        cairo_arc(cr, 48, 48, 40, -M_PI * 0.9, -M_PI * 0.6);
        strokeWhite(cr, 5);
        cairo_arc(cr, 48, 48, 40, M_PI * 0.1, M_PI * 0.4);
        strokeWhite(cr, 5);
    }
}

void hand(cairo_t* cr, bool left) {
    cairo_save(cr);
    if (left) {
        // Mirrors the drawing: x becomes 96 - x. The shape below has its thumb on the left side,
        // and mirrored it is on the right.
        cairo_translate(cr, kIcon, 0);
        cairo_scale(cr, -1, 1);
    }
    roundedRect(cr, 30, 40, 40, 44, 14);
    // The two outer fingers start 8 lower than the middle ones. All four reach below y = 40 and
    // merge into the palm.
    for (int i = 0; i < 4; ++i) roundedRect(cr, 30 + i * 10.5, 14 + (i == 0 || i == 3 ? 8 : 0), 9, 40, 4.5);
    cairo_save(cr);
    cairo_translate(cr, 26, 58);
    cairo_rotate(cr, -0.7);
    roundedRect(cr, -5, -18, 10, 28, 5);
    cairo_restore(cr);
    white(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void people(cairo_t* cr) {
    for (double x : {34.0, 62.0}) {
        // Each head and each pair of shoulders needs its own sub-path, or lines would join them.
        // The fill closes the half discs along their flat bottom.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 32, 12, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, 80, 20, M_PI, 2 * M_PI);
    }
    white(cr);
    cairo_fill(cr);
}

void appGrid(cairo_t* cr) {
    for (int r = 0; r < 2; ++r) {
        // Squares of 28 at 16 and 52 leave a gap of 8 and an equal margin of 16 on both sides.
        for (int c = 0; c < 2; ++c) roundedRect(cr, 16 + c * 36, 16 + r * 36, 28, 28, 7);
    }
    white(cr);
    cairo_fill(cr);
}

void pictureFrame(cairo_t* cr) {
    roundedRect(cr, 12, 18, 72, 60, 8);
    strokeWhite(cr, 6);
    cairo_move_to(cr, 18, 72);
    cairo_line_to(cr, 40, 46);
    cairo_line_to(cr, 56, 62);
    cairo_line_to(cr, 64, 54);
    cairo_line_to(cr, 80, 72);
    cairo_close_path(cr);
    white(cr);
    cairo_fill(cr);
    // The sun needs a path of its own, but the white source is still set.
    cairo_arc(cr, 64, 36, 7, 0, 2 * M_PI);
    cairo_fill(cr);
}

void cardIcon(cairo_t* cr, bool face) {
    roundedRect(cr, 24, 12, 48, 72, 8);
    if (face) {
        strokeWhite(cr, 6);
        suitPath(cr, Suit::Hearts, 48, 50, 26);
        white(cr);
        cairo_fill(cr);
    } else {
        white(cr);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        // The back is a solid card with a thin frame cut out of it, 7 pixels in from each edge: 24
        // + 7 = 31 and 48 - 14 = 34.
        roundedRect(cr, 31, 19, 34, 58, 4);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
}

using Draw = void (*)(cairo_t*);

// Pairs a file name with its drawing. Draw is a plain function pointer, so a lambda in the table
// cannot capture; variants pass fixed arguments instead.
struct Entry {
    const char* name;
    Draw draw;
};

}  // namespace

// Draws the table of square icons first, then the dot, bars, slider ball and glow, which have
// sizes of their own. Everything is saved as a PNG under "Pic/".
void UiIcons::writeLayoutIcons(OutputDir& out) {
    static const Entry kEntries[] = {
        {"UI-Icon-Options", gear},
        {"UI-Icon-Daily", calendar},
        {"UI-Icon-Play", play},
        {"UI-Icon-Hint", bulb},
        {"UI-Icon-Undo", undo},
        {"UI-Icon-Statistics", bars},
        {"UI-Icon-Score", podium},
        {"UI-Icon-NewGame", newGame},
        {"UI-Icon-Help", help},
        {"UI-Icon-Sound-On", [](cairo_t* cr) { speaker(cr, true); }},
        {"UI-Icon-Sound-Off", [](cairo_t* cr) { speaker(cr, false); }},
        {"UI-Icon-Language", globe},
        {"UI-Icon-Lock", padlock},
        {"UI-Icon-New", newBadge},
        {"UI-Icon-InUse",
         [](cairo_t* cr) {
             // The disc has to come before the mark, which would otherwise be painted over.
             badge(cr, hex(0x39b559));
             check(cr, 9);
         }},
        {"UI-Icon-Check", [](cairo_t* cr) { check(cr, 11); }},
        {"UI-CheckBox-Off", [](cairo_t* cr) { checkBox(cr, false); }},
        {"UI-CheckBox-On", [](cairo_t* cr) { checkBox(cr, true); }},
        {"UI-Icon-Hourglass", hourglass},
        {"UI-Icon-Screen-Auto", [](cairo_t* cr) { phone(cr, false, true); }},
        {"UI-Icon-Screen-Port", [](cairo_t* cr) { phone(cr, false, false); }},
        {"UI-Icon-Screen-Land", [](cairo_t* cr) { phone(cr, true, false); }},
        {"UI-Icon-Hand-Left", [](cairo_t* cr) { hand(cr, true); }},
        {"UI-Icon-Hand-Right", [](cairo_t* cr) { hand(cr, false); }},
        {"UI-Icon-Invite", people},
        {"UI-Icon-MoreGames", appGrid},
        {"UI-Icon-Backdrop", pictureFrame},
        {"UI-Icon-CardBack", [](cairo_t* cr) { cardIcon(cr, false); }},
        {"UI-Icon-CardFront", [](cairo_t* cr) { cardIcon(cr, true); }},
    };
    for (const Entry& e : kEntries) {
        // A new picture per icon keeps leftover state, such as line caps or the source colour,
        // from reaching the next drawing.
        Picture pic(kIcon, kIcon);
        e.draw(pic.cr());
        out.savePng(pic, std::string("Pic/") + e.name + ".png");
    }
    // Bars and marks that are not square icons.
    Picture dot(32, 32);
    cairo_arc(dot.cr(), 16, 16, 12, 0, 2 * M_PI);
    setVerticalGradient(dot.cr(), 4, 28, hex(0xff6b5b), hex(0xd92a3a));
    cairo_fill_preserve(dot.cr());
    cairo_set_line_width(dot.cr(), 3);
    white(dot.cr());
    cairo_stroke(dot.cr());
    out.savePng(dot, "Pic/UI-Point-Red.png");

    auto bar = [&](const char* name, Rgb top, Rgb bottom, double alpha) {
        Picture pic(48, 24);
        // The radius of 11 is half the height of 22, which makes the ends round, and one pixel
        // stays free on every side.
        roundedRect(pic.cr(), 1, 1, 46, 22, 11);
        setVerticalGradient(pic.cr(), 0, 24, top, bottom, alpha);
        cairo_fill(pic.cr());
        out.savePng(pic, std::string("Pic/") + name + ".png");
    };
    // Each background and its bar share one shape and size and differ in colours and opacity; the
    // backgrounds are translucent.
    bar("UI-Progress-Bg", hex(0x1b2330), hex(0x2c3644), 0.55);
    bar("UI-Progress-Bar", hex(0xffd25a), hex(0xf39a1e), 1.0);
    bar("UI-Slider-Bg", hex(0x1b2330), hex(0x2c3644), 0.55);
    bar("UI-Slider-Bar", hex(0x6fb0ff), hex(0x2f74d8), 1.0);
    Picture ball(48, 48);
    // Radius 20 plus half the outline gives 21, which fits within the 24 available.
    cairo_arc(ball.cr(), 24, 24, 20, 0, 2 * M_PI);
    setVerticalGradient(ball.cr(), 4, 44, hex(0xffffff), hex(0xdcdfe4));
    cairo_fill_preserve(ball.cr());
    cairo_set_line_width(ball.cr(), 2);
    setColor(ball.cr(), hex(0x9aa3af));
    cairo_stroke(ball.cr());
    out.savePng(ball, "Pic/UI-Slider-Ball.png");

    Picture glow(192, 192);
    radialGlow(glow.cr(), 96, 96, 94, hex(0xfff2a0), 0.9);
    out.savePng(glow, "Pic/UI-Play-Glow.png");
}

}  // namespace assetgen
