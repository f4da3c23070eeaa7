#include "game/DeadEnd.h"

#include <vector>

#include "game/StockRules.h"

namespace {

// Whether some card can leave with the stock and waste tops as they lie.
bool canRemoveAny(const std::vector<Card>& exposed, const CardPile& stock, const CardPile& waste) {
    std::vector<Card> free = exposed;
    if (!stock.isEmpty()) free.push_back(stock.getTheLastCard());
    if (!waste.isEmpty()) free.push_back(waste.getTheLastCard());
    for (size_t i = 0; i < free.size(); ++i) {
        if (free[i].isKing()) return true;
        for (size_t j = i + 1; j < free.size(); ++j)
            if (free[i].pairsWith(free[j])) return true;
    }
    return false;
}

}  // namespace

bool DeadEnd::noMovesLeft(const Pyramid& place, const StockAndWaste& hand, const GameRules& rules,
                          int recyclesUsed) {
    if (place.isEmpty()) return false;
    std::vector<Card> exposed;
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        for (const Card& card : place[r].cards)
            if (place.canPlaceTheCard(r, card.area_id)) exposed.push_back(card);

    CardPile stock = hand.getClosedQueue();
    CardPile waste = hand.getOpenQueue();
    const std::vector<Card> startStock = stock.cards, startWaste = waste.cards;
    // One round is at most one turn per card, a recycle, and the turns back to the start.
    const int turns = 2 * (stock.size() + waste.size() + 1);
    for (int i = 0; i <= turns; ++i) {
        if (canRemoveAny(exposed, stock, waste)) return false;
        if (stock.isEmpty() && !rules.mayRecycle(recyclesUsed)) return true;
        const StockTurn turn = StockRules::turn(stock, waste, rules.drawThree());
        if (turn.kind == StockTurn::Nothing) return true;
        if (turn.kind == StockTurn::Recycled) ++recyclesUsed;
        if (stock.cards == startStock && waste.cards == startWaste) return true;
    }
    return true;
}
