#include "TableSolverFixture.h"
#include "game/SolverHint.h"
#include "options/RootOptionBoard.h"
#include "screen/LangKeys.h"
#include "table/TableKeyboard.h"

namespace {

using namespace table_test;

class TableKeyboardTest : public TableSolverTest {
protected:
    TableKeyboard& keys() { return *TableKeyboard::of(table()); }

    // Tab until the focus rests on the card at a spot (or the draw button); false when the ring
    // went round without finding it.
    bool tabTo(TableKeyboard::Item::Kind kind, const CardSpot& spot) {
        for (int presses = 0; presses < 60; ++presses) {
            keys().next(true);
            const TableKeyboard::Item* at = keys().focused();
            if (at == nullptr || at->kind != kind) continue;
            if (kind != TableKeyboard::Item::Card || at->spot.sameAs(spot)) return true;
        }
        return false;
    }
};

// A whole game won by keys alone: each step of the solver's winning line is made by Tab to the
// first card, Enter, Tab to the second, Enter (a King: Tab and Enter; a turn: Tab to DRAW and
// Enter), through the real table.
TEST_F(TableKeyboardTest, AWholeGameIsWonByKeyPressesAlone) {
    PyramidSolver solver(SolverRules{1, SolverRules::kUnlimited});
    uint64_t seed = 1;
    for (; seed <= 20; ++seed) {
        saveShuffledDeal(seed);
        restartTable();
        if (solver.solve(table().getGame().position()).verdict == SolverVerdict::Winnable) break;
    }
    ASSERT_LE(seed, 20u);
    SCOPED_TRACE("seed " + std::to_string(seed));
    int steps = 0;
    while (!table().getGame().isWin() && steps < 200) {
        const SolverResult line = solver.solve(table().getGame().position());
        ASSERT_EQ(line.verdict, SolverVerdict::Winnable) << "step " << steps;
        const SolverMove& move = line.moves.front();
        auto spotOf = [this](const SolverCardPlace& place) {
            if (place.area == HAND_CLOSED) return CardSpot::stockTop();
            if (place.area == HAND_OPEN) return CardSpot::wasteTop();
            return table().getGame().pyramidSpot(place.row, place.area_id);
        };
        const int moves = table().getGame().moves();
        if (move.kind == SolverMove::Turn || move.kind == SolverMove::Recycle) {
            ASSERT_TRUE(tabTo(TableKeyboard::Item::Draw, {})) << "step " << steps;
            keys().press();
        } else {
            ASSERT_TRUE(tabTo(TableKeyboard::Item::Card, spotOf(move.first))) << "step " << steps;
            keys().press();
            if (move.kind == SolverMove::Pair) {
                EXPECT_TRUE(keys().hasPick());
                ASSERT_TRUE(tabTo(TableKeyboard::Item::Card, spotOf(move.second))) << "step " << steps;
                keys().press();
            }
        }
        step(kSettle);
        ASSERT_GT(table().getGame().moves(), moves) << "step " << steps << ": " << moveText(move);
        ++steps;
    }
    EXPECT_TRUE(table().getGame().isWin());
    step(kSettle);
    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 1);
}

TEST_F(TableKeyboardTest, ArrowsMoveTheFocusAcrossTheTableAndEscDropsAPick) {
    saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(9, Hearts, 0), at(4, Clubs, 1), at(6, Spades, 2)}}),
             handOf({hand(2, Spades), hand(7, Diamonds)}, {hand(3, Clubs)}));
    startTable();
    step(1);
    keys().move(1, 0);  // the first key only shows the focus, on the first item
    ASSERT_NE(keys().focused(), nullptr);
    EXPECT_TRUE(keys().getFocusFrame()->isVisible());
    EXPECT_TRUE(keys().focused()->spot.sameAs(CardSpot::pyramid(6, 0)));
    keys().move(1, 0);
    EXPECT_TRUE(keys().focused()->spot.sameAs(CardSpot::pyramid(6, 1)));
    keys().move(0, -1);  // down from the pyramid: the stock and waste row
    ASSERT_NE(keys().focused(), nullptr);
    EXPECT_NE(keys().focused()->spot.area, PLACE);
    keys().move(0, -1);  // further down: the draw button
    EXPECT_EQ(keys().focused()->kind, TableKeyboard::Item::Draw);
    keys().move(0, 1);
    keys().move(0, 1);
    EXPECT_EQ(keys().focused()->spot.area, PLACE);

    // Pick 9♥, drop the pick with Esc: nothing moves; a second Esc is the back button's.
    for (int i = 0; i < 3; ++i) keys().move(-1, 0);  // the left end stops the focus
    ASSERT_TRUE(keys().focused()->spot.sameAs(CardSpot::pyramid(6, 0)));
    keys().press();
    EXPECT_TRUE(keys().hasPick());
    EXPECT_TRUE(keys().cancel());
    EXPECT_FALSE(keys().hasPick());
    EXPECT_FALSE(keys().cancel());
    // Pick 9♥ and pair it with 4♣.
    keys().press();
    keys().move(1, 0);
    keys().press();
    step(kSettle);
    EXPECT_EQ(table().getGame().place().cardCount(), 1);
    EXPECT_EQ(table().getGame().moves(), 1);
    // The focus went on to the card nearest to where 4♣ was.
    ASSERT_NE(keys().focused(), nullptr);
    EXPECT_TRUE(keys().focused()->spot.sameAs(CardSpot::pyramid(6, 0)));
}

TEST_F(TableKeyboardTest, AnOpenBoardTakesTheFocusAndEnterPressesItsButtons) {
    BoardStack::share()->setBoardFactory(ROOT_OPTION,
                                         [](bool effect) { return RootOptionBoard::create(effect); });
    saveShuffledDeal(2);
    startTable();
    step(1);
    engine::MessageBus::share()->post("msgShowOptionBoard", ROOT_OPTION);
    step(kSettle);
    ASSERT_NE(BoardStack::share()->getTheLastBoard(), nullptr);
    const std::vector<TableKeyboard::Item> items = keys().items();
    ASSERT_GT(items.size(), 5u);
    for (const auto& item : items) EXPECT_EQ(item.kind, TableKeyboard::Item::Button);
    // Tab to the sound switch and press it: the stored choice turns.
    const bool soundBefore = store().getBool(SettingsKeys::kIsSoundOn, true);
    bool found = false;
    for (int i = 0; i < 40 && !found; ++i) {
        keys().next(true);
        found = keys().focused() != nullptr && keys().focused()->node->getName() == "CheckBoxSound";
    }
    ASSERT_TRUE(found);
    EXPECT_TRUE(savePicture("keyboard-focus-board.png").size() > 0);
    keys().press();
    EXPECT_NE(store().getBool(SettingsKeys::kIsSoundOn, true), soundBefore);
    // Shift+Tab goes back round the ring; the close button closes the board.
    found = false;
    for (int i = 0; i < 40 && !found; ++i) {
        keys().next(false);
        found = keys().focused() != nullptr && keys().focused()->node->getName() == "ButtonClose";
    }
    ASSERT_TRUE(found);
    keys().press();
    step(kSettle);
    EXPECT_EQ(BoardStack::share()->getTheLastBoard(), nullptr);
}

TEST_F(TableKeyboardTest, TheFocusOnTheTableIsDrawnForAPersonToSee) {
    saveShuffledDeal(5);
    startTable();
    step(1);
    keys().next(true);
    keys().move(1, 0);
    keys().press();
    keys().move(1, 0);
    step(1);
    EXPECT_TRUE(keys().hasPick());
    EXPECT_FALSE(savePicture("keyboard-focus.png").empty());
}

}  // namespace
