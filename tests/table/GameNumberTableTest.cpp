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
