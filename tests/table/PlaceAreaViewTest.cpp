/*
 * Checks the seven-row pyramid as a whole: where its rows lie in portrait and landscape, which
 * card a point picks, which cards are free, what pairs with what, and how removal, undo, dealing
 * and hints act on it. Each test turns a model, dealt or built by hand, into a UIPlaceCardArea in
 * the scene. The drop tests follow the path of a move: search() makes a group from a touched card,
 * canPlaceTheCard() notes the partner in the group and in the area, and getDestCardPosition()
 * reads those notes, so the calls must come in that order. Tables of cases drive the checks for
 * free cards, drops and scoring moves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableViewFixture.h"
#include "table/UIPlaceCardArea.h"

namespace {

using namespace table_view_test;

// A pyramid built for the drop tests (area_id after @; row 5 is empty, so row 4 is free):
//   row 0  K♠@0
//   row 1  Q♥@0 2♣@1
//   row 2  8♦@0 3♠@1 J♣@2
//   row 3  8♠@0 K♦@1 6♣@2 8♥@3        8♠, K♦ and 6♣ are covered by row 4; 8♥ is free
//   row 4  5♣@0 7♥@1 K♣@2
//   row 5  —
//   row 6  5♦@0 K♥@3
PlaceCardArea dropTestPyramid() {
    // Rows 3 and 6 are the telling ones. Row 3 has two 8s, one covered and one free, so a search
    // that ignores covering picks the wrong one. In row 6 the King has index 1 but area_id 3,
    // which brings out any mix-up between the two.
    return pyramidOf({
        CardQueue({card(13, Spades, true, 0)}),
        CardQueue({card(12, Hearts, true, 0), card(2, Clubs, true, 1)}),
        CardQueue({card(8, Diamonds, true, 0), card(3, Spades, true, 1), card(11, Clubs, true, 2)}),
        CardQueue({card(8, Spades, true, 0), card(13, Diamonds, true, 1), card(6, Clubs, true, 2),
                   card(8, Hearts, true, 3)}),
        CardQueue({card(5, Clubs, true, 0), card(7, Hearts, true, 1), card(13, Clubs, true, 2)}),
        CardQueue(),
        CardQueue({card(5, Diamonds, true, 0), card(13, Hearts, true, 3)}),
    });
}

class PlaceAreaViewTest : public TableViewTest {
protected:
    engine::RefPtr<UIPlaceCardArea> makeArea(const PlaceCardArea& model) {
        auto area = UIPlaceCardArea::create(model);
        scene_->addChild(area, 1);
        return area;
    }

    std::vector<engine::Vec2> rowOrigins(const UIPlaceCardArea& area) const {
        std::vector<engine::Vec2> origins;
        // These are the positions of the row nodes inside their parent, not world places of cards,
        // so two layouts can be compared without looking at single cards.
        for (int r = 0; r < 7; ++r) origins.push_back(area.getQue(r)->getPosition());
        return origins;
    }

    static engine::RefPtr<TransportCardQueue> wasteGroup(const Card& c) {
        auto group = TransportCardQueue::create(CardQueue({c}), HAND_OPEN, 0);
        // The card index of -1 stands for a card that lies in no pyramid row. The group's source
        // row is 0, so the row number alone would not tell it from a card at the top of the
        // pyramid.
        group->setCardIndex(-1);
        return group;
    }
};

// --- placement

TEST_F(PlaceAreaViewTest, APortraitPyramidIsCentredAndEachCardSitsUnderTheGapAbove) {
    auto area = makeArea(dealOf(1).pyramid);
    const engine::Size card = CardSprite::getCardSize();
    const float W = 720;
    const float H = 1280;
    // The top card in the middle, 60 units and one and a half cards below the top.
    EXPECT_NEAR(area->getCardWorldPosition(0, 0).x, W / 2, 1e-3);
    EXPECT_NEAR(area->getCardWorldPosition(0, 0).y, H - 60 - 1.5f * card.height, 1e-3);
    for (int r = 0; r + 1 < 7; ++r) {
        // Each row lies 0.4 card heights below the one above, so neighbouring rows overlap by 0.6
        // of a card.
        EXPECT_NEAR(area->getCardWorldPosition(0, r).y - area->getCardWorldPosition(0, r + 1).y,
                    0.4f * card.height, 1e-3);
        // Card j of the next row belongs midway between cards j - 1 and j of this one. Seen from
        // above, a card at place n is therefore overlapped by places n and n + 1 of the next row.
        // The two outer cards have only one neighbour above and are left out of this loop.
        for (int j = 1; j <= r; ++j) {
            const float gap =
                (area->getCardWorldPosition(j - 1, r).x + area->getCardWorldPosition(j, r).x) / 2;
            EXPECT_NEAR(area->getCardWorldPosition(j, r + 1).x, gap, 1e-3)
                << "row " << r + 1 << " card " << j;
        }
    }
    // The bottom row spans the window, symmetric about its middle, inside the margin.
    const float left = area->getCardWorldPosition(0, 6).x - card.width / 2;
    const float right = area->getCardWorldPosition(6, 6).x + card.width / 2;
    EXPECT_NEAR(left + right, W, 1e-3);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, W);
    // Seven cards and the six 2-unit gaps between them take 7w + 12, which leaves (W - 12 - 7w) /
    // 2 on each side. That is 2 units more than the margin, so the outer cards do not touch it.
    EXPECT_NEAR(area->getSideMargin(), (W - 16 - 7 * card.width) / 2, 1e-3);
}

TEST_F(PlaceAreaViewTest, APyramidRePlacedInPortraitLiesWhereItWasMade) {
    auto area = makeArea(dealOf(1).pyramid);
    const std::vector<engine::Vec2> created = rowOrigins(*area);
    // Going to landscape and back shows that a layout sets its places afresh: offsets added to the
    // previous layout would pile up and leave the rows elsewhere.
    area->setLandscapeStatus();
    area->setPortraitStatus();
    const std::vector<engine::Vec2> switched = rowOrigins(*area);
    for (int r = 0; r < 7; ++r) {
        EXPECT_FLOAT_EQ(switched[r].x, created[r].x);
        EXPECT_FLOAT_EQ(switched[r].y, created[r].y);
    }
    // Row 0 hangs 60 units and 1.5 card heights under the top.
    EXPECT_NEAR(created[0].y, 1280 - 60 - 1.5f * CardSprite::getCardSize().height, 1e-3);
}

TEST_F(PlaceAreaViewTest, ALandscapePyramidLiesAtTheSamePlaceWhetherCreatedOrSwitched) {
    // Switched: made in portrait, then the landscape window and layout are applied.
    auto portrait = makeArea(dealOf(2).pyramid);
    useWindow(1280, 720, false);
    scene_->addChild(portrait);
    portrait->setLandscapeStatus();
    const std::vector<engine::Vec2> switched = rowOrigins(*portrait);

    // Created while the table's layout is landscape.
    ScreenDirectionManager::share()->setScreenType(ScreenType::Landscape);
    auto landscape = makeArea(dealOf(2).pyramid);
    const std::vector<engine::Vec2> created = rowOrigins(*landscape);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(created[r], switched[r]) << "row " << r;

    const engine::Size card = CardSprite::getCardSize();
    // In landscape the top card is well left of the window's middle: 1280 / 3 is about 427, less a
    // fifth of a card, against a middle of 640.
    EXPECT_NEAR(landscape->getCardWorldPosition(0, 0).x, 1280.0f / 3 - 0.2f * card.width, 1e-3);
    EXPECT_NEAR(landscape->getCardWorldPosition(0, 0).y, 720 - 60 - 0.7f * card.height, 1e-3);
}

TEST_F(PlaceAreaViewTest, LaidOutInLandscapeBeforeTheLandscapeWindowItLandsWhereItWillStay) {
    // The host says landscape while the portrait window is still applied: the window's sides
    // are turned, so the rows already lie where the landscape window puts them.
    setHostPortrait(false);
    ScreenDirectionManager::share()->setScreenType(ScreenType::Landscape);
    auto early = makeArea(dealOf(3).pyramid);
    const std::vector<engine::Vec2> before = rowOrigins(*early);
    useWindow(1280, 720, false);
    // This second pyramid is made with the real landscape window, so its rows give the places that
    // the early one had to reach in advance.
    auto late = makeArea(dealOf(3).pyramid);
    EXPECT_EQ(rowOrigins(*late), before);
}

// --- finding cards

TEST_F(PlaceAreaViewTest, APointOverTwoOverlappingCardsPicksTheLowerRow) {
    auto area = makeArea(dealOf(4).pyramid);
    const engine::Size card = CardSprite::getCardSize();
    // Just above the top edge of the bottom row's first card, still on the card of row 5.
    const engine::Vec2 bottomFirst = area->getCardWorldPosition(0, 6);
    // 0.4 card heights above the centre is still inside the bottom card, which reaches up 0.5. It
    // is also level with the centre of the row-5 card, so both cards contain the point and only
    // the row order decides.
    const engine::Vec2 overlap{bottomFirst.x + 0.3f * card.width, bottomFirst.y + 0.4f * card.height};
    EXPECT_EQ(area->getQueIndexByPos(overlap), 6);
    EXPECT_EQ(area->getTouchedIndex(), 0);
    // Higher up only the row-5 card is there.
    const engine::Vec2 above{overlap.x, bottomFirst.y + 0.6f * card.height};
    EXPECT_EQ(area->getQueIndexByPos(above), 5);
    EXPECT_EQ(area->getTouchedIndex(), 0);
    // On the felt: no row, and the touched index stays.
    EXPECT_EQ(area->getQueIndexByPos({5, 5}), -1);
    // The 0 is left over from the previous hit. Callers must look at the returned row first and
    // use the touched index only when that is not -1.
    EXPECT_EQ(area->getTouchedIndex(), 0);
    const engine::Vec2 third = area->getCardWorldPosition(3, 6);
    EXPECT_EQ(area->getQueIndexByPos(third), 6);
    EXPECT_EQ(area->getTouchedIndex(), 3);
}

TEST_F(PlaceAreaViewTest, PickingUpACardMakesItsGroupAndLeavesTheCardInItsRow) {
    auto area = makeArea(dealOf(5).pyramid);
    // The centre of a covered card can still be touched: the two cards over it begin 1 unit to its
    // left and right because of the 2-unit gap between slots. That is why these tests can pick up
    // any card by its world position.
    auto group = area->search(area->getCardWorldPosition(2, 4));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getResQueIndex(), 4);
    EXPECT_EQ(group->getCardIndex(), 2);
    EXPECT_EQ(group->getResArea(), PLACE);
    EXPECT_EQ(group->getQueData()[0], area->getCardsAt(4, 2));
    EXPECT_EQ(group->getPosition(), area->getCardWorldPosition(2, 4));
    EXPECT_EQ(area->getQueSize(4), 5);
    EXPECT_FALSE(area->search({5, 5}));
}

// The place is an area_id, not an index, and the row may lie outside the pyramid to test the
// bounds.
struct MoveCase {
    int row;
    int areaId;
    bool free;
};

class PlaceAreaMoveTest : public PlaceAreaViewTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlaceAreaMoveTest, ACardIsFreeWhenTheRowBelowLeavesItsPlaceOpen) {
    auto area = makeArea(dropTestPyramid());
    const MoveCase c = GetParam();
    EXPECT_EQ(area->checkTheMoveCard(c.row, c.areaId), c.free);
}

// A place is free when the row below has neither the same area_id nor the next one. Place 3 of row
// 3 would need 3 or 4 in row 4, which holds 0 to 2. The last row has nothing below it, so place 5
// of row 6 is free though no card lies there. Rows 7 and -1 do not exist and give false.
INSTANTIATE_TEST_SUITE_P(Coverage, PlaceAreaMoveTest,
                         ::testing::Values(MoveCase{3, 0, false}, MoveCase{3, 1, false},
                                           MoveCase{3, 2, false}, MoveCase{3, 3, true}, MoveCase{4, 2, true},
                                           MoveCase{6, 5, true}, MoveCase{2, 1, false}, MoveCase{7, 0, false},
                                           MoveCase{-1, 0, false},
                                           // a stock or waste card: row 0, area_id -1
                                           MoveCase{0, -1, true}));

// --- the drop test

constexpr int kItself = 100;  // the partner is the moving card itself
// Used for refused drops, where the test returns before it looks at a partner.
constexpr int kNone = -1;

// fromIndex and partnerIndex count cards within a row and are not area_ids. The moving card comes
// from wasteCard when fromRow is -1, and fromIndex is then not read.
struct DropCase {
    const char* name;
    int fromRow;     // -1: the moving card comes from the waste
    int fromIndex;   // its index in its row
    Card wasteCard;  // when it comes from the waste
    int targetRow;
    int touchIndex;  // -1: tapped (no touch point); -2: dropped on the felt; else the card under the finger
    bool accepted;
    int partnerIndex;  // index of the partner in the target row, kItself, or kNone
};

class DropTest : public PlaceAreaViewTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, TheDropTestPairsOnlyFreeCards) {
    const DropCase& c = GetParam();
    auto area = makeArea(dropTestPyramid());
    engine::RefPtr<TransportCardQueue> group;
    if (c.fromRow < 0) {
        group = wasteGroup(c.wasteCard);
    } else {
        group = area->search(area->getCardWorldPosition(c.fromIndex, c.fromRow));
        // A case whose card cannot be picked up must stop here, as the group is used below without
        // another check. The next two checks make sure that the intended card was hit and not a
        // neighbour.
        ASSERT_TRUE(group);
        ASSERT_EQ(group->getResQueIndex(), c.fromRow);
        ASSERT_EQ(group->getCardIndex(), c.fromIndex);
    }
    // Both -2 and a real index mean a drop with a finger; they differ only in the point. A tap
    // passes {5, 5} as well, yet taps are accepted in several cases, so the point has no say in
    // them.
    const bool byTouch = c.touchIndex != -1;
    const engine::Vec2 point =
        c.touchIndex >= 0 ? area->getCardWorldPosition(c.touchIndex, c.targetRow) : engine::Vec2{5, 5};
    EXPECT_EQ(area->canPlaceTheCard(group.get(), c.targetRow, byTouch, point), c.accepted) << c.name;
    // A refusal promises nothing about the partner fields, so they are read only for accepted
    // drops.
    if (!c.accepted) return;
    UIPlaceCardQueue* row = area->getQue(c.targetRow);
    if (c.partnerIndex == kItself) {
        EXPECT_TRUE(group->getIsK());
        EXPECT_EQ(group->getDestCardSprite(), group->getTheFirstCard());
        // For a King the area keeps the card's area_id, while for a pair it keeps the partner's
        // index in its row. The bottom-row King shows the difference: its index is 1 but the value
        // here is 3.
        EXPECT_EQ(area->getDestCardIndex(), group->getQueData()[0].area_id);
    } else {
        EXPECT_FALSE(group->getIsK());
        EXPECT_EQ(group->getDestCardSprite(), row->at(c.partnerIndex)) << c.name;
        EXPECT_EQ(area->getDestCardIndex(), c.partnerIndex);
    }
}

// Ranks must add up to 13, and a King, being 13 itself, leaves alone. Both cards of a pair must be
// free: the 5 of row 4 passes over the covered 8♠ at index 0 and takes the 8♥ at index 3. A King
// from the pyramid is accepted only with its own row as the target, whereas a waste King goes with
// any row tried here.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropTest,
    ::testing::Values(
        DropCase{"a 5 tapped towards row 3 finds its free 8", 4, 0, Card(), 3, -1, true, 3},
        DropCase{"a 5 dropped on the 8 that row 4 covers", 4, 0, Card(), 3, 0, false, kNone},
        DropCase{"a 5 dropped on the free 8", 4, 0, Card(), 3, 3, true, 3},
        DropCase{"a 5 dropped on the felt", 4, 0, Card(), 3, -2, false, kNone},
        DropCase{"a 5 dropped on a card it does not pair with", 4, 0, Card(), 6, 0, false, kNone},
        DropCase{"a covered 8 tapped towards the free 5", 3, 0, Card(), 4, -1, false, kNone},
        DropCase{"a covered 8 dropped on the free 5", 3, 0, Card(), 4, 0, false, kNone},
        DropCase{"a free King of row 4 tapped", 4, 2, Card(), 4, -1, true, kItself},
        DropCase{"a King of the bottom row tapped", 6, 1, Card(), 6, -1, true, kItself},
        DropCase{"a covered King tapped", 3, 1, Card(), 3, -1, false, kNone},
        DropCase{"a free King tapped towards another row", 4, 2, Card(), 3, -1, false, kNone},
        DropCase{"a waste 5 tapped towards row 3", -1, 0, card(5, Spades), 3, -1, true, 3},
        DropCase{"a waste 8 tapped towards the bottom row", -1, 0, card(8, Clubs), 6, -1, true, 0},
        DropCase{"a waste King tapped towards the top row leaves alone", -1, 0, card(13, Hearts), 0, -1, true,
                 kItself},
        DropCase{"a waste King tapped towards another row leaves alone too", -1, 0, card(13, Hearts), 3, -1,
                 true, kItself},
        DropCase{"a waste 6 dropped on a free 7", -1, 0, card(6, Hearts), 4, 1, true, 1},
        DropCase{"a waste 6 dropped on a free 5", -1, 0, card(6, Hearts), 4, 0, false, kNone},
        DropCase{"a waste 4 dropped on the covered 9 of nowhere", -1, 0, card(4, Spades), 9, -1, false,
                 kNone}));

TEST_F(PlaceAreaViewTest, TappingTriesTheRowsFromTheBottomUp) {
    auto area = makeArea(dropTestPyramid());
    auto five = area->search(area->getCardWorldPosition(0, 4));
    // Without a target row the call returns the row that accepts the group, or -1. For the 5 it
    // goes through rows 6, 5 and 4, which hold no 8, and stops at row 3.
    EXPECT_EQ(area->canPlaceTheCard(five.get()), 3);
    auto coveredEight = area->search(area->getCardWorldPosition(0, 3));
    // Free 5s lie in rows 4 and 6, but they do not help: the 8 itself is covered, and that alone
    // rules out every row.
    EXPECT_EQ(area->canPlaceTheCard(coveredEight.get()), -1);
    // A Jack pairs with the Queen of row 1, which row 2 covers.
    auto jack = wasteGroup(card(11, Diamonds));
    EXPECT_EQ(area->canPlaceTheCard(jack.get()), -1);
    EXPECT_FALSE(area->canPlaceTheCard(nullptr, 3, false, {}));
}

TEST_F(PlaceAreaViewTest, AFreeCardWithoutAPartnerInARowIsStillMarkedMovable) {
    auto area = makeArea(dropTestPyramid());
    auto king = area->search(area->getCardWorldPosition(2, 4));
    EXPECT_FALSE(area->canPlaceTheCard(king.get(), 3, false, {}));
    // The flag says that the card is free, not that the drop was accepted: this King was just
    // refused because row 3 is not its own. Code that reads the flag as a yes would move it
    // wrongly.
    EXPECT_TRUE(king->getCanMove());
    auto covered = area->search(area->getCardWorldPosition(1, 3));
    EXPECT_FALSE(area->canPlaceTheCard(covered.get(), 2, false, {}));
    EXPECT_FALSE(covered->getCanMove());
    auto byTouch = area->search(area->getCardWorldPosition(2, 4));
    EXPECT_FALSE(area->canPlaceTheCard(byTouch.get(), 3, true, {5, 5}));
    // The same free King, refused by a touch on the felt, is left unmarked. The tap and the touch
    // path therefore differ in what they leave in the group after a refusal.
    EXPECT_FALSE(byTouch->getCanMove());
}

TEST_F(PlaceAreaViewTest, TheFirstCardOfAGroupIsFreeInItsOwnRowOrNot) {
    auto area = makeArea(dropTestPyramid());
    EXPECT_TRUE(area->canPlaceTheCardWithQueIdx(area->search(area->getCardWorldPosition(3, 3)).get()));
    EXPECT_FALSE(area->canPlaceTheCardWithQueIdx(area->search(area->getCardWorldPosition(0, 3)).get()));
    EXPECT_TRUE(area->canPlaceTheCardWithQueIdx(area->search(area->getCardWorldPosition(0, 6)).get()));
    // The check uses the group's source row and the area_id of its first card. A waste card has
    // row 0 and no place, and counts as free.
    EXPECT_TRUE(area->canPlaceTheCardWithQueIdx(wasteGroup(card(4, Spades)).get()));
    auto outside = wasteGroup(card(4, Spades));
    outside->setResQueIndex(7);
    EXPECT_FALSE(area->canPlaceTheCardWithQueIdx(outside.get()));
}

TEST_F(PlaceAreaViewTest, AGroupFliesToItsPartnerOrStaysWhereItIs) {
    auto area = makeArea(dropTestPyramid());
    auto five = area->search(area->getCardWorldPosition(0, 4));
    // The group is moved off its card so that the two possible answers, staying at (111, 222) and
    // flying to the partner, cannot be confused.
    five->setPosition(111, 222);
    ASSERT_TRUE(area->canPlaceTheCard(five.get(), 3, false, {}));
    EXPECT_EQ(area->getDestCardPosition(3, five.get()), five->getPosition());  // not yet movable
    // Acceptance does not set this flag; the caller does. Until then the group's own position is
    // returned, even though the partner is already known.
    five->setCanMove(true);
    EXPECT_EQ(area->getDestCardPosition(3, five.get()), area->getCardWorldPosition(3, 3));
    EXPECT_EQ(area->getDestCardPosition(8, five.get()), five->getPosition());

    auto king = area->search(area->getCardWorldPosition(2, 4));
    ASSERT_TRUE(area->canPlaceTheCard(king.get(), 4, false, {}));
    king->setCanMove(true);
    EXPECT_EQ(area->getDestCardPosition(4, king.get()), king->getPosition());
    // Asking for the position changes the group. Code that needs to know whether a King is leaving
    // must read getIsK() before this call, not after it.
    EXPECT_FALSE(king->getIsK());  // cleared on the way
}

// --- row operations

TEST_F(PlaceAreaViewTest, RowAndCardQuestionsToleratePlacesOutsideThePyramid) {
    auto area = makeArea(dropTestPyramid());
    EXPECT_FALSE(area->isEmpty());
    EXPECT_TRUE(area->isQueEmpty(5));
    EXPECT_EQ(area->getQueSize(4), 3);
    EXPECT_EQ(area->getQueSize(7), 0);
    EXPECT_EQ(area->getCardsAt(4, 1), card(7, Hearts));
    EXPECT_TRUE(area->getCardsAt(-1, 0).isInvalidCard());
    EXPECT_TRUE(area->getCardsAt(4, 9).isInvalidCard());
    EXPECT_EQ(area->getCardSpriteAt(4, 1), area->getQue(4)->at(1));
    EXPECT_EQ(area->getCardSpriteAt(9, 0), nullptr);
    EXPECT_EQ(area->getNextPosition(4), area->getCardWorldPosition(2, 4));
    // A row outside the pyramid gives the zero vector, and so does the empty row 5 further down.
    // Neither is an error the caller can see, so the row has to be checked beforehand.
    EXPECT_EQ(area->getNextPosition(7), engine::Vec2{});
    // The order of the arguments differs between the methods: here the row comes first, but
    // getCardWorldPosition() takes the index first. Both are plain ints, so a swap compiles
    // without complaint.
    EXPECT_EQ(area->getDestPosition(3, 1), area->getCardWorldPosition(1, 3));
    EXPECT_EQ(area->getTheLastCardPosOfTheQue(6), area->getCardWorldPosition(1, 6));
    EXPECT_EQ(area->getTheLastCardPosOfTheQue(5), engine::Vec2{});
    // The card asked for is face down and the one in row 3 is face up, yet it is found: the search
    // ignores the flag.
    EXPECT_EQ(area->searchTheCard(card(8, Hearts, false)), 3);
    EXPECT_EQ(area->searchTheCard(card(13, Hearts)), 6);
    EXPECT_EQ(area->searchTheCard(card(1, Hearts)), -1);
}

TEST_F(PlaceAreaViewTest, EveryCardsWorldPositionComesRowByRowLeftToRight) {
    auto area = makeArea(dealOf(6).pyramid);
    const std::vector<engine::Vec2> positions = area->getAllCardsWorldPosition();
    // One card in the first row up to seven in the last: 1 + 2 + ... + 7 = 28.
    ASSERT_EQ(positions.size(), 28u);
    size_t k = 0;
    for (int r = 0; r < 7; ++r) {
        for (int i = 0; i <= r; ++i) EXPECT_EQ(positions[k++], area->getCardWorldPosition(i, r));
    }
}

struct EffectCase {
    int row1, row2;
    bool effective;
};

class MoveEffectTest : public PlaceAreaViewTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(MoveEffectTest, AMoveScoresUnlessBothLastCardsAreAlike) {
    // row 0 ends 9♠, row 1 ends 9♣ (alike), row 2 ends 9♥, row 3 empty, row 4 empty
    auto area = makeArea(pyramidOf({CardQueue({card(9, Spades, true, 0)}),
                                    CardQueue({card(2, Hearts, true, 0), card(9, Clubs, true, 1)}),
                                    CardQueue({card(9, Hearts, true, 2)})}));
    const EffectCase c = GetParam();
    // 9♠ and 9♣ share rank and colour, so moving between their rows gains nothing, while 9♥
    // differs in colour and counts. One empty row against a filled one counts as well; two empty
    // rows, or a row outside the pyramid, do not.
    EXPECT_EQ(area->isMoveEffectly(c.row1, c.row2), c.effective);
}

INSTANTIATE_TEST_SUITE_P(Rows, MoveEffectTest,
                         ::testing::Values(EffectCase{0, 1, false}, EffectCase{0, 2, true},
                                           EffectCase{0, 3, true}, EffectCase{3, 4, false},
                                           EffectCase{0, 7, false}, EffectCase{-1, 0, false}));

TEST_F(PlaceAreaViewTest, RemovedCardsLeaveTheSavedPyramidAsTheModelWouldHaveIt) {
    const PlaceCardArea dealt = dealOf(7).pyramid;
    auto area = makeArea(dealt);
    // This second model goes through the same removals as the view. Each call is made on both
    // sides at once, so their later indexes keep meaning the same cards.
    PlaceCardArea expected = dealt;

    // A pair leaves without its sprites (they fly), a card is taken back by undo, and the
    // last card of row 2 goes with its sprite.
    engine::RefPtr<CardSprite> flying(area->getCardSpriteAt(6, 3));
    EXPECT_EQ(area->removeCardsAfterIndex(6, 3), expected.removeCardsAt(6, 3).front());
    // The card has left the row's records, but its sprite still hangs under the row, ready for the
    // flight to take it over.
    EXPECT_EQ(flying->getParent(), area->getQue(6));
    EXPECT_EQ(area->removeCardsAfterIndex(6, 0), expected.removeCardsAt(6, 0).front());
    const std::vector<Card> gone = area->removeTheLastNumCardsOfQue(2, 1);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0], expected.removeCardsAt(2, 2).front());
    EXPECT_EQ(area->getAreaData().getAllOpenCardsAt(2).size(), 2u);  // synced at once

    EXPECT_EQ(area->bakAllCards(), expected.bakAllCards());
    // Three of the 28 dealt cards were removed, two by index and one from the end of row 2.
    EXPECT_EQ(area->getAreaData().cardCount(), 25);
}

TEST_F(PlaceAreaViewTest, SyncingTurnsEachRowsLastCardFaceUpInTheCopy) {
    auto area = makeArea(pyramidOf({CardQueue({card(4, Spades, false, 0)}),
                                    CardQueue({card(5, Spades, false, 0), card(6, Spades, false, 1)})}));
    // Only the copy changes: 4♠ and 6♠, the last of their rows, become open in it and 5♠ stays
    // closed. The rows themselves still hold face-down cards, as the isAllCardsOpen() check below
    // shows.
    area->syncData();
    const PlaceCardArea copy = area->getAreaData();
    EXPECT_TRUE(copy[0].getTheLastCard().isOpen);
    EXPECT_FALSE(copy[1][0].isOpen);
    EXPECT_TRUE(copy[1][1].isOpen);
    EXPECT_FALSE(area->isAllCardsOpen());
    area->openLastCards();
    // openLastCards() turns 4♠ and 6♠; the card at row 1, index 0 is no row's last and needs a
    // call of its own before the pyramid is all open.
    area->openTheCard(1, 0);
    step(13);
    EXPECT_TRUE(area->isAllCardsOpen());
}

TEST_F(PlaceAreaViewTest, UndoPutsACardBackIntoItsSlot) {
    auto area = makeArea(dropTestPyramid());
    // The 8 flies off (its sprite is the flight code's) and comes back by undo.
    const Card eightOfHearts = area->removeCardsAfterIndex(3, 3);
    ASSERT_EQ(area->getQueSize(3), 3);
    area->addCardsAtIndex(CardQueue({eightOfHearts}), 3);
    ASSERT_EQ(area->getQueSize(3), 4);
    EXPECT_EQ(area->getCardsAt(3, 3), eightOfHearts);
    // The slot comes from the area_id, which the removed card kept. Undo must hand back that very
    // card value: one made anew from rank and suit would have lost its place.
    EXPECT_FLOAT_EQ(area->getQue(3)->getPositionAt(3).x, UIPlaceCardQueue::slotX(3));
    // The second argument is the row, despite the method's name. An empty queue and a row outside
    // the pyramid are both ignored, so the row still has four cards.
    area->addCardsAtIndex(CardQueue(), 3);
    area->addCardsAtIndex(CardQueue({eightOfHearts}), 7);
    EXPECT_EQ(area->getQueSize(3), 4);
}

TEST_F(PlaceAreaViewTest, DealingHidesEveryCardAndOpensThemOneByOne) {
    auto area = makeArea(dealOf(8).pyramid);
    area->hideAllCards();
    for (int r = 0; r < 7; ++r) {
        for (int i = 0; i <= r; ++i) EXPECT_FALSE(area->getCardSpriteAt(r, i)->isVisible());
    }
    // Opening shows one hidden sprite and leaves its neighbour hidden, which lets a deal reveal
    // the cards one after another.
    area->openTheCard(3, 2);
    EXPECT_TRUE(area->getCardSpriteAt(3, 2)->isVisible());
    EXPECT_FALSE(area->getCardSpriteAt(3, 1)->isVisible());
    area->openAllCards();
    step(13);
    EXPECT_TRUE(area->isAllCardsOpen());
}

TEST_F(PlaceAreaViewTest, HintLightsGoFromTheFirstRowOrFromAll) {
    auto area = makeArea(dealOf(9).pyramid);
    area->addTipLightAt(2, 1);
    area->addTipLightAt(5, 0);
    // Row 7 does not exist and row 5 has no card 9. Both calls must do nothing, and in particular
    // leave the hint already lit in row 5 alone.
    area->addTipLightAt(7, 0);
    area->addTipLightAt(5, 9);
    EXPECT_NE(area->getQue(2)->getTipLight(), nullptr);
    // Only the first row with a hint, counted from the top, is cleared: the light in row 2 goes
    // and the one in row 5 stays.
    area->removeMTipLight();
    EXPECT_EQ(area->getQue(2)->getTipLight(), nullptr);
    EXPECT_NE(area->getQue(5)->getTipLight(), nullptr);
    // With row 5 still lit, this gives removeAllTipLight() two rows to clear, so stopping after
    // the first would be noticed.
    area->addTipLightAt(0, 0);
    area->removeAllTipLight();
    for (int r = 0; r < 7; ++r) EXPECT_EQ(area->getQue(r)->getTipLight(), nullptr);
}

TEST_F(PlaceAreaViewTest, AThemeChangeRepaintsEveryCard) {
    auto area = makeArea(pyramidOf({CardQueue({card(4, Spades, false, 0)})}));
    // The card was made before this back was chosen. updateCard() is the step that carries the
    // choice to sprites already on the table, so it has to come after the selection.
    SkinManager::share()->selectCardBack(5);
    area->updateCard();
    EXPECT_EQ(textureOf(area->getCardSpriteAt(0, 0)->getBackground()),
              SkinManager::share()->getCardBgFileNameByCardBgId(5));
}

}  // namespace
