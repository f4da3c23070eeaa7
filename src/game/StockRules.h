#pragma once

#include <vector>

#include "game/CardPile.h"

// What one turn of the stock did.
struct StockTurn {
    enum Kind { Nothing, Turned, Recycled };
    Kind kind = Nothing;
    // Turned: the cards laid on the waste, in the order they were laid (the last is on top).
    // Recycled: the new stock, bottom to top.
    std::vector<Card> moved;
};

// The rules of the stock and the waste. The top card of the stock is always face up and can
// be paired like the top of the waste.
namespace StockRules {

inline constexpr int kDrawOne = 1;
inline constexpr int kDrawThree = 3;

[[nodiscard]] inline int drawCount(bool drawThree) { return drawThree ? kDrawThree : kDrawOne; }

// One press of the draw button: turns one or three cards (fewer when fewer remain) from the
// stock onto the waste, the former top of the stock ending lowest; when the stock is empty,
// turns the whole waste back into the stock face down and reversed, so that the cards come
// again in the same order; with both piles empty it does nothing. The new top of the stock is
// turned face up. There is no limit on recycling.
StockTurn turn(CardPile& stock, CardPile& waste, bool drawThree);

// Undoes a turn that laid count cards on the waste: they go back on the stock, the last one
// laid going back first, face down but for the new top.
void undoTurn(CardPile& stock, CardPile& waste, int count);
// Undoes a recycle: the stock becomes the waste again, face up.
void undoRecycle(CardPile& stock, CardPile& waste);

}  // namespace StockRules
