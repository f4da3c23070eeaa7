#pragma once

#include "game/HandCardArea.h"
#include "game/PlaceCardArea.h"

// Whether a game has come to a stop without the solver: no card can leave the table any more.
namespace DeadEnd {

// True when the pyramid still holds cards and no pair and no King can be taken, now or after
// any number of turns: turning the stock through all its cards and the waste back into it
// brings none. (The recycled stock comes again in the same order, so one full round shows
// every card that will ever lie on top of the stock or the waste.)
bool noMovesLeft(const PlaceCardArea& place, const HandCardArea& hand, bool drawThree);

}  // namespace DeadEnd
