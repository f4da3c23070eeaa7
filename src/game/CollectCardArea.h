#pragma once

#include <array>
#include <string>

#include "game/CardQueue.h"

// Four piles that no move of this game fills; they exist so that the deal saved for replay
// carries its four empty "collect_%d" lists.
class CollectCardArea {
public:
    static constexpr int kPileCount = 4;

    void clear();
    void setQue(int i, const CardQueue& q);
    [[nodiscard]] CardQueue operator[](int i) const;
    // The four "collect_%d" entries of the saved-game text.
    [[nodiscard]] std::string bakAllCards() const;

private:
    std::array<CardQueue, kPileCount> piles_;
};
