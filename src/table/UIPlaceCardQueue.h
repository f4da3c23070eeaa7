#pragma once

#include <vector>

#include "table/TransportCardQueue.h"
#include "table/UICardQueue.h"

// One row of the pyramid on screen. Each card sits in the slot of its area_id, (w + 2) units
// apart, so a card keeps its place when cards to its left are gone. A row never shows a site.
class UIPlaceCardQueue : public UICardQueue {
public:
    // Gap between two neighbouring cards of a row.
    static constexpr float kSlotGap = 2;

    static engine::RefPtr<UIPlaceCardQueue> create(const CardQueue& queue);

    bool init(const CardQueue& queue) override;

    // The x of the slot of an area_id in row space.
    [[nodiscard]] static float slotX(int areaId);

    // Index of the face-up card under a world point, the card drawn on top first; -1 when none.
    [[nodiscard]] int searchIndex(engine::Vec2 worldPoint) const;
    // The drag group for card i, placed at the card's world position; null outside the row.
    // Its row is 0 (the caller sets the real one). The row's hint highlight goes.
    engine::RefPtr<TransportCardQueue> getTransWithIndex(int i);

    // The sprite at i (callers pass valid indexes; null otherwise).
    [[nodiscard]] CardSprite* at(int i) const { return (*this)[i]; }
    [[nodiscard]] engine::Vec2 getCardWorldPosition(int i) const;
    // Card i's position in row space; zero outside the row.
    [[nodiscard]] engine::Vec2 getPositionAt(int i) const;
    // Where a card laid on the row goes, in world coordinates: on its last card, on a given
    // card, on card i. An empty row (a null card, an index outside the row) gives the origin.
    [[nodiscard]] engine::Vec2 getNextPosition() const;
    [[nodiscard]] engine::Vec2 getDestCardPosition(CardSprite* card) const;
    [[nodiscard]] engine::Vec2 getDestPosition(int i) const;

    // Puts cards back (undo): appended to the pile copy and the list, each sprite in the slot of
    // its area_id.
    void addCards(const CardQueue& cards);

    // The pairing searches of the row's pile copy (they fill its result buffers).
    std::vector<int> getPlaceCardIndex(const Card& moving, int fromRow, int toRow, bool skipKing);
    std::vector<int> getPlaceCardIndex(const Card& moving, int index);
    // Asked of the row below a card: whether this row leaves the card at areaId exposed.
    [[nodiscard]] bool canPlaceTheCard(int areaId) const { return que_.canPlaceTheCard(areaId); }
    // The area_ids of the cards the last pairing search found.
    [[nodiscard]] std::vector<int> getResQueAreaIds() const { return que_.matchAreaIds; }

    void tryToHideAllCard();
    // Shows sprite i and flips it face up; card i of the copy is face up at once.
    void tryToOpenTheCard(int i);
    void tryToOpenAllCards();
    // Flip the top sprite and set / clear the top card's flag; true when it was face down.
    bool tryToOpenTheLastCard();
    bool tryToCloseTheLastCard();

    [[nodiscard]] std::vector<Card> getCardsAfter(int i) const;
    [[nodiscard]] bool containTheCard(const Card& card) const;
    [[nodiscard]] CardSprite* getTheSecondToLastCard() const { return (*this)[size() - 2]; }
    bool tryToScale() { return true; }

private:
    void layoutCards();
};
