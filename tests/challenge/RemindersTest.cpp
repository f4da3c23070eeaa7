// Reminders: the three notifications with their ids, texts, delays and reports, the once-a-day
// challenge notification, and the start-of-day invitation.

#include <string>
#include <vector>

#include "ChallengeBoardFixture.h"
#include "game/SettingsKeys.h"
#include "host/Reminders.h"

// Shown by the assertions when a call differs.
inline void PrintTo(const RecordingHost::Call& call, std::ostream* out) {
    *out << call.method << "(";
    for (const auto& arg : call.args) *out << '"' << arg << "\" ";
    *out << ")";
}

class RemindersTest : public ChallengeBoardTest {
protected:
    // Keeping just the setNotification calls lets a test compare the whole list, although posting
    // also sends events.
    std::vector<RecordingHost::Call> notifications() const { return host_->callsTo("setNotification"); }
    // The call that schedules a notification whose text has this key.
    static RecordingHost::Call notification(const char* key, int delayMs, int id) {
        // The host records arguments as strings, so both numbers go through to_string. The title
        // is a literal because it is not translated.
        return {
            "setNotification",
            {"Solitaire", Language::shared()->getValue(key), std::to_string(delayMs), std::to_string(id)}};
    }
    Reminders& manage() { return *Reminders::share(); }
};

// The target is eleven o'clock tomorrow even when today's eleven is still ahead. At 9:30 there are
// 14.5 hours to midnight and 11 more after it, 25.5 hours or 91800000 ms. At exactly 11:00 the
// delay is a full day, not zero.
TEST_F(RemindersTest, TheChallengeNotificationFiresAtElevenTheNextDay) {
    const struct {
        int hour, minute, second, delayMs;
    } cases[] = {
        {9, 30, 0, 91800000},
        {23, 59, 59, 39601000},
        {0, 0, 0, 126000000},
        {11, 0, 0, 86400000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
        // The date fields stay zero, so the delay has to come from the time of day alone.
        std::tm local{};
        local.tm_hour = c.hour;
        local.tm_min = c.minute;
        local.tm_sec = c.second;
        EXPECT_EQ(Reminders::delayToNextDailyChallenge(local), c.delayMs);
    }
}

TEST_F(RemindersTest, TheChallengeNotificationIsScheduledOncePerDeviceDay) {
    setDeviceTime(2017, 3, 5, 9, 30, 0);
    EXPECT_TRUE(manage().tryToPostDailyChallenge());
    // The first call leaves a flag under the device date, and this second call finds it and
    // schedules nothing. The key has no zero padding, as in 2017_3_5.
    EXPECT_FALSE(manage().tryToPostDailyChallenge());
    EXPECT_EQ(
        notifications(),
        (std::vector<RecordingHost::Call>{notification("New Daily Challenge is ready.", 91800000, 10001)}));
    EXPECT_TRUE(store().getBool("Is_notification_daily_challenge_2017_3_5", false));
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"SystemNotify:NotifyDailyChallenge"});

    // The next day it is due again, whatever the invitation switch says.
    store().setBool(SettingsKeys::kIsNotifyChallenge, false);
    // A new date means a new key, so the flag of March 5 no longer blocks. One second to midnight
    // plus eleven hours gives 39601000 ms.
    setDeviceTime(2017, 3, 6, 23, 59, 59);
    EXPECT_TRUE(manage().tryToPostDailyChallenge());
    EXPECT_EQ(notifications().back(), notification("New Daily Challenge is ready.", 39601000, 10001));
}

TEST_F(RemindersTest, TheComeBackAndUnfinishedGameNotificationsAreScheduledEveryTime) {
    EXPECT_TRUE(manage().tryToPostThreeDaysLeave());
    EXPECT_TRUE(manage().tryToPostThreeDaysLeave());
    EXPECT_TRUE(manage().tryToPostNoWin());
    // Three days are 3 x 86400 x 1000 = 259200000 ms. The unfinished-game delay below, 3600000 ms,
    // is one hour.
    const auto threeDays = notification("Free and no ads. Enjoy it please!!", 259200000, 10002);
    EXPECT_EQ(notifications(), (std::vector<RecordingHost::Call>{
                                   threeDays, threeDays,
                                   notification("You are running an unfinished game.", 3600000, 10003)}));
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"SystemNotify:NotifyThreeDaysLeave",
                                                      "SystemNotify:NotifyThreeDaysLeave",
                                                      "SystemNotify:NotifyNoFinishGame"}));
}

TEST_F(RemindersTest, TheTextsFollowTheCurrentLanguageAndTheTitleDoesNot) {
    useLanguage(3);  // French
    manage().tryToPostNoWin();
    ASSERT_EQ(notifications().size(), 1u);
    const RecordingHost::Call call = notifications().front();
    EXPECT_EQ(call.args.at(0), "Solitaire");
    EXPECT_EQ(call.args.at(1), Language::shared()->getValue("You are running an unfinished game."));
    // Without this check the comparison above would also pass if the lookup merely handed the key
    // back.
    EXPECT_NE(call.args.at(1), "You are running an unfinished game.");
}

TEST_F(RemindersTest, TheInvitationIsDueOnTheFirstStartOfADayOnceAGameWasPlayed) {
    setDeviceTime(2017, 3, 5);
    // The start is counted even when no invitation is due, which uses up the first start of that
    // day.
    EXPECT_FALSE(manage().countStartAndIsInviteDue()) << "no game played yet";
    EXPECT_EQ(store().getInt("Play_Num_Of_2017_3_5", 0), 1);

    // With a game now on record, the day's counter is the remaining reason to refuse.
    store().setInt(SettingsKeys::kTotalPlayNum, 1);
    EXPECT_FALSE(manage().countStartAndIsInviteDue()) << "second start of the day";
    EXPECT_EQ(store().getInt("Play_Num_Of_2017_3_5", 0), 2);

    // The counter is kept per date, so it begins again at zero and the first start is due once
    // more.
    setDeviceTime(2017, 3, 6);
    EXPECT_TRUE(manage().countStartAndIsInviteDue());
    EXPECT_FALSE(manage().countStartAndIsInviteDue());

    setDeviceTime(2017, 3, 7);
    store().setBool(SettingsKeys::kIsNotifyChallenge, false);
    EXPECT_FALSE(manage().countStartAndIsInviteDue()) << "invitations switched off";
    // Switching invitations off suppresses the answer but not the counting.
    EXPECT_EQ(store().getInt("Play_Num_Of_2017_3_7", 0), 1);
}
