/*
 * Draws the parts of a card face as separate pictures and puts them together into whole cards.
 * Each part is painted at its own fixed size; drawComposedFace then scales and places the
 * background, rank number and suit marks or court picture by the fractions in the placement
 * functions. aceCard and stylePreview are built on that composed face, while site and highlight
 * follow the same card outline without any parts. The name functions build the matching picture
 * names, with a suffix for styles above 1. In the drawing code, style 2 picks the modern look and
 * any other value the classic one.
 */
#include "CardArt.h"

#include <cmath>
#include <cstdio>

#include "CourtFigure.h"

namespace assetgen {

namespace {

// Style 1 is the classic look (serif ranks, deep red and black, painted court figures);
// style 2 the modern one (condensed sans ranks, coral and navy, monogram court tiles).
struct Ink {
    // The two ends of a vertical gradient; the style 2 suit mark is flat and uses `bottom` alone.
    Rgb top;
    Rgb bottom;
};

// Red or black is the only thing a suit decides here, so hearts and diamonds share one ink, as do
// spades and clubs.
Ink inkFor(bool red, int style) {
    if (style == 2) return red ? Ink{hex(0xf0525a), hex(0xe23d4a)} : Ink{hex(0x2d3b5c), hex(0x1f2940)};
    return red ? Ink{hex(0xe0243c), hex(0xb0101f)} : Ink{hex(0x3b3b45), hex(0x141418)};
}

// Ranks count from 1 and the table from 0, so rank 11 reads entry 10, "J". The range check comes
// before the lookup, and a rank outside 1..13 shows as "?".
const char* rankText(int rank) {
    static const char* const kTexts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return (rank >= 1 && rank <= 13) ? kTexts[rank - 1] : "?";
}

// Style 1 adds nothing, so its pictures carry the plain names; style 2 gives "-s2".
std::string styleSuffix(int style) {
    if (style <= 1) return "";
    char buf[16];
    std::snprintf(buf, sizeof buf, "-s%d", style);
    return buf;
}

// Picture sizes of the face parts (both styles share the suit mark size).
constexpr int kNumW1 = 44, kNumH1 = 48;
constexpr int kNumW2 = 48, kNumH2 = 50;
constexpr int kSuitSize = 72;
// Court pictures have one width in both styles and differ only in height, so courtPicture needs to
// choose just the height.
constexpr int kCourtW = 84, kCourtH1 = 88, kCourtH2 = 92;

struct Placement {
    double x, y, scale;  // centre relative to the card centre, y up, in face units
};

// Where the card sprite puts its three pictures, as fractions of the face background size.
Placement numberPlacement(int style) {
    // These fractions must agree with the ones the card sprite uses, or the composed pictures will
    // no longer match the cards on the table.
    return style == 2 ? Placement{-0.2, 0.32, 0.8} : Placement{-0.19, 0.29, 0.9};
}
Placement smallSuitPlacement(int style) {
    return style == 2 ? Placement{0.19, 0.29, 0.5} : Placement{0.19, 0.29, 0.55};
}
Placement largePlacement(int style) {
    return style == 2 ? Placement{0, -0.12, 1.0} : Placement{0, -0.15, 1.0};
}

void paintCentred(cairo_t* cr, const Picture& pic, Placement p, double cx, double cy, double scale) {
    const double s = p.scale * scale;
    const double x = cx + p.x * CardArt::kFaceWidth * scale - pic.width() * s / 2;
    const double y = cy - p.y * CardArt::kFaceHeight * scale - pic.height() * s / 2;
    paintPicture(cr, pic, x, y, s);
}

}  // namespace

std::string CardArt::rankNumberName(int rank, bool red, int style) {
    char buf[64];
    // The rank is padded to two digits, so 7 becomes "07". The suffix string is a temporary, but
    // it lives until the call has finished.
    std::snprintf(buf, sizeof buf, "Card-%s-Num-%02d%s", red ? "Red" : "Black", rank,
                  styleSuffix(style).c_str());
    return buf;
}

std::string CardArt::suitMarkName(Suit suit, int style) {
    return std::string("Card-Color-") + suitWord(suit) + styleSuffix(style);
}

std::string CardArt::courtName(int rank, Suit suit, int style) {
    static const char* const kCourt[] = {"Jack", "Queen", "King"};
    // The rank must be 11..13, as it indexes the table directly: 12 gives entry 1, "Queen".
    return std::string("Card-Texture-") + kCourt[rank - 11] + suitWord(suit) + styleSuffix(style);
}

Picture CardArt::faceBackground() const {
    Picture pic(kFaceWidth, kFaceHeight);
    cairo_t* cr = pic.cr();
    // 5% on each side leaves margins of 5.6 and 7.8 around the visible card of 100.8 x 140.4.
    const double x = kFaceWidth * 0.05, y = kFaceHeight * 0.05;
    const double w = kFaceWidth * 0.9, h = kFaceHeight * 0.9, r = 9;
    // The margin holds a soft shadow, so overlapping pyramid rows read as layers.
    softShadow(cr, x, y, w, h, r, 3.5, 0.22, 1.5);
    roundedRect(cr, x, y, w, h, r);
    setVerticalGradient(cr, y, y + h, hex(0xffffff), hex(0xf3f0e8));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    setColor(cr, hex(0xb9b4aa));
    cairo_stroke(cr);
    // A faint inner line gives the edge a printed, slightly bevelled finish.
    roundedRect(cr, x + 2.5, y + 2.5, w - 5, h - 5, r - 2.5);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, hex(0xe4dfd4), 0.9);
    cairo_stroke(cr);
    return pic;
}

Picture CardArt::rankNumber(int rank, bool red, int style) const {
    const int w = style == 2 ? kNumW2 : kNumW1;
    const int h = style == 2 ? kNumH2 : kNumH1;
    Picture pic(w, h);
    cairo_t* cr = pic.cr();
    const Typeface& face = style == 2 ? fonts_.sansCondensed : fonts_.serif;
    TextFit fit{w - 4.0, h - 6.0, style == 2 ? 0.9 : 0.74};
    textPathInBox(cr, face, rankText(rank), w / 2.0, h / 2.0, fit);
    Ink ink = inkFor(red, style);
    // The gradient spans the picture and not the glyph, so every rank of one colour is shaded
    // alike at the same height.
    setVerticalGradient(cr, 2, h - 2, ink.top, ink.bottom);
    cairo_fill(cr);
    return pic;
}

Picture CardArt::suitMark(Suit suit, int style) const {
    Picture pic(kSuitSize, kSuitSize);
    cairo_t* cr = pic.cr();
    const double c = kSuitSize / 2.0;
    Ink ink = inkFor(isRed(suit), style);
    // The mark is 6 smaller than its picture, which leaves about 3 on each side for the outlines
    // below, whose outer halves reach at most 1.25.
    suitPath(cr, suit, c, c, kSuitSize - 6.0);
    if (style == 2) {
        // Flat ink with rounded corners: stroke in the same colour with round joins.
        setColor(cr, ink.bottom);
        cairo_fill_preserve(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // A soft highlight on the upper half.
        suitPath(cr, suit, c, c, kSuitSize - 6.0);
        // The stroke above used up the path, hence the second suitPath. The clip keeps the gloss
        // inside the mark and is not undone, so anything added to this branch later would be cut
        // to the mark too.
        cairo_clip(cr);
        cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0, 0, kSuitSize);
        cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.28);
        cairo_pattern_add_color_stop_rgba(gloss, 0.5, 1, 1, 1, 0.0);
        cairo_set_source(cr, gloss);
        cairo_paint(cr);
        cairo_pattern_destroy(gloss);
    } else {
        // The rim is stroked first and the fill laid over it: the path's parts overlap (leaves,
        // filler, stem), and a rim stroked on top would trace their joins inside the mark.
        cairo_set_line_width(cr, 1.4);
        setColor(cr, darker(ink.bottom, 0.35), 0.8);
        // The path is kept because the fill needs it again; the fill then hides the inner half of
        // the rim and leaves about 0.7 showing.
        cairo_stroke_preserve(cr);
        setVerticalGradient(cr, 3, kSuitSize - 3, ink.top, ink.bottom);
        cairo_fill(cr);
    }
    return pic;
}

Picture CardArt::courtPicture(int rank, Suit suit, int style) const {
    const int h = style == 2 ? kCourtH2 : kCourtH1;
    Picture pic(kCourtW, h);
    if (style == 2) {
        drawCourtModern(pic.cr(), rank, suit, kCourtW, h);
    } else {
        drawCourtClassic(pic.cr(), rank, suit);
    }
    return pic;
}

void CardArt::drawCourtClassic(cairo_t* cr, int rank, Suit suit) const {
    CourtFigure::drawClassic(cr, rank, suit, kCourtW, kCourtH1);
}

// Works from the back forwards: the tile, the pale suit mark, the headgear and letter, then the
// rim. The colours are set here and do not come from inkFor, so a change of ink leaves these tiles
// as they are.
void CardArt::drawCourtModern(cairo_t* cr, int rank, Suit suit, double w, double h) const {
    const bool red = isRed(suit);
    roundedRect(cr, 2, 2, w - 4, h - 4, 12);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    Rgb a = red ? hex(0xff7a72) : hex(0x4a5f8c);
    Rgb b = red ? hex(0xd9304a) : hex(0x1b2540);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    // The clip reuses the tile's outline, which cairo_fill_preserve left in place. It is needed
    // because the suit mark, at size 82.8 and centred right of and below the middle, can reach
    // past the tile. The restore lifts it again before the headgear is drawn.
    cairo_clip(cr);
    // A large faint suit mark behind the monogram.
    suitPath(cr, suit, w * 0.62, h * 0.62, h * 0.9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.13);
    cairo_fill(cr);
    cairo_restore(cr);

    CourtFigure::drawHeadgearIcon(cr, rank, w / 2, 20, 1.05, hex(0xffffff));
    TextFit fit{w * 0.6, h * 0.46, 1.0};
    textPathInBox(cr, fonts_.sans, rankText(rank), w / 2, h * 0.63, fit);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    // A thin light rim keeps the tile from looking pasted on.
    roundedRect(cr, 3, 3, w - 6, h - 6, 11);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
}

void CardArt::drawComposedFace(cairo_t* cr, int rank, Suit suit, int style, double cx, double cy,
                               double scale) const {
    Picture bg = faceBackground();
    paintPicture(cr, bg, cx - kFaceWidth * scale / 2, cy - kFaceHeight * scale / 2, scale);
    Picture number = rankNumber(rank, isRed(suit), style);
    paintCentred(cr, number, numberPlacement(style), cx, cy, scale);
    Picture mark = suitMark(suit, style);
    paintCentred(cr, mark, smallSuitPlacement(style), cx, cy, scale);
    // Ranks 1 to 10 show one large suit mark in the middle instead of a court picture, reusing the
    // picture already made for the small mark.
    if (rank >= 11) {
        Picture court = courtPicture(rank, suit, style);
        paintCentred(cr, court, largePlacement(style), cx, cy, scale);
    } else {
        paintCentred(cr, mark, largePlacement(style), cx, cy, scale);
    }
}

Picture CardArt::site(bool empty) const {
    Picture pic(kFaceWidth, kFaceHeight);
    cairo_t* cr = pic.cr();
    // The outline is drawn 1 further in on each side because half of its stroke of 2 falls outside
    // the path; its outer edge thus meets the edge of the visible card.
    const double x = kFaceWidth * 0.05 + 1, y = kFaceHeight * 0.05 + 1;
    const double w = kFaceWidth * 0.9 - 2, h = kFaceHeight * 0.9 - 2;
    roundedRect(cr, x, y, w, h, 9);
    cairo_set_source_rgba(cr, 0, 0, 0, empty ? 0.16 : 0.10);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgba(cr, 1, 1, 1, empty ? 0.55 : 0.35);
    cairo_stroke(cr);
    return pic;
}

Picture CardArt::highlight() const {
    Picture pic(kFaceWidth, kFaceHeight);
    cairo_t* cr = pic.cr();
    const double x = kFaceWidth * 0.05, y = kFaceHeight * 0.05;
    const double w = kFaceWidth * 0.9, h = kFaceHeight * 0.9;
    // Glow rings fading outwards from the card's edge, then a bright edge line.
    for (int i = 6; i >= 1; --i) {
        // The rings go from the outermost inwards: i = 6 lies 4.8 outside the card, within the
        // side margin of 5.6, with alpha 0.12, and i = 1 lies 0.8 outside with alpha 0.62. Strokes
        // of 1.8 set 0.8 apart overlap, so the steps blend into a glow.
        roundedRect(cr, x - i * 0.8, y - i * 0.8, w + i * 1.6, h + i * 1.6, 9 + i * 0.8);
        cairo_set_line_width(cr, 1.8);
        cairo_set_source_rgba(cr, 1.0, 0.85, 0.2, 0.12 + 0.1 * (6 - i));
        cairo_stroke(cr);
    }
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, 9);
    cairo_set_line_width(cr, 3.0);
    cairo_set_source_rgba(cr, 1.0, 0.9, 0.35, 1.0);
    cairo_stroke_preserve(cr);
    // The path is kept for a faint tint of the whole card, weak enough for the face to show
    // through.
    cairo_set_source_rgba(cr, 1.0, 0.92, 0.5, 0.16);
    cairo_fill(cr);
    return pic;
}

Picture CardArt::aceCard(Suit suit) const {
    const double scale = 1.9;
    // Rounded up so that the scaled card is not cut off: 112 x 1.9 = 212.8 gives 213, and 156 x
    // 1.9 = 296.4 gives 297.
    Picture pic(static_cast<int>(std::ceil(kFaceWidth * scale)),
                static_cast<int>(std::ceil(kFaceHeight * scale)));
    drawComposedFace(pic.cr(), 1, suit, 1, pic.width() / 2.0, pic.height() / 2.0, scale);
    return pic;
}

Picture CardArt::stylePreview(int style) const {
    Picture pic(220, 200);
    cairo_t* cr = pic.cr();
    struct Shown {
        int rank;
        Suit suit;
        double angle, dx;
    };
    const Shown cards[] = {
        {1, Suit::Spades, -14, -46}, {13, Suit::Hearts, 0, 0}, {12, Suit::Diamonds, 14, 46}};
    // Later cards cover earlier ones, so the queen on the right lies on top.
    for (const Shown& c : cards) {
        cairo_save(cr);
        // Moving before turning makes each card rotate about its own centre. The outer two sit 46
        // x 0.12 = 5.52 lower than the middle one, which makes the fan curve.
        cairo_translate(cr, 110 + c.dx, 108 + std::fabs(c.dx) * 0.12);
        cairo_rotate(cr, c.angle * M_PI / 180);
        drawComposedFace(cr, c.rank, c.suit, style, 0, 0, 1.0);
        cairo_restore(cr);
    }
    return pic;
}

}  // namespace assetgen
