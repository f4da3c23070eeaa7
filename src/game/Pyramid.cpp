/*
 * Keeps the seven rows and answers which cards are free. Accessors check the row index before
 * touching the array, and cover is worked out on demand from the row below, so no flag needs
 * updating when cards leave. The partner search leaves its match in the row's own queue, where the
 * caller picks it up.
 */
#include "game/Pyramid.h"

void Pyramid::initQueue(int r, const CardPile& q) {
    // Replaces the card list alone; setQue assigns the whole row.
    if (validRow(r)) rows_[static_cast<size_t>(r)].queue.cards = q.cards;
}

void Pyramid::setQue(int r, const CardPile& q) {
    if (validRow(r)) rows_[static_cast<size_t>(r)] = q;
}

void Pyramid::addCardsAt(int r, const std::vector<Card>& list) {
    if (validRow(r)) rows_[static_cast<size_t>(r)].placeTheCard(list);
}

CardPile Pyramid::operator[](int r) const {
    return validRow(r) ? rows_[static_cast<size_t>(r)].queue : CardPile();
}

const PyramidRow* Pyramid::row(int r) const { return validRow(r) ? &rows_[static_cast<size_t>(r)] : nullptr; }

PyramidRow* Pyramid::row(int r) { return validRow(r) ? &rows_[static_cast<size_t>(r)] : nullptr; }

void Pyramid::clear() {
    for (auto& r : rows_) r.queue.clear();
}

void Pyramid::openAllCard() {
    for (auto& r : rows_) r.queue.openAllCard();
}

bool Pyramid::isEmpty() const { return cardCount() == 0; }

int Pyramid::cardCount() const {
    int count = 0;
    for (const auto& r : rows_) count += r.queue.size();
    return count;
}

std::vector<Card> Pyramid::getAllOpenCardsAt(int r) const {
    return validRow(r) ? rows_[static_cast<size_t>(r)].getAllOpenCards() : std::vector<Card>();
}

std::vector<Card> Pyramid::getCardsAt(int r, int i) const {
    return validRow(r) ? rows_[static_cast<size_t>(r)].getCardsAt(i) : std::vector<Card>();
}

std::vector<Card> Pyramid::removeCardsAt(int r, int i) {
    return validRow(r) ? rows_[static_cast<size_t>(r)].queue.removeCardsAfterIndex(i) : std::vector<Card>();
}

int Pyramid::searchTheCardAt(const Card& c, int r) const {
    return validRow(r) ? rows_[static_cast<size_t>(r)].searchTheCard(c) : -1;
}

bool Pyramid::canPlaceTheCard(int r, int areaId) const {
    // This test comes first so that r + 1 below stays within the array.
    if (r >= kBottomRow) return true;
    if (r < 0) return false;
    return rows_[static_cast<size_t>(r + 1)].checkTheCard(areaId);
}

int Pyramid::tryToPlaceTheCard(const Card& c, int fromRow) {
    for (int n = kBottomRow; n >= 0; --n) {
        PyramidRow& rowQueue = rows_[static_cast<size_t>(n)];
        if (!rowQueue.canPlaceTheCard(c, fromRow, n)) continue;
        // matchedIndex is read right after the row's test, and the hint search reads it again once
        // the row is returned. If this card is covered, the search moves up a row.
        const Card m = rowQueue.queue[rowQueue.queue.matchedIndex];
        if (canPlaceTheCard(n, m.area_id)) return n;
    }
    return -1;
}

std::string Pyramid::cardsText() const {
    std::string text;
    for (int r = 0; r < kRowCount; ++r) {
        text += "    \"place_" + std::to_string(r + 1) + "\": [\n";
        text += rows_[static_cast<size_t>(r)].queue.convertToString(true);
        // The last row takes no comma because it closes the saved object.
        text += r + 1 < kRowCount ? "    ],\n" : "    ]\n";
    }
    return text;
}
