#pragma once

#include <optional>
#include <vector>

#include "game/Card.h"
#include "game/UndoSnapshot.h"

// The undo trail as the version before snapshots saved it: one record for each card moved (a
// pair left two, the partner first, the moved card's marked with cardNum 2), each saying where
// its cards went back. Read once, when such a game resumes, and turned into snapshots.
namespace OldUndoTrail {

struct Record {
    int resArea = 0;       // CardArea the card(s) came from
    int resQueIndex = 0;   // pyramid row they came from
    int destArea = 0;      // CardArea the move took them to
    int destQueIndex = 0;  // pyramid row of the destination
    int cardNum = 0;       // cards moved; 2 on a pair's moved card chains to the partner below
    Card card;             // the card to restore
    int score = 0;         // points the move added
    int reopen = 0;        // 1 on pair and King records: tells them from turns and recycles
};

// The snapshots the records (oldest first) take the game now back through, oldest first;
// nothing when a record has no place to go or leaves a position no game can reach.
[[nodiscard]] std::optional<std::vector<UndoSnapshot>> snapshots(const UndoSnapshot& now,
                                                                 const std::vector<Record>& records);

}  // namespace OldUndoTrail
