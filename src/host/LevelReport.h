#pragma once

#include <string>

#include "game/InitGameType.h"

// Which level events a game start and a win report. A level is "NormalGame" or
// "daily-<day index>"; its end is "finished" when the pyramid is empty, else "failed".
// (Level events themselves wait for the first game, see Analytics.)
class LevelReport {
public:
    [[nodiscard]] static std::string dailyLevelName(int dayIndex);

    static void reportNewGameStartLevel();
    static void reportDailyChallengeStartLevel(int dayIndex);
    static void reportNewGameEndLevel(bool pyramidEmpty);
    static void reportDailyChallengeEndLevel(int dayIndex, bool pyramidEmpty);

    // The end of the level being left: the challenge form when "strgCurrentGameIsChallenge"
    // is set, else the new-game form.
    static void reportLeavingLevel(int leavingDayIndex, bool pyramidEmpty);
    // At a game start, before the deal: a new game, a winning deal and a daily challenge end
    // the level being left; a replay and a resumed game report nothing.
    static void reportLevelLeft(InitGameType type, int leavingDayIndex, bool pyramidEmpty);
    // After the deal (the play count now includes the new game): the new level starts.
    static void reportLevelStarted(InitGameType type, int newDayIndex);
    // A win ends the current level as finished.
    static void reportWin(int dayIndex);
};
