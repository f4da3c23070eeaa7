/*
 * Connects the end of a won game to the stored records: two methods hand the score to a
 * WinRecorder made for the call, and the third marks a challenge date solved and asks for the
 * board.
 */
#include "challenge/ChallengeScoreRecords.h"

#include "challenge/DailyChallengeManage.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "game/WinRecorder.h"

namespace {

namespace keys = SettingsKeys;

engine::SettingsStore* store() { return engine::SettingsStore::share(); }

bool currentGameIsChallenge() { return store()->getBool(keys::kCurrentGameIsChallenge, false); }

}  // namespace

int ChallengeScoreRecords::getBestScoreOfToday(int score) {
    // The device's day, not the challenge clock: this record belongs to every game.
    WinRecorder recorder(WinRecorder::deviceToday);
    return recorder.getBestScoreOfToday(score);
}

void ChallengeScoreRecords::refreshChallengeDate(int score) {
    WinRecorder recorder(WinRecorder::deviceToday);
    // The recorder gets a function that reads the challenge date from DailyChallengeManage when
    // called.
    recorder.setChallengeDate([] {
        const DailyChallengeManage* challenge = DailyChallengeManage::share();
        return LocalDate{challenge->getChallengeYear(), challenge->getChallengeMonth(),
                         challenge->getChallengeDay()};
    });
    recorder.refreshChallengeDate(score);
}

bool ChallengeScoreRecords::recordSolvedChallenge() {
    DailyChallengeManage* challenge = DailyChallengeManage::share();
    const int year = challenge->getChallengeYear();
    const int month = challenge->getChallengeMonth();
    const int day = challenge->getChallengeDay();
    // Tested before success() marks the date; afterwards it would always look solved. Replaying a
    // solved date stops here, so the total counts each date once.
    if (!currentGameIsChallenge() || challenge->isChallengeSuccess(year, month, day)) return false;
    // Set before the board is requested, because the board's init reads this flag to decide
    // whether to celebrate.
    challenge->setJustNowSuccess(true);
    challenge->success(year, month, day);
    engine::MessageBus::share()->post("msgShowOptionBoard", kDailyChallengeBoard);
    store()->setInt(keys::kTotalChallengeSuccessNum, store()->getInt(keys::kTotalChallengeSuccessNum, 0) + 1);
    return true;
}
