#pragma once

#include <optional>
#include <vector>

#include "game/PyramidGame.h"
#include "game/GameRandom.h"
#include "game/PyramidSolverTrials.h"

// Random legal moves on a game driver, for soaks, tests and benchmarks: the positions a
// careless player reaches, wins, dead ends and all.
namespace RandomPlay {

struct Step {
    enum Kind { Pair, King, Turn };
    Kind kind = Turn;
    CardSpot first;
    CardSpot second;  // Pair only
};

// Every removal open to the player now (pairs once each, Kings), then turning the stock when
// there is anything to turn, or to recycle while the rules allow it.
std::vector<Step> legalSteps(const PyramidGame& game);
// Chooses one step: a random removal half of the time when there is one, otherwise a turn (or
// a removal when nothing can be turned). Nothing when no step is left.
std::optional<Step> pick(const PyramidGame& game, GameRandom& random);
// Plays the step pick chooses; false when no step is left.
bool playOne(PyramidGame& game, GameRandom& random);
// Plays the step on the game; false when the game refused it.
bool play(PyramidGame& game, const Step& step);

}  // namespace RandomPlay
