#pragma once

// The area a card or a move belongs to; hints, undo records, scoring and the views share it.
enum CardArea : int {
    COLLECT = 0,      // never the source or target of a move in this game
    HAND_CLOSED = 1,  // the stock
    HAND_OPEN = 2,    // the waste
    PLACE = 3,        // the pyramid
};
