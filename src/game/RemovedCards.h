#pragma once

#include <array>
#include <string>

#include "game/CardPile.h"

// Four piles that no move of this game fills; they exist so that the deal saved for replay
// carries its four empty "collect_%d" lists.
class RemovedCards {
public:
    static constexpr int kPileCount = 4;

    void clear();
    void setQue(int i, const CardPile& q);
    [[nodiscard]] CardPile operator[](int i) const;
    // The four "collect_%d" entries of the saved-game text.
    [[nodiscard]] std::string cardsText() const;

private:
    std::array<CardPile, kPileCount> piles_;
};
