/*
 * Replays a game's undo records from newest to oldest on its own copies of the two card areas,
 * noting a solver position after each press.
 */
#include "game/UndoTrail.h"

#include "game/UndoRules.h"

std::vector<SolverPosition> UndoTrail::positionsBack(const PyramidGame& game) {
    PlaceCardArea place = game.place();
    HandCardArea hand = game.hand();
    std::vector<SolverPosition> positions{SolverPosition::fromAreas(place, hand)};
    const std::vector<UndoInfo>& records = game.undoStack().records();
    for (size_t next = records.size(); next > 0;) {
        const UndoInfo& info = records[--next];
        UndoRules::restore(info, place, hand);
        // One press takes back a whole pair: the moved card's record and its partner's below.
        if (info.cardNum == UndoInfo::kChainedPair && info.reopen == 1 && next > 0)
            UndoRules::restore(records[--next], place, hand);
        // Three records whose newest two form a chained pair give three positions: now, before the
        // pair, before the first record.
        positions.push_back(SolverPosition::fromAreas(place, hand));
    }
    return positions;
}
