#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/OldUndoTrail.h"
#include "game/Pyramid.h"
#include "game/StockAndWaste.h"
#include "game/UndoSnapshot.h"

// The record of the running game, kept in the settings store under kKey: the position (in the
// saved-game layout the old "commonBak.json" file had, so either reads alike), score, moves,
// time, the rules in force, whether a win waits to be counted, and the undo trail (one line of
// text a snapshot). The whole
// record is written with every action, in that action's transaction.
struct SavedGame {
    static constexpr const char* kKey = "commonBak.json";
    // A saved game larger than this is refused as damaged: no game comes near it.
    static constexpr size_t kMaxBytes = 1 << 20;

    Pyramid place;
    StockAndWaste hand;
    bool hasNumbers = false;  // false in a file of an older version: the numbers are in the store
    int score = 0;
    int moves = 0;
    int time = 0;
    // The rules in force (GameRules::code(); -1 in a record older than rules) and the
    // recycles used. A rule added later gets its member here and in the record's "rules"
    // object, read with its default when absent.
    int rulesCode = -1;
    int recyclesUsed = 0;
    bool winPending = false;  // the pyramid was cleared and the win is not counted yet
    // The undo trail, oldest first: snapshots ("undo_trail"), or in a record of the version
    // before them its records ("undo"), which the game turns into snapshots when it resumes.
    std::vector<UndoSnapshot> undo;
    std::vector<OldUndoTrail::Record> oldUndo;
    bool undoDamaged = false;  // a trail was there and could not be read: it is dropped

    // The record's text.
    [[nodiscard]] std::string write() const;
    // The record in text; nothing when it is larger than kMaxBytes, is not a JSON object or
    // holds a member of the wrong kind. Cards are read as they stand: whether the position is
    // possible is SavedGameCheck's to say.
    [[nodiscard]] static std::optional<SavedGame> read(const std::string& text);
    // The cards under key in the record's text (the old files' reader); empty when absent.
    [[nodiscard]] static std::vector<Card> cardsUnder(const std::string& text, const std::string& key);
};
