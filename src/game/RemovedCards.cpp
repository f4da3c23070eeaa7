/*
 * Holds a fixed set of piles and writes them out as lists of the saved text.
 */
#include "game/RemovedCards.h"

void RemovedCards::clear() {
    for (auto& p : piles_) p.clear();
}

void RemovedCards::setQue(int i, const CardPile& q) {
    if (i >= 0 && i < kPileCount) piles_[static_cast<size_t>(i)].cards = q.cards;
}

CardPile RemovedCards::operator[](int i) const {
    return i >= 0 && i < kPileCount ? piles_[static_cast<size_t>(i)] : CardPile();
}

std::string RemovedCards::cardsText() const {
    std::string text;
    for (int i = 0; i < kPileCount; ++i) {
        text += "    \"collect_" + std::to_string(i + 1) + "\": [\n";
        text += piles_[static_cast<size_t>(i)].convertToString(true);
        // Every list ends in a comma, so the caller must add another member after this text.
        text += "    ],\n";
    }
    return text;
}
