#include "game/UndoRules.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "game/CardArea.h"
#include "game/StockRules.h"

namespace {

// A pair of the stock top with the waste top goes between the same two areas as a turn or a
// recycle; only records of removed cards carry reopen, so it tells them apart.
bool isStockMove(const UndoRecord& info, int from, int to) {
    return info.reopen == 0 && info.resArea == from && info.destArea == to;
}

std::vector<Card> topCards(const CardPile& pile, int count) {
    const int n = std::min(count, pile.size());
    return std::vector<Card>(pile.cards.end() - n, pile.cards.end());
}

UndoRestore undoTurn(const UndoRecord& info, StockAndWaste& hand) {
    StockRules::undoTurn(hand.closedQueue(), hand.openQueue(), info.cardNum);
    return {HAND_CLOSED, 0, topCards(hand.closedQueue(), info.cardNum)};
}

UndoRestore undoRecycle(const UndoRecord& info, StockAndWaste& hand) {
    // Records come back newest first, so the stock holds exactly the recycled cards.
    if (hand.closedQueue().size() != info.cardNum)
        engine::Log::debug("[undo] recycle of %d cards, stock holds %d", info.cardNum,
                           hand.closedQueue().size());
    StockRules::undoRecycle(hand.closedQueue(), hand.openQueue());
    return {HAND_OPEN, 0, hand.openQueue().cards};
}

UndoRestore putBackCard(const UndoRecord& info, Pyramid& place, StockAndWaste& hand) {
    Card card = info.card;
    switch (info.resArea) {
        case PLACE:
            if (place.row(info.resQueIndex) == nullptr) break;
            card.isOpen = true;
            place.addCardsAt(info.resQueIndex, {card});
            return {PLACE, info.resQueIndex, {card}};
        case HAND_OPEN:
            card.isOpen = true;
            hand.openQueue().pushBack(card);
            return {HAND_OPEN, 0, {card}};
        case HAND_CLOSED:
            // The card becomes the playable top of the stock again; the one it covers turns down.
            hand.closedQueue().closeTheLastCard();
            card.isOpen = true;
            hand.closedQueue().pushBack(card);
            return {HAND_CLOSED, 0, {card}};
        default:
            break;
    }
    engine::Log::debug("[undo] record for area %d row %d has no place to go", info.resArea, info.resQueIndex);
    return {};
}

}  // namespace

namespace UndoRules {

UndoRestore restore(const UndoRecord& info, Pyramid& place, StockAndWaste& hand) {
    if (info.cardNum <= 0) return {};
    if (isStockMove(info, HAND_CLOSED, HAND_OPEN)) return undoTurn(info, hand);
    if (isStockMove(info, HAND_OPEN, HAND_CLOSED)) return undoRecycle(info, hand);
    return putBackCard(info, place, hand);
}

}  // namespace UndoRules
