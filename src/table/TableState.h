#pragma once

// What the game table is doing, in one value. The table keeps the player's part (dealing,
// idle, holding, dragging, won) itself; the rest comes from the flights under way and the
// boards on top, in this order: undoing, turning, hinting, flying, boarded.
enum class TableState {
    Dealing,   // the deal animation runs: no touch, no hint, no undo
    Idle,      // ready for anything
    Holding,   // a card is pressed, not yet carried
    Dragging,  // a card follows the finger
    Flying,    // removed cards fly off; a new card can be picked up meanwhile
    Turning,   // turned cards fly from the stock to the waste
    Undoing,   // cards fly back to their places
    Hinting,   // a manual hint's copy flies onto its partner
    Won,       // the win is recorded; the table waits for the next game
    Boarded,   // a board lies over the table
};

[[nodiscard]] inline const char* tableStateName(TableState state) {
    switch (state) {
        case TableState::Dealing:
            return "dealing";
        case TableState::Idle:
            return "idle";
        case TableState::Holding:
            return "holding";
        case TableState::Dragging:
            return "dragging";
        case TableState::Flying:
            return "flying";
        case TableState::Turning:
            return "turning";
        case TableState::Undoing:
            return "undoing";
        case TableState::Hinting:
            return "hinting";
        case TableState::Won:
            return "won";
        case TableState::Boarded:
            return "boarded";
    }
    return "?";
}
