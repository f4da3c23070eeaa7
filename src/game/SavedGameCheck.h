#pragma once

#include <string>

#include "game/Pyramid.h"
#include "game/StockAndWaste.h"

// The check every restored position passes before it is played: the running game when the app
// starts, and the deal of a replay.
namespace SavedGameCheck {

// Why the position cannot come from any game, or an empty text when it can.
[[nodiscard]] std::string whyImpossible(const Pyramid& place, const StockAndWaste& hand);

}  // namespace SavedGameCheck
