/*
 * Turns a set of rules into display text, either its own name or the statistics set it counts in.
 * Both functions fetch their words through text(), and ofStatistics() falls back on of() for named
 * sets.
 */
#include "screen/RulesName.h"

#include "screen/LangKeys.h"
#include "screen/Language.h"

namespace {

// A key without a text in the current language stands in for itself, so the player sees the key
// rather than a blank.
std::string text(const char* key) {
    const std::string value = Language::shared()->getValue(key);
    return value.empty() ? key : value;
}

std::string recycles(const GameRules& rules) {
    // Unlimited is asked first, so the limit's number is looked at only when there is a limit; 0
    // gets its own words and 2 is written as "2".
    const std::string limit = rules.unlimited()           ? text(LangKeys::kUnlimited)
                              : rules.recycleLimit() == 0 ? text(LangKeys::kNoRecycle)
                                                          : std::to_string(rules.recycleLimit());
    return text(LangKeys::kRecycles) + ": " + limit;
}

}  // namespace

std::string RulesName::of(const GameRules& rules) {
    switch (rules.named()) {
        case GameRules::Named::Easy:
            return text(LangKeys::kEasy);
        case GameRules::Named::Classic:
            return text(LangKeys::kClassic);
        case GameRules::Named::Expert:
            return text(LangKeys::kExpert);
        default:
            return text(LangKeys::kOwnRules);
    }
}

std::string RulesName::ofStatistics(const GameRules& rules) {
    // The order matters: rules that keep the default statistics are described by their recycles
    // even when they have a name, and only the rest reach the name test.
    if (rules.keepsDefaultStatistics()) return recycles(rules);
    if (rules.named() != GameRules::Named::Own) return of(rules);
    return text(rules.drawThree() ? LangKeys::kDrawThreeCards : LangKeys::kDrawOneCard) + ", " + recycles(rules);
}
