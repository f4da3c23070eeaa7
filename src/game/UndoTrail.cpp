/*
 * Replays the undo records, newest first, on copies of the pyramid and the hand, and notes the
 * position after each press of undo.
 */
#include "game/UndoTrail.h"

#include "game/UndoRules.h"

std::vector<SolverPosition> UndoTrail::positionsBack(const PyramidGame& game) {
    Pyramid place = game.place();
    StockAndWaste hand = game.hand();
    std::vector<SolverPosition> positions{game.position()};
    int recycles = game.recyclesUsed();
    const std::vector<UndoRecord>& records = game.undoStack().records();
    // next is one past the record to read, so the unsigned index stops at 0 without wrapping.
    for (size_t next = records.size(); next > 0;) {
        const UndoRecord& info = records[--next];
        UndoRules::restore(info, place, hand);
        if (info.isRecycle() && recycles > 0) --recycles;
        // One press takes back a whole pair: the moved card's record and its partner's below.
        if (info.cardNum == UndoRecord::kChainedPair && info.reopen == 1 && next > 0)
            UndoRules::restore(records[--next], place, hand);
        positions.push_back(SolverPosition::fromAreas(place, hand));
        // Set by hand, since fromAreas() is given only the piles.
        positions.back().recyclesUsed = recycles;
    }
    return positions;
}
