/*
 * Draws the buttons, boxes and bars and saves them under fixed file names. Most boxes come from
 * one panel routine fed with different sizes, radii, colours and opacities; the title bar, close
 * button, tip frame and menu chevron have drawings of their own. Layers are painted from back to
 * front, so the order of the fills decides what stays visible. Corner radii have to stay within a
 * third of the picture, or stretching would distort them.
 */
#include "UiPanels.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr int kButtonW = 96;
constexpr int kButtonH = 60;

// The name goes straight into the file names, so changing it renames that colour's files.
struct ButtonColour {
    const char* name;
    uint32_t rgb;
};

constexpr ButtonColour kButtonColours[] = {
    {"Blue", 0x3b86f0}, {"Green", 0x3dba5c}, {"Grey", 0x98a0ab}, {"Red", 0xe9505a}, {"Orange", 0xf99a2e}};

// A rounded panel for nine-slicing: fill gradient, a light rim and an optional top highlight.
Picture panel(int size, double radius, Rgb top, Rgb bottom, double alpha, Rgb rim, double rimAlpha,
              double rimWidth) {
    Picture pic(size, size);
    cairo_t* cr = pic.cr();
    // The rim is stroked centred on the path, so the path moves in by half its width plus half a
    // pixel; a 2-pixel rim gives 1.5. On a 96-pixel panel with radius 30 and rim 2.5, the corner
    // ends at 31.75, just inside the 32-pixel third.
    const double inset = rimWidth / 2 + 0.5;
    roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, radius);
    setVerticalGradient(cr, 0, size, top, bottom, alpha);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, rimWidth);
    setColor(cr, rim, rimAlpha);
    cairo_stroke(cr);
    return pic;
}

Picture titleBar() {
    // Flush with the board's top edge: round top corners as the board's own, square bottom.
    Picture pic(96, 96);
    cairo_t* cr = pic.cr();
    roundedRect2(cr, 0, 0, 96, 96, 30, 0);
    setVerticalGradient(cr, 0, 96, hex(0x34404f), hex(0x222a35), 0.97);
    cairo_fill(cr);
    // A faint light line, 2 pixels high, closes the bar at its bottom edge.
    cairo_rectangle(cr, 0, 94, 96, 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    return pic;
}

Picture closeButton(bool pressed) {
    Picture pic(96, 96);
    cairo_t* cr = pic.cr();
    // Pressing shrinks the disc by 2 pixels all round while the cross keeps its size. The gradient
    // below is tied to r, so it still spans the whole disc.
    const double c = 48, r = pressed ? 40 : 42;
    cairo_arc(cr, c, c + 2, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    Rgb base = pressed ? hex(0xb8323c) : hex(0xe5505a);
    setVerticalGradient(cr, c - r, c + r, lighter(base, 0.15), darker(base, 0.1));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_stroke(cr);
    const double arm = 15;
    // Both bars of the cross are separate subpaths of one path and share a single stroke.
    cairo_move_to(cr, c - arm, c - arm);
    cairo_line_to(cr, c + arm, c + arm);
    cairo_move_to(cr, c + arm, c - arm);
    cairo_line_to(cr, c - arm, c + arm);
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0xffffff));
    cairo_stroke(cr);
    return pic;
}

Picture tipLight() {
    Picture pic(72, 72);
    cairo_t* cr = pic.cr();
    // Six rings shrink inwards, from a 64-pixel square at opacity 0.1 to a 48-pixel one at 0.7.
    // Each step moves the edge by 1.6 pixels, less than the 2.2-pixel line, so neighbouring rings
    // overlap and read as one continuous glow.
    for (int i = 5; i >= 0; --i) {
        roundedRect(cr, 12 - i * 1.6, 12 - i * 1.6, 48 + i * 3.2, 48 + i * 3.2, 10 + i * 1.6);
        cairo_set_line_width(cr, 2.2);
        cairo_set_source_rgba(cr, 1.0, 0.86, 0.25, 0.1 + 0.12 * (5 - i));
        cairo_stroke(cr);
    }
    roundedRect(cr, 13, 13, 46, 46, 10);
    cairo_set_source_rgba(cr, 1.0, 0.95, 0.6, 0.18);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1.0, 0.93, 0.45, 1.0);
    cairo_stroke(cr);
    return pic;
}

Picture menuFooter() {
    // A small downward chevron at the foot of the play menu: tapping outside closes it.
    Picture pic(64, 24);
    cairo_t* cr = pic.cr();
    cairo_move_to(cr, 14, 6);
    cairo_line_to(cr, 32, 18);
    cairo_line_to(cr, 50, 6);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_stroke(cr);
    return pic;
}

}  // namespace

Picture UiPanels::button(Rgb colour, bool pressed) {
    Picture pic(kButtonW, kButtonH);
    cairo_t* cr = pic.cr();
    // The numbers keep the face 53 pixels high in both states: 60 - 0 - 2 - 5 normally and 60 - 3
    // - 2 - 2 when pressed. Pressing thus moves the face down by 3 and cuts the visible lip from 5
    // to 2, while the button's bottom edge stays put at y 59. Changing lip or top alone would make
    // the face change height.
    const double r = 18, lip = pressed ? 2 : 5, top = pressed ? 3 : 0;
    // Just the face darkens; lip and outline are derived from the unpressed colour in both states.
    const Rgb face = pressed ? darker(colour, 0.12) : colour;
    // The darker lip under the face makes the button stand up; pressed, it sinks.
    roundedRect(cr, 1, top + 1, kButtonW - 2, kButtonH - top - 2, r);
    setColor(cr, darker(colour, 0.35));
    cairo_fill(cr);
    roundedRect(cr, 1, top + 1, kButtonW - 2, kButtonH - top - 2 - lip, r);
    setVerticalGradient(cr, top, kButtonH - lip, lighter(face, 0.16), darker(face, 0.06));
    cairo_fill(cr);
    // Gloss on the upper half.
    roundedRect(cr, 5, top + 4, kButtonW - 10, (kButtonH - lip - top) * 0.42, r - 5);
    // The gradient repeats the height of the gloss rectangle, 23.1 pixels in either state. Keep
    // the two expressions equal, or the gloss ends in the wrong shade.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top + 4, 0, top + 4 + (kButtonH - lip - top) * 0.42);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.32);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.04);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The outline goes last, over the edges of lip and face alike.
    roundedRect(cr, 1.5, top + 1.5, kButtonW - 3, kButtonH - top - 3, r);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, darker(colour, 0.45), 0.7);
    cairo_stroke(cr);
    return pic;
}

void UiPanels::writeButtons(OutputDir& out) {
    for (const ButtonColour& c : kButtonColours) {
        const std::string n = c.name;
        // Each state is drawn once and saved under several names: two for normal, three for
        // pressed. Two of the pressed names differ only in the case of one letter; they hold the
        // same picture, so it does no harm if a file system treats them as one.
        Picture normal = button(hex(c.rgb), false);
        Picture pressed = button(hex(c.rgb), true);
        out.savePng(normal, "Pic/UI_Button_" + n + ".png");
        out.savePng(pressed, "Pic/UI_Button_" + n + "_Press.png");
        out.savePng(pressed, "Pic/UI_Button_" + n + "_press.png");
        out.savePng(normal, "Pic/UI-Button-" + n + ".png");
        out.savePng(pressed, "Pic/UI-Button-" + n + "-Press.png");
    }
}

void UiPanels::writeBoxes(OutputDir& out) {
    out.savePng(tipLight(), "Pic/Box_TipLight.png");
    out.savePng(panel(96, 28, hex(0x263649), hex(0x1a2634), 0.95, hex(0xffffff), 0.22, 2),
                "Pic/UI_Box_Menue.png");
    out.savePng(menuFooter(), "Pic/UI_Box_Menue_2.png");
    out.savePng(panel(96, 30, hex(0xfbf8f2), hex(0xefe8da), 1.0, hex(0xcfc4ae), 1.0, 2.5),
                "Pic/UI_play2.png");
    out.savePng(panel(96, 26, hex(0xffffff), hex(0xf1f1f4), 1.0, hex(0x8fb3e0), 1.0, 3),
                "Pic/UI-Box-TipBox-Bg.png");
    out.savePng(titleBar(), "Pic/UI-TitleBar-Black.png");
    out.savePng(closeButton(false), "Pic/UI_Button_close.png");
    out.savePng(closeButton(true), "Pic/UI_Button_close_press.png");
    out.savePng(panel(48, 12, hex(0x8a929d), hex(0x737b86), 1.0, hex(0x5c636d), 1.0, 1.5),
                "Pic/UI-Color-grey.png");
    out.savePng(panel(48, 12, hex(0x656c76), hex(0x535a63), 1.0, hex(0x40464e), 1.0, 1.5),
                "Pic/UI-Color-grey2.png");
    // Pieces for the layouts: title plate, header and bottom bands, item frame, plain white.
    out.savePng(panel(96, 24, hex(0x34404f), hex(0x242c37), 0.95, hex(0xffffff), 0.15, 2),
                "Pic/UI-Title-Bg.png");
    // With rim width 0 and rim opacity 0 this band has no border, and its path is inset by just
    // half a pixel.
    out.savePng(panel(96, 20, hex(0x1c2633), hex(0x111821), 0.72, hex(0xffffff), 0.0, 0),
                "Pic/UI-Head-Bg.png");
    out.savePng(panel(96, 28, hex(0x1f2b3a), hex(0x121a24), 0.85, hex(0xffffff), 0.14, 2),
                "Pic/UI-BottomMenu-Bg.png");
    out.savePng(panel(96, 18, hex(0xffffff), hex(0xf4f1ea), 1.0, hex(0xd6ccb8), 1.0, 2),
                "Pic/UI-Item-Frame.png");
    // Painting without a path covers the whole surface, so this tile has neither margin nor
    // rounded corners.
    Picture white(16, 16);
    setColor(white.cr(), hex(0xffffff));
    cairo_paint(white.cr());
    out.savePng(white, "Pic/UI-White.png");
}

}  // namespace assetgen
