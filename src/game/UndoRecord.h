#pragma once

#include "game/Card.h"

// A point on the table, in the table's coordinates.
struct UndoPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// One record of the undo stack: what moved, from where to where, and what it scored. A pair
// leaves two records, the partner first; the moved card's record carries cardNum 2 so that
// undoing it takes back the record below it as well. cardNum 0 marks the invalid record.
struct UndoRecord {
    int resArea = 0;        // CardArea the card(s) came from, where undo puts them back
    int resQueIndex = 0;    // pyramid row they came from (pyramid only)
    int destArea = 0;       // CardArea the move took them to
    int destQueIndex = 0;   // pyramid row of the destination (pyramid only)
    int cardNum = 0;        // cards moved; 2 on a pair's moved card chains to the partner below
    Card card;              // the card to restore
    int score = 0;          // points the move added, taken off again by undo
    int reopen = 0;         // 1 on pair and King records: tells them from turns and recycles
    UndoPoint returnPoint;  // where the restored card is laid down
    UndoPoint flyOffPoint;  // where the removed card flew to, and where its way back starts

    static constexpr int kChainedPair = 2;

    // Whether the record is a recycle of the waste (waste to stock).
    [[nodiscard]] bool isRecycle() const;

    // A turn of the stock that laid count cards on the waste, first the one turned first.
    static UndoRecord forTurn(int count, const Card& firstTurned);
    // A recycle that turned count waste cards back into the stock.
    static UndoRecord forRecycle(int count, const Card& newStockTop);
    // The partner of a pair: it goes back where it lay.
    static UndoRecord forPartner(int area, int row, const Card& partner, int score);
    // The moved card of a pair (chained to the partner's record) or a King that left alone.
    static UndoRecord forMovedCard(int resArea, int resRow, int destArea, int destRow, const Card& moved,
                                   int score, bool pair);
};
