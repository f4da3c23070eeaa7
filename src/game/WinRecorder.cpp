/*
 * Turns one won game into stored counters, personal bests and challenge marks, and into the
 * numbers for the win board. recordWin() reads the old counters first, derives the result from
 * them, calls the hooks and then writes the statistics. While it runs, changedKeys_ points into
 * its result, so the helpers it calls list the keys they write there; called on their own, they
 * store without listing.
 */
#include "game/WinRecorder.h"

#include <algorithm>
#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "game/UndoStack.h"

using namespace SettingsKeys;

namespace {

// The counters as they stood before the win.
struct Counters {
    int streak = 0;
    int plays = 0;
    int wins = 0;
    int bestScore = 0;
    int bestTime = 0;
    int bestMoves = 0;
    int cumulativeScore = 0;
};

Counters readCounters(const engine::SettingsStore& store, const GameRules& rules) {
    auto of = [&](const char* base) {
        return counterWithin(store.getInt(StatisticsKeys::key(base, rules), 0));
    };
    Counters c;
    c.streak = of(kWinStreakNum);
    c.plays = of(kTotalPlayNum);
    c.wins = of(kTotalWinNum);
    c.bestScore = of(kBestScoreOfWin);
    c.bestTime = of(kBestTimeOfWin);
    c.bestMoves = of(kBestMovesOfWin);
    c.cumulativeScore = of(kCumulativeScoreOfWin);
    return c;
}

// 0 means no win yet, so the first win sets the best whatever it is.
int lowerBest(int stored, int value) { return stored != 0 && stored <= value ? stored : value; }

}  // namespace

// A null undo selects the process-wide stack. Only the pointer is kept, so a stack passed in must
// outlive the recorder.
WinRecorder::WinRecorder(StoreSource store, Today today, UndoStack* undo)
    : store_(std::move(store)), today_(std::move(today)), undo_(undo ? undo : UndoStack::share()) {}

int WinRecorder::counter(const std::string& key) const { return counterWithin(store().getInt(key, 0)); }

WinResult WinRecorder::recordWin(int score, int moves, int time) {
    WinResult result;
    changedKeys_ = &result.changedKeys;
    const Counters before = readCounters(store(), rules_);
    // Read before the new win total is stored; read afterwards, it would already include this win
    // and the 1 added below would count it twice.
    const int winsUnderAnyRules = StatisticsKeys::total(store(), kTotalWinNum);
    undo_->clear();

    const LocalDate today = today_();
    const std::string todayKey = formatKey(kWinsOfDayFormat, today.year, today.month, today.day);
    setInt(todayKey, counterPlus(counter(todayKey), 1));

    const int wins = counterPlus(before.wins, 1);
    result.wins = counterPlus(winsUnderAnyRules, 1);
    if (attributionCheck_) attributionCheck_(result.wins);
    // A tie is no record: 300 against a best of 300 plays the victory sound.
    result.sound = score > before.bestScore ? kNewRecordSound : kVictorySound;

    result.board =
        WinBoardData{moves, time, score, getBestScoreOfToday(score), std::max(score, before.bestScore)};
    // Has to be asked before recordChallengeSolution() sets the date's flag, after which the
    // answer would be false.
    result.board.firstChallengeSolution = solvesChallengeDate();
    if (showWinBoard_) showWinBoard_(result.board);

    auto of = [this](const char* base) { return StatisticsKeys::key(base, rules_); };
    setInt(of(kWinStreakNum), counterPlus(before.streak, 1));
    // A win does not add a play here; it only keeps plays from falling below wins. With 4 plays
    // stored and a fifth win, plays becomes 5.
    setInt(of(kTotalPlayNum), std::max(before.plays, wins));
    setInt(of(kTotalWinNum), wins);
    setInt(of(kBestScoreOfWin), result.board.record);
    // With 90 stored, a time of 75 replaces it and a time of 120 leaves it.
    setInt(of(kBestTimeOfWin), lowerBest(before.bestTime, time));
    setInt(of(kBestMovesOfWin), lowerBest(before.bestMoves, moves));
    setInt(of(kCumulativeScoreOfWin), counterPlus(before.cumulativeScore, score));
    refreshChallengeDate(score);
    recordChallengeSolution();
    // The pointer leads to a local result, so it must not outlive this call.
    changedKeys_ = nullptr;
    return result;
}

int WinRecorder::getBestScoreOfToday(int score) {
    const LocalDate today = today_();
    const std::string key = formatKey(kBestScoreOfDayFormat, today.year, today.month, today.day);
    // A day without an entry reads as 0, so a score of 0 is returned but not stored.
    const int stored = store().getInt(key, 0);
    if (stored >= score) return stored;
    setInt(key, score);
    return score;
}

void WinRecorder::refreshChallengeDate(int score) {
    if (!store().getBool(kCurrentGameIsChallenge, false)) return;
    const LocalDate date = challengeDate();
    const std::string bestKey = formatKey(kBestChallengeScoreOfMonthFormat, date.year, date.month);
    // A tie keeps the day already stored. The best score and its day are written together, under
    // the month of the challenge date, not of today.
    if (store().getInt(bestKey, 0) >= score) return;
    setInt(bestKey, score);
    setInt(formatKey(kBestDayOfMonthFormat, date.year, date.month), date.day);
}

bool WinRecorder::solvesChallengeDate() const {
    if (!store().getBool(kCurrentGameIsChallenge, false)) return false;
    const LocalDate date = challengeDate();
    return !store().getBool(formatKey(kIsChallengeSuccessFormat, date.year, date.month, date.day), false);
}

// Tests the flag itself before setting it, so a second call for the same date returns false and
// leaves the total alone.
bool WinRecorder::recordChallengeSolution() {
    if (!solvesChallengeDate()) return false;
    const LocalDate date = challengeDate();
    const std::string solvedKey = formatKey(kIsChallengeSuccessFormat, date.year, date.month, date.day);
    store().setBool(solvedKey, true);
    // setBool() goes straight to the store, past setInt(), so the key is listed here.
    if (changedKeys_ != nullptr) changedKeys_->push_back(solvedKey);
    setInt(kTotalChallengeSuccessNum, counterPlus(counter(kTotalChallengeSuccessNum), 1));
    return true;
}

LocalDate WinRecorder::deviceToday() {
    // Through the device-clock facade, so that a test standing the clock still fixes the day.
    const std::tm local = engine::Clock::localTime(engine::Clock::now());
    // std::tm counts years from 1900 and months from 0: 125 and 0 become 2025 and 1.
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The defaults apply field by field, so a missing day alone gives day 1 of the stored month.
LocalDate WinRecorder::storedChallengeDate() const {
    return LocalDate{store().getInt(kLastChallengeYear, 2016), store().getInt(kLastChallengeMonth, 5),
                     store().getInt(kLastChallengeDay, 1)};
}

void WinRecorder::setInt(const std::string& key, int value) {
    store().setInt(key, value);
    if (changedKeys_ != nullptr) changedKeys_->push_back(key);
}
