#pragma once

#include <cstdio>

#include "engine/core/Geometry.h"

class GameLayer;

// `pyramid --autoplay N`: plays N moves on the table through the same touches a player's finger
// makes. Whenever the table is idle it asks the hint search for a move and taps the card to
// move (a tapped card goes to its first partner), or taps the draw button when the only move
// is to turn the stock. A tap that changes nothing is followed by the back button, which closes
// a board that may be covering the table. Used by the end-to-end test of the executable.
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
    static GameLayer* table();
    // Where to tap for the next move; false when the table offers none.
    static bool nextTap(GameLayer& table, engine::Vec2& where);
    static void tap(engine::Vec2 where);

    int wanted_;
    int taps_ = 0;
    int movesBefore_ = 0;
    bool tapPending_ = false;
    // Frames to let pass before looking again (the tap's flight, a board sliding in).
    int wait_ = 0;
};
