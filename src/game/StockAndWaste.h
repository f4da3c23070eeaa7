#pragma once

#include <string>

#include "game/CardPile.h"

// The stock (closed queue, its last card the top of the stock) and the waste (open queue, its
// last card the playable one). Stock and waste cards carry area_id -1.
class StockAndWaste {
public:
    virtual ~StockAndWaste() = default;

    // Getters return copies; setters replace the pile's cards.
    [[nodiscard]] virtual CardPile getClosedQueue() const { return closed_; }
    virtual void setClosedQueue(const CardPile& q) { closed_.cards = q.cards; }
    [[nodiscard]] virtual CardPile getOpenQueue() const { return open_; }
    virtual void setOpenQueue(const CardPile& q) { open_.cards = q.cards; }

    void init(const CardPile& closed, const CardPile& open);
    void clear();

    [[nodiscard]] Card getTheLastCardOfClosedQue() const { return closed_.getTheLastCard(); }
    [[nodiscard]] Card getTheLastCardOfOpenQue() const { return open_.getTheLastCard(); }
    Card removeTheLastCardOfClosedQue() { return closed_.removeTheLastCard(); }
    Card removeTheLastCardOfOpenQue() { return open_.removeTheLastCard(); }

    // The stock holds a card to turn.
    [[nodiscard]] bool canFlip() const { return !closed_.isEmpty(); }
    // The stock is empty and the waste can be turned back into it.
    [[nodiscard]] bool canShuffle() const { return closed_.isEmpty() && !open_.isEmpty(); }

    // The "hand_closed" and "hand_open" entries of the saved-game text.
    [[nodiscard]] std::string cardsText() const;

    // Direct access for the model operations that move cards between the two piles.
    CardPile& closedQueue() { return closed_; }
    CardPile& openQueue() { return open_; }

private:
    CardPile closed_;
    CardPile open_;
};
