/*
 * Checks the view of the stock and waste against exact positions, card lists, undo records, sounds
 * and touch messages. A typical case builds an area from two piles, calls it as the table would,
 * and steps frames until a flight or flip has ended. What is true at once and what is true only
 * after landing are tested apart, since a flying card belongs to neither pile. A pile can be read
 * through its data or through its sprites, and the two may disagree on whether a stock card is
 * face up. A parameterised cycle also runs the view beside the plain stock rules and compares them
 * after each press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableViewFixture.h"
#include "game/SettingsKeys.h"
#include "game/StockRules.h"
#include "table/UIHandCardArea.h"

namespace {

using namespace table_view_test;

class HandAreaViewTest : public TableViewTest {
protected:
    // Both piles are given from bottom to top, so the last card is the one that can be played. The
    // returned reference keeps the area alive when a case moves it to another scene.
    engine::RefPtr<UIHandCardArea> makeArea(const CardQueue& stock, const CardQueue& waste) {
        auto area = UIHandCardArea::create(handOf(stock, waste));
        scene_->addChild(area, 2);
        return area;
    }

    // The draw mode lives in the shared settings store and not in the area, so it applies to
    // whichever area is pressed next.
    static void drawThree(bool on) { engine::SettingsStore::share()->setBool(SettingsKeys::kIsDraw3, on); }

    // Cards of a pile view's copy and of its sprites, both as they show.
    static std::vector<Card> shown(const UICardQueue& pile) {
        // Reads the sprites and not the pile's data, because the face-up flags of the two can
        // differ, for example while a card is still turning.
        std::vector<Card> cards;
        for (const auto& sprite : pile.getSprites()) cards.push_back(sprite->getCardInfo());
        return cards;
    }
};

// Card lists compared with their face-up flags.
::testing::AssertionResult sameCards(const std::vector<Card>& seen, const std::vector<Card>& wanted) {
    // Sizes are compared first, so the loop below cannot read past the end of the shorter list.
    if (seen.size() != wanted.size()) {
        return ::testing::AssertionFailure() << seen.size() << " cards, not " << wanted.size();
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        // The face-up flag is checked separately from the card itself, so a card that is right but
        // lies the wrong way up fails too.
        if (!(seen[i] == wanted[i]) || seen[i].isOpen != wanted[i].isOpen) {
            return ::testing::AssertionFailure()
                   << "card " << i << " is " << seen[i].number << "/" << seen[i].color
                   << (seen[i].isOpen ? " up" : " down") << ", not " << wanted[i].number << "/"
                   << wanted[i].color << (wanted[i].isOpen ? " up" : " down");
        }
    }
    return ::testing::AssertionSuccess();
}

// Makes a face-down stock of diamonds with the last rank on top: {1, 2, 3} has the 3 as its next
// card.
CardQueue stockOf(std::vector<int> ranks) {
    CardQueue stock;
    for (int rank : ranks) stock.pushBack(card(rank, Diamonds, false));
    return stock;
}

// --- placement

TEST_F(HandAreaViewTest, InPortraitStockAndWasteLieOneSlotEitherSideOfTheMiddle) {
    auto area = makeArea(stockOf({1, 2}), CardQueue());
    const engine::Size c = CardSprite::getCardSize();
    const engine::Vec2 stock = area->getClosedAreaPosition();
    const engine::Vec2 waste = area->getOpenAreaLastCardPosition();
    // The two x values add up to the window's width of 720, which puts the piles at equal
    // distances from the middle at 360.
    EXPECT_NEAR(stock.x + waste.x, 720, 1e-3);
    // One slot is a card's width plus 2, and the piles are two slots apart, leaving room for one
    // more card between them.
    EXPECT_NEAR(waste.x - stock.x, 2 * (c.width + 2), 1e-3);
    EXPECT_NEAR(stock.y, 1280.0f / 2 - 60 - c.height, 1e-3);
    EXPECT_EQ(waste.y, stock.y);
    // Neither pile spreads, so the next card lands exactly where the pile is, whether it holds two
    // cards like this stock or none like the waste.
    EXPECT_EQ(area->getNextPositionOfClosedQue(), stock);
    EXPECT_EQ(area->getNextPositionOfOpenQue(), waste);
    // This is the distance between the piles, 2 * (width + 2), plus 0.6 of a card's width.
    EXPECT_NEAR(area->getAreaSize().width, 2.6f * c.width + 4, 1e-3);
    EXPECT_FLOAT_EQ(area->getAreaSize().height, c.height);
}

TEST_F(HandAreaViewTest, InLandscapeStockAndWasteLieRightOfThePyramidAtHalfHeight) {
    // Landscape is reached in two ways that must agree: this area is made in portrait and switched
    // over, the other is created when the screen type is already landscape.
    auto switched = makeArea(stockOf({1}), CardQueue());
    useWindow(1280, 720, false);
    // After each change of window the area is put into the scene again before it is told its new
    // direction.
    scene_->addChild(switched);
    switched->setLandscapeStatus();
    ScreenDirectionManager::share()->setScreenType(ScreenType::Landscape);
    auto created = makeArea(stockOf({1}), CardQueue());
    const float w = CardSprite::getCardSize().width;
    EXPECT_EQ(created->getClosedAreaPosition(), switched->getClosedAreaPosition());
    EXPECT_EQ(created->getOpenAreaLastCardPosition(), switched->getOpenAreaLastCardPosition());
    // The hand begins at 0.6 of the width, 768 of 1280. The stock's centre is 1.5 card widths
    // further right and the waste's 3.5, so they are two widths apart without the extra gap used
    // in portrait.
    EXPECT_NEAR(created->getClosedAreaPosition().x, 0.6f * 1280 + 1.5f * w, 1e-3);
    EXPECT_NEAR(created->getOpenAreaLastCardPosition().x, 0.6f * 1280 + 3.5f * w, 1e-3);
    EXPECT_FLOAT_EQ(created->getClosedAreaPosition().y, 360);
    // Back to portrait: the places of the portrait table again.
    useWindow(720, 1280, true);
    scene_->addChild(created);
    created->setPortraitStatus();
    EXPECT_NEAR(created->getClosedAreaPosition().x + created->getOpenAreaLastCardPosition().x, 720, 1e-3);
}

// --- touch and pairing

TEST_F(HandAreaViewTest, TouchAsksTheStockFirstThenTheWaste) {
    // The last card of each list is the one a touch must pick up: the 4 from the stock and the
    // Queen from the waste.
    auto area = makeArea(stockOf({3, 4}), CardQueue({card(9, Clubs), card(12, Hearts)}));
    auto fromStock = area->search(area->getClosedAreaPosition());
    ASSERT_TRUE(fromStock);
    EXPECT_EQ(fromStock->getResArea(), HAND_CLOSED);
    EXPECT_EQ(fromStock->getQueData()[0], card(4, Diamonds));
    auto fromWaste = area->search(area->getOpenAreaLastCardPosition());
    ASSERT_TRUE(fromWaste);
    EXPECT_EQ(fromWaste->getResArea(), HAND_OPEN);
    EXPECT_EQ(fromWaste->getQueData()[0], card(12, Hearts));
    // A point outside both piles gives no group at all, not an empty one.
    EXPECT_FALSE(area->search({5, 5}));
    EXPECT_TRUE(area->inColosedArea(area->getClosedAreaPosition()));
    EXPECT_FALSE(area->inColosedArea(area->getOpenAreaLastCardPosition()));
    EXPECT_TRUE(area->inOpenArea(area->getOpenAreaLastCardPosition()));
}

TEST_F(HandAreaViewTest, AWasteQueenPairsWithTheStocksFaceUpAce) {
    auto area =
        makeArea(CardQueue({card(5, Spades, false), card(1, Clubs, false)}), CardQueue({card(12, Hearts)}));
    // The Ace was made face down, and this call turns the top of the stock up so that it can be a
    // partner: 12 + 1 = 13.
    area->showOpenStatus();
    EXPECT_TRUE(area->getClosedAreaLastCard()->getCardInfo().isOpen);
    auto queen = area->search(area->getOpenAreaLastCardPosition());
    ASSERT_TRUE(queen);
    // The Queen is itself the top of the waste, so the waste has to refuse a group that came from
    // it. The full check in the next line then goes on to the stock.
    EXPECT_FALSE(area->canPlaceTheOpenAreaCard(queen.get()));  // not with itself
    EXPECT_TRUE(area->canPlaceTheCard(queen.get()));
    // A successful check also leaves its answer in the carried group: the area and the sprite of
    // the partner.
    EXPECT_EQ(queen->getDestArea(), HAND_CLOSED);
    EXPECT_EQ(queen->getDestCardSprite(), area->getClosedAreaLastCard());
}

// Both tops are eights and would pair with the five, so only the order of asking decides. For a
// partner the waste comes first, the reverse of the order used for a touch.
TEST_F(HandAreaViewTest, APyramidCardPairsWithTheWasteTopBeforeTheStockTop) {
    auto area = makeArea(CardQueue({card(8, Spades)}), CardQueue({card(8, Hearts)}));
    auto five = TransportCardQueue::create(CardQueue({card(5, Clubs, true, 2)}), PLACE, 4);
    EXPECT_TRUE(area->canPlaceTheCard(five.get()));
    EXPECT_EQ(five->getDestArea(), HAND_OPEN);
    EXPECT_EQ(five->getDestCardSprite(), area->getOpenAreaLastCard());
    auto six = TransportCardQueue::create(CardQueue({card(6, Clubs, true, 2)}), PLACE, 4);
    EXPECT_FALSE(area->canPlaceTheCard(six.get()));
    // 6 + 8 = 14, so there is no partner, and the group's target stays null.
    EXPECT_EQ(six->getDestCardSprite(), nullptr);
    EXPECT_FALSE(area->canPlaceTheCard(nullptr));
    auto empty = TransportCardQueue::create(CardQueue(), PLACE, 4);
    EXPECT_FALSE(area->canPlaceTheCard(empty.get()));
    auto bare = makeArea(CardQueue(), CardQueue());
    // The five still carries its target from the earlier success, so only the returned value is
    // meaningful here.
    EXPECT_FALSE(bare->canPlaceTheCard(five.get()));
}

// --- turning the stock

TEST_F(HandAreaViewTest, ATurnFliesTheTopCardToTheWasteAndRecordsIt) {
    auto area = makeArea(stockOf({1, 2, 3}), CardQueue());
    area->flipCard();
    // At once: the card has left the stock and flies, face up, from the stock's place.
    EXPECT_EQ(area->getClosedAreaSize(), 2);
    // During the flight the card is counted in neither pile: the stock holds 2, the waste 0, and
    // the third card is in the group.
    EXPECT_EQ(area->getOpenAreaSize(), 0);
    TransportCardQueue* flying = nullptr;
    // The flying group is a direct child of the area, and this search is how the case gets hold of
    // it.
    for (const auto& child : area->getChildren()) {
        if (auto* group = dynamic_cast<TransportCardQueue*>(child.get())) flying = group;
    }
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->getLocalZOrder(), UIHandCardArea::kTurnGroupZ);
    EXPECT_EQ(flying->getPosition(), area->getClosedQue()->getPosition());
    EXPECT_TRUE(sameCards(shown(*flying), {card(3, Diamonds, true)}));
    EXPECT_EQ(sounds_, std::vector<std::string>{UIHandCardArea::kDrawOneSound});
    // The next card starts turning up as the first one leaves, not when it lands.
    EXPECT_TRUE(area->getClosedAreaLastCard()->isFlipping());
    // Touches are enabled again only by the landing. A message this early would allow a press in
    // the middle of a turn.
    EXPECT_TRUE(touchEnables_.empty());

    // At 60 frames a second the flight takes 12 frames; the 13th makes sure that its end has been
    // handled.
    step(13);  // 0.2 s of flight
    EXPECT_EQ(area->getOpenAreaSize(), 1);
    EXPECT_TRUE(sameCards(shown(*area->getOpenQue()), {card(3, Diamonds, true)}));
    EXPECT_TRUE(sameCards(area->getOpenQue()->getQueData().cards, {card(3, Diamonds, true)}));
    EXPECT_TRUE(sameCards(shown(*area->getClosedQue()), {card(1, Diamonds, false), card(2, Diamonds, true)}));
    for (const auto& child : area->getChildren())
        EXPECT_EQ(dynamic_cast<TransportCardQueue*>(child.get()), nullptr);
    ASSERT_EQ(touchEnables_.size(), 1u);
    // The message carries a number, and anything but zero means that touches are on.
    EXPECT_NE(touchEnables_[0], 0);
    ASSERT_EQ(UndoManager::share()->getCount(), 1);
    const UndoInfo record = UndoManager::share()->top();
    // The record names where the cards came from, where they went and how many there were, which
    // is what an undo needs to carry them back.
    EXPECT_EQ(record.resArea, HAND_CLOSED);
    EXPECT_EQ(record.destArea, HAND_OPEN);
    EXPECT_EQ(record.cardNum, 1);
    EXPECT_EQ(record.card, card(3, Diamonds));
}

TEST_F(HandAreaViewTest, DrawingThreeWithTwoLeftMovesBothThenRecycles) {
    drawThree(true);
    // With two cards left a draw of three takes just those two and does not recycle to make up the
    // third.
    auto area = makeArea(stockOf({1, 2}), CardQueue({card(7, Clubs)}));
    area->showOpenStatus();
    area->flipCard();
    TransportCardQueue* fan = nullptr;
    for (const auto& child : area->getChildren()) {
        if (auto* group = dynamic_cast<TransportCardQueue*>(child.get())) fan = group;
    }
    ASSERT_NE(fan, nullptr);
    // The former top of the stock lies lowest and leftmost of the fan.
    ASSERT_EQ(fan->size(), 2);
    EXPECT_EQ((*fan)[0]->getCardInfo(), card(2, Diamonds));
    // The fan's last card sits at 0 and each earlier one 0.3 of a card's width further left, so
    // two cards lie at -0.3 and 0.
    EXPECT_NEAR((*fan)[0]->getPositionX(), -0.3f * CardSprite::getCardSize().width, 1e-3);
    EXPECT_FLOAT_EQ((*fan)[1]->getPositionX(), 0);
    EXPECT_EQ(sounds_, std::vector<std::string>{UIHandCardArea::kDrawThreeSound});
    EXPECT_EQ(area->getClosedAreaSize(), 0);
    step(13);
    // The cards land in the order they were drawn, 2 and then 1, on top of the 7 that was already
    // there.
    EXPECT_TRUE(sameCards(area->getOpenQue()->getQueData().cards,
                          {card(7, Clubs, true), card(2, Diamonds, true), card(1, Diamonds, true)}));
    EXPECT_EQ(UndoManager::share()->top().cardNum, 2);
    // The record keeps the first card drawn, the former top of the stock, and not the card that
    // ends on top of the waste.
    EXPECT_EQ(UndoManager::share()->top().card, card(2, Diamonds));

    // The stock is empty: the next press turns the waste back over at once.
    sounds_.clear();
    area->flipCard();
    EXPECT_EQ(area->getOpenAreaSize(), 0);
    ASSERT_EQ(area->getClosedAreaSize(), 3);
    // The waste 7, 2, 1 comes back reversed as 1, 2, 7. The data marks the new top as face up at
    // once, while its sprite, checked next, is still face down until the flip has run.
    EXPECT_TRUE(sameCards(area->getClosedQue()->getQueData().cards,
                          {card(1, Diamonds, false), card(2, Diamonds, false), card(7, Clubs, true)}));
    EXPECT_FALSE(area->getClosedAreaLastCard()->getCardInfo().isOpen);  // turning up now
    step(13);
    EXPECT_TRUE(sameCards(shown(*area->getClosedQue()),
                          {card(1, Diamonds, false), card(2, Diamonds, false), card(7, Clubs, true)}));
    ASSERT_EQ(UndoManager::share()->getCount(), 2);
    const UndoInfo recycle = UndoManager::share()->top();
    EXPECT_EQ(recycle.resArea, HAND_OPEN);
    EXPECT_EQ(recycle.destArea, HAND_CLOSED);
    EXPECT_EQ(recycle.cardNum, 3);
    EXPECT_EQ(touchEnables_.size(), 2u);
    // The sounds were cleared before this press, so the empty list shows that recycling is silent.
    EXPECT_TRUE(sounds_.empty());
}

TEST_F(HandAreaViewTest, RecyclingTurnsTheWasteOverOntoTheStock) {
    auto area = makeArea(CardQueue(), CardQueue({card(4, Clubs), card(9, Hearts), card(11, Spades)}));
    // Despite its name this call mixes nothing. It reverses the waste 4, 9, 11 into the stock 11,
    // 9, 4, so repeated passes keep the same order.
    area->shuffleCard();
    EXPECT_EQ(area->getOpenAreaSize(), 0);
    EXPECT_TRUE(area->getOpenQue()->getQueData().isEmpty());
    // The card at the bottom of the waste comes up first; it turns face up with the flip.
    EXPECT_TRUE(sameCards(area->getClosedQue()->getQueData().cards,
                          {card(11, Spades, false), card(9, Hearts, false), card(4, Clubs, true)}));
    step(13);
    EXPECT_TRUE(sameCards(shown(*area->getClosedQue()),
                          {card(11, Spades, false), card(9, Hearts, false), card(4, Clubs, true)}));
    // A recycle is one undo record for the whole pile, with the number of cards moved.
    EXPECT_EQ(UndoManager::share()->top().cardNum, 3);
    EXPECT_EQ(touchEnables_.size(), 1u);
}

TEST_F(HandAreaViewTest, AFlightEndOfSomethingElseThanACarriedGroupIsIgnored) {
    auto area = makeArea(stockOf({1}), CardQueue());
    auto stranger = engine::Node::create();
    area->addChild(stranger);
    // The callback receives a plain node and acts only on a carried group. Another node must stay
    // where it is, and neither it nor null may record a move or enable touches.
    area->transportArrivedCallFunc(stranger.get());
    area->transportArrivedCallFunc(nullptr);
    EXPECT_EQ(area->getOpenAreaSize(), 0);
    EXPECT_EQ(stranger->getParent(), area.get());
    EXPECT_EQ(UndoManager::share()->getCount(), 0);
    EXPECT_TRUE(touchEnables_.empty());
}

TEST_F(HandAreaViewTest, TurningWithBothPilesEmptyDoesNothing) {
    auto area = makeArea(CardQueue(), CardQueue());
    area->flipCard();
    area->shuffleCard();
    step(20);
    EXPECT_TRUE(area->isEmpty());
    EXPECT_EQ(UndoManager::share()->getCount(), 0);
    EXPECT_TRUE(touchEnables_.empty());
    EXPECT_TRUE(sounds_.empty());
    // These calls concern the top card of the stock and have to cope with there being none;
    // returning normally is all that is asked.
    area->openCardWithEffect();
    area->showOpenStatus();
}

struct CycleCase {
    bool drawThree;
    // Chosen large enough to run past the end of the stock, so that recycling is covered as well
    // as turning.
    int presses;
};

class TurnCycleTest : public HandAreaViewTest, public ::testing::WithParamInterface<CycleCase> {};

// Two plain piles follow StockRules while the view is pressed, and both are compared after each
// press. An error thus shows up at the press that caused it, before later ones can hide it.
TEST_P(TurnCycleTest, TheViewsEndAsTheStockRulesSayAfterEveryPress) {
    const CycleCase c = GetParam();
    drawThree(c.drawThree);
    const Deal deal = dealOf(11);
    auto area = makeArea(deal.hand.getClosedQueue(), CardQueue());
    area->showOpenStatus();
    CardQueue stock = deal.hand.getClosedQueue();
    CardQueue waste;
    // The view's top card was turned up by showOpenStatus, so the model's must be too, or the
    // first comparison would fail on the flag alone.
    stock.openTheLastCard();
    for (int press = 0; press < c.presses; ++press) {
        // One call stands for a press of either sort: it turns cards while there are any and
        // otherwise recycles the waste.
        StockRules::turn(stock, waste, c.drawThree);
        area->flipCard();
        // 15 frames outlast the 12 of a flight, so the press has fully landed before the piles are
        // compared.
        step(15);
        ASSERT_TRUE(sameCards(area->getClosedQue()->getQueData().cards, stock.cards)) << "press " << press;
        ASSERT_TRUE(sameCards(area->getOpenQue()->getQueData().cards, waste.cards)) << "press " << press;
        // What shows: the stock's top card face up, the whole waste face up.
        if (!stock.isEmpty()) {
            EXPECT_TRUE(area->getClosedAreaLastCard()->getCardInfo().isOpen);
        }
        EXPECT_TRUE(sameCards(shown(*area->getOpenQue()), waste.cards));
    }
    // A press that recycles leaves one record and one touch message, the same as a press that
    // turns cards.
    EXPECT_EQ(UndoManager::share()->getCount(), c.presses);
    EXPECT_EQ(static_cast<int>(touchEnables_.size()), c.presses);
}

// With a stock of 24, drawing one recycles on press 25 and leaves two more turns. Drawing three
// empties it in 8 presses, so presses 9 and 18 recycle and the second pass is checked as well.
INSTANTIATE_TEST_SUITE_P(Modes, TurnCycleTest, ::testing::Values(CycleCase{false, 27}, CycleCase{true, 20}));

// --- undo and flights

TEST_F(HandAreaViewTest, UndoPutsCardsBackOnTheStockReversedAndFaceDown) {
    auto area = makeArea(stockOf({1}), CardQueue());
    // The cards are given in the order they lay on the waste, with the 5 drawn before the 6.
    // Adding them in reverse puts the 5 back on top, as it was before the turn.
    area->addCardsAtClosedArea(CardQueue({card(5, Spades, true), card(6, Spades, true)}));
    EXPECT_TRUE(sameCards(area->getClosedQue()->getQueData().cards,
                          {card(1, Diamonds, false), card(6, Spades, false), card(5, Spades, false)}));
    EXPECT_TRUE(area->getClosedAreaLastCard()->getCardInfo().isOpen);  // stock sprites show face up
    area->addCardsAtOpenArea(CardQueue({card(9, Hearts, true)}));
    EXPECT_EQ(area->getOpenAreaSize(), 1);
    EXPECT_TRUE(area->getOpenAreaLastCard()->getCardInfo().isOpen);
}

TEST_F(HandAreaViewTest, RemovingTopCardsWithOrWithoutTheirSprites) {
    auto area = makeArea(stockOf({1, 2, 3}), CardQueue({card(9, Clubs), card(4, Hearts)}));
    const std::vector<Card> fromWaste = area->removeTheLastNumCardsOfOpenQue(1);
    ASSERT_EQ(fromWaste.size(), 1u);
    EXPECT_EQ(fromWaste[0], card(4, Hearts));
    EXPECT_EQ(area->getAreaData().getOpenQueue().size(), 1);  // synced
    const std::vector<Card> fromStock = area->removeTheLastNumCardsOfClosedQue(2);
    ASSERT_EQ(fromStock.size(), 2u);
    // The cards come back from the top down: the 3 was the top of the stock and is first in the
    // list.
    EXPECT_EQ(fromStock[0], card(3, Diamonds));
    EXPECT_EQ(area->getClosedAreaSize(), 1);

    // The sprites are held here because the next two calls take the cards out of the piles but not
    // their sprites out of the scene.
    engine::RefPtr<CardSprite> flyingWaste(area->getOpenAreaLastCard());
    engine::RefPtr<CardSprite> flyingStock(area->getClosedAreaLastCard());
    area->removeTheLastNumCardsOfOpenQueNotUI(1);
    area->removeTheLastNumCardsOfClosedQueNotUI(1);
    EXPECT_TRUE(area->isEmpty());
    // The sprite is still a child of its pile although the pile no longer counts it, so a caller
    // can go on to animate it.
    EXPECT_EQ(flyingWaste->getParent(), area->getOpenQue());
    EXPECT_EQ(flyingStock->getParent(), area->getClosedQue());
    EXPECT_TRUE(area->getAreaData().getOpenQueue().isEmpty());
}

TEST_F(HandAreaViewTest, TheSavedHandIsTheModelsTextOfTheViewsPiles) {
    auto area = makeArea(stockOf({1, 2, 3}), CardQueue());
    area->flipCard();
    step(13);
    // The expected text is built by the model from the piles now in view, so the case needs no
    // knowledge of the text's format.
    const HandCardArea expected =
        handOf(area->getClosedQue()->getQueData(), area->getOpenQue()->getQueData());
    EXPECT_EQ(area->bakAllCards(), expected.bakAllCards());
    EXPECT_EQ(area->getAreaData().getOpenQueue().size(), 1);
    EXPECT_EQ(area->getAreaData().getClosedQueue().size(), 2);
    area->clear();
    // After clear the area data has to follow the emptied piles, and syncData is the call that
    // brings it up to date.
    area->syncData();
    EXPECT_TRUE(area->getAreaData().getClosedQueue().isEmpty());
    EXPECT_TRUE(area->isEmpty());
}

// --- hints

TEST_F(HandAreaViewTest, TheWasteBlinksOnlyWhenItHoldsACard) {
    auto area = makeArea(stockOf({1}), CardQueue());
    area->addOpenAreaTip();
    // The request on an empty waste is dropped and not kept for later: the light appears only
    // after a card has been added and the tip asked for again.
    EXPECT_EQ(area->getOpenQue()->getTipLight(), nullptr);
    area->addClosedAreaTip();
    EXPECT_NE(area->getClosedQue()->getTipLight(), nullptr);
    area->removeClosedAreaTip();
    EXPECT_EQ(area->getClosedQue()->getTipLight(), nullptr);
    area->addCardsAtOpenArea(CardQueue({card(2, Clubs)}));
    area->addOpenAreaTip();
    EXPECT_NE(area->getOpenQue()->getTipLight(), nullptr);
    area->removeOpenAreaTip();
    EXPECT_EQ(area->getOpenQue()->getTipLight(), nullptr);
}

TEST_F(HandAreaViewTest, AThemeChangeRepaintsStockAndWaste) {
    auto area = makeArea(stockOf({1, 2}), CardQueue({card(2, Clubs)}));
    SkinManager::share()->selectCardBack(4);
    area->updateCard();
    // The first card is the bottom one of a face-down stock, so its background shows the card back
    // and reveals whether the new one was applied.
    EXPECT_EQ(textureOf(area->getClosedQue()->getTheFirstCard()->getBackground()),
              SkinManager::share()->getCardBgFileNameByCardBgId(4));
}

}  // namespace
