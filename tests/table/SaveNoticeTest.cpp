/*
 * Checks what the player is told when a save fails, and that a saved game survives an empty
 * settings store. Each test saves a small game, starts the table on it and steps frames before
 * looking. The notice is found by name among the table's children, so null means it is not shown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TableSceneFixture.h"
#include "engine/platform/SaveAlarm.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"
#include "table/SaveNotice.h"

using namespace table_test;

namespace {

// A few cards in the bottom rows, a stock of three and a waste of two.
Pyramid smallPyramid() {
    return pyramidOf(
        {{}, {}, {}, {}, {}, {at(9, Spades, 1), at(13, Diamonds, 4)}, {at(4, Hearts, 1), at(6, Clubs, 2)}});
}
StockAndWaste smallHand() {
    return handOf({hand(2, Clubs), hand(10, Hearts), hand(1, Diamonds)}, {hand(5, Spades), hand(3, Hearts)});
}

class SaveNoticeTest : public TableSceneTest {
protected:
    void SetUp() override {
        TableSceneTest::SetUp();
        // Reset before and after each test: the alarm is static state, and a failure already told
        // would keep the next notice from showing.
        engine::SaveAlarm::reset();
    }
    void TearDown() override {
        engine::SaveAlarm::reset();
        TableSceneTest::TearDown();
    }
    engine::Node* notice() { return table().getChildByName(SaveNotice::kName); }
    // Frames at 60 a second, plus two so that rounding down cannot end the wait early: 1.5 s gives
    // 92.
    static int framesFor(float seconds) { return static_cast<int>(seconds * 60) + 2; }
};

TEST_F(SaveNoticeTest, ASaveThatFailsIsToldOnceInThePlayersLanguageAndPlayGoesOn) {
    saveGame(smallPyramid(), smallHand());
    startTable();
    step(120);
    ASSERT_EQ(notice(), nullptr);
    {
        // The disk is full only until this block ends, so the frames stepped later run with a
        // working one.
        testing_support::DiskFull full;
        tapDraw();
    }
    step(60);
    auto* line = dynamic_cast<FontLabel*>(notice());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), Language::shared()->getValue(LangKeys::kCannotSave));
    EXPECT_NE(line->getString(), LangKeys::kCannotSave);  // a real text, not the bare key
    EXPECT_EQ(game().hand().getOpenQueue().size(), 3);           // the turn was played
    step(framesFor(SaveNotice::kShowSeconds + SaveNotice::kFadeSeconds));
    EXPECT_EQ(notice(), nullptr);
    {
        testing_support::DiskFull full;
        tapDraw();
    }
    step(60);
    EXPECT_EQ(notice(), nullptr) << "the player is told once per run";
    EXPECT_EQ(game().hand().getOpenQueue().size(), 4);
}

TEST_F(SaveNoticeTest, AFreshStoreOverASavedGameResumesItInsteadOfDealingANewOne) {
    // The store was made afresh (the old one was damaged), the saved game is still there.
    saveGame(smallPyramid(), smallHand());
    engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
    startTable();
    step(120);
    EXPECT_EQ(countMessages("msgWinDealGame", 0), 0);
    EXPECT_EQ(game().place()[6].cards.size(), smallPyramid()[6].cards.size());
    EXPECT_EQ(game().hand().getClosedQueue().size(), 3);
}

}  // namespace
