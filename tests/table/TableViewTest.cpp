// The table view on its own, over a headless game model: one sprite per card where the layout
// says, the card under a point, the flights of every kind of change ending where show() would
// put the cards, a change made while cards still fly, the hint light, the empty piles' pictures
// and the shake.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "TableViewFixture.h"
#include "game/CardArea.h"
#include "game/PyramidGame.h"
#include "table/ShakeAction.h"
#include "table/TableView.h"

namespace {

using namespace table_view_test;

class TableViewOnModelTest : public TableViewTest {
protected:
    void SetUp() override {
        TableViewTest::SetUp();
        table_ = engine::Node::create();
        scene_->addChild(table_);
        view_ = std::make_unique<TableView>(table_.get());
    }
    void TearDown() override {
        view_.reset();
        TableViewTest::TearDown();
    }

    void start(const Pyramid& pyramid, const StockAndWaste& hand, bool drawThree = false) {
        game_ = PyramidGame(pyramid, hand, PyramidGame::Options{.rules = GameRules(drawThree)});
        view_->show(game_);
    }

    // Every card on the model's table has a visible sprite at its layout place with its z and
    // face; every other sprite is hidden; no card shows twice. Empty when all holds.
    std::string atRestAsTheModelSays() {
        std::string found;
        std::set<int> seen;
        int visible = 0;
        for (const auto& sprite : view_->sprites()) {
            const Card card = sprite->getCardInfo();
            if (!seen.insert(card.number * 4 + card.color).second) found += "a card has two sprites\n";
            TableView::Rest rest;
            const bool onTable = view_->restOf(card, rest);
            if (!onTable) {
                if (sprite->isVisible()) found += "a removed card shows\n";
                continue;
            }
            ++visible;
            const std::string name = std::to_string(card.number) + "/" + std::to_string(card.color);
            if (!sprite->isVisible()) found += name + " is hidden\n";
            if (TableView::isFlying(sprite.get())) found += name + " still flies\n";
            if (sprite->getPosition().distance(rest.place.position) > 1e-3f) found += name + " is off its place\n";
            if (sprite->getLocalZOrder() != rest.place.z) found += name + " has the wrong z\n";
            if (sprite->getCardInfo().isOpen != rest.faceUp && !sprite->isFlipping())
                found += name + " shows the wrong side\n";
            if (sprite->getRotation() != 0) found += name + " is turned\n";
        }
        const int onTable = game_.place().cardCount() + game_.hand().getClosedQueue().size() +
                            game_.hand().getOpenQueue().size();
        if (visible != onTable) found += "the model has " + std::to_string(onTable) + " cards on the table\n";
        return found;
    }

    engine::RefPtr<engine::Node> table_;
    std::unique_ptr<TableView> view_;
    PyramidGame game_;
};

// The position of most cases:
//   row 5  2♠@0 4♣@4      row 6  5♦@0 8♣@1 K♥@3 9♥@6
// stock 10♣ 3♦ 4♠ (4♠ on top), waste 2♥.
Pyramid twoRows() {
    return pyramidOf({{},
                      {},
                      {},
                      {},
                      {},
                      CardPile({card(2, Spades, true, 0), card(4, Clubs, true, 4)}),
                      CardPile({card(5, Diamonds, true, 0), card(8, Clubs, true, 1),
                                card(13, Hearts, true, 3), card(9, Hearts, true, 6)})});
}
StockAndWaste someHand() {
    return handOf(CardPile({card(10, Clubs, false), card(3, Diamonds, false), card(4, Spades, true)}),
                  CardPile({card(2, Hearts, true)}));
}

// --- show

TEST_F(TableViewOnModelTest, ShowPutsOneSpritePerCardWhereTheLayoutSays) {
    const Deal deal = dealOf(7);
    start(deal.pyramid, deal.hand);
    EXPECT_EQ(view_->sprites().size(), 52u);
    EXPECT_EQ(atRestAsTheModelSays(), "");
    // The stock's top card shows face up, the rest of the stock face down.
    const std::vector<Card>& stock = game_.hand().getClosedQueue().cards;
    EXPECT_TRUE(view_->spriteOf(stock.back())->getCardInfo().isOpen);
    EXPECT_FALSE(view_->spriteOf(stock.front())->getCardInfo().isOpen);
    const TableLayout layout = TableLayout::current();
    EXPECT_EQ(view_->spriteOf(game_.place()[6].cards[3])->getPosition(), layout.pyramid(6, 3).position);
    // The same game shown again after a turn of the device: every card at its landscape place.
    Orientation::share()->setScreenType(ScreenType::Landscape);
    view_->relayout();
    EXPECT_EQ(atRestAsTheModelSays(), "");
    EXPECT_EQ(view_->spriteOf(game_.place()[6].cards[3])->getPosition(),
              TableLayout::current().pyramid(6, 3).position);
}

TEST_F(TableViewOnModelTest, EmptyPilesShowTheirPicturesTheStocksWithTheReplayMarkAndTheArrow) {
    start(twoRows(), StockAndWaste());
    ASSERT_NE(view_->stockSite(), nullptr);
    ASSERT_NE(view_->wasteSite(), nullptr);
    EXPECT_EQ(textureOf(view_->stockSite()), TableView::kEmptySiteFile);
    EXPECT_EQ(textureOf(view_->wasteSite()), TableView::kEmptySiteFile);
    EXPECT_EQ(view_->stockSite()->getChildrenCount(), 2u) << "the replay mark and the arrow";
    const TableLayout layout = TableLayout::current();
    EXPECT_NEAR(view_->wasteSite()->getPositionX(), layout.wasteSpot().x, 1e-3);
    EXPECT_LT(view_->stockSite()->getLocalZOrder(), layout.stock(0).z) << "under the stock's cards";
}

// --- the card under a point

TEST_F(TableViewOnModelTest, APointFindsTheCardDrawnOnTopThereOrNothing) {
    start(twoRows(), someHand());
    const TableLayout layout = TableLayout::current();
    const engine::Size card = CardSprite::getCardSize();
    const engine::Vec2 lowerLeft = layout.pyramid(6, 1).position;
    const struct {
        const char* name;
        engine::Vec2 point;
        CardSpot expected;
    } cases[] = {
        // 8♣ of row 6 covers the lower half of 2♠ of row 5: the lower row wins.
        {"over 8♣ and 2♠", {lowerLeft.x - card.width / 4, lowerLeft.y + card.height / 2 - 4}, CardSpot::pyramid(6, 1)},
        {"2♠ above it", {layout.pyramid(5, 0).position.x, layout.pyramid(5, 0).position.y + card.height / 2 - 2},
         CardSpot::pyramid(5, 0)},
        {"9♥", layout.pyramid(6, 6).position, CardSpot::pyramid(6, 3)},
        {"the stock", layout.stockSpot(), CardSpot::stockTop()},
        {"the waste", layout.wasteSpot(), CardSpot::wasteTop()},
        {"an empty place", layout.pyramid(6, 2).position + engine::Vec2{0, -card.height / 4}, CardSpot::none()},
        {"the felt", {10, 10}, CardSpot::none()},
    };
    for (const auto& c : cases) {
        const CardSpot found = view_->spotAt(c.point);
        EXPECT_TRUE(found.sameAs(c.expected) || (found.isNone() && c.expected.isNone())) << c.name;
        if (!c.expected.isNone()) {
            EXPECT_EQ(found.row, c.expected.row) << c.name;
            EXPECT_EQ(found.index, c.expected.index) << c.name;
        }
    }
}

// --- flights

TEST_F(TableViewOnModelTest, EveryKindOfChangeEndsWithTheCardsWhereShowWouldPutThem) {
    start(twoRows(), someHand());
    const struct {
        const char* name;
        GameChange (*act)(PyramidGame&);
    } steps[] = {
        {"a pair in the pyramid", [](PyramidGame& g) { return g.play(CardSpot::pyramid(6, 0), CardSpot::pyramid(6, 1)); }},
        {"a King alone", [](PyramidGame& g) { return g.removeKing(CardSpot::pyramid(6, 0)); }},
        {"a turn", [](PyramidGame& g) { return g.turnStock(); }},
        {"the waste with the pyramid", [](PyramidGame& g) { return g.play(CardSpot::pyramid(6, 0), CardSpot::wasteTop()); }},
        {"undo", [](PyramidGame& g) { return g.undo(); }},
        {"undo of a King", [](PyramidGame& g) { return g.undo(); }},
        {"turn", [](PyramidGame& g) { return g.turnStock(); }},
        {"turn", [](PyramidGame& g) { return g.turnStock(); }},
        {"recycle", [](PyramidGame& g) { return g.turnStock(); }},
        {"undo of the recycle", [](PyramidGame& g) { return g.undo(); }},
    };
    for (const auto& s : steps) {
        const GameChange change = s.act(game_);
        ASSERT_TRUE(static_cast<bool>(change)) << s.name;
        const std::vector<engine::Node*> flying = view_->animate(change);
        EXPECT_EQ(flying.empty(), change.kind == GameChange::Recycle) << s.name << " flies";
        step(2);
        EXPECT_TRUE(view_->anyFlying() || change.kind == GameChange::Recycle) << s.name;
        step(60);
        EXPECT_FALSE(view_->anyFlying()) << s.name;
        EXPECT_EQ(atRestAsTheModelSays(), "") << s.name;
    }
}

// Quick play: every change is shown at once, from wherever the sprites are. Turns faster than
// their flights, a pair made while the turned card still flies, and an undo of a pair while its
// cards fly off: at every frame no card shows at rest anywhere but at its place, and once the
// flights end the table is the model's.
TEST_F(TableViewOnModelTest, ChangesFasterThanTheFlightsCarryOnFromWhereTheCardsAre) {
    const Deal deal = dealOf(11);
    start(deal.pyramid, deal.hand, true);
    auto checkEveryFrame = [this](int frames) {
        for (int f = 0; f < frames; ++f) {
            step(1);
            for (const auto& sprite : view_->sprites()) {
                if (!sprite->isVisible() || TableView::isFlying(sprite.get())) continue;
                TableView::Rest rest;
                ASSERT_TRUE(view_->restOf(sprite->getCardInfo(), rest)) << "a removed card shows at rest";
                ASSERT_LT(sprite->getPosition().distance(rest.place.position), 1e-3f) << "a card rests off its place";
            }
        }
    };
    for (int k = 0; k < 9; ++k) {
        view_->animate(game_.turnStock());
        checkEveryFrame(2);  // a tenth of a turn's flight
    }
    const Hint tip = game_.hint();
    if (tip.resArea != Hint::kTurnStock) {
        view_->animate(game_.apply(tip));
        checkEveryFrame(3);
        view_->animate(game_.undo());
        checkEveryFrame(1);
    }
    view_->animate(game_.undo());
    checkEveryFrame(60);
    EXPECT_FALSE(view_->anyFlying());
    EXPECT_EQ(atRestAsTheModelSays(), "");
}

TEST_F(TableViewOnModelTest, APairsMovedCardFliesOntoItsPartnerThenBothFlyOffAndHide) {
    start(twoRows(), someHand());
    CardSprite* moved = view_->spriteOf(card(5, Diamonds));
    CardSprite* partner = view_->spriteOf(card(8, Clubs));
    const engine::Vec2 partnerAt = partner->getPosition();
    view_->animate(game_.play(CardSpot::pyramid(6, 0), CardSpot::pyramid(6, 1)));
    EXPECT_EQ(moved->getLocalZOrder(), TableView::kMovingZ);
    float nearest = moved->getPosition().distance(partnerAt);
    for (int frame = 0; frame < 20; ++frame) {
        step(1);
        nearest = std::min(nearest, moved->getPosition().distance(partnerAt));
    }
    EXPECT_LT(nearest, 1.0f) << "it reached its partner";
    EXPECT_EQ(partner->getLocalZOrder(), TableView::kPartnerZ);
    step(3);
    EXPECT_NE(moved->getRotation(), 0) << "spinning off";
    step(40);
    EXPECT_FALSE(moved->isVisible());
    EXPECT_FALSE(partner->isVisible());
    EXPECT_EQ(atRestAsTheModelSays(), "");
}

// A refused card shakes where it lies and is back at its place when the shake ends, whatever
// the frame rate and however often it is refused meanwhile.
TEST_F(TableViewOnModelTest, ARefusedCardShakesAndEndsAtItsPlace) {
    start(twoRows(), someHand());
    CardSprite* nine = view_->spriteAt(CardSpot::pyramid(6, 3));
    const engine::Vec2 home = nine->getPosition();
    for (const int fps : {30, 60, 120}) {
        engine::Director::share()->setAnimationInterval(1.0f / static_cast<float>(fps));
        view_->shake(CardSpot::pyramid(6, 3), 0.2f);
        step(fps / 10);  // half way
        EXPECT_NE(nine->getPosition(), home) << fps;
        view_->shake(CardSpot::pyramid(6, 3), 0.2f);  // refused again
        float widest = 0;
        for (int f = 0; f < fps / 2; ++f) {
            step(1);
            widest = std::max(widest, std::fabs(nine->getPositionX() - home.x));
        }
        EXPECT_NEAR(widest, 10, 2.5f) << fps;
        EXPECT_FALSE(TableView::isFlying(nine)) << fps;
        EXPECT_EQ(nine->getPosition(), home) << fps;
    }
}

// --- the finger

TEST_F(TableViewOnModelTest, ACarriedCardFollowsTheFingerAboveEverythingAndGoesBack) {
    start(twoRows(), someHand());
    CardSprite* nine = view_->spriteAt(CardSpot::pyramid(6, 3));
    view_->carry(CardSpot::pyramid(6, 3), {300, 500});
    EXPECT_EQ(view_->carried(), nine);
    EXPECT_EQ(nine->getPosition(), (engine::Vec2{300, 500}));
    EXPECT_EQ(nine->getLocalZOrder(), TableView::kCarriedZ);
    view_->putBack(CardSpot::pyramid(6, 3));
    EXPECT_EQ(view_->carried(), nullptr);
    EXPECT_EQ(atRestAsTheModelSays(), "");
}

// --- the hint light

TEST_F(TableViewOnModelTest, AHintLightsOneCardAtATimeWithACopyOverItsCoverAndGoesAfterTenSeconds) {
    start(twoRows(), someHand());
    view_->showHint(CardSpot::pyramid(5, 0));
    engine::Node* light = view_->hintLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getChildrenCount(), 2u) << "a glow and a copy of 2♠ over the 8♣ that covers it";
    EXPECT_GT(light->getLocalZOrder(), TableLayout::current().pyramid(6, 0).z);
    view_->showHint(CardSpot::wasteTop());
    EXPECT_EQ(table_->getChildByName(TableView::kHintName), view_->hintLight()) << "one light at a time";
    EXPECT_EQ(view_->hintLight()->getChildrenCount(), 1u) << "the waste's glow alone";
    step(60 * 10 - 2);
    EXPECT_NE(view_->hintLight(), nullptr);
    step(4);
    EXPECT_EQ(view_->hintLight(), nullptr);
    EXPECT_EQ(table_->getChildByName(TableView::kHintName), nullptr);
}

// --- the shake

TEST_F(TableViewTest, TheShakeSwingsTenUnitsEachWayAndEndsWhereItStarted) {
    auto node = engine::Node::create();
    node->setPosition(200, 300);
    scene_->addChild(node);
    // Two seconds, so that each of the ten moves lasts whole frames and its end is seen.
    auto shock = ShakeAction::create(2.0f);
    node->runAction(shock);
    float lowest = 200;
    float highest = 200;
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

}  // namespace
