#pragma once

#include "game/GameRules.h"
#include "game/Pyramid.h"
#include "game/StockAndWaste.h"

// Whether a game has come to a stop without the solver: no card can leave the table any more.
namespace DeadEnd {

// True when the pyramid still holds cards and no pair and no King can be taken, now or after
// any number of turns the rules allow: turning the stock through all its cards and the waste
// back into it (while a recycle is left) brings none. (The recycled stock comes again in the
// same order, so one full round shows every card that will ever lie on top of the stock or the
// waste.) With no recycle left this can happen with cards still in the stock.
bool noMovesLeft(const Pyramid& place, const StockAndWaste& hand, const GameRules& rules, int recyclesUsed);

}  // namespace DeadEnd
