/*
 * Lays the generated art out on one sheet and saves it as a PNG. A running y moves down through
 * eight rows of faces, one mixed row of backs, pile site and glow, and a last row of backdrop
 * thumbnails. The felt is painted first because the rest is drawn over it.
 */
#include "ContactSheet.h"

#include "CardArt.h"
#include "CardBackArt.h"

namespace assetgen {

namespace {

constexpr int kMargin = 24;
constexpr int kCellW = CardArt::kFaceWidth;
constexpr int kCellH = CardArt::kFaceHeight;
constexpr int kThumb = 150;
constexpr Suit kSuits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};

}  // namespace

bool writeContactSheet(const std::string& path) {
    const int width = kMargin * 2 + 13 * kCellW;
    // The five margins are the top, one after each style, one after the backs and the bottom. The
    // height must match the steps y takes below.
    const int height = kMargin * 5 + 8 * kCellH + kCellH + kThumb;
    Picture sheet(width, height);
    cairo_t* cr = sheet.cr();
    {
        Picture felt = CardBackArt::backdrop(1);
        cairo_save(cr);
        // The axes are scaled separately, so the square backdrop stretches to cover the sheet.
        cairo_scale(cr, static_cast<double>(width) / felt.width(),
                    static_cast<double>(height) / felt.height());
        cairo_set_source_surface(cr, felt.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    CardFonts fonts;
    CardArt art(fonts);
    int y = kMargin;
    for (int style : {1, 2}) {
        for (Suit suit : kSuits) {
            for (int rank = 1; rank <= 13; ++rank) {
                // Faces are placed by their centre, so rank 1 lies half a cell from the margin and
                // rank 13 at 12.5 cells.
                art.drawComposedFace(cr, rank, suit, style, kMargin + (rank - 0.5) * kCellW, y + kCellH / 2.0,
                                     1.0);
            }
            y += kCellH;
        }
        y += kMargin;
    }
    // The backs are shown at the size the game draws them (card scale - 0.03 of the picture).
    const double backScale = 0.9655;
    for (int id = 1; id <= CardBackArt::kBackCount; ++id) {
        Picture back = CardBackArt::cardBack(id);
        double cx = kMargin + (id - 0.5) * kCellW;
        paintPicture(cr, back, cx - back.width() * backScale / 2,
                     y + (kCellH - back.height() * backScale) / 2, backScale);
    }
    Picture site = art.site(true);
    paintPicture(cr, site, kMargin + 10.5 * kCellW - site.width() / 2.0, y);
    Picture highlight = art.highlight();
    art.drawComposedFace(cr, 13, Suit::Spades, 1, kMargin + 12 * kCellW, y + kCellH / 2.0, 1.0);
    // Painted after the King so that the glow lies over the card.
    paintPicture(cr, highlight, kMargin + 12 * kCellW - highlight.width() / 2.0, y);
    y += kCellH + kMargin;
    for (int id = 1; id <= CardBackArt::kBackdropCount; ++id) {
        Picture bg = CardBackArt::backdrop(id);
        double x = kMargin + (id - 1) * (kThumb + 10);
        paintPicture(cr, bg, x, y, static_cast<double>(kThumb) / bg.width());
    }
    return sheet.savePng(path);
}

}  // namespace assetgen
