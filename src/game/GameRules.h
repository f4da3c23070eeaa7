#pragma once

#include <optional>
#include <string>

struct SolverRules;

// The rules a game is played by: one or three cards a turn, and how many times the waste may be
// turned back into the stock (without limit, as the game always allowed, or 2, 1 or none). The
// player chooses them on the options board, by a named set or freely; a game keeps the rules it
// was dealt with until it ends, whatever is chosen meanwhile.
class GameRules {
public:
    static constexpr int kUnlimited = -1;
    static constexpr int kMostRecycles = 2;  // the largest limit offered
    // The number of distinct rule sets (code() runs 0..kCount-1).
    static constexpr int kCount = 8;

    // The named sets beside the free choice.
    enum class Named { Easy, Classic, Expert, Own };

    // Draw one, no limit: the game's rules before limits existed, and the daily challenge's.
    GameRules() = default;
    // A limit outside 0..kMostRecycles counts as no limit.
    explicit GameRules(bool drawThree, int recycleLimit = kUnlimited);

    [[nodiscard]] static GameRules easy() { return GameRules(false, kUnlimited); }
    [[nodiscard]] static GameRules classic() { return GameRules(false, 2); }
    [[nodiscard]] static GameRules expert() { return GameRules(true, 0); }
    [[nodiscard]] static GameRules ofNamed(Named named);

    [[nodiscard]] bool drawThree() const { return drawThree_; }
    [[nodiscard]] int drawCount() const { return drawThree_ ? 3 : 1; }
    [[nodiscard]] int recycleLimit() const { return recycleLimit_; }
    [[nodiscard]] bool unlimited() const { return recycleLimit_ == kUnlimited; }
    // Whether the waste may be turned back once more after `used` recycles.
    [[nodiscard]] bool mayRecycle(int used) const { return unlimited() || used < recycleLimit_; }
    // Recycles still allowed after `used`; kUnlimited without a limit.
    [[nodiscard]] int recyclesLeft(int used) const;
    // Which named set these rules are, or Own.
    [[nodiscard]] Named named() const;
    // The same rules for the solver (include game/PyramidSolver.h to use it).
    [[nodiscard]] SolverRules solverRules() const;

    // A small number naming the rules, for saved games and game numbers: 0..kCount-1.
    [[nodiscard]] int code() const;
    [[nodiscard]] static std::optional<GameRules> fromCode(int code);

    // Without a limit the statistics keep the keys they always had (they were counted in both
    // draw modes); each limited set has keys of its own, the old key with this suffix.
    [[nodiscard]] bool keepsDefaultStatistics() const { return unlimited(); }
    [[nodiscard]] std::string statisticsSuffix() const;

    // The rules the player has chosen ("st_is_draw_3", "st_recycle_limit"), and choosing them.
    [[nodiscard]] static GameRules chosen();
    void choose() const;

    bool operator==(const GameRules& other) const = default;

private:
    bool drawThree_ = false;
    int recycleLimit_ = kUnlimited;
};
