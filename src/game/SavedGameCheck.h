#pragma once

#include <string>

#include "game/HandCardArea.h"
#include "game/PlaceCardArea.h"

// The check every restored position passes before it is played: the running game when the app
// starts, and the deal of a replay.
namespace SavedGameCheck {

// Why the position cannot come from any game, or an empty text when it can.
[[nodiscard]] std::string whyImpossible(const PlaceCardArea& place, const HandCardArea& hand);

}  // namespace SavedGameCheck
