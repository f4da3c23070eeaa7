/*
 * Moves cards between the two piles in place, each undo reversing one kind of turn and relying on
 * the piles being as that turn left them.
 */
#include "game/StockRules.h"

namespace StockRules {

StockTurn turn(CardPile& stock, CardPile& waste, bool drawThree) {
    StockTurn result;
    if (!stock.isEmpty()) {
        result.kind = StockTurn::Turned;
        result.moved = stock.removeLastCardByNum(drawCount(drawThree));
        for (auto& card : result.moved) card.isOpen = true;
        waste.pushBack(result.moved);
    } else if (!waste.isEmpty()) {
        result.kind = StockTurn::Recycled;
        waste.closeAllCard();
        waste.reverse();
        stock.cards = waste.cards;
        waste.clear();
    } else {
        return result;
    }
    stock.openTheLastCard();
    // Copied only now, so that the new top is face up in the result as well.
    if (result.kind == StockTurn::Recycled) result.moved = stock.cards;
    return result;
}

void undoTurn(CardPile& stock, CardPile& waste, int count) {
    // The current top is about to be covered, so it is closed first.
    stock.closeTheLastCard();
    for (auto& card : waste.removeLastCardByNum(count)) {
        card.isOpen = false;
        stock.pushBack(card);
    }
    stock.openTheLastCard();
}

void undoRecycle(CardPile& stock, CardPile& waste) {
    // Reversing again restores the waste's old order.
    stock.reverse();
    stock.openAllCard();
    waste.pushBack(stock);
    stock.clear();
}

}  // namespace StockRules
