#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/SettingsStore.h"
#include "game/AutoTipTimer.h"
#include "game/SettingsKeys.h"

class AutoTipTimerTest : public testing::Test {
protected:
    void SetUp() override { engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory()); }
    // The frames, counted from 1, on which a hint was asked for, at fps frames a second.
    static std::vector<int> hintFrames(AutoTipTimer& timer, int frames, int fps = 60) {
        std::vector<int> asked;
        for (int f = 1; f <= frames; ++f)
            if (timer.update(1.0f / static_cast<float>(fps))) asked.push_back(f);
        return asked;
    }
};

// Every 20 s of idle time, whatever the frame rate: 600, 1,200 or 2,400 frames.
TEST_F(AutoTipTimerTest, AnIdlePlayerGetsAHintEveryTwentySecondsAtAnyFrameRate) {
    for (const int fps : {30, 60, 120}) {
        AutoTipTimer timer;
        const int wait = 20 * fps;
        EXPECT_EQ(hintFrames(timer, 3 * wait, fps), (std::vector<int>{wait, 2 * wait, 3 * wait})) << fps;
    }
}

TEST_F(AutoTipTimerTest, TouchStartsTheWaitAgain) {
    AutoTipTimer timer;
    hintFrames(timer, 1000);
    timer.reset();
    EXPECT_EQ(timer.idleSeconds(), 0);
    EXPECT_EQ(hintFrames(timer, 1200), (std::vector<int>{1200}));
}

// A frame longer than the whole wait asks once and starts the count again from nothing.
TEST_F(AutoTipTimerTest, ALongFrameAsksOnce) {
    AutoTipTimer timer;
    EXPECT_TRUE(timer.update(45.0f));
    EXPECT_EQ(timer.idleSeconds(), 0);
    EXPECT_FALSE(timer.update(19.0f));
    EXPECT_TRUE(timer.update(1.0f));
}

TEST_F(AutoTipTimerTest, NothingIsCountedWhileAutomaticHintsAreOff) {
    engine::SettingsStore::share()->setBool(SettingsKeys::kIsAutoHint, false);
    AutoTipTimer timer;
    EXPECT_TRUE(hintFrames(timer, 5000).empty());
    EXPECT_EQ(timer.idleSeconds(), 0);
}
