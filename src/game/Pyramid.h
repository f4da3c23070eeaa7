#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/CardPile.h"

// The pyramid: seven rows, 0 (top, one card) to 6 (bottom, seven cards). Row r is dealt with
// r + 1 cards whose area_id values are 0..r. Cards only ever leave rows during play (undo puts
// them back). A row index outside 0..6 is tolerated everywhere and yields an empty result, -1,
// false or no effect.
class Pyramid {
public:
    static constexpr int kRowCount = 7;
    static constexpr int kBottomRow = kRowCount - 1;

    void initQueue(int r, const CardPile& q);
    void setQue(int r, const CardPile& q);
    void addCardsAt(int r, const std::vector<Card>& list);
    // A copy of row r with all its members; an empty queue for a bad index.
    [[nodiscard]] CardPile operator[](int r) const;
    [[nodiscard]] const PyramidRow* row(int r) const;
    PyramidRow* row(int r);

    void clear();
    void openAllCard();
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] int cardCount() const;

    [[nodiscard]] std::vector<Card> getAllOpenCardsAt(int r) const;
    [[nodiscard]] std::vector<Card> getCardsAt(int r, int i) const;
    std::vector<Card> removeCardsAt(int r, int i);
    [[nodiscard]] int searchTheCardAt(const Card& c, int r) const;

    // Whether the card at areaId of row r is exposed: the bottom row always is; any other card
    // is free when neither card of the next row that overlaps it (areaId, areaId + 1) remains.
    [[nodiscard]] bool canPlaceTheCard(int r, int areaId) const;
    // The row holding an exposed partner for c (taken from fromRow), trying the bottom row
    // first and only the first pairing card of each row; -1 when none. A King on its own row
    // is its own partner.
    int tryToPlaceTheCard(const Card& c, int fromRow);

    // The seven "place_%d" entries of the saved-game text.
    [[nodiscard]] std::string cardsText() const;

private:
    static bool validRow(int r) { return r >= 0 && r < kRowCount; }

    std::array<PyramidRow, kRowCount> rows_;
};
