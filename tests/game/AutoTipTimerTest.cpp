/*
 * Calls the timer once per frame and records the frames on which update() asks for a hint.
 */
#include <gtest/gtest.h>

#include "engine/platform/SettingsStore.h"
#include "game/AutoTipTimer.h"
#include "game/SettingsKeys.h"

class AutoTipTimerTest : public testing::Test {
protected:
    // A new in-memory store for each test keeps the switched-off setting from leaking into the
    // others.
    void SetUp() override { engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory()); }
    // The frames, counted from 1, on which a hint was asked for.
    static std::vector<int> hintFrames(AutoTipTimer& timer, int frames) {
        std::vector<int> asked;
        for (int f = 1; f <= frames; ++f)
            if (timer.update()) asked.push_back(f);
        return asked;
    }
};

TEST_F(AutoTipTimerTest, IdlePlayerGetsAHintEveryTwentySeconds) {
    AutoTipTimer timer;
    EXPECT_EQ(hintFrames(timer, 3 * AutoTipTimer::kIdleFrames), (std::vector<int>{1200, 2400, 3600}));
}

// Without the reset the next hint would come after 200 more frames, not 1200.
TEST_F(AutoTipTimerTest, TouchStartsTheWaitAgain) {
    AutoTipTimer timer;
    hintFrames(timer, 1000);
    timer.reset();
    EXPECT_EQ(hintFrames(timer, 1200), (std::vector<int>{1200}));
}

// The frame count stays at 0 too, so no wait builds up meanwhile.
TEST_F(AutoTipTimerTest, NothingIsCountedWhileAutomaticHintsAreOff) {
    engine::SettingsStore::share()->setBool(SettingsKeys::kIsAutoHint, false);
    AutoTipTimer timer;
    EXPECT_TRUE(hintFrames(timer, 5000).empty());
    EXPECT_EQ(timer.frames(), 0);
}
