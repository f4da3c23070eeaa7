/*
 * Answers removal questions about a position without changing it. Each query first turns a spot
 * into a card, with a covered or absent card becoming the invalid card, so one validity test
 * rejects both. Taps and row drops then look for a partner through partnerInRow, while canRemove
 * settles a given pair of spots. Partners come back as spots, with the none spot for failure.
 */
#include "game/MoveRules.h"

#include "game/CardArea.h"

namespace MoveRules {

bool isExposed(const Pyramid& place, int row, int areaId) {
    return areaId < 0 || place.canPlaceTheCard(row, areaId);
}

bool pairs(const Card& a, const Card& b) {
    return !a.isInvalidCard() && !b.isInvalidCard() && a.pairsWith(b);
}

Card exposedCardAt(const Pyramid& place, const StockAndWaste& hand, const CardSpot& spot) {
    switch (spot.area) {
        case HAND_CLOSED:
            return hand.getTheLastCardOfClosedQue();
        case HAND_OPEN:
            return hand.getTheLastCardOfOpenQue();
        case PLACE: {
            const PyramidRow* row = place.row(spot.row);
            // The spot counts by position in the row, but cover is judged by area_id, the place
            // the card was dealt to; the two drift apart once cards leave the row.
            const Card card = row != nullptr ? row->queue[spot.index] : Card();
            if (card.isInvalidCard() || !isExposed(place, spot.row, card.area_id)) return Card();
            return card;
        }
        default:
            return Card();
    }
}

bool canRemove(const Pyramid& place, const StockAndWaste& hand, const CardSpot& moved,
               const CardSpot& partner) {
    const Card card = exposedCardAt(place, hand, moved);
    if (card.isInvalidCard()) return false;
    if (moved.sameAs(partner)) return card.isKing();
    return pairs(card, exposedCardAt(place, hand, partner));
}

CardSpot dropPartner(const Pyramid& place, const StockAndWaste& hand, const CardSpot& moved,
                     const CardSpot& target) {
    // Tested before canRemove, which would accept a King on its own spot.
    if (moved.sameAs(target)) return CardSpot::none();
    return canRemove(place, hand, moved, target) ? target : CardSpot::none();
}

CardSpot partnerInRow(const Pyramid& place, const Card& card, int row) {
    const PyramidRow* cards = place.row(row);
    if (cards == nullptr) return CardSpot::none();
    for (int i = 0; i < cards->queue.size(); ++i) {
        const Card other = cards->queue[i];
        // Only the candidate's cover is tested here; callers check the moving card themselves.
        if (pairs(card, other) && isExposed(place, row, other.area_id)) return CardSpot::pyramid(row, i);
    }
    return CardSpot::none();
}

CardSpot rowPartner(const Pyramid& place, const Card& moving, const CardSpot& from, int row, int index) {
    if (moving.isInvalidCard() || place.row(row) == nullptr) return CardSpot::none();
    if (from.area == PLACE && !isExposed(place, from.row, moving.area_id)) return CardSpot::none();
    if (index < 0) {
        // A King from row 3 asked of row 5 gets none, while one from the waste gets its own spot
        // from whichever row is asked.
        if (moving.isKing()) return from.area != PLACE || from.row == row ? from : CardSpot::none();
        return partnerInRow(place, moving, row);
    }
    const Card other = place[row][index];
    if (!pairs(moving, other) || !isExposed(place, row, other.area_id)) return CardSpot::none();
    return CardSpot::pyramid(row, index);
}

CardSpot tapPartner(const Pyramid& place, const StockAndWaste& hand, const CardSpot& moved) {
    const Card card = exposedCardAt(place, hand, moved);
    if (card.isInvalidCard()) return CardSpot::none();
    if (card.isKing()) return moved;
    for (int row = Pyramid::kBottomRow; row >= 0; --row) {
        const CardSpot partner = partnerInRow(place, card, row);
        if (!partner.isNone()) return partner;
    }
    for (const CardSpot& top : {CardSpot::wasteTop(), CardSpot::stockTop()}) {
        if (!moved.sameAs(top) && pairs(card, exposedCardAt(place, hand, top))) return top;
    }
    return CardSpot::none();
}

}  // namespace MoveRules
