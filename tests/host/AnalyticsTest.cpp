/*
 * Checks what is reported about play: plain events, the start and end of levels, and attribution
 * tokens. The first group calls Analytics or LevelReport and compares the host's recorded calls,
 * with the play count and the challenge flag in the settings store steering the result. The second
 * group calls judgeAdjustEvent, which combines the online options, the stored win counts and an
 * AdjustFacts value holding the date, the step to the previous day and the launch count. A token
 * once sent is remembered in the store, so order matters within a test.
 */
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "game/SettingsKeys.h"
#include "host/AdjustEventRule.h"
#include "host/Analytics.h"
#include "host/HostTestFixture.h"
#include "host/LevelReport.h"

namespace {

class AnalyticsTest : public HostTest {};

TEST_F(AnalyticsTest, EventWithoutValueSendsItsIdAsTheValue) {
    Analytics::reportEventParam("ClickTipButton");
    Analytics::reportEventParam("SelectLanguage", "Français");
    Analytics::reportEventParam(nullptr, "dropped");
    EXPECT_EQ(host().calls(), (std::vector{call("onEvent", {"ClickTipButton", "ClickTipButton"}),
                                           call("onEvent", {"SelectLanguage", "Français"})}));
}

// The stored play count is the gate: at 0 all three calls vanish, at 1 they pass with their level
// names unchanged.
TEST_F(AnalyticsTest, LevelEventsWaitUntilAGameHasBeenPlayed) {
    Analytics::startLevel("NormalGame");
    Analytics::finishLevel("NormalGame");
    Analytics::failLevel("NormalGame");
    EXPECT_TRUE(host().calls().empty());

    store().setInt(SettingsKeys::kTotalPlayNum, 1);
    Analytics::startLevel("NormalGame");
    Analytics::finishLevel("daily-3");
    Analytics::failLevel("daily-4");
    EXPECT_EQ(host().calls(),
              (std::vector{call("startLevel", {"NormalGame"}), call("finishLevel", {"daily-3"}),
                           call("failLevel", {"daily-4"})}));
}

// The ids 10004, 0 and -10001 lie outside the three known ones and must leave no trace.
TEST_F(AnalyticsTest, NotificationClicksAreReportedOnlyForTheThreeReminders) {
    for (int id : {10001, 10002, 10003, 10004, 0, -10001}) {
        Analytics::reportNotifyClickInfo(id);
    }
    EXPECT_EQ(host().calls(), (std::vector{call("onEvent", {"ClickNotification", "DailyChallengeIsReady"}),
                                           call("onEvent", {"ClickNotification", "LeaveThreeDays"}),
                                           call("onEvent", {"ClickNotification", "NoFinishGame"})}));
}

TEST_F(AnalyticsTest, NewGameEndsTheLevelLeftByThePyramidsStateThenStartsNormalGame) {
    store().setInt(SettingsKeys::kTotalPlayNum, 4);
    LevelReport::reportLevelLeft(INIT_NEW_GAME, 0, false);
    LevelReport::reportLevelStarted(INIT_NEW_GAME, 0);
    // The flag makes the level being left count as the challenge of the given day, hence daily-42,
    // finished because the last argument is true. It does not affect the start that follows, which
    // stays NormalGame while the flag is still set.
    store().setBool(SettingsKeys::kCurrentGameIsChallenge, true);
    LevelReport::reportLevelLeft(INIT_WIN_DEAL, 42, true);
    LevelReport::reportLevelStarted(INIT_WIN_DEAL, 0);
    EXPECT_EQ(host().calls(),
              (std::vector{call("failLevel", {"NormalGame"}), call("startLevel", {"NormalGame"}),
                           call("finishLevel", {"daily-42"}), call("startLevel", {"NormalGame"})}));
}

TEST_F(AnalyticsTest, DailyChallengeStartsItsDayAndReplayReportsNothing) {
    store().setInt(SettingsKeys::kTotalPlayNum, 4);
    LevelReport::reportLevelLeft(INIT_CHALLENGE, 0, false);
    LevelReport::reportLevelStarted(INIT_CHALLENGE, 77);
    // Emptied here so that the silence checked below belongs to the replay and common states
    // alone.
    host().clearCalls();

    LevelReport::reportLevelLeft(INIT_REPLAY, 77, false);
    LevelReport::reportLevelStarted(INIT_REPLAY, 77);
    LevelReport::reportLevelLeft(INIT_COMMON, 77, false);
    LevelReport::reportLevelStarted(INIT_COMMON, 77);
    EXPECT_TRUE(host().calls().empty());

    store().setBool(SettingsKeys::kCurrentGameIsChallenge, true);
    LevelReport::reportWin(77);
    EXPECT_EQ(host().calls(), std::vector{call("finishLevel", {"daily-77"})});
}

// The order carries the result: leaving is reported while the play count is still 0 and is
// dropped, and the start comes after the count has risen to 1. Counting first would add a failed
// level that nobody played.
TEST_F(AnalyticsTest, FirstGameOfAnInstallationReportsOnlyItsStart) {
    LevelReport::reportLevelLeft(INIT_NEW_GAME, 0, false);
    store().setInt(SettingsKeys::kTotalPlayNum, 1);  // counted while the game is dealt
    LevelReport::reportLevelStarted(INIT_NEW_GAME, 0);
    EXPECT_EQ(host().calls(), std::vector{call("startLevel", {"NormalGame"})});
}

// The attribution rule, with a simple calendar: the day before the 1st is the 28th of the
// month before (enough for these tests).
class AdjustRuleTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        facts_.today = CalendarDate{2024, 3, 10};
        // Tests using this calendar must not step back from 1 January, because it leaves the year
        // unchanged. The year-end test takes its facts from the device clock instead.
        facts_.dayBefore = [](const CalendarDate& d) {
            return d.day > 1 ? CalendarDate{d.year, d.month, d.day - 1}
                             : CalendarDate{d.year, d.month - 1, 28};
        };
    }
    void setWinsOn(int year, int month, int day, int wins) {
        store().setInt(SettingsKeys::formatKey(SettingsKeys::kWinsOfDayFormat, year, month, day), wins);
    }
    void setTotalWins(int wins) { store().setInt(SettingsKeys::kTotalWinNum, wins); }
    // Filtered to one method, so other host calls made while judging do not disturb the
    // comparisons.
    std::vector<RecordingHost::Call> sent() { return host().callsTo("adjustEvent"); }

    AdjustFacts facts_;
};

TEST_F(AdjustRuleTest, WinsTokenIsSentOnceWhenTheStoredTotalReachesItsThreshold) {
    // The three numbers are streak days, launches and wins. tokA with 0,0,5 needs 5 wins in total;
    // tokB with 3,0,2 needs 2 wins on each of 3 days in a row.
    host().setOnlineConfig("in_app_adjust_opts",
                           "{event_ids=tokA,tokB}{event1_opts=0,0,5}{event2_opts=3,0,2}");
    setTotalWins(4);  // this win is not stored yet
    judgeAdjustEvent(5, facts_);
    EXPECT_TRUE(sent().empty());

    setTotalWins(5);
    // The stored total of 5 now meets the threshold. It is unchanged for the second call, so only
    // the flag kept under the token's own name stops a repeat.
    judgeAdjustEvent(6, facts_);
    judgeAdjustEvent(7, facts_);
    EXPECT_EQ(sent(), std::vector{call("adjustEvent", {"tokA"})});
    EXPECT_TRUE(store().getBool("tokA", false));
}

// With 3,0,2 the 8th's single win breaks the streak; raising it to 3 completes it, as more than
// the required 2 also counts. No total is stored, so tokA stays silent.
TEST_F(AdjustRuleTest, StreakTokenNeedsTodayAndThePreviousDaysEachWithEnoughWins) {
    host().setOnlineConfig("in_app_adjust_opts",
                           "{event_ids=tokA,tokB}{event1_opts=0,0,5}{event2_opts=3,0,2}");
    setWinsOn(2024, 3, 10, 2);
    setWinsOn(2024, 3, 9, 2);
    setWinsOn(2024, 3, 8, 1);
    judgeAdjustEvent(1, facts_);
    EXPECT_TRUE(sent().empty());

    setWinsOn(2024, 3, 8, 3);
    judgeAdjustEvent(1, facts_);
    EXPECT_EQ(sent(), std::vector{call("adjustEvent", {"tokB"})});
}

TEST_F(AdjustRuleTest, StreakStepsBackAcrossTheMonthWithTheCalendar) {
    host().setOnlineConfig("in_app_adjust_opts", "{event_ids=streak}{event1_opts=2,0,1}");
    facts_.today = CalendarDate{2024, 3, 1};
    setWinsOn(2024, 3, 1, 1);
    // The real day before 1 March 2024 is the 29th. Storing the 28th shows that the streak follows
    // the supplied dayBefore.
    setWinsOn(2024, 2, 28, 1);
    judgeAdjustEvent(3, facts_);
    EXPECT_EQ(sent(), std::vector{call("adjustEvent", {"streak"})});
}

// The 2 wins suffice from the beginning; 2 launches fall short of 3, and raising them to 3
// releases the token.
TEST_F(AdjustRuleTest, LaunchesAndWinsTokenNeedsBoth) {
    host().setOnlineConfig("in_app_adjust_opts", "{event_ids=loyal}{event1_opts=0,3,2}");
    setTotalWins(2);
    facts_.launchCount = 2;
    judgeAdjustEvent(3, facts_);
    EXPECT_TRUE(sent().empty());
    facts_.launchCount = 3;
    judgeAdjustEvent(3, facts_);
    EXPECT_EQ(sent(), std::vector{call("adjustEvent", {"loyal"})});
}

TEST_F(AdjustRuleTest, NothingIsSentForZeroWinsOrForCombinationsWithoutACondition) {
    host().setOnlineConfig("in_app_adjust_opts",
                           "{event_ids=both,none,noWins,short}{event1_opts=1,1,1}{event2_opts=0,0,0}"
                           "{event3_opts=4,4,0}{event4_opts=3}");
    // Every count is far above the numbers asked for, so a token can be held back only by its
    // combination of options.
    setTotalWins(100);
    facts_.launchCount = 100;
    setWinsOn(2024, 3, 10, 100);
    judgeAdjustEvent(0, facts_);
    EXPECT_TRUE(host().calls().empty());  // not even the configuration is read

    judgeAdjustEvent(101, facts_);
    // "3" alone reads as 3,0,0: its wins number is 0, so it has no condition either.
    EXPECT_TRUE(sent().empty());
}

// The text 0,,2 reads as 0,0,2 and is met by 2 wins, while ,x reads as 0,0,0 and has no condition.
TEST_F(AdjustRuleTest, MissingNumbersReadAsZero) {
    host().setOnlineConfig("in_app_adjust_opts", "{event_ids=a,b}{event1_opts=0,,2}{event2_opts=,x}");
    setTotalWins(2);
    judgeAdjustEvent(3, facts_);
    EXPECT_EQ(sent(), std::vector{call("adjustEvent", {"a"})});
}

// The walk back has to stop at 9 March, the first day without a win, rather than run through two
// billion days.
TEST_F(AdjustRuleTest, AbsurdStreakLengthEndsAtTheFirstDayWithoutWins) {
    host().setOnlineConfig("in_app_adjust_opts", "{event_ids=forever}{event1_opts=2000000000,0,1}");
    setWinsOn(2024, 3, 10, 1);
    judgeAdjustEvent(1, facts_);
    EXPECT_TRUE(sent().empty());
}

TEST_F(AdjustRuleTest, DeviceClockFactsStepBackOverTheYearEndWithTheCalendar) {
    // 2 January 2025, noon local time.
    std::tm noon{};
    // std::tm counts years from 1900 and months from 0, so 125 and 0 mean January 2025.
    noon.tm_year = 125;
    noon.tm_mon = 0;
    noon.tm_mday = 2;
    noon.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving time applies.
    noon.tm_isdst = -1;
    engine::Clock::setFixedTime(static_cast<int64_t>(std::mktime(&noon)));
    const AdjustFacts facts = AdjustFacts::onDeviceClock(4);
    // Released once the facts are taken, so the fixed time does not outlast this test. The streak
    // below therefore works from the date in the facts, not from the clock.
    engine::Clock::setFixedTime(std::nullopt);
    EXPECT_EQ(facts.launchCount, 4);
    EXPECT_EQ(facts.today, (CalendarDate{2025, 1, 2}));

    host().setOnlineConfig("in_app_adjust_opts", "{event_ids=streak}{event1_opts=3,0,1}");
    setWinsOn(2025, 1, 2, 1);
    setWinsOn(2025, 1, 1, 1);
    setWinsOn(2024, 12, 31, 1);
    judgeAdjustEvent(3, facts);
    EXPECT_EQ(sent(), std::vector{call("adjustEvent", {"streak"})});
}

}  // namespace
