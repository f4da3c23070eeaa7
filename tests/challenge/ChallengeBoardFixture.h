#pragma once

// The board stage (a running scene, the built resources, an in-memory store, a recording host,
// English) with the challenge records reloaded from the empty store, and both clocks put back
// afterwards.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/Clock.h"
#include "game/ChallengeClock.h"
#include "game/ChallengeRecords.h"
#include "options/BoardFixture.h"

class ChallengeBoardTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        ChallengeRecords::share()->init();
    }
    void TearDown() override {
        engine::Clock::setFixedTime(std::nullopt);
        ChallengeClock::share()->init();
        BoardTest::TearDown();
        ChallengeRecords::share()->init();
    }

    // The challenge clock at 10:00 of a date ("2017-03-05").
    static void setChallengeToday(const char* text) {
        ChallengeClock::share()->setCurrentTime(std::string(text));
    }
    // The device clock stood still at a local time.
    static void setDeviceTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        engine::Clock::setFixedTime(localInstant(year, month, day, hour, minute, second));
    }
    static int64_t localInstant(int year, int month, int day, int hour, int minute, int second) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_sec = second;
        local.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&local));
    }
    // Forgets every record, as a fresh installation (the stage's other settings stay).
    void freshRecords() {
        engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        useLanguage(Language::kEnglish);
        ChallengeRecords::share()->init();
    }
    // Taps the middle of a named child of a calendar or board layout.
    static void tapChildOf(const engine::Node& owner, const std::string& name) {
        engine::Node* node = LayoutHelper::seekNodeByName(const_cast<engine::Node*>(&owner), name);
        ASSERT_NE(node, nullptr) << name;
        tap(worldCentre(*node));
    }
    static void solveDays(int year, int month, int firstDay, int lastDay) {
        for (int day = firstDay; day <= lastDay; ++day) ChallengeRecords::share()->success(year, month, day);
    }
};
