/*
 * Fills in the records that undo reads back, one builder for each kind of step. Fields a builder
 * leaves out keep their defaults: reopen stays 0 for turns and recycles, and both points stay at
 * 0, 0.
 */
#include "game/UndoRecord.h"

#include "game/CardArea.h"

bool UndoRecord::isRecycle() const { return resArea == HAND_OPEN && destArea == HAND_CLOSED; }

UndoRecord UndoRecord::forTurn(int count, const Card& firstTurned) {
    UndoRecord info;
    info.resArea = HAND_CLOSED;
    info.destArea = HAND_OPEN;
    info.cardNum = count;
    info.card = firstTurned;
    return info;
}

UndoRecord UndoRecord::forRecycle(int count, const Card& newStockTop) {
    UndoRecord info;
    info.resArea = HAND_OPEN;
    info.destArea = HAND_CLOSED;
    info.cardNum = count;
    info.card = newStockTop;
    return info;
}

// Source and destination are the same place, because the partner did not travel.
UndoRecord UndoRecord::forPartner(int area, int row, const Card& partner, int score) {
    UndoRecord info;
    info.resArea = area;
    info.resQueIndex = row;
    info.destArea = area;
    info.destQueIndex = row;
    info.cardNum = 1;
    info.card = partner;
    info.score = score;
    info.reopen = 1;
    return info;
}

UndoRecord UndoRecord::forMovedCard(int resArea, int resRow, int destArea, int destRow, const Card& moved,
                                    int score, bool pair) {
    UndoRecord info;
    info.resArea = resArea;
    info.resQueIndex = resRow;
    info.destArea = destArea;
    info.destQueIndex = destRow;
    // A turn can also have cardNum 2, so a chained pair is recognized only together with reopen 1.
    info.cardNum = pair ? kChainedPair : 1;
    info.card = moved;
    info.score = score;
    info.reopen = 1;
    return info;
}
