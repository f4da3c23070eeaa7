/*
 * Draws each icon into a picture of its own and saves the set under fixed file names. The helpers
 * share one pattern: build a path, fill it while preserving it, then stroke the same path as its
 * rim. A plain fill or stroke empties the path, which is why the next shape can start without a
 * reset. Crowns and trophies are laid out on a 128-unit grid and scaled to the requested size, and
 * they take their colours from a small table of metals.
 */
#include "UiIcons.h"

#include <cmath>
#include <cstdio>

#include "CourtFigure.h"

namespace assetgen {

namespace {

struct Metal {
    Rgb light, dark, line;
};

// Levels outside 1 to 3 fall through to plain grey.
Metal metal(int level) {
    switch (level) {
        case 1:
            return {hex(0xf0b27a), hex(0xa8612c), hex(0x6e3c16)};  // bronze
        case 2:
            return {hex(0xffe27a), hex(0xd59a1c), hex(0x8a6010)};  // gold
        case 3:
            return {hex(0xf4f8ff), hex(0x9fb0c8), hex(0x5d6b80)};  // platinum
        default:
            return {hex(0xc9ced6), hex(0x8e959f), hex(0x6b717a)};
    }
}

// Trophy levels run one metal behind the crowns: level 3 borrows the crown's level 2 gold, and
// level 1, like an unknown level, gets bronze.
Metal trophyMetal(int level) {
    if (level == 2) return {hex(0xf1f4f8), hex(0xa3abb7), hex(0x646c78)};  // silver
    if (level == 3) return metal(2);
    return metal(1);
}

// Expects a finished path and uses it up. y0 and y1 should span the shape's height in the current
// coordinates, so that the light metal sits at its top and the dark at its foot. The stroke comes
// second and covers the fill's edge by half the line width.
void fillMetal(cairo_t* cr, const Metal& m, double y0, double y1, double line) {
    setVerticalGradient(cr, y0, y1, m.light, m.dark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, m.line);
    cairo_stroke(cr);
}

Picture replayMark() {
    // A clockwise circle open at the top, its head at the upper left pointing into the gap.
    Picture pic(48, 48);
    cairo_t* cr = pic.cr();
    // cairo's angles grow clockwise, since y points down. The arc runs from -50.4 to 219.6
    // degrees, a sweep of 270, which leaves a quarter open around the top.
    const double c = 24, r = 14.5, start = -M_PI * 0.28, end = M_PI * 1.22;
    cairo_arc(cr, c, c, r, start, end);
    cairo_set_line_width(cr, 5.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_stroke(cr);
    const double px = c + r * std::cos(end), py = c + r * std::sin(end);
    const double dx = -std::sin(end), dy = std::cos(end);  // direction of travel
    const double nx = std::cos(end), ny = std::sin(end);   // outwards
    // The head is built from the arc's end, about (12.8, 14.8): its tip lies 9 units along the
    // tangent, its base 2 units behind the end and 8 to either side. Changing the end angle
    // therefore turns the head along with it.
    cairo_move_to(cr, px + dx * 9, py + dy * 9);
    cairo_line_to(cr, px - dx * 2 + nx * 8, py - dy * 2 + ny * 8);
    cairo_line_to(cr, px - dx * 2 - nx * 8, py - dy * 2 - ny * 8);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    // Stroking the filled head with a round join softens its three corners.
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return pic;
}

Picture arrowRight(int w, int h, double alpha) {
    Picture pic(w, h);
    cairo_t* cr = pic.cr();
    // The outline keeps 3 pixels from the edges, enough for the outer half of the 2-pixel stroke.
    // At 44 by 32 the shaft spans y 11.5 to 20.5 and the head begins at x 24.2.
    cairo_move_to(cr, 3, h * 0.36);
    cairo_line_to(cr, w * 0.55, h * 0.36);
    cairo_line_to(cr, w * 0.55, 3);
    cairo_line_to(cr, w - 3, h / 2.0);
    cairo_line_to(cr, w * 0.55, h - 3);
    cairo_line_to(cr, w * 0.55, h * 0.64);
    cairo_line_to(cr, 3, h * 0.64);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return pic;
}

Picture star(int size, Rgb fill, Rgb rim) {
    Picture pic(size, size);
    cairo_t* cr = pic.cr();
    const double c = size / 2.0;
    // The centre is lowered by 4% of the size: a 48-pixel star is centred at y 25.92, not 24.
    // Radii and rim width are fractions of the size too, so the proportions hold at each size.
    starPath(cr, c, c + size * 0.04, size * 0.47, size * 0.2, 5, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setVerticalGradient(cr, 0, size, lighter(fill, 0.15), fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, size * 0.05);
    setColor(cr, rim);
    cairo_stroke(cr);
    return pic;
}

Picture pageArrow(bool left, bool pressed) {
    // Drawn light, so that the green tint of the help board colours it.
    Picture pic(72, 72);
    cairo_t* cr = pic.cr();
    // The shadow is the same disc 1.5 pixels lower, so just a thin crescent of it shows once the
    // face is painted over it.
    cairo_arc(cr, 36, 37.5, 32, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, 36, 36, 32, 0, 2 * M_PI);
    setColor(cr, pressed ? hex(0xcfd6cf) : hex(0xffffff));
    cairo_fill(cr);
    // d mirrors the chevron about x 36: the right arrow runs 29, 45, 29 and the left one 43, 27,
    // 43.
    const double d = left ? -1 : 1;
    cairo_move_to(cr, 36 - d * 7, 21);
    cairo_line_to(cr, 36 + d * 9, 36);
    cairo_line_to(cr, 36 - d * 7, 51);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pressed ? hex(0x2d332d) : hex(0x4a524a));
    cairo_stroke(cr);
    return pic;
}

Picture dayCell(Rgb top, Rgb bottom) {
    Picture pic(128, 128);
    cairo_t* cr = pic.cr();
    // Shadow and face have the same size, 2 pixels apart, so the shadow shows as a sliver at the
    // foot.
    roundedRect(cr, 8, 9, 112, 112, 22);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
    roundedRect(cr, 8, 7, 112, 112, 22);
    setVerticalGradient(cr, 7, 119, top, bottom);
    cairo_fill(cr);
    roundedRect(cr, 14, 12, 100, 44, 16);
    // The gloss fades to nothing at y 56, exactly where its rectangle ends, so it leaves no lower
    // edge.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 12, 0, 56);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return pic;
}

Picture selectionFrame() {
    Picture pic(128, 128);
    cairo_t* cr = pic.cr();
    // Rings are drawn from the outside in, with opacity rising from 0.15 through 0.35 and 0.55 to
    // 0.75. The solid frame comes last and covers the innermost ring, leaving the others as a glow
    // around it.
    for (int i = 3; i >= 0; --i) {
        roundedRect(cr, 5 - i, 4 - i, 118 + 2 * i, 118 + 2 * i, 24 + i);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 1, 0.9, 0.3, 0.15 + 0.2 * (3 - i));
        cairo_stroke(cr);
    }
    roundedRect(cr, 6, 5, 116, 116, 23);
    cairo_set_line_width(cr, 6);
    setColor(cr, hex(0xffe066));
    cairo_stroke(cr);
    return pic;
}

Picture lightBurst(int size, Rgb colour) {
    Picture pic(size, size);
    cairo_t* cr = pic.cr();
    const double c = size / 2.0;
    // Twelve wedges stand 30 degrees apart, each 0.2 radians (about 11.5 degrees) wide. They
    // collect in one path and are filled together, so the translucent colour does not build up
    // where they meet in the centre.
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, c + c * std::cos(a - 0.1), c + c * std::sin(a - 0.1));
        cairo_line_to(cr, c + c * std::cos(a + 0.1), c + c * std::sin(a + 0.1));
        cairo_close_path(cr);
    }
    // The gradient reaches zero at radius c, which is also the wedges' length, so the rays fade
    // out before their ends.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    radialGlow(cr, c, c, c * 0.7, colour, 0.8);
    return pic;
}

}  // namespace

Picture UiIcons::crown(int level, int size) {
    Picture pic(size, size);
    cairo_t* cr = pic.cr();
    // From here on coordinates and line widths are in 128ths of the picture, so a 52-pixel crown
    // is the same drawing at 0.406 scale.
    cairo_scale(cr, size / 128.0, size / 128.0);
    const Metal m = metal(level);
    if (level >= 3) radialGlow(cr, 64, 66, 62, hex(0xcfe3ff), 0.55);
    CourtFigure::crownPath(cr, 64, 96, 96, 58, level >= 3 ? 5 : 3);
    // The level 0 crown stops here, with a translucent fill and a dashed outline, before band,
    // jewels and balls.
    if (level == 0) {
        cairo_set_source_rgba(cr, 0.55, 0.58, 0.63, 0.35);
        cairo_fill_preserve(cr);
        const double dash[] = {7, 5};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0.45, 0.48, 0.53, 0.9);
        cairo_stroke(cr);
        return pic;
    }
    fillMetal(cr, m, 38, 96, 3);
    // The band starts at y 92, 4 units above the crown's foot, and hides the seam by being drawn
    // later.
    roundedRect(cr, 14, 92, 100, 16, 5);
    fillMetal(cr, m, 92, 108, 3);
    // Jewels on the band and balls on the points.
    const Rgb gem = level == 3 ? hex(0x4aa3ff) : hex(0xe0283c);
    for (int i = -1; i <= 1; ++i) {
        cairo_arc(cr, 64 + i * 28, 100, 5, 0, 2 * M_PI);
        setColor(cr, i == 0 ? hex(0x3ccf7a) : gem);
        cairo_fill(cr);
    }
    // This has to agree with the point count given to crownPath. Three balls land on x 16, 64 and
    // 112; five land 24 apart over the same span.
    const int points = level >= 3 ? 5 : 3;
    for (int i = 0; i < points; ++i) {
        cairo_arc(cr, 16 + i * 96.0 / (points - 1), 36, 6, 0, 2 * M_PI);
        fillMetal(cr, m, 30, 42, 2);
    }
    // A shine across the left of the crown.
    cairo_move_to(cr, 28, 86);
    cairo_line_to(cr, 28, 52);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_stroke(cr);
    return pic;
}

Picture UiIcons::trophy(int level, int size) {
    Picture pic(size, size);
    cairo_t* cr = pic.cr();
    cairo_scale(cr, size / 128.0, size / 128.0);
    const Metal m = trophyMetal(level);
    // Handles, cup, stem, base.
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, 64 + side * 36, 42, 14, 0, 2 * M_PI);
        cairo_set_line_width(cr, 7);
        setColor(cr, m.dark);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 30, 20);
    cairo_line_to(cr, 98, 20);
    cairo_curve_to(cr, 98, 60, 84, 76, 64, 78);
    cairo_curve_to(cr, 44, 76, 30, 60, 30, 20);
    cairo_close_path(cr);
    fillMetal(cr, m, 20, 78, 3);
    // The stem begins 2 units above the cup's lowest point, so no gap opens between them.
    cairo_rectangle(cr, 57, 76, 14, 18);
    fillMetal(cr, m, 76, 94, 2);
    roundedRect(cr, 36, 94, 56, 20, 5);
    fillMetal(cr, m, 94, 114, 3);
    starPath(cr, 64, 44, 15, 6.5, 5, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);
    return pic;
}

void UiIcons::writeGameIcons(OutputDir& out) {
    out.savePng(replayMark(), "Pic/UI-Icon-Replay-x48.png");
    out.savePng(arrowRight(44, 32, 0.75), "Pic/img_arrow.png");
    out.savePng(crown(1, 128), "Pic/UI-Icon-Crown-lv1-x128.png");
    out.savePng(crown(2, 128), "Pic/UI-Icon-Crown-lv2-x128.png");
    out.savePng(crown(3, 128), "Pic/UI-Icon-Crown-lv3-x128.png");
    // The greyed crown is level 0 of the same drawing, saved under a name that does not follow the
    // lv pattern.
    out.savePng(crown(0, 128), "Pic/UI-Icon-GetTodayCrown-UnGet.png");
    out.savePng(star(48, hex(0x3d434c), hex(0x7d8592)), "Pic/UI-Icon-BlackStar-x48.png");
    out.savePng(lightBurst(128, hex(0xffe27a)), "Pic/Img-Light-Ad.png");
    out.savePng(dayCell(hex(0x5b9cf0), hex(0x2f66c2)), "Pic/UI-Daliy-bg.png");
    out.savePng(dayCell(hex(0xffbd5c), hex(0xf07a24)), "Pic/UI-Daliy-bg2.png");
    out.savePng(selectionFrame(), "Pic/UI-Daliy-Done-bg.png");
    out.savePng(pageArrow(false, false), "Pic/UI-Bt-Page.png");
    out.savePng(pageArrow(false, true), "Pic/UI-Bt-Page-click.png");
    out.savePng(pageArrow(true, false), "Pic/UI-Left-Bt-Page.png");
    out.savePng(pageArrow(true, true), "Pic/UI-Left-Bt-Page-click.png");
    for (int level = 1; level <= 3; ++level) {
        char name[48];
        std::snprintf(name, sizeof name, "Pic/UI-Icon-Trophy-lv%d.png", level);
        out.savePng(trophy(level, 128), name);
    }
    out.savePng(star(48, hex(0xffc83d), hex(0xc58a12)), "Pic/UI-Icon-Star-x48.png");
}

}  // namespace assetgen
