/*
 * Schedules three kinds of local notification through the host and counts the day's starts of the
 * table. The try methods choose a text, delay and id and hand them to post(), which passes them on
 * and reports them. What must outlast a run lies in the settings store under keys that carry the
 * device's date, so a new day starts with unset keys and nothing has to be reset.
 */
#include "host/Reminders.h"

#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "screen/Language.h"

namespace {

namespace keys = SettingsKeys;

constexpr int kMsPerSecond = 1000;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

std::tm deviceToday() { return engine::Clock::localTime(engine::Clock::now()); }

// A per-day key of the device's date.
std::string todayKey(const char* format) {
    const std::tm today = deviceToday();
    // tm_year counts from 1900 and tm_mon from 0, so January arrives here as 0 and goes into the
    // key as 1.
    return keys::formatKey(format, today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
}

}  // namespace

Reminders* Reminders::share() {
    static auto* manage = new Reminders();
    return manage;
}

// At 09:30:00, 34200 of the 126000 seconds are gone, which leaves 91800 seconds or 91800000 ms.
// The longest delay, at midnight, is 126000000 ms and still fits an int.
int Reminders::delayToNextDailyChallenge(const std::tm& local) {
    const int sinceMidnight =
        local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec;
    return (kDailyChallengeSecondsAfterMidnight - sinceMidnight) * kMsPerSecond;
}

void Reminders::post(const char* textKey, int delayMs, int id, const char* reportValue) {
    HostServices::share()->setNotification(kTitle, Language::shared()->getValue(textKey), delayMs, id);
    Analytics::reportEventParam("SystemNotify", reportValue);
}

bool Reminders::tryToPostDailyChallenge() {
    engine::SettingsStore* store = engine::SettingsStore::share();
    const std::string key = todayKey(keys::kIsNotificationDailyChallengeFormat);
    if (store->getBool(key, false)) return false;
    store->setBool(key, true);
    post("New Daily Challenge is ready.", delayToNextDailyChallenge(deviceToday()), kDailyChallengeId,
         "NotifyDailyChallenge");
    return true;
}

bool Reminders::tryToPostThreeDaysLeave() {
    post("Free and no ads. Enjoy it please!!", kThreeDaysMs, kThreeDaysLeaveId, "NotifyThreeDaysLeave");
    return true;
}

bool Reminders::tryToPostNoWin() {
    post("You are running an unfinished game.", kOneHourMs, kNoFinishGameId, "NotifyNoFinishGame");
    return true;
}

bool Reminders::countStartAndIsInviteDue() {
    engine::SettingsStore* store = engine::SettingsStore::share();
    const bool invitationsOn = store->getBool(keys::kIsNotifyChallenge, keys::kDefaultIsNotifyChallenge);
    const int gamesPlayed = StatisticsKeys::total(keys::kTotalPlayNum);
    const std::string key = todayKey(keys::kPlayNumOfDayFormat);
    const int startsToday = store->getInt(key, 0);
    store->setInt(key, startsToday + 1);
    // startsToday is the count before this start, so 0 means the first. The start is counted even
    // with invitations off, so switching them on later the same day brings none until the next
    // day.
    return startsToday == 0 && invitationsOn && gamesPlayed >= 1;
}
