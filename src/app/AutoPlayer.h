#pragma once

#include <cstdio>

#include "engine/core/Geometry.h"

class TableScene;
class PyramidGame;
struct Hint;

// `pyramid --autoplay N`: plays N moves on the table through the same touches a player's finger
// makes. Whenever the table is idle it picks a move and taps the card to move (a tapped card
// goes to its first partner), or taps the draw button when the move is to turn the stock. Every
// other game it plays the solver's winning line, the others by the plain hint; a game with no
// move left, or one that only turns the stock round and round, is left for a new one, as a
// player would; every ninth tap is an undo. A tap that changes nothing is followed by the back button, which
// closes a board that may be covering the table. Used by the end-to-end test and the kill soak.
class AutoPlayer {
public:
    explicit AutoPlayer(int moves) : wanted_(moves) {}

    // Called once per frame, before the frame runs; taps at most once per call.
    void step();
    [[nodiscard]] bool isDone() const { return taps_ >= wanted_ && !tapPending_; }
    [[nodiscard]] int taps() const { return taps_; }

    // One line about the game on the table: its moves, score, time and the cards left.
    static void printSummary(std::FILE* out);

private:
    // The table's layer in the running scene, or null (start screen, or no table).
    static TableScene* table();
    // Where to tap for the next move; false when the table offers none.
    bool nextTap(TableScene& table, engine::Vec2& where);
    // The move to make: the solver's next step in a game played by the solver (when it finds
    // a winning line), else the plain hint.
    [[nodiscard]] Hint chooseMove(const PyramidGame& game, const Hint& hint) const;
    // Whether the game is stuck: no move can ever clear the pyramid, or only turns have been
    // made for more than two rounds of the stock and waste.
    [[nodiscard]] bool stuck(const PyramidGame& game) const;
    static void tap(engine::Vec2 where);

    int wanted_;
    int taps_ = 0;
    int movesBefore_ = 0;
    int games_ = 0;              // games started by the player
    int turnsSinceRemoval_ = 0;  // turns of the stock since a card last left
    int cardsBefore_ = 0;
    bool tapPending_ = false;
    // Frames to let pass before looking again (the tap's flight, a board sliding in).
    int wait_ = 0;
};
