// A game number played on the table deals its deal under its rules.

#include "TableSceneFixture.h"
#include "game/GameNumber.h"
#include "game/SolverPosition.h"

namespace {

using namespace table_test;

TEST_F(TableSceneTest, AGameNumberDealsItsCardsUnderItsRules) {
    startTable();
    step(kSettle);
    const GameNumber number{90210, GameRules(true, 1)};
    engine::MessageBus::share()->post(GameNumber::kPlayMessage, static_cast<intptr_t>(number.packed()));
    step(kSettle);
    const PyramidGame& game = table().getGame();
    EXPECT_EQ(game.rules(), number.rules);
    EXPECT_EQ(game.recyclesUsed(), 0);
    const SolverPosition dealt = SolverPosition::fromDeal(number.deal().pyramid, number.deal().stock);
    const SolverPosition now = game.position();
    EXPECT_EQ(now.stock, dealt.stock);
    for (size_t r = 0; r < now.rows.size(); ++r) EXPECT_EQ(now.rows[r], dealt.rows[r]) << "row " << r;
    // The rules in force are kept with the running game.
    EXPECT_EQ(store().getInt(SettingsKeys::kRulesOfLastGame, -1), number.rules.code());
}

}  // namespace

namespace {

using namespace table_test;

// Ctrl+C on the table copies the game number of a game dealt from one; once another game is
// dealt, its deal code in groups; a host whose clipboard refuses is told apart.
TEST_F(TableSceneTest, CopyingTheDealPutsItsNumberElseItsCodeOnTheClipboard) {
    startTable();
    step(kSettle);
    const GameNumber number{31337, GameRules(false, 0)};
    engine::MessageBus::share()->post(GameNumber::kPlayMessage, static_cast<intptr_t>(number.packed()));
    step(kSettle);
    ASSERT_TRUE(table().copyDealToClipboard());
    EXPECT_EQ(host_->getClipboardText(), number.text());

    engine::MessageBus::share()->post("msgNewGame");
    step(kSettle);
    ASSERT_TRUE(table().copyDealToClipboard());
    const std::string code = DealCode::ofLastDeal(store().getBool(SettingsKeys::kIsDraw3, false));
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(host_->getClipboardText(), DealCode::grouped(code));

    host_->answer("setClipboardText", "false");
    EXPECT_FALSE(table().copyDealToClipboard());
}

}  // namespace
