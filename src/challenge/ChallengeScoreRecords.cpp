#include "challenge/ChallengeScoreRecords.h"

#include "challenge/DailyChallengeManage.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"

namespace {

namespace keys = SettingsKeys;

engine::SettingsStore* store() { return engine::SettingsStore::share(); }

bool currentGameIsChallenge() { return store()->getBool(keys::kCurrentGameIsChallenge, false); }

}  // namespace

int ChallengeScoreRecords::getBestScoreOfToday(int score) {
    // The device's day, not the challenge clock: this record belongs to every game.
    const std::tm today = engine::Clock::localTime(engine::Clock::now());
    const std::string key =
        keys::formatKey(keys::kBestScoreOfDayFormat, today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    const int best = store()->getInt(key, 0);
    if (best >= score) return best;
    store()->setInt(key, score);
    return score;
}

void ChallengeScoreRecords::refreshChallengeDate(int score) {
    if (!currentGameIsChallenge()) return;
    const DailyChallengeManage* challenge = DailyChallengeManage::share();
    const int year = challenge->getChallengeYear();
    const int month = challenge->getChallengeMonth();
    const std::string bestKey = keys::formatKey(keys::kBestChallengeScoreOfMonthFormat, year, month);
    if (store()->getInt(bestKey, 0) >= score) return;
    store()->setInt(bestKey, score);
    store()->setInt(keys::formatKey(keys::kBestDayOfMonthFormat, year, month), challenge->getChallengeDay());
}

bool ChallengeScoreRecords::recordSolvedChallenge() {
    DailyChallengeManage* challenge = DailyChallengeManage::share();
    const int year = challenge->getChallengeYear();
    const int month = challenge->getChallengeMonth();
    const int day = challenge->getChallengeDay();
    if (!currentGameIsChallenge() || challenge->isChallengeSuccess(year, month, day)) return false;
    challenge->setJustNowSuccess(true);
    challenge->success(year, month, day);
    engine::MessageBus::share()->post("msgShowOptionBoard", kDailyChallengeBoard);
    store()->setInt(keys::kTotalChallengeSuccessNum, store()->getInt(keys::kTotalChallengeSuccessNum, 0) + 1);
    return true;
}
