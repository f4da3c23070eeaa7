#pragma once

#include <string>

#include "Picture.h"
#include "SuitShapes.h"
#include "Typeface.h"

namespace assetgen {

// The typefaces the card pictures use; one set per job (faces are not shared between threads).
struct CardFonts {
    Typeface serif{FontFiles::kSerifBold};
    Typeface serifCondensed{FontFiles::kSerifCondensedBold};
    Typeface sans{FontFiles::kSansBold};
    Typeface sansCondensed{FontFiles::kSansCondensedBold};
};

// Draws the card face parts that the card sprite composes: the face background (with the 10 %
// margin the sprite's 0.9 factor expects), the rank numbers, the suit marks and the court
// pictures of both card-front styles, and the pictures made from whole cards.
class CardArt {
public:
    // The face background's size; 90 % of it is the visible card (100.8 x 140.4).
    static constexpr int kFaceWidth = 112;
    static constexpr int kFaceHeight = 156;
    // A card back fills its picture; drawn at (card scale - 0.03) inside the card node it covers
    // the same area as a face on screen.
    static constexpr int kBackWidth = 104;
    static constexpr int kBackHeight = 145;

    explicit CardArt(const CardFonts& fonts) : fonts_(fonts) {}

    [[nodiscard]] Picture faceBackground() const;
    // Rank 1..13 as "A", "2" ... "10", "J", "Q", "K".
    [[nodiscard]] Picture rankNumber(int rank, bool red, int style) const;
    [[nodiscard]] Picture suitMark(Suit suit, int style) const;
    // Rank 11..13.
    [[nodiscard]] Picture courtPicture(int rank, Suit suit, int style) const;
    // The empty-pile outline; the empty variant is brighter (stock and waste).
    [[nodiscard]] Picture site(bool empty) const;
    // The yellow glow that marks a hinted card.
    [[nodiscard]] Picture highlight() const;
    // A whole ace, larger, for the start screen's fan.
    [[nodiscard]] Picture aceCard(Suit suit) const;
    // Three fanned cards showing a card-front style.
    [[nodiscard]] Picture stylePreview(int style) const;

    // Draws a face composed exactly as the card sprite composes it, the card's centre at
    // (cx, cy) in cairo space, everything scaled by `scale`.
    void drawComposedFace(cairo_t* cr, int rank, Suit suit, int style, double cx, double cy,
                          double scale) const;

    // "Card-Red-Num-07-s2" and friends, without "Pic/" and ".png".
    static std::string rankNumberName(int rank, bool red, int style);
    static std::string suitMarkName(Suit suit, int style);
    static std::string courtName(int rank, Suit suit, int style);

private:
    void drawCourtClassic(cairo_t* cr, int rank, Suit suit) const;
    void drawCourtModern(cairo_t* cr, int rank, Suit suit, double w, double h) const;

    const CardFonts& fonts_;
};

}  // namespace assetgen
