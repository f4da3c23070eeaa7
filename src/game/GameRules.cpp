/*
 * Converts a rule set between its forms: a named set, a small code, a statistics key suffix, the
 * solver's rules and the player's stored choice. The constructor turns an out-of-range limit into
 * kUnlimited, so the other methods can rely on a limit of -1 to kMostRecycles. code() and
 * fromCode() must stay exact inverses, because game numbers are built on the codes.
 */
#include "game/GameRules.h"

#include "engine/platform/SettingsStore.h"
#include "game/PyramidSolver.h"
#include "game/SettingsKeys.h"

namespace {

// Limits in the order of the codes: the unlimited sets take codes 0 and 4.
constexpr int kLimits = GameRules::kMostRecycles + 2;

// Shifts the limits 0, 1 and 2 to 1, 2 and 3, leaving 0 for no limit.
int limitIndex(int limit) { return limit == GameRules::kUnlimited ? 0 : limit + 1; }

}  // namespace

GameRules::GameRules(bool drawThree, int recycleLimit)
    : drawThree_(drawThree),
      recycleLimit_(recycleLimit >= 0 && recycleLimit <= kMostRecycles ? recycleLimit : kUnlimited) {}

GameRules GameRules::ofNamed(Named named) {
    switch (named) {
        case Named::Classic:
            return classic();
        case Named::Expert:
            return expert();
        default:
            return easy();
    }
}

int GameRules::recyclesLeft(int used) const {
    if (unlimited()) return kUnlimited;
    // Stops at 0, since a negative result such as -1 would read as kUnlimited.
    return used >= recycleLimit_ ? 0 : recycleLimit_ - used;
}

GameRules::Named GameRules::named() const {
    // Own is left out of the search because ofNamed() answers it with the easy rules.
    for (Named n : {Named::Easy, Named::Classic, Named::Expert})
        if (ofNamed(n) == *this) return n;
    return Named::Own;
}

SolverRules GameRules::solverRules() const { return SolverRules{drawCount(), recycleLimit_}; }

// Expert, three cards and no recycle, is 4 + 1 = 5; fromCode(5) finds index 1, hence limit 0, and
// three cards because 5 >= 4.
int GameRules::code() const { return (drawThree_ ? kLimits : 0) + limitIndex(recycleLimit_); }

std::optional<GameRules> GameRules::fromCode(int code) {
    if (code < 0 || code >= kCount) return std::nullopt;
    const int index = code % kLimits;
    return GameRules(code >= kLimits, index == 0 ? kUnlimited : index - 1);
}

std::string GameRules::statisticsSuffix() const {
    if (keepsDefaultStatistics()) return "";
    return std::string("_draw") + (drawThree_ ? "3" : "1") + "_recycles" + std::to_string(recycleLimit_);
}

GameRules GameRules::chosen() {
    const auto* store = engine::SettingsStore::share();
    // A stored limit outside the range passes through the constructor and becomes no limit.
    return GameRules(store->getBool(SettingsKeys::kIsDraw3, false),
                     store->getInt(SettingsKeys::kRecycleLimit, SettingsKeys::kDefaultRecycleLimit));
}

void GameRules::choose() const {
    auto* store = engine::SettingsStore::share();
    store->setBool(SettingsKeys::kIsDraw3, drawThree_);
    store->setInt(SettingsKeys::kRecycleLimit, recycleLimit_);
}
