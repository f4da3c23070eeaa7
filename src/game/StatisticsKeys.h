#pragma once

#include <string>
#include <vector>

#include "game/GameRules.h"

namespace engine {
class SettingsStore;
}

// The statistics are kept per set of rules. Games without a recycle limit, in either draw mode,
// count under the keys the statistics always had ("strgTotalWinNum"); each limited set counts
// under keys of its own, the same key with the set's suffix ("strgTotalWinNum_draw1_recycles2").
namespace StatisticsKeys {

// The sets, the default one first: a representative of each (the default set's is draw one).
[[nodiscard]] std::vector<GameRules> sets();
// The place in sets() of the set the rules count in.
[[nodiscard]] int setIndexOf(const GameRules& rules);
// A statistics key of the set the rules count in.
[[nodiscard]] std::string key(const char* base, const GameRules& rules);
// A counter summed over every set: the player's games or wins under any rules, for what asks
// about the player rather than a set (ads, reminders, attribution, whether a replay exists).
[[nodiscard]] int total(const char* base);
[[nodiscard]] int total(const engine::SettingsStore& store, const char* base);

}  // namespace StatisticsKeys
