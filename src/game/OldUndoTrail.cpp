#include "game/OldUndoTrail.h"

#include <algorithm>

#include "game/CardArea.h"
#include "game/SavedGameCheck.h"
#include "game/StockRules.h"

namespace OldUndoTrail {

namespace {

constexpr int kChainedPair = 2;

// A pair of the stock top with the waste top goes between the same two areas as a turn or a
// recycle; only records of removed cards carry reopen, so it tells them apart.
bool isStockMove(const Record& r, int from, int to) {
    return r.reopen == 0 && r.resArea == from && r.destArea == to;
}

// Puts one record's cards back: a turn onto the stock in its old order, a recycle onto the
// waste face up, a removed card where it lay (appended to its row, on top of the waste, or as
// the face-up top of the stock). False when the record has no place to go.
bool putBack(const Record& r, UndoSnapshot& s) {
    if (r.cardNum <= 0) return false;
    CardPile& stock = s.hand.closedQueue();
    CardPile& waste = s.hand.openQueue();
    if (isStockMove(r, HAND_CLOSED, HAND_OPEN)) {
        if (waste.size() < r.cardNum) return false;
        StockRules::undoTurn(stock, waste, r.cardNum);
        return true;
    }
    if (isStockMove(r, HAND_OPEN, HAND_CLOSED)) {
        StockRules::undoRecycle(stock, waste);
        if (s.recyclesUsed > 0) --s.recyclesUsed;
        return true;
    }
    Card card = r.card;
    card.isOpen = true;
    switch (r.resArea) {
        case PLACE:
            if (s.place.row(r.resQueIndex) == nullptr) return false;
            s.place.addCardsAt(r.resQueIndex, {card});
            return true;
        case HAND_OPEN:
            waste.pushBack(card);
            return true;
        case HAND_CLOSED:
            stock.closeTheLastCard();
            stock.pushBack(card);
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<std::vector<UndoSnapshot>> snapshots(const UndoSnapshot& now, const std::vector<Record>& records) {
    std::vector<UndoSnapshot> back;
    UndoSnapshot s = now;
    for (size_t next = records.size(); next > 0;) {
        const Record& r = records[--next];
        s.steps = 1;
        if (!putBack(r, s)) return std::nullopt;
        s.score -= r.score;
        // One press takes back a whole pair: the moved card's record and its partner's below.
        if (r.cardNum == kChainedPair && r.reopen == 1 && next > 0) {
            const Record& partner = records[--next];
            if (!putBack(partner, s)) return std::nullopt;
            s.score -= partner.score;
            s.steps = 2;
        }
        if (!SavedGameCheck::whyImpossible(s.place, s.hand).empty()) return std::nullopt;
        back.push_back(s);
    }
    std::reverse(back.begin(), back.end());
    return back;
}

}  // namespace OldUndoTrail
