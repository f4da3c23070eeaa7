#pragma once

#include <vector>

#include "game/Pyramid.h"
#include "game/StockAndWaste.h"
#include "game/UndoRecord.h"

// What one undo record put back.
struct UndoRestore {
    int area = 0;             // CardArea the cards went back to; 0 when nothing moved
    int row = 0;              // pyramid row (pyramid only)
    std::vector<Card> cards;  // the restored cards as they now lie in that pile, lowest first
};

// The model side of undo: where the cards of one record go back, in which order and face.
// The counters (score, moves) are ScoreRules' business; chaining a pair to its partner's
// record is the caller's.
namespace UndoRules {

// A turn goes back onto the stock in its old order (the former top of the stock is the top
// again); a recycle goes back onto the waste in its old order, face up; any other record puts
// its card back where it lay (a record of a removed card carries reopen 1, even when it went
// from the stock to the waste): appended to its pyramid row (the view places it by area_id), on
// top of the waste face up, or on top of the stock. The top of the stock stays face up.
UndoRestore restore(const UndoRecord& info, Pyramid& place, StockAndWaste& hand);

}  // namespace UndoRules
