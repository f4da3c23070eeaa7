/*
 * Composes the larger pictures: title lettering, logos, the row-clear banner, four guide pages and
 * two particles. Small helpers add to a cairo context that the scene's picture owns, and each
 * scene returns that finished picture for saving. Letters and stars are built as paths first and
 * coloured afterwards, so a helper that fills uses up the path its caller prepared. The card fonts
 * are loaded once per run and lent to the scenes that draw text.
 */
#include "UiScenes.h"

#include <cmath>
#include <string>

#include "CardArt.h"
#include "UiIcons.h"

namespace assetgen {

namespace {

// Text with letter spacing, centred on cx, baseline at y; adds to the path.
void spacedText(cairo_t* cr, const Typeface& face, const std::string& text, double cx, double y, double size,
                double spacing) {
    // Works in two passes over the same letters: the first adds up the advances to find the width,
    // the second places each letter. The text is cut byte by byte, so it has to be plain ASCII; a
    // longer UTF-8 sequence would be split into invalid pieces.
    cairo_set_font_face(cr, face.cairoFace());
    cairo_set_font_size(cr, size);
    double total = 0;
    for (char ch : text) {
        const char s[2] = {ch, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        total += e.x_advance + spacing;
    }
    // No gap follows the last letter. Three letters with advance 20 and spacing 9 make 87 - 9 =
    // 78, so the first starts 39 left of cx.
    total -= spacing;
    double x = cx - total / 2;
    for (char ch : text) {
        const char s[2] = {ch, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, s);
        x += e.x_advance + spacing;
    }
}

void goldFill(cairo_t* cr, double y0, double y1, Rgb line, double lineWidth) {
    // Expects a finished path and clears it at the end. The outline is stroked before the fill,
    // which then covers its inner half: a lineWidth of 6 leaves 3 pixels visible and the letters
    // keep their full weight.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.98, 0.76, 0.22);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.52, 0.1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

Picture titleText(const CardFonts& fonts) {
    Picture pic(560, 200);
    cairo_t* cr = pic.cr();
    // Shadow, then the gold word with a dark outline, then the spaced subtitle.
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    // The word is built twice because filling the shadow uses up the first path. The translation
    // shifts just this copy, 5 pixels down.
    textPathInBox(cr, fonts.serif, "Pyramid", 280, 78, {520, 110, 1});
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    textPathInBox(cr, fonts.serif, "Pyramid", 280, 78, {520, 110, 1});
    // The lettering may fill a box of 110 around y 78, that is 23 to 133; with 3 pixels of visible
    // outline this gives the gradient's 20 to 136. Moving the word means moving these limits too.
    goldFill(cr, 20, 136, hex(0x5a3a08), 6);
    spacedText(cr, fonts.sans, "SOLITAIRE", 280, 184, 36, 9);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgba(cr, 0.1, 0.12, 0.18, 0.85);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    return pic;
}

Picture titleLight() {
    Picture pic(256, 64);
    cairo_t* cr = pic.cr();
    cairo_save(cr);
    cairo_translate(cr, 128, 32);
    // Stretching the axes turns the round glow of radius 32 into an ellipse 256 by 64, exactly the
    // picture's size. The second glow is drawn after the restore and stays round.
    cairo_scale(cr, 4.0, 1.0);
    radialGlow(cr, 0, 0, 32, hex(0xfff4c8), 1.0);
    cairo_restore(cr);
    radialGlow(cr, 128, 32, 30, hex(0xffffff), 1.0);
    return pic;
}

Picture companyLogo(const CardFonts& fonts) {
    Picture pic(640, 640);
    cairo_t* cr = pic.cr();
    // The background is painted solid because this picture is saved as a JPEG, which has no
    // transparency.
    setColor(cr, hex(0x000000));
    cairo_paint(cr);
    radialGlow(cr, 320, 260, 260, hex(0x1d3a5c), 0.6);
    // The studio's mark: a ring with a spark, in a cool gradient.
    cairo_arc(cr, 320, 250, 92, 0, 2 * M_PI);
    // The gradient runs corner to corner over the ring's box, 92 to each side of (320, 250). The
    // tail below is stroked with the same pattern, so the pattern is released only after that
    // second use.
    cairo_pattern_t* p = cairo_pattern_create_linear(228, 158, 412, 342);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.29, 0.85, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.22, 0.42, 0.95);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    cairo_move_to(cr, 372, 302);
    cairo_line_to(cr, 420, 350);
    cairo_set_line_width(cr, 26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source(cr, p);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    starPath(cr, 320, 250, 34, 10, 4, 0);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    spacedText(cr, fonts.sans, "QUORVANE", 320, 450, 54, 8);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    spacedText(cr, fonts.sans, "GAMES", 320, 500, 24, 14);
    setColor(cr, hex(0x7fb6e8));
    cairo_fill(cr);
    return pic;
}

void miniCard(cairo_t* cr, double cx, double cy, double w, Suit suit) {
    // cx and cy are the card's centre, and the remaining measures follow from w: at 38 the card is
    // 53.2 high and its suit mark 20.9. Only the shadow's drop of 1.5 stays fixed.
    const double h = w * 1.4;
    roundedRect(cr, cx - w / 2, cy - h / 2 + 1.5, w, h, w * 0.12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, w * 0.12);
    setVerticalGradient(cr, cy - h / 2, cy + h / 2, hex(0xffffff), hex(0xeeeae0));
    cairo_fill(cr);
    suitPath(cr, suit, cx, cy, w * 0.55);
    setColor(cr, isRed(suit) ? hex(0xd0202e) : hex(0x1c1c22));
    cairo_fill(cr);
}

Picture gameLogo() {
    Picture pic(200, 200);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 6, 8, 188, 188, 40);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, 6, 4, 188, 188, 40);
    cairo_pattern_t* p = cairo_pattern_create_radial(100, 80, 10, 100, 100, 140);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.62, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.3, 0.16);
    cairo_set_source(cr, p);
    // The path is preserved for the gold rim. The pattern can be released right after the fill,
    // since the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 6);
    setColor(cr, hex(0xe2b33c));
    cairo_stroke(cr);
    // One suit per card, read row by row; the three rows use 1 + 2 + 3 = 6, so another row needs
    // more entries here.
    const Suit suits[] = {Suit::Spades,   Suit::Hearts, Suit::Clubs,
                          Suit::Diamonds, Suit::Hearts, Suit::Spades};
    int k = 0;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i <= row; ++i) {
            // Subtracting row / 2 centres each row: the last one stands at x 56, 100 and 144. Rows
            // are 44 apart and cards 53.2 high, so each row overlaps the one above by about 9
            // pixels, as in the game's pyramid.
            miniCard(cr, 100 + (i - row / 2.0) * 44, 50 + row * 44, 38, suits[k++]);
        }
    }
    return pic;
}

Picture rowClear() {
    Picture pic(360, 96);
    cairo_t* cr = pic.cr();
    cairo_save(cr);
    cairo_translate(cr, 180, 48);
    // Radius 36 stretched five times reaches 180 to either side, the full width of the picture.
    cairo_scale(cr, 5.0, 1.0);
    radialGlow(cr, 0, 0, 36, hex(0xffe58a), 0.9);
    cairo_restore(cr);
    const double xs[] = {110, 180, 250}, rs[] = {18, 30, 18};
    for (int i = 0; i < 3; ++i) {
        starPath(cr, xs[i], 48, rs[i], rs[i] * 0.45, 5, 0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // goldFill gets each star's own top and bottom, so the small stars show the whole gradient
        // as well.
        goldFill(cr, 48 - rs[i], 48 + rs[i], hex(0x8a5a08), 3);
    }
    return pic;
}

// The guide pages sit on the light board: each is a soft panel with a small scene.
Picture guideBase() {
    // Returns a fresh picture on each call, so a page can draw on it freely.
    Picture pic(320, 200);
    cairo_t* cr = pic.cr();
    roundedRect(cr, 2, 2, 316, 196, 22);
    setVerticalGradient(cr, 2, 198, hex(0x2f8f55), hex(0x17603a));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xe2b33c));
    cairo_stroke(cr);
    return pic;
}

void calendarGrid(cairo_t* cr, double x, double y, double cell, int highlight) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Cells count row by row from 0. With highlight 13, the cells 0 to 12 are blue, cell
            // 13 in the third row is orange, and the last six are pale.
            int idx = r * 5 + c;
            roundedRect(cr, x + c * (cell + 4), y + r * (cell + 4), cell, cell, 5);
            if (idx == highlight) {
                // The gradient is laid over the grid rather than the cell, so the highlighted
                // cell's shade depends on its row.
                setVerticalGradient(cr, y, y + 4 * cell, hex(0xffbd5c), hex(0xf07a24));
            } else {
                setColor(cr, idx < highlight ? hex(0x4f8fe0) : hex(0x9fb8d8), 0.95);
            }
            cairo_fill(cr);
        }
    }
}

Picture guide(int page) {
    Picture pic = guideBase();
    cairo_t* cr = pic.cr();
    if (page == 1) {
        calendarGrid(cr, 30, 36, 26, 13);
        const Suit suits[] = {Suit::Hearts, Suit::Spades, Suit::Diamonds};
        // The cards are 40 wide but 30 apart, so each covers part of the one before; the middle
        // one is raised by 10.
        for (int i = 0; i < 3; ++i) miniCard(cr, 226 + (i - 1) * 30, 100 + (i == 1 ? -10 : 0), 40, suits[i]);
    } else if (page == 2) {
        roundedRect(cr, 40, 50, 100, 100, 20);
        setVerticalGradient(cr, 50, 150, hex(0x5b9cf0), hex(0x2f66c2));
        cairo_fill(cr);
        Picture crown = UiIcons::crown(2, 96);
        // At 96 pixels the crown is centred on the 100-pixel cell: 42 + 48 equals 40 + 50.
        paintPicture(cr, crown, 42, 52);
        miniCard(cr, 240, 100, 56, Suit::Spades);
        // The arrow points left, from the card to the day cell. Its head needs a second stroke
        // because the first clears the path, but width, cap and colour carry over.
        cairo_move_to(cr, 160, 100);
        cairo_line_to(cr, 196, 100);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_stroke(cr);
        cairo_move_to(cr, 160, 100);
        cairo_line_to(cr, 172, 90);
        cairo_move_to(cr, 160, 100);
        cairo_line_to(cr, 172, 110);
        cairo_stroke(cr);
    } else if (page == 3) {
        // Gold crowns for the solved days, side by side; the one platinum crown of the best day
        // raised in the middle.
        Picture gold = UiIcons::crown(2, 52);
        Picture platinum = UiIcons::crown(3, 116);
        for (double x : {14.0, 64.0, 204.0, 254.0}) paintPicture(cr, gold, x, 92);
        // Painted last, because it overlaps the inner gold crowns by 14 pixels on each side.
        paintPicture(cr, platinum, 102, 36);
    } else {
        roundedRect(cr, 30, 140, 260, 20, 10);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        // The filled part covers 190 of the track's 260 pixels, about 73%.
        roundedRect(cr, 30, 140, 190, 20, 10);
        setVerticalGradient(cr, 140, 160, hex(0xffd25a), hex(0xf39a1e));
        cairo_fill(cr);
        for (int level = 1; level <= 3; ++level) {
            // Growing trophies standing on the bar, evenly spaced inside the frame.
            Picture t = UiIcons::trophy(level, 56 + level * 12);
            // The sizes are 68, 80 and 92, centred on x 70, 160 and 250. Subtracting the height
            // lines up the pictures' lower edges at y 134, whatever their size.
            paintPicture(cr, t, 70 + (level - 1) * 90 - t.width() / 2.0, 134 - t.height());
        }
    }
    return pic;
}

Picture particle(bool starShape) {
    Picture pic(32, 32);
    cairo_t* cr = pic.cr();
    if (starShape) {
        radialGlow(cr, 16, 16, 15, hex(0xffffff), 0.5);
        // The rays reach 15 of the 16 pixels available, and the gradient thins them to 0.2 opacity
        // at the tips.
        starPath(cr, 16, 16, 15, 3.5, 4, 0);
        cairo_pattern_t* p = cairo_pattern_create_radial(16, 16, 0, 16, 16, 15);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.2);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        radialGlow(cr, 16, 16, 16, hex(0xffffff), 1.0);
    }
    return pic;
}

}  // namespace

void UiScenes::write(OutputDir& out) {
    CardFonts fonts;
    out.savePng(titleText(fonts), "Pic/UI-Login-LogoText.png");
    out.savePng(titleLight(), "Pic/UI-Login-VelkorLight.png");
    out.saveJpeg(companyLogo(fonts), "Pic/CompanyLogo.jpg", 92);
    out.savePng(gameLogo(), "Pic/img_logo.png");
    out.savePng(rowClear(), "Pic/img_row_clear.png");
    // The page number selects the scene and also ends the file name; page 4 is the one that takes
    // guide's final branch.
    for (int page = 1; page <= 4; ++page) {
        out.savePng(guide(page), "Pic/Img-DaliyGuide0" + std::to_string(page) + ".png");
    }
    out.savePng(particle(true), "effect/particle-star.png");
    out.savePng(particle(false), "effect/particle-glow.png");
}

}  // namespace assetgen
