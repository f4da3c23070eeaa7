#pragma once

#include <string>
#include <vector>

#include "game/Card.h"

// An ordered pile: index 0 is the bottom (first dealt, leftmost) card, the last index the top.
// Every pile of the model and every on-screen pile is built on it.
//
// Copying a queue copies the cards and the two result buffers; assigning one queue to another
// replaces only the cards (the buffers and matchedIndex stay as they were).
class CardPile {
public:
    // The marker that the pairing search returns for a King that leaves alone: one more than
    // the largest row index.
    static constexpr int kKingMarker = 7;

    std::vector<Card> cards;
    std::vector<int> matchIndexes;  // result of getPlaceCardIndex: indexes of matching cards
    std::vector<int> matchAreaIds;  // area_id of each matching card, in the same order
    int matchedIndex = -1;          // set by PyramidRow::canPlaceTheCard

    CardPile() = default;
    explicit CardPile(const std::vector<Card>& list) : cards(list) {}
    CardPile(const CardPile&) = default;
    CardPile& operator=(const CardPile& other);

    [[nodiscard]] int size() const { return static_cast<int>(cards.size()); }
    [[nodiscard]] bool isEmpty() const { return cards.empty(); }
    void clear() { cards.clear(); }

    // The card at i, or the invalid card outside the pile.
    [[nodiscard]] Card operator[](int i) const;
    [[nodiscard]] Card getTheLastCard() const;
    Card removeTheLastCard();
    // Up to n cards from the top, former top card first.
    std::vector<Card> removeLastCardByNum(int n);
    // Removes the one card at i (the cards above move down) and returns it in a list.
    std::vector<Card> removeCardsAfterIndex(int i);
    // The card at i in a list, leaving the pile as it is (the view's drag group).
    [[nodiscard]] std::vector<Card> hideCardsAfterIndex(int i) const;

    void pushBack(const Card& card) { cards.push_back(card); }
    void pushBack(const std::vector<Card>& list) { cards.insert(cards.end(), list.begin(), list.end()); }
    void pushBack(const CardPile& queue) { pushBack(queue.cards); }
    void reverse();

    void openTheLastCard();
    void closeTheLastCard();
    void openTheCard(int i);
    void openAllCard();
    void closeAllCard();

    // Pairing search over the whole pile for a card taken from fromRow and dropped on toRow.
    // Returns the indexes of every card it pairs with, or [kKingMarker] for a King dropped on
    // its own row (unless skipKing). Fills both result buffers.
    std::vector<int> getPlaceCardIndex(const Card& moving, int fromRow, int toRow, bool skipKing);
    // Pairing test against the one card at index; one index or none.
    std::vector<int> getPlaceCardIndex(const Card& moving, int index);

    // Coverage test seen from the row below: whether this row leaves the card at areaId of the
    // row above exposed. An empty pile or a negative areaId leaves it exposed.
    [[nodiscard]] bool canPlaceTheCard(int areaId) const;

    // The saved-game lines of the pile, every card's open flag written as open.
    [[nodiscard]] std::string convertToString(bool open) const;

private:
    [[nodiscard]] bool validIndex(int i) const { return i >= 0 && i < size(); }
};

// One row of the pyramid.
class PyramidRow {
public:
    CardPile queue;

    PyramidRow() = default;
    PyramidRow& operator=(const CardPile& other);

    // The first card of the row that the moving card (taken from fromRow) pairs with, or for a
    // King on its own row the King itself; sets queue.matchedIndex (-1 when none). The invalid
    // card never matches and leaves matchedIndex alone.
    bool canPlaceTheCard(const Card& moving, int fromRow, int thisRow);
    // Whether this row leaves the card at areaId of the row above exposed: false when a card
    // of this row sits at areaId or areaId + 1.
    [[nodiscard]] bool checkTheCard(int areaId) const;

    [[nodiscard]] int getTheFirstOpenCardIndex() const;
    [[nodiscard]] Card getTheFirstOpenCard() const;
    void placeTheCard(const Card& card) { queue.pushBack(card); }
    void placeTheCard(const std::vector<Card>& list) { queue.pushBack(list); }
    [[nodiscard]] std::vector<Card> getAllOpenCards() const { return queue.cards; }
    [[nodiscard]] std::vector<Card> getCardsAt(int i) const;
    [[nodiscard]] int searchTheCard(const Card& card) const;
};
