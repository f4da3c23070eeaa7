/*
 * Drives the game clock frame by frame and checks the seconds it counts, the time it leaves in the
 * settings store and the way a time is shown. The fixture swaps in an empty in-memory store before
 * each test, so a time stored by one test cannot reach the next.
 */
#include <gtest/gtest.h>

#include "engine/platform/SettingsStore.h"
#include "game/GameClock.h"
#include "game/SettingsKeys.h"

class GameClockTest : public testing::Test {
protected:
    void SetUp() override { engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory()); }
    static int storedTime() {
        // The default of -1 tells a time that was not stored from a stored 0.
        return engine::SettingsStore::share()->getInt(SettingsKeys::kTimeOfLastGame, -1);
    }
    static int run(GameClock& clock, int frames) {
        int seconds = 0;
        for (int i = 0; i < frames; ++i) seconds += clock.update() ? 1 : 0;
        return seconds;
    }
};

TEST_F(GameClockTest, StartedClockAddsASecondOnEverySixtiethFrameAndStoresIt) {
    GameClock clock;
    clock.start();
    EXPECT_EQ(run(clock, 59), 0);
    EXPECT_EQ(clock.time(), 0);
    EXPECT_TRUE(clock.update());
    EXPECT_EQ(clock.time(), 1);
    EXPECT_EQ(clock.frame(), 0);
    EXPECT_EQ(storedTime(), 1);
    EXPECT_EQ(run(clock, 120), 2);
    EXPECT_EQ(storedTime(), 3);
}

TEST_F(GameClockTest, ClockStandsStillUntilTheGameStartsAndAfterItStops) {
    GameClock clock;
    EXPECT_EQ(run(clock, 600), 0);
    clock.start();
    run(clock, 60);
    clock.stop();
    EXPECT_EQ(run(clock, 600), 0);
    EXPECT_EQ(clock.time(), 1);
}

// reset() clears the time but not the frame count, so 30 frames before it and 30 after it make up
// one second.
TEST_F(GameClockTest, FrameCountCarriesOverIntoTheNextGame) {
    GameClock clock;
    clock.start();
    run(clock, 30);
    clock.reset();
    EXPECT_EQ(storedTime(), 0);
    EXPECT_FALSE(clock.isStarted());
    clock.start();
    EXPECT_EQ(run(clock, 30), 1);
}

TEST_F(GameClockTest, ResumedGameKeepsItsTime) {
    engine::SettingsStore::share()->setInt(SettingsKeys::kTimeOfLastGame, 64);
    GameClock clock;
    clock.loadFromStore();
    clock.start();
    run(clock, 60);
    EXPECT_EQ(GameClock::convertToTimeStyle(clock.time()), "01:05");
}

// Hours appear at 3600 and may grow past two digits; a negative time shows as zero.
TEST(GameClockTimeStyleTest, ShowsMinutesAndSecondsAndHoursFromAnHourOn) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},       {65, "01:05"},      {3599, "59:59"},
        {3600, "01:00:00"}, {3725, "01:02:05"}, {100 * 3600 + 1, "100:00:01"},
        {-5, "00:00"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(GameClock::convertToTimeStyle(seconds), expected) << seconds;
}
