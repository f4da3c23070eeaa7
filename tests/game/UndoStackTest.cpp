#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "HandBuiltPosition.h"
#include "game/CardArea.h"
#include "game/PyramidGame.h"
#include "game/UndoStack.h"

using handbuilt::card;
using handbuilt::hand;
using handbuilt::pyramid;
using handbuilt::text;

namespace {

// Everything undo must put back, exactly: every pile in its order with its faces, the score and
// the recycles used.
std::string state(const PyramidGame& g) {
    return g.hand().cardsText() + g.place().cardsText() + " score " + std::to_string(g.score()) +
           " recycles " + std::to_string(g.recyclesUsed());
}

std::string restoredText(const GameChange& change) {
    std::string out;
    for (const UndoRestore& pile : change.restored) {
        out += std::to_string(pile.area) + ":" + text(CardPile(pile.cards)) + "; ";
    }
    return out;
}

struct ActionCase {
    const char* name;
    Pyramid place;
    StockAndWaste hand;
    GameRules rules;
    std::function<GameChange(PyramidGame&)> action;
    GameChange::Kind kind;
    int undoSteps;         // moves the undo counts
    std::string restored;  // what the undo's change says came back, pile by pile
};

std::vector<ActionCase> actionCases() {
    const auto rows = [](const char* bottom, const char* above = "") {
        return pyramid({"", "", "", "", "", above, bottom});
    };
    const std::string place = std::to_string(PLACE) + ":";
    const std::string stock = std::to_string(HAND_CLOSED) + ":";
    const std::string waste = std::to_string(HAND_OPEN) + ":";
    return {
        {"pair across rows", rows("5S -- -- 9C", "-- 8H"), hand("", ""), GameRules(),
         [](PyramidGame& g) { return g.removePair(CardSpot::pyramid(6, 0), CardSpot::pyramid(5, 0)); },
         GameChange::Pair, 2, place + "5S; " + place + "8H; "},
        {"pair in one row, the right card moved", rows("5S 2C 8H"), hand("", ""), GameRules(),
         [](PyramidGame& g) { return g.removePair(CardSpot::pyramid(6, 2), CardSpot::pyramid(6, 0)); },
         GameChange::Pair, 2, place + "8H; " + place + "5S; "},
        {"pair with the stock top", rows("5S"), hand("2C 8D", "4H"), GameRules(),
         [](PyramidGame& g) { return g.removePair(CardSpot::pyramid(6, 0), CardSpot::stockTop()); },
         GameChange::Pair, 2, place + "5S; " + stock + "8D; "},
        {"stock top with waste top", rows("5S"), hand("2C 9D", "3H 4H"), GameRules(),
         [](PyramidGame& g) { return g.removePair(CardSpot::stockTop(), CardSpot::wasteTop()); },
         GameChange::Pair, 2, stock + "9D; " + waste + "4H; "},
        {"King in the pyramid", rows("4D KS"), hand("", ""), GameRules(),
         [](PyramidGame& g) { return g.removeKing(CardSpot::pyramid(6, 1)); }, GameChange::King, 1,
         place + "KS; "},
        {"King on the waste", rows("4D"), hand("2C", "KH"), GameRules(),
         [](PyramidGame& g) { return g.removeKing(CardSpot::wasteTop()); }, GameChange::King, 1, waste + "KH; "},
        {"one-card turn", rows("4D"), hand("2S 3S 4S", "9D"), GameRules(),
         [](PyramidGame& g) { return g.turnStock(); }, GameChange::Turn, 1, stock + "4S; "},
        {"three-card turn", rows("4D"), hand("2S 3S 4S 5S 6S", "9D"), GameRules(true),
         [](PyramidGame& g) { return g.turnStock(); }, GameChange::Turn, 1, stock + "4S 5S 6S; "},
        {"two-card turn of draw three", rows("4D"), hand("2S 3S", "9D"), GameRules(true),
         [](PyramidGame& g) { return g.turnStock(); }, GameChange::Turn, 1, stock + "2S 3S; "},
        {"recycle", rows("4D"), hand("", "2S 3S 4S"), GameRules(false, 2),
         [](PyramidGame& g) { return g.turnStock(); }, GameChange::Recycle, 1, waste + "2S 3S 4S; "},
    };
}

}  // namespace

// Each kind of move, undone, gives back the game exactly as it stood: every card where it lay
// with its face, the score and the recycles used; the moves go on, by two for a pair. The
// change the table animates names the cards that came back, the moved card of a pair first.
TEST(UndoTest, UndoOfEachKindOfMovePutsBackTheExactStateBeforeIt) {
    for (const ActionCase& c : actionCases()) {
        SCOPED_TRACE(c.name);
        PyramidGame game(c.place, c.hand, {.rules = c.rules});
        const std::string before = state(game);
        const int moves = game.moves();
        const int snapshots = game.undoStack().getCount();
        const GameChange move = c.action(game);
        ASSERT_EQ(move.kind, c.kind);
        ASSERT_NE(state(game), before);
        EXPECT_EQ(game.undoStack().getCount(), snapshots + 1);

        const int scoreAfter = game.score();
        const GameChange undo = game.undo();
        ASSERT_EQ(undo.kind, GameChange::Undo);
        EXPECT_EQ(state(game), before);
        EXPECT_EQ(game.moves(), moves + 1 + c.undoSteps);
        EXPECT_EQ(undo.points, game.score() - scoreAfter);
        EXPECT_EQ(restoredText(undo), c.restored);
        EXPECT_EQ(game.undoStack().getCount(), snapshots);
        // Nothing removed is left over: the cards came back from the removed ones.
        for (const UndoRestore& pile : undo.restored)
            for (const Card& back : pile.cards)
                EXPECT_EQ(std::count(game.removed().begin(), game.removed().end(), back), 0) << back.number;
    }
}

TEST(UndoTest, EveryMoveUndoneInTurnGivesBackTheStartingPositionAndThenNothing) {
    PyramidGame driver(pyramid({"", "", "", "", "", "QD", "AC -- KH"}), hand("2S 2H JD", "5C"));
    const std::string start = state(driver);
    ASSERT_TRUE(driver.removeKing(CardSpot::pyramid(6, 1)));
    ASSERT_TRUE(driver.turnStock());
    ASSERT_TRUE(driver.removePair(CardSpot::wasteTop(), CardSpot::stockTop()));
    ASSERT_EQ(driver.score(), 10);
    const std::vector<SolverPosition> back = driver.positionsBack();
    ASSERT_EQ(back.size(), 4u);
    for (size_t k = 0; k + 1 < back.size(); ++k) {
        ASSERT_TRUE(driver.undo()) << k;
        const SolverPosition now = driver.position();
        EXPECT_EQ(std::tie(now.rows, now.stock, now.waste), std::tie(back[k + 1].rows, back[k + 1].stock, back[k + 1].waste))
            << k;
    }
    EXPECT_FALSE(driver.undo());
    EXPECT_EQ(state(driver), start);
    EXPECT_TRUE(driver.removed().empty());
    EXPECT_EQ(driver.moves(), 3 + 4);
}

// Endless play (unlimited recycles) keeps the last kMaxSnapshots moves: undo still goes back
// move by move, and stops where the oldest kept snapshot stands, not at the deal.
TEST(UndoTest, EndlessPlayKeepsTheNewestSnapshotsOnly) {
    PyramidGame game(pyramid({"", "", "", "", "", "", "4D"}), hand("2S 3S 5H", ""), {.rules = GameRules(false)});
    const int moves = 3 * UndoStack::kMaxSnapshots + 7;
    std::vector<std::string> states;
    for (int i = 0; i < moves; ++i) {
        states.push_back(state(game));
        ASSERT_TRUE(game.turnStock());
        ASSERT_LE(game.undoStack().getCount(), UndoStack::kMaxSnapshots);
    }
    EXPECT_EQ(game.undoStack().getCount(), UndoStack::kMaxSnapshots);
    for (int k = 1; k <= UndoStack::kMaxSnapshots; ++k) {
        ASSERT_TRUE(game.undo());
        ASSERT_EQ(state(game), states[static_cast<size_t>(moves - k)]) << k;
    }
    EXPECT_FALSE(game.undo());
    EXPECT_NE(game.recyclesUsed(), 0) << "the deal itself is out of reach";
}

TEST(UndoStackTest, ShareIsOneStackForTheWholeGame) {
    UndoStack::share()->clear();
    UndoStack::share()->pushBack(UndoSnapshot{});
    EXPECT_EQ(UndoStack::share()->getCount(), 1);
    UndoStack::share()->clear();
    EXPECT_FALSE(UndoStack::share()->pop().has_value());
}

// A snapshot's text gives back the same snapshot: every pile in its order, faces and places.
TEST(UndoStackTest, ASnapshotsTextReadsBackAsTheSameSnapshot) {
    UndoSnapshot s{pyramid({"AS", "2S 3S", "", "", "", "QD", "TC -- KH"}), hand("4D 5D 6D", "7C 8C"), 45, 2, 2};
    s.place.row(0)->queue.cards[0].isOpen = false;
    const std::optional<UndoSnapshot> back = UndoSnapshot::fromText(s.text());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->place.cardsText(), s.place.cardsText());
    EXPECT_EQ(back->hand.cardsText(), s.hand.cardsText());
    EXPECT_EQ(std::tie(back->score, back->recyclesUsed, back->steps), std::tie(s.score, s.recyclesUsed, s.steps));
}
