#pragma once

#include <string>

#include "game/GameRules.h"

// How a set of rules is named to the player, in the current language.
namespace RulesName {

// "Easy", "Classic", "Expert", or "Own rules".
[[nodiscard]] std::string of(const GameRules& rules);
// The statistics set the rules count in: "Recycles: Unlimited" for every game without a limit
// (either draw mode), the set's name for Classic and Expert, else "Draw 3 cards, Recycles: 1".
[[nodiscard]] std::string ofStatistics(const GameRules& rules);

}  // namespace RulesName
