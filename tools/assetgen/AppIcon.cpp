#include "AppIcon.h"

#include <algorithm>
#include <string>

#include "SuitShapes.h"

namespace assetgen {

namespace {

// Card proportions of the game's own cards (100.8 x 140.4 visible).
constexpr double kCardAspect = 140.4 / 100.8;

// A covered card shows only its top half, so its mark sits there.
void drawCard(cairo_t* cr, double cx, double cy, double w, Suit suit, bool marked, bool covered) {
    const double h = w * kCardAspect;
    const double x = cx - w / 2;
    const double y = cy - h / 2;
    const double r = w * 0.12;
    roundedRect(cr, x, y + w * 0.04, w, h, r);
    setColor(cr, hex(0x0b2e1c), 0.45);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h, r);
    setVerticalGradient(cr, y, y + h, hex(0xffffff), hex(0xe9e4d8));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x3b3b3b), 0.9);
    cairo_set_line_width(cr, std::max(0.6, w * 0.045));
    cairo_stroke(cr);
    if (!marked) return;
    const double markSize = covered ? w * 0.42 : w * 0.55;
    suitPath(cr, suit, cx, covered ? cy - h * 0.25 : cy, markSize);
    setColor(cr, isRed(suit) ? hex(0xc8283a) : hex(0x1e1e24));
    cairo_fill(cr);
}

}  // namespace

Picture AppIcon::draw(int size) {
    Picture pic(size, size);
    cairo_t* cr = pic.cr();
    const double s = size;
    // The felt: a rounded square with a little margin, lighter at the top.
    const double m = s * 0.06;
    roundedRect(cr, m, m, s - 2 * m, s - 2 * m, s * 0.18);
    setVerticalGradient(cr, m, s - m, hex(0x2f9a5c), hex(0x145a34));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xe3c46a), size >= 48 ? 0.9 : 0.7);
    cairo_set_line_width(cr, std::max(1.0, s * 0.03));
    cairo_stroke(cr);

    // The pyramid: rows of overlapping cards, each row half a card lower and wider.
    const int rows = size <= 24 ? 2 : 3;
    const double w = s * (rows == 2 ? 0.34 : 0.25);
    const double h = w * kCardAspect;
    const double rowStep = h * 0.5;
    const double top = s / 2 - (rowStep * (rows - 1)) / 2;
    const Suit suits[] = {Suit::Hearts, Suit::Spades, Suit::Diamonds,
                          Suit::Clubs,  Suit::Hearts, Suit::Spades};
    int n = 0;
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i <= row; ++i) {
            const double cx = s / 2 + (i - row / 2.0) * w * 1.04;
            drawCard(cr, cx, top + row * rowStep, w, suits[n++ % 6], size >= 32, row + 1 < rows);
        }
    }
    return pic;
}

void writeAppIcons(OutputDir& out) {
    for (int size : AppIcon::kSizes) {
        out.savePng(AppIcon::draw(size), "icons/pyramid-" + std::to_string(size) + ".png");
    }
}

}  // namespace assetgen
