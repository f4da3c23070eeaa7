/*
 * Deals a coded deal on a running table, then opens the options board over it to check the code
 * shown and the switch for the solver's sign. The board comes from a factory registered before it
 * is asked for, and the switch is reached by keyboard focus, as a player would.
 */
#include "TableSolverFixture.h"
#include "engine/text/Label.h"
#include "options/RootOptionBoard.h"
#include "screen/FontLabel.h"
#include "screen/LayoutHelper.h"
#include "table/TableKeyboard.h"

namespace {

using namespace table_test;

// `pyramid --deal-code`: the table deals exactly the coded cards, in the coded draw mode, as a
// fresh game whose code the options board then shows.
TEST_F(TableSolverTest, ACodedDealIsDealtInItsDrawModeAndItsCodeIsShownOnTheOptionsBoard) {
    BoardStack::share()->setBoardFactory(ROOT_OPTION,
                                         [](bool effect) { return RootOptionBoard::create(effect); });
    // The table starts on another deal, so a match with seed 77 below proves that the cards were
    // dealt anew.
    saveShuffledDeal(8);
    startTable();
    step(1);
    const DealDeck deal = DealDeck::shuffled(77, true);
    const std::string code = DealCode::encode(deal);
    table().startDealOfCode(deal);
    step(kDealFrames);
    // The draw mode is passed in here, so this comparison speaks for the cards; the stored
    // kIsDraw3 speaks for the mode.
    const auto dealt = DealDeck::fromAreas(table().getGame().place(), table().getGame().hand(), true);
    ASSERT_TRUE(dealt.has_value());
    EXPECT_EQ(*dealt, deal);
    EXPECT_TRUE(store().getBool(SettingsKeys::kIsDraw3, false));
    EXPECT_EQ(DealCode::ofLastDeal(true), code);

    engine::MessageBus::share()->post("msgShowOptionBoard", ROOT_OPTION);
    step(kSettle);
    BaseBoard* board = BoardStack::share()->getTheLastBoard();
    ASSERT_NE(board, nullptr);
    auto* text = dynamic_cast<engine::Label*>(LayoutHelper::seekNodeByName(board, "TextDealCode_in_game"));
    if (text == nullptr)
        text = dynamic_cast<engine::Label*>(LayoutHelper::seekNodeByName(board, "TextDealCode"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->getString().find(DealCode::grouped(code)), std::string::npos) << text->getString();

    // The board's switch turns the sign off; the table hears of it at once.
    settleSolver();
    EXPECT_TRUE(solver().getSign()->isVisible());
    TableKeyboard& keys = *TableKeyboard::of(table());
    bool found = false;
    for (int i = 0; i < 40 && !found; ++i) {
        keys.next(true);
        found = keys.focused() != nullptr && keys.focused()->node->getName() == "CheckBoxWinnableSign";
    }
    ASSERT_TRUE(found);
    keys.press();
    // The default is true, so only a stored false passes. No frame is stepped before the sign is
    // checked.
    EXPECT_FALSE(store().getBool(SettingsKeys::kIsWinnableSign, true));
    EXPECT_FALSE(solver().getSign()->isVisible());
}

}  // namespace
