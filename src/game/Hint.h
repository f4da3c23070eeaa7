#pragma once

// One move found by the hint search. The areas are CardArea values; a resArea of kTurnStock
// means "turn the stock (or recycle the waste)". The invalid hint is all zeros.
struct Hint {
    static constexpr int kTurnStock = 4;

    int resArea = 0;        // area of the card to move
    int resQueIndex = 0;    // its pyramid row (pyramid moves only; 0 otherwise)
    int resCardIndex = 0;   // its index in the row; -1 for the waste or stock top
    int destArea = 0;       // area of the partner
    int destQueIndex = 0;   // the partner's pyramid row; -1 when the card leaves alone
    int destCardIndex = 0;  // the partner's index in its row; -1 when the card leaves alone

    bool operator==(const Hint&) const = default;
};
