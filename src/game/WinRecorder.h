#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/GameRules.h"

class UndoStack;
namespace engine {
class SettingsStore;
}

// A calendar day: full year, month 1..12, day 1..31.
struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The numbers the win board shows.
struct WinBoardData {
    int moves = 0;
    int time = 0;
    int score = 0;
    int todayBest = 0;  // best score of any game won today, this one included
    int record = 0;     // the higher of this score and the best winning score before it
    // This win solved its daily challenge date for the first time: the board celebrates it when
    // it closes (the solution itself is stored with the win).
    bool firstChallengeSolution = false;
};

// What recording a win did.
struct WinResult {
    WinBoardData board;
    std::string sound;                     // the sound to play
    int wins = 0;                          // the new total of games won, under any rules
    std::vector<std::string> changedKeys;  // every key written, in the order written
};

// The bookkeeping of a won game: the day's win count, the statistics, the personal bests,
// the day's best score, the daily challenge month's best and the challenge date's solution, all
// stored with the win so that nothing is lost if the program ends while the win board is
// open. The host's attribution check
// and the opening of the win board are hooks, called at their moment in the sequence.
class WinRecorder {
public:
    using Today = std::function<LocalDate()>;
    using AttributionCheck = std::function<void(int wins)>;
    using ShowWinBoard = std::function<void(const WinBoardData&)>;
    // The store the statistics and records are kept in, asked at each use.
    using StoreSource = std::function<engine::SettingsStore*()>;

    static constexpr const char* kNewRecordSound = "sound/new_record.mp3";
    static constexpr const char* kVictorySound = "sound/victory-wav.mp3";

    // store keeps the statistics; today gives the device's local date (tests fix it); undo is
    // the stack a win clears.
    explicit WinRecorder(StoreSource store, Today today = deviceToday, UndoStack* undo = nullptr);

    // The date of the challenge being played; by default the stored "last_challenge_*" date.
    void setChallengeDate(Today challengeDate) { challengeDate_ = std::move(challengeDate); }
    void setAttributionCheck(AttributionCheck check) { attributionCheck_ = std::move(check); }
    void setShowWinBoard(ShowWinBoard show) { showWinBoard_ = std::move(show); }
    // The rules the game was won under: their set's statistics count the win.
    void setRules(const GameRules& rules) { rules_ = rules; }

    // Records a won game with its final numbers.
    WinResult recordWin(int score, int moves, int time);

    // The best score reached today, raised to score (and stored) when score beats it.
    int getBestScoreOfToday(int score);
    // After a won daily challenge: a better score becomes the month's best, with its day.
    void refreshChallengeDate(int score);
    // After a won daily challenge whose date was not solved yet: stores the date as solved
    // ("Is_Challenge_Success_%d_%d_%d") and counts one more solved challenge. Whether it did;
    // a date solved before is not counted again.
    bool recordChallengeSolution();

    static LocalDate deviceToday();
    // The stored "last_challenge_*" date.
    [[nodiscard]] LocalDate storedChallengeDate() const;

private:
    [[nodiscard]] bool solvesChallengeDate() const;
    [[nodiscard]] LocalDate challengeDate() const {
        return challengeDate_ ? challengeDate_() : storedChallengeDate();
    }
    [[nodiscard]] engine::SettingsStore& store() const { return *store_(); }
    [[nodiscard]] int counter(const std::string& key) const;
    void setInt(const std::string& key, int value);

    GameRules rules_;
    StoreSource store_;
    Today today_;
    Today challengeDate_;
    UndoStack* undo_;
    AttributionCheck attributionCheck_;
    ShowWinBoard showWinBoard_;
    std::vector<std::string>* changedKeys_ = nullptr;  // the result being filled, if any
};
