#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "game/HandCardArea.h"
#include "game/PyramidGame.h"
#include "game/StockRules.h"
#include "table/TransportCardQueue.h"
#include "table/UIHandClosedCardQueue.h"
#include "table/UIHandOpendCardQueue.h"

// The stock and the waste on screen: the two pile views placed for the current orientation, a
// model copy of them refreshed by syncData, the pairing questions of their top cards (asked of
// the game's rules), and the turn of the stock as the game model makes it, with its flight,
// sound and message.
class UIHandCardArea : public engine::Node {
public:
    static constexpr const char* kTouchEnableMessage = "msgSetGameLayerTouchEnable";
    static constexpr const char* kDrawOneSound = "sound/draw_card1-wav.mp3";
    static constexpr const char* kDrawThreeSound = "sound/draw_card3-wav.mp3";
    // The turned cards fly from the stock to the waste in this time.
    static constexpr float kTurnFlightDuration = 0.2f;
    static constexpr int kTurnGroupZ = 100;

    static engine::RefPtr<UIHandCardArea> create(const HandCardArea& area);

    using engine::Node::init;
    virtual bool init(const HandCardArea& area);
    // The game whose stock and waste this area shows (not owned). An area made on its own plays
    // its turns on a game of its own over its cards (the undo records go to the shared stack).
    void setGame(PyramidGame* game) { game_ = game; }
    // The area size, the two views from the stock and the waste, placed for the orientation the
    // orientation manager reports.
    void initQueues();
    void setPortraitStatus();
    void setLandscapeStatus();
    // Stock and waste where the table layout puts them.
    void placePiles(bool landscape);

    // World positions: the stock's origin (its next card); the waste's origin (all waste cards
    // lie there).
    [[nodiscard]] engine::Vec2 getClosedAreaPosition() const;
    [[nodiscard]] engine::Vec2 getNextPositionOfClosedQue() const { return getClosedAreaPosition(); }
    [[nodiscard]] engine::Vec2 getOpenAreaLastCardPosition() const;
    [[nodiscard]] engine::Vec2 getNextPositionOfOpenQue() const { return getOpenAreaLastCardPosition(); }

    // The group of the stock's or else the waste's top card under a world point, or null.
    engine::RefPtr<TransportCardQueue> search(engine::Vec2 worldPoint);
    [[nodiscard]] bool inColosedArea(engine::Vec2 worldPoint) const;
    [[nodiscard]] bool inOpenArea(engine::Vec2 worldPoint) const;

    // Whether the group's card pairs with the waste's (the stock's) top card; on success the
    // group's destination area and partner are set.
    bool canPlaceTheOpenAreaCard(TransportCardQueue* group);
    bool canPlaceTheClosedAreaCard(TransportCardQueue* group);
    // The waste first, then the stock.
    bool canPlaceTheCard(TransportCardQueue* group);

    [[nodiscard]] CardSprite* getOpenAreaLastCard() const;
    [[nodiscard]] CardSprite* getClosedAreaLastCard() const;
    [[nodiscard]] int getOpenAreaSize() const;
    [[nodiscard]] int getClosedAreaSize() const;
    [[nodiscard]] bool isEmpty() const { return getOpenAreaSize() == 0 && getClosedAreaSize() == 0; }

    // One press of the draw button: the game turns one or three cards onto the waste (they fly
    // there in a fan), or turns the waste back into the stock when the stock is empty; nothing
    // when both are empty. "msgSetGameLayerTouchEnable" is posted when the cards have landed.
    void flipCard();
    // Shows a turn or recycle the game has made; the turn's flight group (a child of this area
    // until it lands), or null when nothing flies.
    engine::Node* showTurn(const GameChange& change);
    // Turns the waste back into the stock (nothing when the waste is empty).
    void shuffleCard();
    // The end of a turn's flight: the cards join the waste. Only for a transport group.
    void transportArrivedCallFunc(engine::Node* node);
    // Flips the stock's top card face up with the animation (nothing when the stock is empty).
    void openCardWithEffect();
    // Shows the stock's top card face up at once.
    void showOpenStatus();

    // Undo puts cards back: on the stock (reversed, face down; the stock's sprites show face
    // up) and on the waste.
    void addCardsAtClosedArea(const CardQueue& cards);
    void addCardsAtOpenArea(const CardQueue& cards);
    std::vector<Card> removeTheLastNumCardsOfOpenQue(int n);
    std::vector<Card> removeTheLastNumCardsOfClosedQue(int n);
    // The same without sprites: the flight code has taken them over.
    void removeTheLastNumCardsOfOpenQueNotUI(int n);
    void removeTheLastNumCardsOfClosedQueNotUI(int n);

    // The blinking hint on the waste (only while it holds a card) or on the stock.
    void addOpenAreaTip();
    void addClosedAreaTip();
    void removeOpenAreaTip();
    void removeClosedAreaTip();

    void clear();
    void updateCard();
    // Copies the two views' piles into the area copy.
    void syncData();
    // syncData, then the saved-game text of the stock and the waste.
    std::string bakAllCards();
    // The stock and the waste as they stand.
    [[nodiscard]] HandCardArea getAreaData() const;
    // (2.6 w + 4, h): the footprint of stock and waste.
    [[nodiscard]] engine::Size getAreaSize() const { return areaSize_; }

    [[nodiscard]] UIHandClosedCardQueue* getClosedQue() const { return stock_; }
    [[nodiscard]] UIHandOpendCardQueue* getOpenQue() const { return waste_; }

private:
    engine::Node* applyTurn(const std::vector<Card>& turned);
    void applyRecycle(const std::vector<Card>& newStock);
    [[nodiscard]] PyramidGame& game();
    // Pairs the group's card with a pile's top card.
    bool pairWithTop(TransportCardQueue* group, UICardQueue* pile, CardArea area);

    HandCardArea area_;
    engine::Size areaSize_;
    UIHandClosedCardQueue* stock_ = nullptr;  // children of the area
    UIHandOpendCardQueue* waste_ = nullptr;
    PyramidGame* game_ = nullptr;           // the table's game, not owned
    std::unique_ptr<PyramidGame> ownGame_;  // an area made alone plays on this one
};
