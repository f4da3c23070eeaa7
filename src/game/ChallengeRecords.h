#pragma once

#include <string>

#include "game/CalendarDate.h"

// What the game remembers about daily challenges: the date being played (kept in the settings
// store so that a resumed challenge still knows its date), which dates were solved, each
// month's best day, the trophy levels, and a one-shot flag for a challenge just solved.
// Everything but the flag lives in the settings store and is read on demand.
class ChallengeRecords {
public:
    // Solved days a month needs for trophy levels 1 and 2; level 3 needs every day.
    static constexpr int kTrophyLevel1Days = 10;
    static constexpr int kTrophyLevel2Days = 20;

    static ChallengeRecords* share();
    virtual ~ChallengeRecords() = default;

    [[nodiscard]] virtual bool getJustNowSuccess() const { return justNowSuccess_; }
    virtual void setJustNowSuccess(bool flag) { justNowSuccess_ = flag; }
    [[nodiscard]] virtual int getChallengeYear() const { return year_; }
    [[nodiscard]] virtual int getChallengeMonth() const { return month_; }
    [[nodiscard]] virtual int getChallengeDay() const { return day_; }

    // Reloads the challenge date from the store and clears the flag.
    void init();

    void success(int year, int month, int day);
    [[nodiscard]] bool isChallengeSuccess(int year, int month, int day) const;
    // The day of the month whose challenge gave the month's best score; 1 when none is stored.
    [[nodiscard]] int getBestDayOfMon(int year, int month) const;
    // Solved days of the month, counting 1 .. days in the month.
    [[nodiscard]] int getSuccessNumOfMon(int year, int month) const;
    // The highest trophy level the month has reached, 0 when none.
    [[nodiscard]] int getTrophyLevelOfMon(int year, int month) const;

    void setChallengeData(int year, int month, int day);
    void setChallengeYear(int year);
    void setChallengeMonth(int month);
    void setChallengeDay(int day);

    // The date the challenge board opens on: the newest unsolved date from today (challenge
    // clock) back to the 1st of the previous month, or today when all of them are solved.
    [[nodiscard]] CalendarDate getDailyChallengeDefaultData() const;
    // The deal string of a date.
    [[nodiscard]] std::string getCardInfoByData(int year, int month, int day) const;
    // The deal slot of a date, 0..998.
    [[nodiscard]] int convertDataToIndex(int year, int month, int day) const;

private:
    ChallengeRecords();
    // The newest unsolved day of the month from day `from` down to the 1st; day 0 when none.
    [[nodiscard]] int newestUnsolvedDay(int year, int month, int from) const;

    bool justNowSuccess_ = false;
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
};
