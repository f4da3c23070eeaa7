/*
 * Applies moves to the driver's own pyramid, stock and waste, and keeps score, clock and undo
 * stack in step with them. A removal first reads its cards through exposedCardAt(), which refuses
 * covered ones, then takes them out, scores the move and pushes undo records. undo() pops those
 * records and hands each to UndoRules, so the order of pushing matters. Hints come from TipManager
 * and can be played back through apply(), which passes them to the same move methods a caller uses
 * directly.
 */
#include "game/GameDriver.h"

#include "engine/platform/Log.h"
#include "game/CardArea.h"
#include "game/StockRules.h"
#include "game/TipManager.h"
#include "game/UndoRules.h"

CardSpot CardSpot::stockTop() { return CardSpot{HAND_CLOSED, 0, 0}; }
CardSpot CardSpot::wasteTop() { return CardSpot{HAND_OPEN, 0, 0}; }
CardSpot CardSpot::pyramid(int row, int index) { return CardSpot{PLACE, row, index}; }

namespace {

// Row and index count only in the pyramid: two spots on the stock are the same whatever else they
// hold.
bool sameSpot(const CardSpot& a, const CardSpot& b) {
    if (a.area != b.area) return false;
    return a.area != PLACE || (a.row == b.row && a.index == b.index);
}

// Undo records and scoring get row 0 for the stock and waste, even if the caller's spot carries
// another value.
int rowOf(const CardSpot& spot) { return spot.area == PLACE ? spot.row : 0; }

// A King leaves alone: its partner is itself (pyramid) or no card at all (stock, waste).
bool isAlone(const TipInfo& tip) {
    if (tip.destArea != tip.resArea) return false;
    if (tip.destQueIndex < 0) return true;
    return tip.destQueIndex == tip.resQueIndex && tip.destCardIndex == tip.resCardIndex;
}

}  // namespace

// The areas are held by value, so play here leaves the caller's areas as they were.
GameDriver::GameDriver(const PlaceCardArea& place, const HandCardArea& hand, Options options)
    : options_(options), place_(place), hand_(hand), score_(options.persist), clock_(options.persist) {}

Card GameDriver::exposedCardAt(const CardSpot& spot) const {
    switch (spot.area) {
        case HAND_CLOSED:
            return hand_.getTheLastCardOfClosedQue();
        case HAND_OPEN:
            return hand_.getTheLastCardOfOpenQue();
        case PLACE: {
            const PlaceCardQueue* row = place_.row(spot.row);
            const Card card = row != nullptr ? row->queue[spot.index] : Card();
            // Cover is tested by area_id, not by index, because rows close up: once place 1 of
            // places 0, 1, 2 has gone, index 1 holds the card of place 2.
            if (card.isInvalidCard() || !place_.canPlaceTheCard(spot.row, card.area_id)) return Card();
            return card;
        }
        default:
            return Card();
    }
}

CardSpot GameDriver::pyramidSpot(int row, int areaId) const {
    const PlaceCardQueue* cards = place_.row(row);
    const int size = cards != nullptr ? cards->queue.size() : 0;
    for (int i = 0; i < size; ++i)
        if (cards->queue.cards[static_cast<size_t>(i)].area_id == areaId) return CardSpot::pyramid(row, i);
    return CardSpot::pyramid(row, -1);
}

bool GameDriver::removePair(const CardSpot& moved, const CardSpot& partner) {
    // Both cards are read before anything moves, so a refused pair changes nothing and the undo
    // records keep the cards as they lay.
    const Card movedCard = exposedCardAt(moved);
    const Card partnerCard = exposedCardAt(partner);
    if (movedCard.isInvalidCard() || partnerCard.isInvalidCard() || sameSpot(moved, partner) ||
        !movedCard.pairsWith(partnerCard)) {
        engine::Log::debug("[driver] no pair between %d/%d/%d and %d/%d/%d", moved.area, moved.row,
                           moved.index, partner.area, partner.row, partner.index);
        return false;
    }
    takeCard(moved);
    // The rule looks at the rows with the moved card gone and its partner still in place; the
    // table scores a pair once with each of its two records.
    const CardMove move{moved.area, rowOf(moved), partner.area, rowOf(partner)};
    const int partnerPoints = score_.changeScoreWhenMoveSuccess(move, place_);
    const int movedPoints = score_.changeScoreWhenMoveSuccess(move, place_);
    CardSpot partnerNow = partner;
    // With moved at index 1 and partner at 3 of one row, the partner is now at 2; with moved at 3
    // and partner at 1 it stays put.
    if (moved.area == PLACE && partner.area == PLACE && moved.row == partner.row &&
        moved.index < partner.index)
        --partnerNow.index;  // the moved card left a gap to the partner's left
    takeCard(partnerNow);
    // The partner's record goes in beneath the moved card's, because undo() pops the moved card
    // first and learns from it that a partner follows.
    undo_.pushBack(UndoInfo::forPartner(partner.area, rowOf(partner), partnerCard, partnerPoints));
    score_.countMove();
    clock_.start();
    undo_.pushBack(UndoInfo::forMovedCard(moved.area, rowOf(moved), partner.area, rowOf(partner), movedCard,
                                          movedPoints, true));
    return true;
}

bool GameDriver::removeKing(const CardSpot& king) {
    const Card card = exposedCardAt(king);
    if (!card.isKing()) {
        engine::Log::debug("[driver] no exposed King at %d/%d/%d", king.area, king.row, king.index);
        return false;
    }
    takeCard(king);
    const int row = rowOf(king);
    // Source and destination are the same pile, which marks a move without a partner; the King has
    // already left when the rule looks at the rows.
    const int points = score_.changeScoreWhenMoveSuccess(CardMove{king.area, row, king.area, row}, place_);
    score_.countMove();
    clock_.start();
    undo_.pushBack(UndoInfo::forMovedCard(king.area, row, king.area, row, card, points, false));
    return true;
}

bool GameDriver::turnStock() {
    // Checked before counting, so a turn with nothing to flip or recycle neither adds a move nor
    // starts the clock.
    if (!hand_.canFlip() && !hand_.canShuffle()) return false;
    score_.countMove();
    clock_.start();
    const StockTurn turn = StockRules::turn(hand_.closedQueue(), hand_.openQueue(), options_.drawThree);
    const int count = static_cast<int>(turn.moved.size());
    // A turn is recorded with the first card moved, a recycle with the last.
    if (turn.kind == StockTurn::Turned) undo_.pushBack(UndoInfo::forTurn(count, turn.moved.front()));
    if (turn.kind == StockTurn::Recycled) undo_.pushBack(UndoInfo::forRecycle(count, turn.moved.back()));
    return true;
}

bool GameDriver::undo() {
    const UndoInfo info = undo_.pop();
    if (UndoManager::isInvalidUndoInfo(info)) return false;
    undoOneRecord(info);
    // The moved card of a pair takes its partner's record with it: one press, both cards. A
    // turn or recycle of two cards also has cardNum 2 but stands alone (reopen 0).
    if (info.cardNum == UndoInfo::kChainedPair && info.reopen == 1) {
        const UndoInfo partner = undo_.pop();
        if (!UndoManager::isInvalidUndoInfo(partner)) undoOneRecord(partner);
    }
    return true;
}

// Runs once per record, so undoing a pair calls countMove() twice although removing it called it
// once.
void GameDriver::undoOneRecord(const UndoInfo& info) {
    clock_.start();
    score_.countMove();
    score_.changeScoreByUndoInfo(info);
    UndoRules::restore(info, place_, hand_);
}

bool GameDriver::apply(const TipInfo& tip) {
    if (TipManager::isInvalidTipInfo(tip)) return false;
    // Must come before a spot is built: this value stands for an action, not for a pile holding a
    // card.
    if (tip.resArea == TipInfo::kTurnStock) return turnStock();
    const CardSpot source{tip.resArea, tip.resQueIndex, tip.resCardIndex};
    if (isAlone(tip)) return removeKing(source);
    return removePair(source, CardSpot{tip.destArea, tip.destQueIndex, tip.destCardIndex});
}

TipInfo GameDriver::hint() {
    // The manager gets pointers to the driver's live areas and lasts for this call only. collect_
    // is used nowhere else here; removed cards are not put into it.
    TipManager tips = TipManager::create(&collect_, &hand_, &place_);
    return tips.newTip();
}

// Takes the card at a spot out of its pile; the stock's new top turns face up so that it can
// be paired like the waste's.
Card GameDriver::takeCard(const CardSpot& spot) {
    // Does not test for cover, so callers must have checked the spot with exposedCardAt() first.
    switch (spot.area) {
        case HAND_CLOSED: {
            const Card card = hand_.removeTheLastCardOfClosedQue();
            hand_.closedQueue().openTheLastCard();
            return card;
        }
        case HAND_OPEN:
            return hand_.removeTheLastCardOfOpenQue();
        case PLACE: {
            const auto removed = place_.removeCardsAt(spot.row, spot.index);
            return removed.empty() ? Card() : removed.front();
        }
        default:
            return Card();
    }
}
