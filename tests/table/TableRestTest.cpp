// The table at rest: the host may wait for input between frames, so a frame may stand for a
// long time. The clock and the idle hint keep time over such frames, and the table tells the
// host when the next of them falls due.
#include <gtest/gtest.h>

#include "TableSceneFixture.h"
#include "engine/core/Director.h"
#include "screen/FontLabel.h"
#include "table/TableSolver.h"

using namespace table_test;
namespace keys = SettingsKeys;

namespace {

class TableRestTest : public TableSceneTest {
protected:
    static double rest() { return engine::Director::share()->getTimeUntilNextFrame(); }
    static void frameOf(float seconds) { engine::Director::share()->mainLoop(seconds); }
};

TEST_F(TableRestTest, ARunningClockKeepsTimeOverLongFramesAndAsksForItsNextSecond) {
    saveGame(pyramidOf({{at(13, Spades, 0)}}), handOf({hand(2, Clubs), hand(3, Clubs)}, {}), 0, 0, 10);
    TableScene& layer = startTable();
    step(1);
    tapDraw();
    step(kSettle);
    // Once the solver has answered about the position, only the clock is due.
    layer.getSolver()->checker().waitUntilIdle();
    step(1);
    ASSERT_EQ(layer.getTime(), 11);
    // At rest the host may wait, but never past the clock's next second.
    const double wait = rest();
    EXPECT_GT(wait, 0.5);
    EXPECT_LE(wait, 1.0 + 1e-6);
    frameOf(static_cast<float>(wait));
    EXPECT_EQ(layer.getTime(), 12);
    EXPECT_EQ(layer.getTimeLabel()->getString(), "Time  00:12");
    EXPECT_NEAR(rest(), 1.0, 1e-3);
    // Frames of any length add up to the time that passed.
    for (float seconds : {0.25f, 0.75f, 2.0f, 1.0f / 30, 29.0f / 30}) frameOf(seconds);
    EXPECT_EQ(layer.getTime(), 16);
}

TEST_F(TableRestTest, TheIdleHintAsksForItsFrameAndComesTwentySecondsAfterTheLastTouch) {
    saveGame(pyramidOf({{at(13, Spades, 0)}}), handOf({hand(2, Clubs), hand(3, Clubs)}, {}), 0, 0, 0);
    TableScene& layer = startTable();
    step(1);
    layer.getSolver()->checker().waitUntilIdle();
    step(1);
    const double before = layer.getIdleSeconds();
    EXPECT_NEAR(rest(), AutoTipTimer::kIdleSeconds - before, 1e-3)
        << "a table not yet played waits for its idle hint only";
    frameOf(19.0f);
    EXPECT_NEAR(layer.getIdleSeconds(), 19 + before, 1e-3);
    EXPECT_NEAR(rest(), AutoTipTimer::kIdleSeconds - 19 - before, 1e-3);
    frameOf(static_cast<float>(rest()));
    EXPECT_EQ(layer.getIdleSeconds(), 0) << "the hint's time passed without its frame";
}

TEST_F(TableRestTest, WithTheIdleHintOffAnUnstartedTableHasNothingDue) {
    store().setBool(keys::kIsAutoHint, false);
    saveGame(pyramidOf({{at(13, Spades, 0)}}), handOf({hand(2, Clubs), hand(3, Clubs)}, {}), 0, 0, 0);
    TableScene& layer = startTable();
    step(kSettle);
    // Once the solver has answered about the position, nothing is left to wait for.
    layer.getSolver()->checker().waitUntilIdle();
    step(1);
    EXPECT_EQ(rest(), engine::Scheduler::kNever);
}

}  // namespace
