/*
 * Translates game starts, departures and wins into analytics level events. Starts and ends build a
 * level's name the same way, so the two events of one level match. A new game calls
 * reportLevelLeft() first and reportLevelStarted() after the deal.
 */
#include "host/LevelReport.h"

#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "host/Analytics.h"

namespace {

constexpr const char* kNormalGame = "NormalGame";

void reportEnd(const std::string& level, bool pyramidEmpty) {
    if (pyramidEmpty) {
        Analytics::finishLevel(level);
    } else {
        Analytics::failLevel(level);
    }
}

}  // namespace

std::string LevelReport::dailyLevelName(int dayIndex) { return "daily-" + std::to_string(dayIndex); }

void LevelReport::reportNewGameStartLevel() { Analytics::startLevel(kNormalGame); }

void LevelReport::reportDailyChallengeStartLevel(int dayIndex) {
    Analytics::startLevel(dailyLevelName(dayIndex));
}

void LevelReport::reportNewGameEndLevel(bool pyramidEmpty) { reportEnd(kNormalGame, pyramidEmpty); }

void LevelReport::reportDailyChallengeEndLevel(int dayIndex, bool pyramidEmpty) {
    reportEnd(dailyLevelName(dayIndex), pyramidEmpty);
}

void LevelReport::reportLeavingLevel(int leavingDayIndex, bool pyramidEmpty) {
    // The stored flag must still describe the game being left, so this has to run before it
    // changes for the next one; an unset flag counts as a normal game.
    if (engine::SettingsStore::share()->getBool(SettingsKeys::kCurrentGameIsChallenge, false)) {
        reportDailyChallengeEndLevel(leavingDayIndex, pyramidEmpty);
    } else {
        reportNewGameEndLevel(pyramidEmpty);
    }
}

void LevelReport::reportLevelLeft(InitGameType type, int leavingDayIndex, bool pyramidEmpty) {
    // `type` is the game about to start, not the one ending. Starting challenge 5 from an
    // unfinished normal game fails "NormalGame" here, then reportLevelStarted() starts "daily-5".
    if (type == INIT_NEW_GAME || type == INIT_WIN_DEAL || type == INIT_CHALLENGE) {
        reportLeavingLevel(leavingDayIndex, pyramidEmpty);
    }
}

void LevelReport::reportLevelStarted(InitGameType type, int newDayIndex) {
    if (type == INIT_NEW_GAME || type == INIT_WIN_DEAL) {
        reportNewGameStartLevel();
    } else if (type == INIT_CHALLENGE) {
        reportDailyChallengeStartLevel(newDayIndex);
    }
}

void LevelReport::reportWin(int dayIndex) { reportLeavingLevel(dayIndex, true); }
