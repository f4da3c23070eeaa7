/*
 * Keeps ordered piles of cards and answers which cards pair with a moving card and which ones a
 * lower row covers. Cards go in and out by value, and an index outside the pile gives the invalid
 * card, an empty list or no change. The pairing searches also leave their result in the pile,
 * where it stays until the next search, so a caller reading it later must not search in between.
 */
#include "game/CardPile.h"

#include <algorithm>

CardPile& CardPile::operator=(const CardPile& other) {
    if (this != &other) cards = other.cards;
    return *this;
}

Card CardPile::operator[](int i) const { return validIndex(i) ? cards[static_cast<size_t>(i)] : Card(); }

Card CardPile::getTheLastCard() const { return cards.empty() ? Card() : cards.back(); }

Card CardPile::removeTheLastCard() {
    if (cards.empty()) return Card();
    Card top = cards.back();
    cards.pop_back();
    return top;
}

// Taking from the top turns the order round: from A, B, C with n = 2 the result is C, B, and
// appending that list to another pile leaves B on top. A short pile gives what it has; zero or a
// negative n gives nothing.
std::vector<Card> CardPile::removeLastCardByNum(int n) {
    std::vector<Card> removed;
    for (int k = 0; k < n && !cards.empty(); ++k) removed.push_back(removeTheLastCard());
    return removed;
}

std::vector<Card> CardPile::removeCardsAfterIndex(int i) {
    if (!validIndex(i)) return {};
    Card card = cards[static_cast<size_t>(i)];
    // The erase shifts indexes but not area ids: with area ids 0, 1, 2, removing index 1 leaves
    // the card of area 2 at index 1. Index and area_id are therefore not interchangeable.
    cards.erase(cards.begin() + i);
    return {card};
}

std::vector<Card> CardPile::hideCardsAfterIndex(int i) const {
    if (!validIndex(i)) return {};
    return {cards[static_cast<size_t>(i)]};
}

void CardPile::reverse() { std::reverse(cards.begin(), cards.end()); }

void CardPile::openTheLastCard() {
    if (!cards.empty()) cards.back().isOpen = true;
}

void CardPile::closeTheLastCard() {
    if (!cards.empty()) cards.back().isOpen = false;
}

void CardPile::openTheCard(int i) {
    if (validIndex(i)) cards[static_cast<size_t>(i)].isOpen = true;
}

void CardPile::openAllCard() {
    for (auto& c : cards) c.isOpen = true;
}

void CardPile::closeAllCard() {
    for (auto& c : cards) c.isOpen = false;
}

// A King (13) could pair only with rank 0, so among valid cards it reaches the marker branch at
// the first card; an empty pile gives no marker. The marker adds no area id, so matchAreaIds stays
// empty then.
std::vector<int> CardPile::getPlaceCardIndex(const Card& moving, int fromRow, int toRow, bool skipKing) {
    matchIndexes.clear();
    matchAreaIds.clear();
    for (int i = 0; i < size(); ++i) {
        const Card& c = cards[static_cast<size_t>(i)];
        if (c.pairsWith(moving)) {
            matchIndexes.push_back(i);
            matchAreaIds.push_back(c.area_id);
        } else if (moving.isKing() && fromRow == toRow && !skipKing) {
            // A King dropped back on its own row removes itself.
            matchIndexes.push_back(kKingMarker);
            // The marker answers for the whole row; going on would add it again for each further
            // card.
            break;
        }
    }
    return matchIndexes;
}

std::vector<int> CardPile::getPlaceCardIndex(const Card& moving, int index) {
    matchIndexes.clear();
    matchAreaIds.clear();
    if (validIndex(index) && cards[static_cast<size_t>(index)].pairsWith(moving)) {
        matchIndexes.push_back(index);
        matchAreaIds.push_back(cards[static_cast<size_t>(index)].area_id);
    }
    return matchIndexes;
}

bool CardPile::canPlaceTheCard(int areaId) const {
    if (cards.empty() || areaId < 0) return true;
    // Compares area ids, not indexes, so gaps left by removed cards count as gaps. With area ids
    // 0, 1, 4 below, area 2 is exposed but area 3 is covered by 4.
    return std::none_of(cards.begin(), cards.end(),
                        [areaId](const Card& c) { return c.area_id == areaId || c.area_id == areaId + 1; });
}

std::string CardPile::convertToString(bool open) const {
    std::string text;
    for (size_t i = 0; i < cards.size(); ++i) {
        text += "        ";
        text += cardToSaveLine(cards[i], open);
        text += i + 1 < cards.size() ? ",\n" : "\n";
    }
    return text;
}

PyramidRow& PyramidRow::operator=(const CardPile& other) {
    queue.cards = other.cards;
    return *this;
}

bool PyramidRow::canPlaceTheCard(const Card& moving, int fromRow, int thisRow) {
    // Rank 0 would otherwise pair with a King, since 0 + 13 is 13.
    if (moving.isInvalidCard()) return false;
    for (int i = 0; i < queue.size(); ++i) {
        const Card& c = queue.cards[static_cast<size_t>(i)];
        const bool kingItself = moving.isKing() && fromRow == thisRow && c.area_id == moving.area_id;
        if (c.pairsWith(moving) || kingItself) {
            queue.matchedIndex = i;
            return true;
        }
    }
    queue.matchedIndex = -1;
    return false;
}

bool PyramidRow::checkTheCard(int areaId) const {
    // Has no shortcut for a negative areaId, unlike CardPile::canPlaceTheCard: -1 is reported
    // covered when a card sits at area 0.
    return std::none_of(queue.cards.begin(), queue.cards.end(),
                        [areaId](const Card& c) { return c.area_id == areaId || c.area_id == areaId + 1; });
}

int PyramidRow::getTheFirstOpenCardIndex() const {
    for (int i = 0; i < queue.size(); ++i)
        if (queue.cards[static_cast<size_t>(i)].isOpen) return i;
    return -1;
}

// With no open card the index is -1, which the pile's operator[] turns into the invalid card.
Card PyramidRow::getTheFirstOpenCard() const { return queue[getTheFirstOpenCardIndex()]; }

std::vector<Card> PyramidRow::getCardsAt(int i) const {
    if (i < 0 || i >= queue.size()) return {};
    return std::vector<Card>(queue.cards.begin() + i, queue.cards.end());
}

int PyramidRow::searchTheCard(const Card& card) const {
    for (int i = 0; i < queue.size(); ++i)
        if (queue.cards[static_cast<size_t>(i)] == card) return i;
    return -1;
}
