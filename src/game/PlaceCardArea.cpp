/*
 * Holds the pyramid as an array of card rows and answers which cards are exposed. Row indexes are
 * checked here before a row's queue is touched. A card's area_id names its dealt place, while its
 * list index shifts as neighbours leave. Exposure is worked out from the next row down whenever it
 * is asked, so nothing has to be updated when cards leave.
 */
#include "game/PlaceCardArea.h"

void PlaceCardArea::initQueue(int r, const CardQueue& q) {
    // Replaces only the card list and leaves the queue's other members alone, whereas setQue
    // assigns the row from the whole queue.
    if (validRow(r)) rows_[static_cast<size_t>(r)].queue.cards = q.cards;
}

void PlaceCardArea::setQue(int r, const CardQueue& q) {
    if (validRow(r)) rows_[static_cast<size_t>(r)] = q;
}

void PlaceCardArea::addCardsAt(int r, const std::vector<Card>& list) {
    if (validRow(r)) rows_[static_cast<size_t>(r)].placeTheCard(list);
}

CardQueue PlaceCardArea::operator[](int r) const {
    // The row is copied on each call, so changes to the result do not reach the pyramid; row()
    // gives direct access without the copy.
    return validRow(r) ? rows_[static_cast<size_t>(r)].queue : CardQueue();
}

const PlaceCardQueue* PlaceCardArea::row(int r) const {
    return validRow(r) ? &rows_[static_cast<size_t>(r)] : nullptr;
}

PlaceCardQueue* PlaceCardArea::row(int r) { return validRow(r) ? &rows_[static_cast<size_t>(r)] : nullptr; }

void PlaceCardArea::clear() {
    for (auto& r : rows_) r.queue.clear();
}

void PlaceCardArea::openAllCard() {
    for (auto& r : rows_) r.queue.openAllCard();
}

bool PlaceCardArea::isEmpty() const { return cardCount() == 0; }

int PlaceCardArea::cardCount() const {
    int count = 0;
    for (const auto& r : rows_) count += r.queue.size();
    return count;
}

std::vector<Card> PlaceCardArea::getAllOpenCardsAt(int r) const {
    return validRow(r) ? rows_[static_cast<size_t>(r)].getAllOpenCards() : std::vector<Card>();
}

std::vector<Card> PlaceCardArea::getCardsAt(int r, int i) const {
    return validRow(r) ? rows_[static_cast<size_t>(r)].getCardsAt(i) : std::vector<Card>();
}

std::vector<Card> PlaceCardArea::removeCardsAt(int r, int i) {
    return validRow(r) ? rows_[static_cast<size_t>(r)].queue.removeCardsAfterIndex(i) : std::vector<Card>();
}

int PlaceCardArea::searchTheCardAt(const Card& c, int r) const {
    return validRow(r) ? rows_[static_cast<size_t>(r)].searchTheCard(c) : -1;
}

bool PlaceCardArea::canPlaceTheCard(int r, int areaId) const {
    if (r >= kBottomRow) return true;
    if (r < 0) return false;
    // Card 2 of row 4 lies under cards 2 and 3 of row 5, so it is free once both have gone.
    return rows_[static_cast<size_t>(r + 1)].checkTheCard(areaId);
}

int PlaceCardArea::tryToPlaceTheCard(const Card& c, int fromRow) {
    for (int n = kBottomRow; n >= 0; --n) {
        PlaceCardQueue& rowQueue = rows_[static_cast<size_t>(n)];
        if (!rowQueue.canPlaceTheCard(c, fromRow, n)) continue;
        // matchedIndex is left behind by the successful row test just above, so it must be read
        // after that call and before another test on the same row.
        const Card m = rowQueue.queue[rowQueue.queue.matchedIndex];
        if (canPlaceTheCard(n, m.area_id)) return n;
    }
    return -1;
}

std::string PlaceCardArea::bakAllCards() const {
    std::string text;
    for (int r = 0; r < kRowCount; ++r) {
        text += "    \"place_" + std::to_string(r + 1) + "\": [\n";
        text += rows_[static_cast<size_t>(r)].queue.convertToString(true);
        // No comma after the last row, because no entry follows the pyramid in the saved text.
        text += r + 1 < kRowCount ? "    ],\n" : "    ]\n";
    }
    return text;
}
