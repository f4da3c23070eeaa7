#pragma once

#include <vector>

#include "game/PyramidGame.h"
#include "game/SolverPosition.h"

// The positions a game passed through, as its undo stack can bring them back.
namespace UndoTrail {

// Element k is the position k presses of undo back: the position now first, the position the
// undo stack reaches at its bottom (the deal, or the resumed position) last. The game is only
// read: its undo stack and its saved file stay as they are.
std::vector<SolverPosition> positionsBack(const PyramidGame& game);

}  // namespace UndoTrail
