#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/StockAndWaste.h"
#include "game/Pyramid.h"

// What one undo put back in one pile.
struct UndoRestore {
    int area = 0;             // CardArea the cards went back to
    int row = 0;              // pyramid row (pyramid only)
    std::vector<Card> cards;  // the restored cards as they now lie in that pile, lowest first
};

// The game as it stood before one move: undo puts it back whole. The cards keep their order,
// places and faces; the score and the recycles used go back with them. The moves counter does
// not: an undo counts as moves of its own, steps of them (2 for a pair, 1 otherwise).
struct UndoSnapshot {
    Pyramid place;
    StockAndWaste hand;
    int score = 0;
    int recyclesUsed = 0;
    int steps = 1;

    // The cards that putting this snapshot back over the table now moves: each card that comes
    // back from the removed cards in a pile of its own, first those removed first of
    // removedNow (a pair's moved card before its partner), then the cards that go from the
    // waste to the stock or back, one entry for each pile they land on.
    [[nodiscard]] std::vector<UndoRestore> restoredOver(const Pyramid& placeNow, const StockAndWaste& handNow,
                                                        const std::vector<Card>& removedNow) const;
    // Whether every card on the table now lies on this snapshot's table too: a move only ever
    // takes cards off the table, so a snapshot that lacks one is not of this game's past.
    [[nodiscard]] bool holdsEveryCardOf(const Pyramid& placeNow, const StockAndWaste& handNow) const;

    // The snapshot as one line of text (three characters a card) and back; nothing when the
    // text is not one that text() writes.
    [[nodiscard]] std::string text() const;
    [[nodiscard]] static std::optional<UndoSnapshot> fromText(const std::string& text);

    bool operator==(const UndoSnapshot& other) const { return text() == other.text(); }
};
