#pragma once

#include <ctime>

// The three local notifications that bring the player back, scheduled through the host: a new
// daily challenge (at most once per device day, for 11:00 the next day), a come-back call after
// three days (again at every launch) and an unfinished game (when the app leaves with a game
// in progress). Also the start-of-day count that decides the invitation to the day's
// challenge. Every date here is the device clock's; nothing is cancelled by the game.
class Reminders {
public:
    static constexpr int kDailyChallengeId = 10001;
    static constexpr int kThreeDaysLeaveId = 10002;
    static constexpr int kNoFinishGameId = 10003;
    static constexpr const char* kTitle = "Solitaire";  // not translated
    static constexpr int kThreeDaysMs = 259200000;
    static constexpr int kOneHourMs = 3600000;
    // The challenge notification fires this long after the midnight that starts today: 11:00 on
    // the next day.
    static constexpr int kDailyChallengeSecondsAfterMidnight = 126000;

    static Reminders* share();

    // Schedules the new-challenge notification unless it was already scheduled today; whether
    // it did. The player's invitation switch does not affect it.
    bool tryToPostDailyChallenge();
    // Schedules the come-back notification for three days from now; always true.
    bool tryToPostThreeDaysLeave();
    // Schedules the unfinished-game notification for one hour from now; always true.
    bool tryToPostNoWin();

    // Counts one start of the game table today and tells whether to invite the player to the
    // day's challenge: the first start of the day, invitations on, and at least one game ever.
    bool countStartAndIsInviteDue();

    // Milliseconds from this local time of day to 11:00 the next day.
    [[nodiscard]] static int delayToNextDailyChallenge(const std::tm& local);

private:
    Reminders() = default;
    static void post(const char* textKey, int delayMs, int id, const char* reportValue);
};
