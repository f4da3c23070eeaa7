/*
 * Draws the card-face pictures and saves them under Pic/, sharing one CardArt built on one
 * CardFonts. Pictures that differ between the two styles are written inside the style loop, the
 * rest once outside it. File names for ranks, suits and courts come from CardArt.
 */
#include "CardPictures.h"

#include "CardArt.h"

namespace assetgen {

namespace {

constexpr Suit kSuits[] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
// Card-front styles: 1 has no suffix, 2 the "-s2" suffix.
constexpr int kStyles[] = {1, 2};

std::string pic(const std::string& name) { return "Pic/" + name + ".png"; }

}  // namespace

void writeCardPictures(OutputDir& out) {
    // Declared before art, which is built on it, so it is destroyed after it.
    CardFonts fonts;
    CardArt art(fonts);
    out.savePng(art.faceBackground(), "Pic/Card-BG-Default.png");
    for (int style : kStyles) {
        // Thirteen ranks in two colours make 26 number pictures per style, 52 in total.
        for (int rank = 1; rank <= 13; ++rank) {
            for (bool red : {false, true}) {
                out.savePng(art.rankNumber(rank, red, style), pic(CardArt::rankNumberName(rank, red, style)));
            }
        }
        for (Suit suit : kSuits) {
            out.savePng(art.suitMark(suit, style), pic(CardArt::suitMarkName(suit, style)));
            for (int rank = 11; rank <= 13; ++rank) {
                out.savePng(art.courtPicture(rank, suit, style), pic(CardArt::courtName(rank, suit, style)));
            }
        }
        out.savePng(art.stylePreview(style), style == 1 ? "Pic/Card-Style-01.png" : "Pic/Card-Style-02.png");
    }
    for (Suit suit : kSuits)
        out.savePng(art.aceCard(suit), std::string("Pic/Card-A-") + suitWord(suit) + ".png");
    out.savePng(art.site(false), "Pic/Card-Site.png");
    out.savePng(art.site(true), "Pic/Card-Site-Empty.png");
    out.savePng(art.highlight(), "Pic/UI_Card_Yellow_Light.png");
}

}  // namespace assetgen
