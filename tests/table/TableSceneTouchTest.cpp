// Playing through the real touch handlers: pairs by drag and by tap, a King, a refused drop,
// turning and recycling the stock, and a whole game won by a solver's solution.

#include <gtest/gtest.h>

#include "TableSceneFixture.h"
#include "engine/platform/MessageBus.h"
#include "game/PyramidSolver.h"
#include "game/SolverPosition.h"
#include "screen/FontLabel.h"
#include "table/ShakeAction.h"

using namespace table_test;
namespace keys = SettingsKeys;

namespace {

// A pyramid for the touch cases (place in the row after @):
//   row 4  J♦@2                       free (row 5 has nothing at 2 or 3)
//   row 5  2♠@0 4♣@4                  2♠ is covered by row 6; 4♣ is free
//   row 6  5♦@0 8♣@1 K♥@3 9♥@6
// Stock 10♣ 3♦ A♠ (A♠ on top), waste 2♥.
Pyramid touchPyramid() {
    // The lists run from the apex down and their position gives the row, counted from 0. The empty
    // ones are needed as placeholders: the Jack's list is the fifth, which puts it in row 4.
    return pyramidOf({{},
                      {},
                      {},
                      {},
                      {at(11, Diamonds, 2)},
                      {at(2, Spades, 0), at(4, Clubs, 4)},
                      {at(5, Diamonds, 0), at(8, Clubs, 1), at(13, Hearts, 3), at(9, Hearts, 6)}});
}
StockAndWaste touchHand() {
    return handOf({hand(10, Clubs), hand(3, Diamonds), hand(1, Spades)}, {hand(2, Hearts)});
}

}  // namespace

class TableSceneTouchTest : public TableSceneTest {
protected:
    // The game is saved before the table starts, because the table resumes its cards, score and
    // moves from what is saved. One frame is then stepped before the first touch. Totals other
    // than 0 let a case tell an unchanged total from one that was reset.
    TableScene& startTouchTable(int score = 0, int moves = 0) {
        saveGame(touchPyramid(), touchHand(), score, moves, 0);
        TableScene& layer = startTable();
        step(1);
        return layer;
    }
    int undoCount() { return UndoStack::share()->getCount(); }
};

TEST_F(TableSceneTouchTest, APairDraggedOntoItsPartnerInOneRowFliesOffEarningNothing) {
    TableScene& layer = startTouchTable();
    // 5♦ and 8♣ make 13. The checks before the settling step run while the pair is still in the
    // air: touches are taken again by then, but the table does not count as idle until both cards
    // are gone.
    drag(cardAt(6, 0), cardAt(6, 1));
    EXPECT_TRUE(heard("sound/place_card-wav.mp3"));
    EXPECT_TRUE(layer.isTouchEnabled()) << "a new card can be picked while the pair flies";
    EXPECT_FALSE(layer.isIdle());
    step(kSettle);
    EXPECT_TRUE(layer.isIdle());
    EXPECT_EQ(layer.getCardsInFlight(), 0);
    EXPECT_EQ(indexOf(6, 0), -1);
    EXPECT_EQ(indexOf(6, 1), -1);
    EXPECT_EQ(layer.getMoves(), 1);
    EXPECT_EQ(layer.getScore(), 0) << "a pair from one row earns nothing";
    EXPECT_TRUE(layer.isStarted());
    // The default of -1 makes a key that was not written fail the check, where a default of 0
    // could pass for a real value in other cases.
    EXPECT_EQ(store().getInt(keys::kMovesOfLastGame, -1), 1);
    EXPECT_EQ(layer.getMovesLabel()->getString(), "Moves  1");
    // Saved piles count the rows from one, so place_7 is row 6. Without the pair it keeps only the
    // King and the nine.
    EXPECT_EQ(ranks(savedPile("place_7")), ranks({at(13, Hearts, 3), at(9, Hearts, 6)}));
    // One snapshot of the table before the pair, whose undo counts two moves.
    ASSERT_EQ(undoCount(), 1);
    const UndoSnapshot& before = UndoStack::share()->snapshots().back();
    EXPECT_EQ(before.steps, 2);
    // The search gives an index, so 0 or more means that the snapshot's row 6 still has the 5♦,
    // although the live row has lost it.
    EXPECT_GE(before.place.searchTheCardAt(at(5, Diamonds, 0), 6), 0);
    EXPECT_EQ(before.score, 0);
    // Both flying cards have left the table.
    EXPECT_FALSE(view().spriteOf(at(5, Diamonds, 0))->isVisible());
    EXPECT_FALSE(view().spriteOf(at(8, Clubs, 1))->isVisible());
}

TEST_F(TableSceneTouchTest, ATappedCardPairsWithTheFirstRowThatAcceptsItAndAcrossRowsEarnsTen) {
    // Starting from 20 points and 4 moves shows that the pair adds to the resumed totals: 20 + 10
    // = 30 points, and 4 + 1 = 5 moves, a pair being one move.
    TableScene& layer = startTouchTable(20, 4);
    tap(cardAt(5, 4));  // 4♣ with 9♥ of row 6
    step(kSettle);
    EXPECT_EQ(indexOf(5, 4), -1);
    EXPECT_EQ(indexOf(6, 6), -1);
    EXPECT_EQ(layer.getScore(), 30);
    EXPECT_EQ(layer.getMoves(), 5);
    EXPECT_EQ(store().getInt(keys::kScoreOfLastGame, -1), 30);
    EXPECT_EQ(layer.getScoreLabel()->getString(), "Score  30");
    // The two cards come from different rows, so two saved piles must change: row 5 keeps its
    // covered 2♠, and row 6 loses only the nine.
    EXPECT_EQ(ranks(savedPile("place_6")), ranks({at(2, Spades, 0)}));
    EXPECT_EQ(ranks(savedPile("place_7")), ranks({at(5, Diamonds, 0), at(8, Clubs, 1), at(13, Hearts, 3)}));
}

TEST_F(TableSceneTouchTest, ACardDraggedOntoTheWastePairsWithItsTopCard) {
    TableScene& layer = startTouchTable();
    drag(cardAt(4, 2), waste());  // J♦ with 2♥
    step(kSettle);
    EXPECT_EQ(indexOf(4, 2), -1);
    EXPECT_EQ(game().hand().getOpenQueue().size(), 0);
    // A partner on the waste earns the same ten points as one in another row. J♦ was alone in row
    // 4 and 2♥ alone on the waste, so both of their saved piles must end up empty.
    EXPECT_EQ(layer.getScore(), 10);
    EXPECT_TRUE(savedPile("hand_open").empty());
    EXPECT_TRUE(savedPile("place_5").empty());
}

TEST_F(TableSceneTouchTest, ATappedFreeKingFliesOffAlone) {
    TableScene& layer = startTouchTable();
    // A King is worth 13 by itself, so a tap needs no partner. It counts as a move but earns no
    // points.
    tap(cardAt(6, 3));
    step(kSettle);
    EXPECT_EQ(indexOf(6, 3), -1);
    EXPECT_EQ(layer.getMoves(), 1);
    EXPECT_EQ(layer.getScore(), 0);
    ASSERT_EQ(undoCount(), 1);
    // One card leaves the table, so the snapshot holds one step, where that of a pair holds two.
    EXPECT_EQ(UndoStack::share()->snapshots().back().steps, 1);
    EXPECT_EQ(layer.getCardsInFlight(), 0);
    EXPECT_TRUE(layer.isIdle());
    EXPECT_EQ(savedPile("place_7").size(), 3u);
}

TEST_F(TableSceneTouchTest, ARefusedDropShakesTheCardWithTheErrorSoundAndCountsNothing) {
    TableScene& layer = startTouchTable(15, 2);
    // The spot is noted before the drag, so that the position after the shaking can be compared
    // with it exactly.
    const engine::Vec2 home = cardAt(6, 0);
    // 5 + 13 = 18, so the drop is refused even though both cards are free.
    drag(home, cardAt(6, 3));  // 5♦ on K♥
    EXPECT_TRUE(heard("sound/card_error-wav.mp3"));
    EXPECT_FALSE(heard("sound/place_card-wav.mp3"));
    CardSprite* five = spriteAt(6, 0);
    ASSERT_NE(five, nullptr);
    EXPECT_TRUE(five->isVisible());
    EXPECT_GT(five->getNumberOfRunningActions(), 0u) << "shaking";
    EXPECT_TRUE(layer.isTouchEnabled());
    // A shaking card does not hold up the table: it is idle and takes touches while the action
    // still runs.
    EXPECT_TRUE(layer.isIdle());
    EXPECT_FALSE(layer.isDragging());
    step(kSettle);
    EXPECT_EQ(spriteAt(6, 0)->getPosition(), home) << "back where it was";
    // The totals must still be the resumed 2 and 15, and no snapshot may be pushed, or undo would
    // have a step that changes nothing.
    EXPECT_EQ(layer.getMoves(), 2);
    EXPECT_EQ(layer.getScore(), 15);
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(savedPile("place_7").size(), 4u);
}

TEST_F(TableSceneTouchTest, ACoveredCardNeitherDragsNorPairsWhateverItsPartner) {
    // 2♠ of row 5 is covered by row 6; J♦ of row 4 and the J♣ on the waste would both pair with it.
    saveGame(touchPyramid(), handOf({hand(10, Clubs)}, {hand(11, Clubs)}));
    TableScene& layer = startTable();
    step(1);
    const engine::Vec2 two = cardAt(5, 0);
    press(two);
    // 80 units is well past the 20 that turn a press into a drag, so only the covering cards can
    // be what holds this one back.
    moveTo(two + engine::Vec2{0, -80});
    EXPECT_FALSE(layer.isDragging());
    EXPECT_EQ(spriteAt(5, 0)->getPosition(), two) << "it stays in its place";
    release(two + engine::Vec2{0, -80});  // lifting it taps it
    EXPECT_TRUE(heard("sound/card_error-wav.mp3"));
    step(kSettle);
    // Both possible partners must stay as well: 2 + 11 = 13 fits J♦ and J♣ alike, so the refusal
    // comes from the cover and not from the sum.
    EXPECT_NE(indexOf(5, 0), -1);
    EXPECT_NE(indexOf(4, 2), -1);
    EXPECT_EQ(game().hand().getOpenQueue().size(), 1);
    EXPECT_EQ(layer.getMoves(), 0);
}

TEST_F(TableSceneTouchTest, DraggingShowsTheBoxOverTheCardUnderTheFinger) {
    TableScene& layer = startTouchTable();
    press(cardAt(6, 0));
    moveTo(cardAt(6, 0) + engine::Vec2{15, 0});
    EXPECT_FALSE(layer.isDragging()) << "20 units or less is a tap in the making";
    moveTo(cardAt(6, 3));
    EXPECT_TRUE(layer.isDragging());
    ASSERT_NE(layer.getTargetBox(), nullptr);
    EXPECT_TRUE(layer.getTargetBox()->isVisible()) << "over the King, though it does not pair";
    // The box is centred on the target, 2 units higher, and a quarter wider than a card.
    EXPECT_NEAR(layer.getTargetBox()->getPositionX(), cardAt(6, 3).x, 1e-3);
    EXPECT_NEAR(layer.getTargetBox()->getPositionY(), cardAt(6, 3).y + 2, 1e-3);
    EXPECT_NEAR(layer.getTargetBox()->getContentSize().width, 1.25f * CardSprite::getCardSize().width, 1e-3);
    // 2♠ lies under places 0 and 1 of row 6. With the 5♦ on the finger, the 8♣ at place 1 still
    // covers it.
    moveTo(cardAt(5, 0));
    EXPECT_FALSE(layer.getTargetBox()->isVisible()) << "a covered card gets no box";
    moveTo(waste());
    EXPECT_TRUE(layer.getTargetBox()->isVisible());
    // 5 + 2 = 7 is no pair, so this drop is refused, and the box has to go even so.
    release(waste());
    EXPECT_FALSE(layer.getTargetBox()->isVisible());
}

TEST_F(TableSceneTouchTest, TappingTheFeltTogglesNothingWithoutAMenuAndTakesNoTouch) {
    TableScene& layer = startTouchTable();
    tap(engine::Vec2{30, 30});
    EXPECT_TRUE(layer.getHeldSpot().isNone());
    EXPECT_TRUE(layer.isTouchEnabled());
    EXPECT_EQ(layer.getCardsInFlight(), 0);
}

// --- the stock

struct StockCase {
    // Written to the settings before the table starts; a press then turns up to three cards
    // instead of one.
    bool drawThree;
    int stockSize;
    std::vector<int> wasteAfterEachPress;  // waste sizes after each press of the draw button
};

class TableSceneStockTest : public TableSceneTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(TableSceneStockTest, TheDrawButtonTurnsTheStockThenRecyclesTheWaste) {
    const StockCase& c = GetParam();
    std::vector<Card> stock;
    // The ranks run upward from the ace in one suit, so no card occurs twice; this holds for
    // stocks of up to 13 cards.
    for (int i = 0; i < c.stockSize; ++i) stock.push_back(hand(i + 1, Clubs));
    // The lone King keeps the pyramid from being empty, which would win the game, and no press of
    // the draw button touches it.
    saveGame(pyramidOf({{at(13, Spades, 0)}}), handOf(stock, {}));
    store().setBool(keys::kIsDraw3, c.drawThree);
    TableScene& layer = startTable();
    step(1);
    int moves = 0;
    for (size_t press = 0; press < c.wasteAfterEachPress.size(); ++press) {
        tapDraw();
        step(kSettle);
        // A recycle counts as a move just as a turn does, so the count follows the presses one for
        // one.
        ++moves;
        EXPECT_EQ(game().hand().getOpenQueue().size(), c.wasteAfterEachPress[press]) << "press " << press;
        // Cards only change sides between stock and waste, so the two sizes must keep adding up to
        // the whole stock.
        EXPECT_EQ(game().hand().getClosedQueue().size() + game().hand().getOpenQueue().size(), c.stockSize);
        EXPECT_EQ(layer.getMoves(), moves);
        EXPECT_TRUE(layer.isTouchEnabled());
        EXPECT_EQ(savedPile("hand_open").size(), static_cast<size_t>(c.wasteAfterEachPress[press]));
        // With the stock used up there is no top sprite to look at. Otherwise the top card must
        // lie face up, also right after a recycle.
        if (game().hand().getClosedQueue().size() > 0) {
            EXPECT_TRUE(stockTop()->getCardInfo().isOpen) << "press " << press;
        }
    }
}

// A 0 marks the press that recycles. With five cards turned by threes, the presses give 3, then 5
// because only two are left, then 0, then 3 again. The stock of two shows that a first turn of
// fewer than three cards works too.
INSTANTIATE_TEST_SUITE_P(DrawModes, TableSceneStockTest,
                         ::testing::Values(StockCase{false, 3, {1, 2, 3, 0, 1}},
                                           StockCase{true, 5, {3, 5, 0, 3}}, StockCase{true, 2, {2, 0, 2}}));

TEST_F(TableSceneTouchTest, TheWasteComesBackInTheOrderItWasTurned) {
    // The mode is set here, so that three presses turn exactly the three cards of the stock.
    store().setBool(keys::kIsDraw3, false);
    TableScene& layer = startTouchTable();
    for (int i = 0; i < 3; ++i) {
        tapDraw();
        step(kSettle);
    }
    EXPECT_EQ(game().hand().getClosedQueue().size(), 0);
    // The resumed 2♥ stays at the bottom, and the turned cards follow from the top of the stock
    // down: ace, three, ten.
    EXPECT_EQ(ranks(game().hand().getOpenQueue().cards),
              ranks({hand(2, Hearts), hand(1, Spades), hand(3, Diamonds), hand(10, Clubs)}));
    // With the stock empty, this fourth press recycles. It turns the waste over as a whole, so its
    // bottom card 2♥ ends on top.
    tapDraw();
    step(kSettle);
    EXPECT_EQ(layer.getMoves(), 4);
    // The first card turned is the top of the stock again.
    EXPECT_EQ(stockTop()->getCardInfo(), hand(2, Hearts));
    EXPECT_EQ(ranks(savedPile("hand_closed")),
              ranks({hand(10, Clubs), hand(3, Diamonds), hand(1, Spades), hand(2, Hearts)}));
}

TEST_F(TableSceneTouchTest, TheDrawButtonDoesNothingWithAnEmptyStockAndWaste) {
    saveGame(pyramidOf({{at(13, Spades, 0)}}), StockAndWaste());
    TableScene& layer = startTable();
    step(1);
    layer.getDrawButton()->setVisible(true);  // hidden on an empty hand; pressed anyway
    tapDraw();
    step(kSettle);
    // A press that moves no card must neither count as a move nor mark the game as started.
    EXPECT_EQ(layer.getMoves(), 0);
    EXPECT_FALSE(layer.isStarted());
    EXPECT_TRUE(layer.isTouchEnabled());
}

// --- quick play

// Every tap counts: forty taps on DRAW a frame apart, far quicker than a turn's 0.2 s flight,
// turn the stock forty times (a whole round, the recycle and fifteen more), and once the cards
// have landed each lies where the model has it. The same holds for pairs tapped while the
// last ones still fly off.
TEST_F(TableSceneTouchTest, TapsQuickerThanTheFlightsAreAllTaken) {
    TableScene& layer = startTable();  // the first launch: a first-games deal
    step(kDealFrames);
    // 52 cards less the 28 of the pyramid leave 24 for the stock. The arithmetic below rests on
    // this: 24 turns, 1 recycle and 15 turns make 40 presses.
    ASSERT_EQ(game().hand().getClosedQueue().size(), 24);
    for (int k = 0; k < 40; ++k) {
        tapDraw();
        step(1);
    }
    // Moves and waste are checked before the flights settle: the model changes at the tap, and the
    // sprites catch up later.
    EXPECT_EQ(layer.getMoves(), 40);
    EXPECT_EQ(game().hand().getOpenQueue().size(), 15);
    step(kSettle);
    const TableLayout layout = TableLayout::current();
    for (const Card& c : game().hand().getClosedQueue().cards)
        EXPECT_EQ(view().spriteOf(c)->getPosition(), layout.stockSpot());
    for (const Card& c : game().hand().getOpenQueue().cards) {
        EXPECT_EQ(view().spriteOf(c)->getPosition(), layout.wasteSpot());
        EXPECT_TRUE(view().spriteOf(c)->getCardInfo().isOpen);
    }
    // The fifteen cards of the waste are counted from 0, so the top one has the depth of place 14.
    EXPECT_EQ(wasteTop()->getLocalZOrder(), layout.waste(14).z) << "the last card turned lies on top";

    // Two pairs of the bottom row, the second tapped while the first still flies.
    saveGame(pyramidOf({{},
                        {},
                        {},
                        {},
                        {},
                        {},
                        {at(5, Diamonds, 0), at(8, Clubs, 1), at(12, Spades, 4), at(1, Hearts, 5)}}),
             handOf({hand(2, Clubs)}, {}));
    TableScene& again = restartTable();
    step(1);
    // 5 + 8 and 12 + 1 both make 13. Only one frame passes between the two taps, so the second
    // pair is matched while the first is in the air.
    tap(cardAt(6, 0));
    step(1);
    tap(cardAt(6, 4));
    EXPECT_EQ(again.getMoves(), 2);
    step(kSettle);
    for (const Card& c : {at(5, Diamonds, 0), at(8, Clubs, 1), at(12, Spades, 4), at(1, Hearts, 5)})
        EXPECT_FALSE(view().spriteOf(c)->isVisible()) << "flown off";
    // The 2♣ is still in the stock: clearing the pyramid is enough to win.
    EXPECT_EQ(again.getState(), TableState::Won);
}

// --- a whole game

TEST_F(TableSceneTouchTest, AWholeGameIsWonThroughTouchesAlone) {
    TableScene& layer = startTable();  // the first launch: a first-games deal
    step(kDealFrames);
    takeMessages();
    ASSERT_EQ(game().place().cardCount(), 28);
    // With the old best at 0, the score of this win becomes the new record, which the stored best
    // and the record sound below depend on.
    store().setInt(keys::kBestScoreOfWin, 0);

    PyramidSolver solver(SolverRules{1, SolverRules::kUnlimited});
    const SolverResult solution = solver.solve(game().place(), game().hand());
    ASSERT_EQ(solution.verdict, SolverVerdict::Winnable);

    // Turns the solver's idea of a place into a point on the screen. It is called move by move,
    // because the cards on top of stock and waste change as the game goes on.
    auto where = [this](const SolverCardPlace& place) {
        if (place.area == HAND_CLOSED) return stock();
        if (place.area == HAND_OPEN) return waste();
        return cardAt(place.row, place.area_id);
    };
    int removals = 0;
    for (const SolverMove& move : solution.moves) {
        // A gesture made while cards still fly could meet another table than the solver planned
        // for, so each move waits until the last one has settled.
        ASSERT_TRUE(layer.isTouchEnabled() && layer.isIdle()) << moveText(move);
        switch (move.kind) {
            case SolverMove::Turn:
            case SolverMove::Recycle:
                tapDraw();
                break;
            case SolverMove::King:
                tap(where(move.first));
                ++removals;
                break;
            case SolverMove::Pair:
                drag(where(move.first), where(move.second));
                ++removals;
                break;
        }
        step(kSettle);
        // The distance from the start of the vector is the index of the move, and one more is the
        // number played so far. This works only because the loop takes the moves by reference; a
        // copy would have an unrelated address.
        ASSERT_EQ(layer.getMoves(), static_cast<int>(&move - solution.moves.data()) + 1) << moveText(move);
    }
    EXPECT_TRUE(game().place().isEmpty());
    // Fourteen removals would clear the 28 cards only if each took two from the pyramid. Kings and
    // partners from stock or waste push the number higher.
    EXPECT_GT(removals, 14);

    // The win: bookkeeping, the board, an empty saved table.
    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 1);
    EXPECT_EQ(store().getInt(keys::kTotalWinNum, 0), 1);
    EXPECT_EQ(store().getInt(keys::kWinStreakNum, 0), 1);
    EXPECT_EQ(store().getInt(keys::kBestScoreOfWin, 0), layer.getScore());
    EXPECT_EQ(store().getInt(keys::kBestMovesOfWin, 0), layer.getMoves());
    // This is the only win on record, so the running sum equals its score.
    EXPECT_EQ(store().getInt(keys::kCumulativeScoreOfWin, 0), layer.getScore());
    EXPECT_EQ(layer.getWinBoardData().moves, layer.getMoves());
    EXPECT_EQ(layer.getWinBoardData().score, layer.getScore());
    EXPECT_TRUE(heard("sound/new_record.mp3"));
    EXPECT_FALSE(layer.isStarted());
    EXPECT_EQ(UndoStack::share()->getCount(), 0);
    EXPECT_EQ(savedPyramidCount(), 0);
    EXPECT_TRUE(savedPile("hand_closed").empty());
    EXPECT_TRUE(savedPile("hand_open").empty());
    // Cards left in stock or waste must leave the table with the win, though only the pyramid had
    // to be cleared.
    EXPECT_EQ(stockTop(), nullptr);
    EXPECT_FALSE(layer.getDrawButton()->isVisible());
    EXPECT_EQ(host_->callsTo("submitLeader").size(), 3u);

    // Undo does nothing after a win; a further frame wins nothing more.
    engine::MessageBus::share()->post("msgUndoForGame");
    step(kSettle);
    EXPECT_TRUE(game().place().isEmpty());
    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 1);
}

TEST_F(TableSceneTouchTest, BothCardsSpinOffAlongTheirArcsLeftAndRight) {
    TableScene& layer = startTouchTable();
    // Noted before the tap, since both arcs start here and the partner does not stay.
    const engine::Vec2 partnerHome = cardAt(6, 1);
    tap(cardAt(6, 0));  // 5♦ flies onto 8♣ in 0.3 s
    // Finds a sprite by its card among the children of the layer, without asking the model for a
    // row and place. A hidden sprite counts as gone, so the same search also shows the end of the
    // flight.
    auto flying = [&](const Card& card) -> CardSprite* {
        for (const auto& child : layer.getChildren()) {
            auto* sprite = dynamic_cast<CardSprite*>(child.get());
            if (sprite != nullptr && sprite->isVisible() && sprite->getCardInfo() == card) return sprite;
        }
        return nullptr;
    };
    // 18 frames are the 0.3 s of the approach at 60 frames a second.
    step(18);
    CardSprite* moving = flying(at(5, Diamonds, 0));
    CardSprite* partner = flying(at(8, Clubs, 1));
    ASSERT_NE(moving, nullptr);
    ASSERT_NE(partner, nullptr);
    EXPECT_NEAR(moving->getPositionX(), partnerHome.x, 1e-2) << "landed on its partner";
    EXPECT_NEAR(moving->getPositionY(), partnerHome.y, 1e-2);

    // A quarter of a second into the arcs: half way along each cubic curve, a quarter of the
    // three turns done.
    step(15);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
    auto bezier = [](engine::Vec2 p0, engine::Vec2 c1, engine::Vec2 c2, engine::Vec2 p3, float t) {
        const float u = 1 - t;
        return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
    };
    const float x = partnerHome.x;
    const float y = partnerHome.y;
    const float W = 720;
    // The left arc has its control points at three quarters and half of the partner's x and ends
    // at the left edge. For x = 200 they lie at 150 and 100, and the middle of the curve is at 25
    // + 56.25 + 37.5 + 0 = 118.75.
    const engine::Vec2 left = bezier({x, y}, {0.75f * x, y + 20 + 0.866f * 0.75f * x},
                                     {0.5f * x, y + 20 + 0.866f * 0.5f * x}, {0, -100}, 0.5f);
    // The right arc goes a quarter and then half of the way to the right edge. For x = 200 that
    // gives 330 and 460, and the middle of the curve is at 411.25.
    const float r1 = x + 0.25f * (W - x);
    const float r2 = x + 0.5f * (W - x);
    const engine::Vec2 right =
        bezier({x, y}, {r1, y + 20 + 0.866f * r1}, {r2, y + 20 + 0.866f * r2}, {W, -1000}, 0.5f);
    EXPECT_NEAR(moving->getPositionX(), left.x, 0.5f);
    EXPECT_NEAR(moving->getPositionY(), left.y, 0.5f);
    EXPECT_NEAR(partner->getPositionX(), right.x, 0.5f);
    EXPECT_NEAR(partner->getPositionY(), right.y, 0.5f);
    // Three turns are 1080 degrees, a quarter of which is 270. The spin is timed for a whole
    // second, twice as long as the arcs.
    EXPECT_NEAR(moving->getRotation(), 270, 1);
    EXPECT_NEAR(partner->getRotation(), 270, 1);

    // Both are gone when their arcs end, half way through the spin.
    step(16);
    EXPECT_EQ(flying(at(5, Diamonds, 0)), nullptr);
    EXPECT_EQ(flying(at(8, Clubs, 1)), nullptr);
}
