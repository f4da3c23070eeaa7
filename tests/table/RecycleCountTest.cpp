// The recycles left beside the waste, and the recycle past the limit refused at the table with
// the error sound; undo brings it back.

#include "TableSceneFixture.h"
#include "game/GameRules.h"
#include "game/HandBuiltPosition.h"
#include "screen/BoardStack.h"
#include "table/RecycleCount.h"

namespace {

using namespace table_test;

class RecycleCountTest : public TableSceneTest {
protected:
    // A pyramid whose Nine pairs only with the Four drawn last, resumed under the rules.
    void resumeUnder(const GameRules& rules) {
        store().setInt(SettingsKeys::kRulesOfLastGame, rules.code());
        store().setInt(SettingsKeys::kRecyclesOfLastGame, 0);
        saveGame(handbuilt::pyramid({"", "", "", "", "", "", "9H 5C"}), handbuilt::hand("4D 2S 3D", ""));
        startTable();
        step(kSettle);
    }
    std::string shown() { return table().getRecycleCount()->getShownText(); }
    void draw() {
        tapDraw();
        step(kSettle);
    }
    void undo() {
        engine::MessageBus::share()->post("msgUndoForGame");
        step(kSettle);
    }
};

TEST_F(RecycleCountTest, TheCountFallsWithEachRecycleAndTheOnePastTheLimitIsRefusedAloud) {
    resumeUnder(GameRules(false, 1));
    EXPECT_EQ(shown(), "Recycles left: 1");
    for (int i = 0; i < 3; ++i) draw();
    EXPECT_FALSE(savePicture("table-recycles-left.png").empty());
    draw();  // the recycle
    EXPECT_EQ(shown(), "Recycles left: 0");
    for (int i = 0; i < 3; ++i) draw();
    const std::string before = table().getGame().saveText();
    const int moves = table().getGame().moves();
    takeSounds();
    draw();  // refused
    EXPECT_TRUE(heard("sound/card_error-wav.mp3"));
    EXPECT_EQ(table().getGame().saveText(), before);
    EXPECT_EQ(table().getGame().moves(), moves);
    for (int i = 0; i < 3; ++i) undo();
    undo();  // the recycle
    EXPECT_EQ(shown(), "Recycles left: 1");
    EXPECT_EQ(table().getGame().recyclesUsed(), 0);
}

TEST_F(RecycleCountTest, WithoutALimitNothingIsShown) {
    resumeUnder(GameRules(true));
    EXPECT_EQ(shown(), "");
    draw();
    EXPECT_EQ(shown(), "");
}

}  // namespace

TEST_F(RecycleCountTest, TheCountStaysUnderEveryBoard) {
    resumeUnder(GameRules(false, 2));
    const RecycleCount* count = table().getRecycleCount();
    ASSERT_EQ(count->getParent(), &table());
    EXPECT_LT(count->getLocalZOrder(), BoardStack::kBoardZ) << "it would show through the options board";
}
