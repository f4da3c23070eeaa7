/*
 * Feeds a GameClock made-up frame lengths, so no test waits for real time, and checks when whole
 * seconds get counted. Frames go in through update(), whose result tells whether a second was
 * completed, and the tests compare that with time() and partOfSecond(). Every test builds its own
 * clock, and frames count only between start() and stop() or reset().
 */
#include <gtest/gtest.h>

#include "game/GameClock.h"

class GameClockTest : public testing::Test {
protected:
    // Frames of 1/fps s each; how many of them completed a second.
    static int run(GameClock& clock, int frames, int fps = 60) {
        // Counts frames, not seconds: a frame spanning several seconds would still add 1, so the
        // result equals the seconds passed only while frames are shorter than a second.
        int seconds = 0;
        for (int i = 0; i < frames; ++i) seconds += clock.update(1.0f / static_cast<float>(fps)) ? 1 : 0;
        return seconds;
    }
};

// The clock keeps time, not frames: a second is one second of frames at any rate.
TEST_F(GameClockTest, AStartedClockAddsASecondPerSecondOfFramesAtAnyRate) {
    for (const int fps : {30, 60, 120}) {
        GameClock clock;
        clock.reset();
        clock.start();
        EXPECT_EQ(run(clock, fps - 1, fps), 0) << fps;
        EXPECT_EQ(clock.time(), 0) << fps;
        EXPECT_TRUE(clock.update(1.0f / static_cast<float>(fps))) << fps << " fps: the last frame of the second";
        EXPECT_EQ(clock.time(), 1) << fps;
        EXPECT_EQ(run(clock, 120 * fps, fps), 120) << fps << " fps over two minutes";
        EXPECT_EQ(clock.time(), 121) << fps;
    }
}

// Frames of uneven length (a stutter, a dropped frame) still add up to the time that passed.
TEST_F(GameClockTest, UnevenFramesAddUpToTheTimeThatPassed) {
    GameClock clock;
    clock.start();
    const float frames[] = {0.016f, 0.05f, 0.2f, 0.001f, 0.733f};  // 1.0 s in all
    int completed = 0;
    for (const float dt : frames) completed += clock.update(dt) ? 1 : 0;
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(clock.time(), 1);
    // The clock stood at about 1.0 s, so this frame takes it to 3.5: one true, two seconds added,
    // half a second left over.
    EXPECT_TRUE(clock.update(2.5f)) << "a frame of 2.5 s";
    EXPECT_EQ(clock.time(), 3);
    EXPECT_NEAR(clock.partOfSecond(), 0.5, 1e-4);
    EXPECT_FALSE(clock.update(0)) << "a frame that took no time";
    EXPECT_FALSE(clock.update(-1)) << "nor a clock that went back";
    EXPECT_EQ(clock.time(), 3);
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

// reset() zeroes the time and stops the clock but keeps the fraction: 30 frames leave 0.5 s, and
// 30 more after the restart complete a second.
TEST_F(GameClockTest, ThePartOfASecondCarriesOverIntoTheNextGame) {
    GameClock clock;
    clock.start();
    run(clock, 30);
    clock.reset();
    EXPECT_EQ(clock.time(), 0);
    EXPECT_FALSE(clock.isStarted());
    clock.start();
    EXPECT_EQ(run(clock, 30), 1);
}

TEST_F(GameClockTest, ResumedGameKeepsItsTime) {
    GameClock clock;
    clock.restore(64);
    clock.start();
    run(clock, 60);
    EXPECT_EQ(GameClock::convertToTimeStyle(clock.time()), "01:05");
}

TEST(GameClockTimeStyleTest, ShowsMinutesAndSecondsAndHoursFromAnHourOn) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},       {65, "01:05"},      {3599, "59:59"},
        {3600, "01:00:00"}, {3725, "01:02:05"}, {100 * 3600 + 1, "100:00:01"},
        {-5, "00:00"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(GameClock::convertToTimeStyle(seconds), expected) << seconds;
}
