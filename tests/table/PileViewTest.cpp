/*
 * Exercises the table's card piles one kind at a time: the shared base pile, pyramid rows, the
 * stock, the waste and the group a player carries. Each test builds a pile from a CardQueue and
 * calls it directly, then compares its two records: the sprites in the node tree and the pile copy
 * that getQueData() returns. Some calls change just one of the two, or change the copy before the
 * sprite, and several tests pin down exactly that. Piles are added to scene_ where world places,
 * touches or running time matter, and timed effects are moved on with step().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TableViewFixture.h"
#include "engine/core/Actions.h"
#include "table/STShock.h"
#include "table/TransportCardQueue.h"
#include "table/UICardQueue.h"
#include "table/UIHandClosedCardQueue.h"
#include "table/UIHandOpendCardQueue.h"
#include "table/UIPlaceCardQueue.h"

namespace {

using namespace table_view_test;

using PileViewTest = TableViewTest;

// Distance between the origins of neighbouring slots: one card width plus a gap of 2 units. A card
// whose area_id is 3 is therefore expected at x = 3 * slot(), whatever its index in the pile.
float slot() { return CardSprite::getCardSize().width + 2; }

// A pyramid row added to the scene at a place.
engine::RefPtr<UIPlaceCardQueue> addRow(engine::Scene& scene, const CardQueue& cards,
                                        engine::Vec2 at = {100, 600}) {
    // The place given here is where slot 0 lies, so in a row at {50, 700} the card with area_id 2
    // is expected at x = 50 + 2 * slot(). The returned pointer lets the test go on using the row
    // that the scene now holds too.
    auto row = UIPlaceCardQueue::create(cards);
    row->setPosition(at);
    scene.addChild(row);
    return row;
}

// Sprites and pile copy hold the same cards in the same order.
void expectInStep(const UICardQueue& pile) {
    const CardQueue copy = pile.getQueData();
    // The sizes have to agree before the loop, because it uses the sprite count to index the copy.
    // A failed ASSERT returns from this helper only, so the calling test carries on after it.
    ASSERT_EQ(copy.size(), pile.size());
    for (int i = 0; i < pile.size(); ++i) EXPECT_EQ(pile[i]->getCardInfo(), copy[i]) << "card " << i;
}

// --- the shake

TEST_F(PileViewTest, TheShakeSwingsTenUnitsEachWayAndEndsWhereItStarted) {
    auto node = engine::Node::create();
    node->setPosition(200, 300);
    scene_->addChild(node);
    // Two seconds, so that each of the ten moves lasts whole frames and its end is seen.
    auto shock = STShock::create(2.0f);
    node->runAction(shock);
    // Both extremes begin at the starting x. A shake that swings to one side only would leave the
    // other extreme at 200 and miss its expected 190 or 210.
    float lowest = 200;
    float highest = 200;
    // At sixty frames a second the two seconds take 120 frames, 12 for each of the ten moves. The
    // 5 extra frames let the action finish, so that the final place and the count of running
    // actions can be checked afterwards.
    for (int frame = 0; frame < 125; ++frame) {
        step(1);
        lowest = std::min(lowest, node->getPositionX());
        highest = std::max(highest, node->getPositionX());
        EXPECT_FLOAT_EQ(node->getPositionY(), 300);
    }
    EXPECT_NEAR(lowest, 190, 0.5);
    EXPECT_NEAR(highest, 210, 0.5);
    EXPECT_NEAR(node->getPositionX(), 200, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_GE(shock->getCount(), 120);  // one count per step; only the first started the moves
}

// --- the base pile

TEST_F(PileViewTest, APileMakesOneSpritePerCardAtItsOriginAboveItsSite) {
    auto pile = UICardQueue::create(CardQueue({card(3, Hearts, false), card(9, Clubs, true)}));
    ASSERT_TRUE(pile);
    ASSERT_EQ(pile->size(), 2);
    // One card is face down and the other face up, so a pile that lost the flag on the way to its
    // sprites would be out of step here.
    expectInStep(*pile);
    ASSERT_NE(pile->getSite(), nullptr);
    EXPECT_EQ(textureOf(pile->getSite()), UICardQueue::kSiteFile);
    EXPECT_FLOAT_EQ(pile->getSite()->getScaleX(), CardSprite::getCardScale());
    EXPECT_EQ(pile->getSite()->getLocalZOrder(), 0);
    EXPECT_EQ((*pile)[0]->getPosition(), engine::Vec2{});
    EXPECT_FALSE((*pile)[0]->getCardInfo().isOpen);
    EXPECT_EQ(pile->getTheFirstCard(), (*pile)[0]);
    EXPECT_EQ(pile->getTheLastCard(), (*pile)[1]);
    // Draw order: the site first, then the cards in pile order.
    EXPECT_EQ(pile->getChildren().front().get(), pile->getSite());
    EXPECT_EQ(pile->getChildren().back().get(), pile->getTheLastCard());
}

TEST_F(PileViewTest, IndexesOutsideThePileGiveNoSprite) {
    auto pile = UICardQueue::create(CardQueue({card(1, Spades)}));
    auto empty = UICardQueue::create(CardQueue());
    // The two nearest indexes outside a pile of one card are -1 and 1. Both give null instead of
    // wrapping round or being clamped to the card that exists.
    EXPECT_EQ((*pile)[-1], nullptr);
    EXPECT_EQ((*pile)[1], nullptr);
    EXPECT_EQ(pile->getTheCard(-1), nullptr);
    EXPECT_EQ(empty->getTheCard(0), nullptr);
    EXPECT_EQ(empty->getTheFirstCard(), nullptr);
    EXPECT_EQ(empty->getTheLastCard(), nullptr);
    // There is no card to hand back, so the caller gets an invalid one and has to test for it
    // before using the rank or suit.
    EXPECT_TRUE(empty->removeTheLastCard().isInvalidCard());
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(PileViewTest, AllCardsOpenNeedsEveryFlagOnlyFromTwoCardsOn) {
    // A lone face-down card still counts as all open. From two cards on each flag matters, so
    // callers cannot use this to learn whether a single card is face up.
    EXPECT_TRUE(UICardQueue::create(CardQueue({card(1, Spades, false)}))->isAllCardsOpen());
    EXPECT_TRUE(UICardQueue::create(CardQueue({card(1, Spades), card(2, Spades)}))->isAllCardsOpen());
    EXPECT_FALSE(UICardQueue::create(CardQueue({card(1, Spades), card(2, Spades, false)}))->isAllCardsOpen());
}

TEST_F(PileViewTest, RemovingMoreCardsThanThePileHoldsTakesThemAllFormerTopFirst) {
    auto pile = UICardQueue::create(CardQueue({card(4, Spades), card(5, Hearts)}));
    scene_->addChild(pile);
    // Holding a reference keeps the sprite alive after the pile lets go of it; without it the
    // getParent() check below could read a destroyed node.
    engine::RefPtr<CardSprite> bottom((*pile)[0]);
    // Three cards are asked for and two exist, so the count is cut to two. The result runs from
    // the top down: 5♥ comes first, then 4♠, the reverse of pile order.
    const std::vector<Card> removed = pile->removeLastCardByNum(3);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0], card(5, Hearts));
    EXPECT_EQ(removed[1], card(4, Spades));
    EXPECT_TRUE(pile->isEmpty());
    EXPECT_TRUE(pile->getQueData().isEmpty());
    EXPECT_EQ(bottom->getParent(), nullptr);
    EXPECT_TRUE(pile->removeLastCardByNum(0).empty());
}

TEST_F(PileViewTest, RemovingWithoutSpritesLeavesThemInTheScene) {
    auto pile = UICardQueue::create(CardQueue({card(4, Spades), card(5, Hearts), card(6, Clubs)}));
    scene_->addChild(pile);
    engine::RefPtr<CardSprite> top(pile->getTheLastCard());
    // Takes the card out of both records but leaves its sprite a child of the pile, still in the
    // scene. The caller is then left with a sprite that the pile no longer counts.
    pile->removeLastCardByNumNotUI(1);
    EXPECT_EQ(pile->size(), 2);
    EXPECT_EQ(top->getParent(), pile.get());
    expectInStep(*pile);

    engine::RefPtr<CardSprite> first((*pile)[0]);
    // In spite of the name, just the card at the index goes, not those behind it: from 4♠ 5♥,
    // index 0 removes 4♠ and leaves 5♥, so the size drops from 2 to 1.
    EXPECT_EQ(pile->removeCardsAfterIndex(0), card(4, Spades));
    EXPECT_EQ(first->getParent(), pile.get());
    EXPECT_TRUE(first->isVisible());
    ASSERT_EQ(pile->size(), 1);
    expectInStep(*pile);
    EXPECT_TRUE(pile->removeCardsAfterIndex(5).isInvalidCard());
    EXPECT_EQ(pile->size(), 1);
}

TEST_F(PileViewTest, HideCardsAfterIndexOnlyReadsTheCard) {
    auto pile = UICardQueue::create(CardQueue({card(4, Spades), card(5, Hearts)}));
    // Nothing is hidden or removed by this call; it returns the card at the index, and an invalid
    // card when the index is past the end.
    EXPECT_EQ(pile->hideCardsAfterIndex(1), card(5, Hearts));
    EXPECT_EQ(pile->size(), 2);
    EXPECT_TRUE(pile->getTheLastCard()->isVisible());
    EXPECT_TRUE(pile->hideCardsAfterIndex(2).isInvalidCard());
}

TEST_F(PileViewTest, ClearingRemovesEverySpriteAndCard) {
    auto pile = UICardQueue::create(CardQueue({card(4, Spades), card(5, Hearts)}));
    scene_->addChild(pile);
    pile->clear();
    EXPECT_TRUE(pile->isEmpty());
    EXPECT_TRUE(pile->getQueData().isEmpty());
    EXPECT_EQ(pile->getChildrenCount(), 1u);  // the site stays
}

// --- pyramid rows

TEST_F(PileViewTest, ACardKeepsTheSlotOfItsPlaceInTheRowWhenCardsToItsLeftAreGone) {
    // The last argument of card() is the area_id, the card's place in the row. Index and place
    // differ on purpose here: index 1 has area_id 2, so code that places cards by index puts 5♥
    // one slot too far left.
    CardQueue cards({card(2, Spades, true, 0), card(5, Hearts, true, 2), card(9, Clubs, true, 3)});
    auto row = addRow(*scene_, cards);
    EXPECT_EQ(row->getResArea(), PLACE);
    EXPECT_FALSE(row->getSite()->isVisible());
    EXPECT_FLOAT_EQ(row->getPositionAt(0).x, 0);
    EXPECT_FLOAT_EQ(row->getPositionAt(1).x, 2 * slot());
    EXPECT_FLOAT_EQ(row->getPositionAt(2).x, 3 * slot());
    // One empty slot between the first two cards, none between the last two.
    const float w = CardSprite::getCardSize().width;
    // The origins are 2 * slot() apart. Less one card width w that leaves 2 * (w + 2) - w = w + 4,
    // which is slot() + 2: the empty slot and the gap on its far side.
    EXPECT_NEAR(row->getPositionAt(1).x - row->getPositionAt(0).x - w, slot() + 2, 1e-3);
    EXPECT_NEAR(row->getPositionAt(2).x - row->getPositionAt(1).x - w, 2, 1e-3);
    // An index past the end gives the zero vector. Its x is the same as that of slot 0, so the
    // result alone does not tell a caller that the card is missing.
    EXPECT_EQ(row->getPositionAt(3), engine::Vec2{});
}

TEST_F(PileViewTest, SearchIndexFindsTheCardDrawnOnTopAndNeverAFaceDownOne) {
    // Two face-up cards share a slot (the later one is drawn over the earlier); a face-down card
    // covers the next slot.
    CardQueue cards({card(2, Spades, true, 0), card(7, Hearts, true, 0), card(3, Clubs, true, 1),
                     card(8, Clubs, false, 1)});
    auto row = addRow(*scene_, cards);
    // Indexes 0 and 1 lie at the same point, and the later one wins because it is drawn on top.
    EXPECT_EQ(row->searchIndex(row->getCardWorldPosition(0)), 1);
    // The point belongs to the face-down card at index 3, yet the answer is 2: the search passes
    // over the closed card and goes on to the open one beneath it.
    EXPECT_EQ(row->searchIndex(row->getCardWorldPosition(3)), 2);
    EXPECT_EQ(row->searchIndex({5, 5}), -1);
}

TEST_F(PileViewTest, TheNextPlaceOnARowIsItsLastCardOrItsOrigin) {
    auto row = addRow(*scene_, rowOf({4, 6, 8}), {50, 700});
    EXPECT_EQ(row->getNextPosition(), (engine::Vec2{50 + 2 * slot(), 700}));
    EXPECT_EQ(row->getDestPosition(1), (engine::Vec2{50 + slot(), 700}));
    EXPECT_EQ(row->getDestCardPosition(row->at(0)), (engine::Vec2{50, 700}));
    // Without a card to look up, the answer falls back to the row's origin. That is also the place
    // of the first card, which has area_id 0.
    EXPECT_EQ(row->getDestCardPosition(nullptr), (engine::Vec2{50, 700}));
    auto empty = addRow(*scene_, CardQueue(), {80, 500});
    EXPECT_EQ(empty->getNextPosition(), (engine::Vec2{80, 500}));
}

TEST_F(PileViewTest, ACardPutBackGoesIntoItsOwnSlot) {
    auto row = addRow(*scene_, CardQueue({card(2, Spades, true, 0), card(9, Clubs, true, 3)}));
    // The card is appended, so it becomes index 2, but its area_id 1 puts it between the two older
    // cards on screen. After this the order of indexes is no longer the order from left to right.
    row->addCards(CardQueue({card(5, Hearts, true, 1)}));
    ASSERT_EQ(row->size(), 3);
    expectInStep(*row);
    EXPECT_FLOAT_EQ(row->getPositionAt(2).x, slot());
    EXPECT_FLOAT_EQ(row->getPositionAt(2).y, 0);
    EXPECT_TRUE(row->getTheLastCard()->getCardInfo().isOpen);
}

TEST_F(PileViewTest, TheDragGroupHoldsTheCardAtItsWorldPlaceWithoutTakingIt) {
    auto row = addRow(*scene_, rowOf({4, 6, 8}), {50, 700});
    // The hint is lit first so that the check further down can show that picking up a card puts it
    // out.
    row->addTipLightAfterIndex(1);
    auto group = row->getTransWithIndex(2);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->size(), 1);
    EXPECT_EQ(group->getQueData()[0], card(8, Spades));
    EXPECT_EQ(group->getResArea(), PLACE);
    // A row does not know its own number and reports 0. The pyramid's search() yields the real
    // row, as PlaceAreaViewTest checks with row 4.
    EXPECT_EQ(group->getResQueIndex(), 0);
    EXPECT_EQ(group->getPosition(), row->getCardWorldPosition(2));
    EXPECT_FALSE(group->getSite()->isVisible());
    EXPECT_EQ(row->getTipLight(), nullptr);
    EXPECT_EQ(row->size(), 3);
    // The group comes back without a parent, so whoever asked for it must add it to the scene
    // before it can be seen. The card itself is still in the row, which keeps all three.
    EXPECT_EQ(group->getParent(), nullptr);
    EXPECT_FALSE(row->getTransWithIndex(-1));
    EXPECT_FALSE(row->getTransWithIndex(3));
}

TEST_F(PileViewTest, OpeningACardShowsItAndFlipsItUp) {
    auto row = addRow(*scene_, CardQueue({card(2, Spades, false, 0), card(9, Clubs, false, 1)}));
    row->tryToHideAllCard();
    EXPECT_FALSE(row->at(0)->isVisible());
    row->tryToOpenTheCard(1);
    EXPECT_TRUE(row->at(1)->isVisible());
    EXPECT_FALSE(row->at(0)->isVisible());
    // The pile copy is changed at once while the sprite is still turning. Until the flip ends the
    // two records may disagree about the flag, so the sprite's own card is checked only after 13
    // frames.
    EXPECT_TRUE(row->getQueData()[1].isOpen);
    EXPECT_TRUE(row->at(1)->isFlipping());
    step(13);
    EXPECT_TRUE(row->at(1)->getCardInfo().isOpen);
    EXPECT_FALSE(row->at(0)->getCardInfo().isOpen);
}

TEST_F(PileViewTest, OpeningAndClosingTheLastCardSayWhetherItWasFaceDown) {
    auto row = addRow(*scene_, CardQueue({card(2, Spades, true, 0), card(9, Clubs, false, 1)}));
    EXPECT_TRUE(row->tryToOpenTheLastCard());
    EXPECT_TRUE(row->getQueData().getTheLastCard().isOpen);
    step(13);
    EXPECT_FALSE(row->tryToOpenTheLastCard());
    // Both calls answer the same question, whether the card was face down beforehand. Opening the
    // closed 9♣ gave true, opening it again gave false, and closing the open card gives false
    // although it does turn it.
    EXPECT_FALSE(row->tryToCloseTheLastCard());
    EXPECT_FALSE(row->getQueData().getTheLastCard().isOpen);
    step(13);
    EXPECT_FALSE(row->getTheLastCard()->getCardInfo().isOpen);
    row->tryToOpenAllCards();
    step(13);
    EXPECT_TRUE(row->isAllCardsOpen());
    EXPECT_TRUE(row->getQueData()[1].isOpen);
}

TEST_F(PileViewTest, RowQuestionsAnswerFromThePileCopy) {
    auto row = addRow(*scene_, rowOf({4, 6, 9}));
    // The card at the index itself is included: of three cards, index 1 gives two.
    EXPECT_EQ(row->getCardsAfter(1).size(), 2u);
    EXPECT_TRUE(row->getCardsAfter(3).empty());
    EXPECT_TRUE(row->containTheCard(card(6, Spades, false)));
    EXPECT_FALSE(row->containTheCard(card(6, Hearts)));
    EXPECT_EQ(row->getTheSecondToLastCard(), row->at(1));
    EXPECT_EQ(addRow(*scene_, rowOf({4}))->getTheSecondToLastCard(), nullptr);
    // Two cards pair when their ranks add up to 13, so 7♥ finds the 6 at index 1. The search also
    // remembers the area_ids it matched, which getResQueAreaIds() reads next; it must therefore be
    // asked before another search.
    EXPECT_EQ(row->getPlaceCardIndex(card(7, Hearts), 0, 3, false), std::vector<int>{1});
    EXPECT_EQ(row->getResQueAreaIds(), std::vector<int>{1});
    // 4♥ needs a 9 (4 + 9 = 13). It is found with 2 as the place, where the 9 lies, and not with
    // 0.
    EXPECT_EQ(row->getPlaceCardIndex(card(4, Hearts), 2), std::vector<int>{2});
    EXPECT_TRUE(row->getPlaceCardIndex(card(4, Hearts), 0).empty());
    // This row (area_ids 0..2) covers the cards at 0, 1 and 2 of the row above, not at 3.
    EXPECT_FALSE(row->canPlaceTheCard(2));
    EXPECT_TRUE(row->canPlaceTheCard(3));
    EXPECT_TRUE(row->tryToScale());
}

// --- hint highlights

TEST_F(PileViewTest, AHintShowsAGlowAndACopyOfTheCardThenGoesAfterTenSeconds) {
    auto row = addRow(*scene_, rowOf({4, 6, 8}));
    row->addTipLightAfterIndex(1);
    engine::Node* light = row->getTipLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getLocalZOrder(), UICardQueue::kHighlightZ);
    // Each hint adds two children, the glow and then a copy of the card. The order matters: the
    // copy comes second so that it is drawn over the glow.
    ASSERT_EQ(light->getChildrenCount(), 2u);
    const auto& parts = light->getChildren();
    EXPECT_EQ(textureOf(parts[0].get()), UICardQueue::kGlowFile);
    EXPECT_FLOAT_EQ(parts[0]->getScaleX(), 1.1f * CardSprite::getCardScale());
    auto* copy = dynamic_cast<CardSprite*>(parts[1].get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getCardInfo(), card(6, Spades));
    EXPECT_EQ(copy->getPosition(), row->getPositionAt(1));
    EXPECT_EQ(parts[0]->getPosition(), row->getPositionAt(1));
    // 590 frames are a little under ten seconds and the 12 that follow make 602, just past them.
    step(590);
    EXPECT_NE(row->getTipLight(), nullptr);
    step(12);
    EXPECT_EQ(row->getTipLight(), nullptr);
}

TEST_F(PileViewTest, ASecondHintWhileTheFirstBlinksJoinsItAndLeavesWithIt) {
    auto row = addRow(*scene_, rowOf({4, 6, 8}));
    row->addTipLightAfterIndex(0);
    step(300);
    row->addTipLightAfterIndex(2);
    engine::Node* light = row->getTipLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getChildrenCount(), 4u);
    // The clock of the first hint goes on for both: 300 + 290 = 590 frames leave the light
    // standing, and 12 more take all four children away, though the second hint has had only 302.
    step(290);
    EXPECT_EQ(row->getTipLight(), light);
    step(12);
    EXPECT_EQ(row->getTipLight(), nullptr);
    // A new hint after that one is not cut short by the second glow's end.
    row->addTipLightAfterIndex(1);
    // A timer of its own for the second hint, lit at frame 300, would have fired at 900. This step
    // reaches 602 + 310 = 912, so it would show if such a leftover put out the new hint.
    step(310);
    EXPECT_NE(row->getTipLight(), nullptr);
}

TEST_F(PileViewTest, AHintOutsideTheRowDoesNothing) {
    auto row = addRow(*scene_, rowOf({4}));
    row->addTipLightAfterIndex(1);
    row->addTipLightAfterIndex(-1);
    EXPECT_EQ(row->getTipLight(), nullptr);
    // Taking away a hint when none is showing has to be harmless, since there is no light to
    // remove here.
    row->removeTipLight();
}

// --- stock and waste

TEST_F(PileViewTest, TheEmptyStockShowsAWiderFrameWithTheReplayMarkAndTheArrow) {
    auto stock = UIHandClosedCardQueue::create(CardQueue());
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->getResArea(), HAND_CLOSED);
    engine::Sprite* site = stock->getSite();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(textureOf(site), UIHandClosedCardQueue::kEmptySiteFile);
    const float w = static_cast<float>(site->getTexture()->width());
    const float h = static_cast<float>(site->getTexture()->height());
    EXPECT_EQ(site->getTextureRect(), engine::Rect(0, 0, w + 5, h));
    // The frame is cut 5 units wider than its picture, and 2.5 is half of that.
    EXPECT_FLOAT_EQ(site->getPositionX(), 2.5f);
    EXPECT_FLOAT_EQ(site->getScaleX(), CardSprite::getCardScale());
    ASSERT_EQ(site->getChildrenCount(), 2u);
    EXPECT_EQ(textureOf(site->getChildren()[0].get()), UIHandClosedCardQueue::kReplayMarkFile);
    EXPECT_EQ(site->getChildren()[0]->getPosition(), (engine::Vec2{w / 2, h / 2}));
    EXPECT_EQ(textureOf(site->getChildren()[1].get()), UIHandClosedCardQueue::kArrowFile);
    // 1.4w lies beyond the frame's right edge at w + 5 once the picture is wider than 12.5 units,
    // so the arrow stands outside the frame and the mark stays in the middle of the picture.
    EXPECT_EQ(site->getChildren()[1]->getPosition(), (engine::Vec2{1.4f * w, h / 2}));
}

TEST_F(PileViewTest, TheEmptyWasteShowsTheEmptyPicture) {
    auto waste = UIHandOpendCardQueue::create(CardQueue());
    EXPECT_EQ(waste->getResArea(), HAND_OPEN);
    EXPECT_EQ(textureOf(waste->getSite()), UIHandOpendCardQueue::kEmptySiteFile);
    EXPECT_EQ(waste->getSite()->getChildrenCount(), 0u);
}

TEST_F(PileViewTest, AStockCardPutBackShowsFaceUpWhateverItsFlag) {
    auto stock = UIHandClosedCardQueue::create(CardQueue());
    stock->addCards(CardQueue({card(7, Diamonds, false)}));
    ASSERT_EQ(stock->size(), 1);
    // Here the two records differ on purpose: the sprite shows the face while the copy keeps the
    // closed flag it was given. shuffleAddCards() below follows the flag instead, so the two ways
    // of adding cards cannot be swapped.
    EXPECT_TRUE(stock->getTheLastCard()->getCardInfo().isOpen);
    EXPECT_FALSE(stock->getQueData()[0].isOpen);
    EXPECT_EQ(stock->getTheLastCard()->getPosition(), engine::Vec2{});
    stock->shuffleAddCards(CardQueue({card(8, Diamonds, false)}));
    EXPECT_FALSE(stock->getTheLastCard()->getCardInfo().isOpen);

    auto waste = UIHandOpendCardQueue::create(CardQueue());
    waste->addCards(CardQueue({card(7, Diamonds, false), card(2, Hearts, true)}));
    EXPECT_FALSE(waste->getTheFirstCard()->getCardInfo().isOpen);
    EXPECT_TRUE(waste->getTheLastCard()->getCardInfo().isOpen);
    EXPECT_FALSE(waste->isOnlyOneCard());
}

TEST_F(PileViewTest, TouchingTheStockPicksItsTopCard) {
    auto stock = UIHandClosedCardQueue::create(CardQueue({card(3, Clubs, false), card(10, Hearts, true)}));
    scene_->addChild(stock);
    const engine::Size c = CardSprite::getCardSize();
    stock->addTip();
    auto group = stock->search({c.width / 2, -c.height / 2});  // the corner counts
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getQueData()[0], card(10, Hearts));
    EXPECT_EQ(group->getResArea(), HAND_CLOSED);
    EXPECT_EQ(group->getResQueIndex(), 0);
    EXPECT_EQ(stock->getTipLight(), nullptr);
    EXPECT_EQ(stock->size(), 2);
    // The touch area is the card's rectangle about the pile's origin, edges included. One unit
    // past half the width is already a miss.
    EXPECT_FALSE(stock->search({c.width / 2 + 1, 0}));
    EXPECT_TRUE(stock->containThePos({-c.width / 2, c.height / 2}));
    EXPECT_FALSE(stock->containThePos({0, c.height / 2 + 1}));
    // After the move the same test follows the pile: x = 300 + w/2 - 1 is inside, while the old
    // edge near the scene's origin no longer counts.
    stock->setPosition(300, 400);
    EXPECT_TRUE(stock->containThePos({300 + c.width / 2 - 1, 400}));
    EXPECT_FALSE(stock->containThePos({c.width / 2, 0}));

    auto empty = UIHandClosedCardQueue::create(CardQueue());
    scene_->addChild(empty);
    EXPECT_FALSE(empty->search(empty->getWorldPosOfCardBg()));
}

TEST_F(PileViewTest, TouchingTheWastePicksItsTopCardAtTheWastesPlace) {
    auto waste = UIHandOpendCardQueue::create(CardQueue({card(5, Clubs), card(12, Hearts)}));
    waste->setPosition(500, 400);
    scene_->addChild(waste);
    waste->addTip();
    auto group = waste->search({510, 410});
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getQueData()[0], card(12, Hearts));
    EXPECT_EQ(group->getResArea(), HAND_OPEN);
    // The touch was at {510, 410}, but the group starts at the waste's own place, so it covers the
    // card exactly and does not jump to the finger.
    EXPECT_EQ(group->getPosition(), (engine::Vec2{500, 400}));
    EXPECT_EQ(waste->getTipLight(), nullptr);
    EXPECT_FALSE(waste->search({100, 100}));
    EXPECT_FALSE(UIHandOpendCardQueue::create(CardQueue())->search({0, 0}));
}

TEST_F(PileViewTest, TheStockAndWasteHintsBlinkOnceAtATime) {
    auto waste = UIHandOpendCardQueue::create(CardQueue({card(5, Clubs)}));
    scene_->addChild(waste);
    waste->addTip();
    engine::Node* tip = waste->getTipLight();
    ASSERT_NE(tip, nullptr);
    // In these piles the tip is the glow sprite itself. A pyramid row instead returns a parent
    // node that holds a glow and a card copy, so code that handles both must not expect the same
    // children.
    EXPECT_EQ(textureOf(tip), UICardQueue::kGlowFile);
    EXPECT_FLOAT_EQ(tip->getScaleX(), 1.2f * CardSprite::getCardScale());
    EXPECT_EQ(tip->getLocalZOrder(), UICardQueue::kHighlightZ);
    // A second call while the glow blinks adds nothing and keeps the same node, unlike a row,
    // where a second hint joins the first.
    waste->addTip();
    EXPECT_EQ(waste->getTipLight(), tip);
    EXPECT_EQ(waste->getChildrenCount(), 3u);  // site, card, one glow
    step(602);
    EXPECT_EQ(waste->getTipLight(), nullptr);
    EXPECT_EQ(waste->getChildrenCount(), 2u);
}

// --- the carried group

TEST_F(PileViewTest, TheCarriedGroupStartsUndecidedAndFansItsCards) {
    auto group = TransportCardQueue::create(CardQueue({card(1, Spades), card(2, Hearts), card(3, Clubs)}),
                                            HAND_CLOSED, 4);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getResArea(), HAND_CLOSED);
    EXPECT_EQ(group->getResQueIndex(), 4);
    EXPECT_EQ(group->getDestArea(), COLLECT);
    EXPECT_EQ(group->getDestQueIndex(), 0);
    EXPECT_EQ(group->getDestCardSprite(), nullptr);
    EXPECT_FALSE(group->getCanMove());
    EXPECT_FALSE(group->getIsK());
    EXPECT_EQ(group->getCardIndex(), 0);
    EXPECT_FALSE(group->getSite()->isVisible());
    // The cards are spread 0.3 card widths apart and counted back from the last one, which stays
    // at the group's origin. With three cards the offsets are -0.6w, -0.3w and 0.
    group->setLandscapeStatus();
    const float w = CardSprite::getCardSize().width;
    EXPECT_NEAR((*group)[0]->getPositionX(), -0.6f * w, 1e-3);
    EXPECT_NEAR((*group)[1]->getPositionX(), -0.3f * w, 1e-3);
    EXPECT_NEAR((*group)[2]->getPositionX(), 0, 1e-3);
    EXPECT_FLOAT_EQ((*group)[2]->getPositionY(), 0);
}

}  // namespace
