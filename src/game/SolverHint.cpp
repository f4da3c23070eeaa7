#include "game/SolverHint.h"

#include <utility>

#include "game/CardArea.h"

namespace {

constexpr int kAlone = -1;  // row and index of the partner of a card that leaves alone
constexpr int kTopCard = -1;

// Row and index of the place a hint names; false when the card is not in the pyramid.
bool indexOf(const SolverCardPlace& at, const Pyramid& place, int& index) {
    const PyramidRow* row = place.row(at.row);
    if (row == nullptr) return false;
    for (int i = 0; i < row->queue.size(); ++i) {
        if (row->queue.cards[static_cast<size_t>(i)].area_id == at.area_id) {
            index = i;
            return true;
        }
    }
    return false;
}

}  // namespace

Hint SolverHint::tipOf(const SolverMove& move, const Pyramid& place) {
    if (move.kind == SolverMove::Turn || move.kind == SolverMove::Recycle)
        return Hint{Hint::kTurnStock, 0, 0, HAND_OPEN, 0, 0};
    if (move.kind == SolverMove::King) {
        const SolverCardPlace& king = move.first;
        if (king.area != PLACE) return Hint{king.area, 0, kTopCard, king.area, kAlone, kAlone};
        int index = 0;
        if (!indexOf(king, place, index)) return Hint{};
        return Hint{PLACE, king.row, index, PLACE, king.row, index};
    }
    // A pair: the stock or waste card moves onto its partner.
    SolverCardPlace moved = move.first;
    SolverCardPlace partner = move.second;
    if (moved.area == PLACE && partner.area != PLACE) std::swap(moved, partner);
    if (moved.area == HAND_CLOSED && partner.area == HAND_OPEN) std::swap(moved, partner);
    int partnerIndex = 0;
    if (partner.area == HAND_CLOSED) {
        return Hint{moved.area, 0, kTopCard, HAND_CLOSED, 0, 0};
    }
    if (!indexOf(partner, place, partnerIndex)) return Hint{};
    if (moved.area != PLACE) return Hint{moved.area, 0, kTopCard, PLACE, partner.row, partnerIndex};
    int movedIndex = 0;
    if (!indexOf(moved, place, movedIndex)) return Hint{};
    return Hint{PLACE, moved.row, movedIndex, PLACE, partner.row, partnerIndex};
}
