#pragma once

#include <cairo.h>

namespace assetgen {

// The four suits in the game's order: spades, hearts, clubs, diamonds (odd ones are red).
enum class Suit { Spades = 0, Hearts = 1, Clubs = 2, Diamonds = 3 };

inline bool isRed(Suit s) { return static_cast<int>(s) % 2 == 1; }
const char* suitWord(Suit s);

// Adds the outline of a suit mark to the current path, centred on (cx, cy), fitting a square of
// side `size` (the mark touches the top and bottom of that square).
void suitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);

}  // namespace assetgen
