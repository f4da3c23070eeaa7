/*
 * Keeps four piles and writes them as lists for the replay file; an index outside 0..3 is ignored
 * or reads as an empty pile.
 */
#include "game/CollectCardArea.h"

void CollectCardArea::clear() {
    for (auto& p : piles_) p.clear();
}

void CollectCardArea::setQue(int i, const CardQueue& q) {
    if (i >= 0 && i < kPileCount) piles_[static_cast<size_t>(i)].cards = q.cards;
}

CardQueue CollectCardArea::operator[](int i) const {
    return i >= 0 && i < kPileCount ? piles_[static_cast<size_t>(i)] : CardQueue();
}

std::string CollectCardArea::bakAllCards() const {
    std::string text;
    for (int i = 0; i < kPileCount; ++i) {
        text += "    \"collect_" + std::to_string(i + 1) + "\": [\n";
        text += piles_[static_cast<size_t>(i)].convertToString(true);
        // Even the fourth list ends in a comma, so more entries must follow.
        text += "    ],\n";
    }
    return text;
}
