/*
 * Splits each statistic over the sets of rules and sums it up again; sets() fixes the order that
 * setIndexOf() and total() rely on.
 */
#include "game/StatisticsKeys.h"

#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

std::vector<GameRules> StatisticsKeys::sets() {
    std::vector<GameRules> all{GameRules()};
    for (int code = 0; code < GameRules::kCount; ++code) {
        const GameRules rules = *GameRules::fromCode(code);
        // The first entry already stands for these rules; listing them again would make total()
        // add the same key twice.
        if (!rules.keepsDefaultStatistics()) all.push_back(rules);
    }
    return all;
}

int StatisticsKeys::setIndexOf(const GameRules& rules) {
    if (rules.keepsDefaultStatistics()) return 0;
    const std::vector<GameRules> all = sets();
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i] == rules) return static_cast<int>(i);
    return 0;
}

std::string StatisticsKeys::key(const char* base, const GameRules& rules) {
    return std::string(base) + rules.statisticsSuffix();
}

int StatisticsKeys::total(const char* base) { return total(*engine::SettingsStore::share(), base); }

int StatisticsKeys::total(const engine::SettingsStore& store, const char* base) {
    int sum = 0;
    // Each value is bounded before it is added, so a negative one in one set cannot eat into
    // another's count.
    for (const GameRules& rules : sets())
        sum = SettingsKeys::counterPlus(sum, SettingsKeys::counterWithin(store.getInt(key(base, rules), 0)));
    return sum;
}
