/*
 * Covers two aids for the player: translating a solver's move into a hint the table can play, and
 * recognising that a game can no longer go on. The first test runs moves through SolverHint::tipOf
 * on one fixed pyramid and compares whole hints. The second gives DeadEnd::noMovesLeft a pyramid,
 * a hand, the rules and the recycles used so far. The cases in both tables are independent of one
 * another.
 */
#include <gtest/gtest.h>

#include "HandBuiltPosition.h"
#include "game/CardArea.h"
#include "game/DeadEnd.h"
#include "game/SolverHint.h"

namespace {

using handbuilt::card;

// areaId counts the places of the full row, gone cards included, while a hint wants the index
// among the cards left. In the row below the King stands at place 4, and its hint says index 2.
SolverCardPlace inPyramid(int row, int areaId, const char* text) {
    return SolverCardPlace{PLACE, row, areaId, card(text)};
}
// Row and place are -1 because a card of the stock or waste has neither; its area alone tells
// where it lies.
SolverCardPlace onStock(const char* text) { return SolverCardPlace{HAND_CLOSED, -1, -1, card(text)}; }
SolverCardPlace onWaste(const char* text) { return SolverCardPlace{HAND_OPEN, -1, -1, card(text)}; }

TEST(SolverHintTest, EveryStepOfTheSolverBecomesAHintTheGameCanPlay) {
    // Row 6 has lost its first two cards: the card at place 3 is at index 1 of the row.
    const Pyramid place = handbuilt::pyramid({"", "", "", "", "", "", "-- -- 9H 4C KD 2S 5D"});
    const struct {
        const char* name;
        SolverMove move;
        // Area, row and index of the card to move, then the same for its target. A card from the
        // stock or waste is the one moved onto the pyramid, in whichever order the solver names
        // the pair; between the two piles the waste card moves. The last case names a card at
        // place 0, which is gone, and gets the default hint.
        Hint tip;
    } cases[] = {
        {"turn", SolverMove{SolverMove::Turn, {}, {}}, Hint{4, 0, 0, HAND_OPEN, 0, 0}},
        {"recycle", SolverMove{SolverMove::Recycle, {}, {}}, Hint{4, 0, 0, HAND_OPEN, 0, 0}},
        {"two pyramid cards", SolverMove{SolverMove::Pair, inPyramid(6, 3, "4C"), inPyramid(6, 2, "9H")},
         Hint{PLACE, 6, 1, PLACE, 6, 0}},
        {"pyramid King", SolverMove{SolverMove::King, inPyramid(6, 4, "KD"), {}},
         Hint{PLACE, 6, 2, PLACE, 6, 2}},
        {"stock card onto the pyramid", SolverMove{SolverMove::Pair, inPyramid(6, 5, "2S"), onStock("JS")},
         Hint{HAND_CLOSED, 0, -1, PLACE, 6, 3}},
        {"waste card onto the pyramid", SolverMove{SolverMove::Pair, onWaste("8S"), inPyramid(6, 6, "5D")},
         Hint{HAND_OPEN, 0, -1, PLACE, 6, 4}},
        {"waste top onto the stock top", SolverMove{SolverMove::Pair, onStock("QS"), onWaste("AS")},
         Hint{HAND_OPEN, 0, -1, HAND_CLOSED, 0, 0}},
        {"King on the waste", SolverMove{SolverMove::King, onWaste("KS"), {}},
         Hint{HAND_OPEN, 0, -1, HAND_OPEN, -1, -1}},
        {"King on the stock", SolverMove{SolverMove::King, onStock("KS"), {}},
         Hint{HAND_CLOSED, 0, -1, HAND_CLOSED, -1, -1}},
        {"a card no longer in its row",
         SolverMove{SolverMove::Pair, inPyramid(6, 0, "4C"), inPyramid(6, 2, "9H")}, Hint{}},
    };
    for (const auto& c : cases) EXPECT_EQ(SolverHint::tipOf(c.move, place), c.tip) << c.name;
}

TEST(DeadEndTest, AGameStopsOnlyWhenNoTurnTheRulesAllowEverBringsAMove) {
    // The first argument chooses drawing three, the second limits the recycles. Without the second
    // there is no limit, so cards in the waste can come round again.
    const GameRules drawOne(false), drawThree(true), noRecycle(false, 0), oneRecycle(false, 1);
    const struct {
        const char* name;
        Pyramid place;
        // Stock first, then waste, each with its top card last. In hand("2C", "8D 2S 2D") the
        // Eight that would pair with 5C lies beneath two waste cards.
        StockAndWaste hand;
        GameRules rules;
        // Weighed against the limit of the rules: with one recycle allowed, 0 used still brings
        // the waste back and 1 used does not.
        int recyclesUsed;
        // False does not promise a move: a won game, with its pyramid empty, is not stopped
        // either.
        bool stopped;
    } cases[] = {
        {"a pair in the pyramid", handbuilt::pyramid({"", "", "", "", "", "", "9H 4C"}),
         handbuilt::hand("", ""), drawOne, 0, false},
        {"a King alone", handbuilt::pyramid({"", "", "", "", "", "", "KH 4C"}), handbuilt::hand("", ""),
         drawOne, 0, false},
        {"nothing pairs and nothing to turn", handbuilt::pyramid({"", "", "", "", "", "", "9H 5C"}),
         handbuilt::hand("", ""), drawOne, 0, true},
        {"the waste top pairs with the stock top", handbuilt::pyramid({"", "", "", "", "", "", "9H 5C"}),
         handbuilt::hand("2S 6D", "AS 7C"), drawOne, 0, false},
        {"the partner lies deep in the stock", handbuilt::pyramid({"", "", "", "", "", "", "9H 5C"}),
         handbuilt::hand("4D 2S 2D 2C", "3S"), drawOne, 0, false},
        {"the partner lies deep in the waste", handbuilt::pyramid({"", "", "", "", "", "", "9H 5C"}),
         handbuilt::hand("2C", "8D 2S 2D"), drawOne, 0, false},
        {"a covered card's partner does not count", handbuilt::pyramid({"", "", "", "", "", "8S", "9H 6C"}),
         handbuilt::hand("5H 2S", "3S"), drawOne, 0, true},
        // Three at a time from "2S 4D 2D" (top last: 2D, 4D, 2S turned together) the Four
        // never lies on top; one at a time it does.
        {"draw three never shows the middle card", handbuilt::pyramid({"", "", "", "", "", "", "9H 6C"}),
         handbuilt::hand("2S 4D 2D", ""), drawThree, 0, true},
        {"draw one shows every card", handbuilt::pyramid({"", "", "", "", "", "", "9H 6C"}),
         handbuilt::hand("2S 4D 2D", ""), drawOne, 0, false},
        {"a won game is not stopped", handbuilt::pyramid({"", "", "", "", "", "", ""}),
         handbuilt::hand("2S", ""), drawOne, 0, false},
        // Under a limit the partner buried in the waste comes back only by a recycle.
        {"the partner in the waste, no recycle allowed", handbuilt::pyramid({"", "", "", "", "", "", "9H 5C"}),
         handbuilt::hand("2C", "8D 2S 2D"), noRecycle, 0, true},
        {"the partner in the waste, a recycle left", handbuilt::pyramid({"", "", "", "", "", "", "9H 5C"}),
         handbuilt::hand("2C", "8D 2S 2D"), oneRecycle, 0, false},
        {"the partner in the waste, the recycle used", handbuilt::pyramid({"", "", "", "", "", "", "9H 5C"}),
         handbuilt::hand("2C", "8D 2S 2D"), oneRecycle, 1, true},
        {"the partner still in the stock, no recycle", handbuilt::pyramid({"", "", "", "", "", "", "9H 5C"}),
         handbuilt::hand("8D 2C", "2S 2D"), noRecycle, 0, false},
    };
    // Ranks pair when they add up to 13, so an exposed 9H and 5C wait for a Four or an Eight. In
    // the covered-card case the exposed 9H and 6C need a Four or a Seven, and the hand has
    // neither; its Five would suit only the 8S beneath them, so the game is stopped. With no
    // recycle allowed, "8D 2C" in the stock still goes on, because turning the Two and then the
    // Eight needs none.
    for (const auto& c : cases)
        EXPECT_EQ(DeadEnd::noMovesLeft(c.place, c.hand, c.rules, c.recyclesUsed), c.stopped) << c.name;
}

}  // namespace
