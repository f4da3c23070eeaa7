/*
 * Moves cards between stock and waste for a draw and for its undo; the undo functions rebuild the
 * earlier piles only when moves are taken back newest first.
 */
#include "game/StockRules.h"

namespace StockRules {

StockTurn turn(CardQueue& stock, CardQueue& waste, bool drawThree) {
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
    // Copied after the top is opened, so the reported stock shows that card face up.
    if (result.kind == StockTurn::Recycled) result.moved = stock.cards;
    return result;
}

void undoTurn(CardQueue& stock, CardQueue& waste, int count) {
    // The present top must turn face down before the returning cards cover it.
    stock.closeTheLastCard();
    for (auto& card : waste.removeLastCardByNum(count)) {
        card.isOpen = false;
        stock.pushBack(card);
    }
    stock.openTheLastCard();
}

void undoRecycle(CardQueue& stock, CardQueue& waste) {
    stock.reverse();
    stock.openAllCard();
    waste.pushBack(stock);
    stock.clear();
}

}  // namespace StockRules
