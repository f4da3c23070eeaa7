#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "game/PlaceCardArea.h"
#include "table/TransportCardQueue.h"
#include "table/UIPlaceCardQueue.h"

// The pyramid on screen: seven row views placed for the current orientation, a model copy of
// the pyramid refreshed from them (syncData), and the questions touch asks of the pyramid:
// which card is under a point and, by the game's rules, may it be picked up, does a dropped card
// pair with one of a row's cards.
class UIPlaceCardArea : public engine::Node {
public:
    static constexpr int kRowCount = PlaceCardArea::kRowCount;
    static constexpr int kBottomRow = PlaceCardArea::kBottomRow;

    static engine::RefPtr<UIPlaceCardArea> create(const PlaceCardArea& area);

    using engine::Node::init;
    virtual bool init(const PlaceCardArea& area);
    // Makes the seven rows from the area copy and places them; in landscape (as the orientation
    // manager reports it) they go straight to the landscape places.
    void initQueues();
    void setPortraitStatus();
    void setLandscapeStatus();

    // The row of the face-up card under a world point, the lowest row first (it is drawn on
    // top); its card index becomes the touched index. -1 (touched index kept) when none.
    int getQueIndexByPos(engine::Vec2 worldPoint);
    // The drag group for the card under a world point (its row and card index set), or null.
    engine::RefPtr<TransportCardQueue> search(engine::Vec2 worldPoint);

    // Whether the card at areaId of a row is free to move.
    [[nodiscard]] bool checkTheMoveCard(int row, int areaId) const;
    // Whether the group's first card is free in its own row.
    [[nodiscard]] bool canPlaceTheCardWithQueIdx(TransportCardQueue* group) const;
    // The drop test (the game's rules, MoveRules::rowPartner): whether the group's card, dropped
    // on (byTouch, at worldPoint) or tapped towards a row, pairs with a free card of it. Marks the
    // partner (or the King itself) and the group's move on success.
    bool canPlaceTheCard(TransportCardQueue* group, int row, bool byTouch, engine::Vec2 worldPoint);
    // The first row from the bottom up that accepts the group without touch; -1 when none.
    int canPlaceTheCard(TransportCardQueue* group);

    [[nodiscard]] engine::Vec2 getNextPosition(int row) const;
    [[nodiscard]] engine::Vec2 getDestPosition(int row, int i) const;
    // Where the group flies: its partner's world position, or its own position when the row is
    // out of range, the move is refused or a King leaves alone (the King flag is cleared).
    engine::Vec2 getDestCardPosition(int row, TransportCardQueue* group);

    // Puts cards back on a row (undo).
    void addCardsAtIndex(const CardQueue& cards, int row);
    // Card i of the row leaves the row view without its sprite (it flies).
    Card removeCardsAfterIndex(int row, int i);
    std::vector<Card> removeTheLastNumCardsOfQue(int row, int n);

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool isQueEmpty(int row) const { return getQueSize(row) == 0; }
    [[nodiscard]] int getQueSize(int row) const;
    [[nodiscard]] Card getCardsAt(int row, int i) const;
    [[nodiscard]] CardSprite* getCardSpriteAt(int row, int i) const;
    [[nodiscard]] engine::Vec2 getCardWorldPosition(int i, int row) const;
    // Where the card of an area_id lies in a row, whether or not it is there now (undo).
    [[nodiscard]] engine::Vec2 getSlotWorldPosition(int row, int areaId) const;
    [[nodiscard]] std::vector<engine::Vec2> getAllCardsWorldPosition() const;
    [[nodiscard]] engine::Vec2 getTheLastCardPosOfTheQue(int row) const;
    // The first row (from the top) holding a card equal to the given one; -1 when none.
    [[nodiscard]] int searchTheCard(const Card& card) const;
    // The scoring rule's judgement of a move between two rows, on the rows as they are now.
    [[nodiscard]] bool isMoveEffectly(int row1, int row2) const;

    void hideAllCards();
    void openAllCards();
    void openTheCard(int row, int i);
    void openLastCards();
    void addTipLightAt(int row, int i);
    // The highlight of the first row (from the top) that shows one.
    void removeMTipLight();
    void removeAllTipLight();
    void updateCard();

    // Copies the rows into the area copy, each row's last card face up.
    void syncData();
    // syncData, then the saved-game text of the pyramid ("place_1" … "place_7").
    std::string bakAllCards();
    [[nodiscard]] bool isAllCardsOpen() const;

    // The rows as they stand, each row's last card face up.
    [[nodiscard]] PlaceCardArea getAreaData() const;
    // The row view, null outside 0..6.
    [[nodiscard]] UIPlaceCardQueue* getQue(int row) const;
    [[nodiscard]] int getTouchedIndex() const { return touchedIndex_; }
    void setTouchedIndex(int index) { touchedIndex_ = index; }
    // The partner chosen by the last drop test, as its index in its row (a King's own area_id).
    [[nodiscard]] int getDestCardIndex() const { return destCardIndex_; }
    [[nodiscard]] float getSideMargin() const { return sideMargin_; }

private:
    static bool validRow(int row) { return row >= 0 && row < kRowCount; }
    // Places every row where the table layout puts its first card.
    void placeRows(bool landscape);
    void updateSideMargin();
    // Whether the card at areaId of `row` is free: the bottom row always is.
    [[nodiscard]] bool isFree(int row, int areaId) const;

    PlaceCardArea area_;
    std::array<UIPlaceCardQueue*, kRowCount> rows_{};  // children of the area
    float sideMargin_ = 0;
    int touchedIndex_ = 0;
    int destCardIndex_ = 0;
};
