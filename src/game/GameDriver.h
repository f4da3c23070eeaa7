#pragma once

#include "game/CollectCardArea.h"
#include "game/GameClock.h"
#include "game/HandCardArea.h"
#include "game/PlaceCardArea.h"
#include "game/ScoreRules.h"
#include "game/TipInfo.h"
#include "game/UndoManager.h"

// A card named by where it lies: the top of the stock or of the waste, or the card at index
// of a pyramid row.
struct CardSpot {
    int area = 0;   // CardArea
    int row = 0;    // pyramid row (pyramid only)
    int index = 0;  // index within the row (pyramid only)

    static CardSpot stockTop();
    static CardSpot wasteTop();
    static CardSpot pyramid(int row, int index);
};

// Plays a game on the model areas without a screen, with the table's rules: pairs of exposed
// cards adding up to 13, a King alone, turning the stock one or three cards at a time,
// recycling the waste, and undo. It keeps score, moves and the started flag as the table does
// and its own undo stack. Tests, the solver's solution replay and the benchmarks use it.
class GameDriver {
public:
    struct Options {
        bool drawThree = false;  // turn three cards at a time
        bool persist = false;    // store score, moves and time like the running game
    };

    GameDriver(const PlaceCardArea& place, const HandCardArea& hand, Options options);
    GameDriver(const PlaceCardArea& place, const HandCardArea& hand) : GameDriver(place, hand, Options{}) {}

    // Removes two exposed cards whose ranks add up to 13; false (and no change) when the
    // move is not legal.
    bool removePair(const CardSpot& moved, const CardSpot& partner);
    // Removes an exposed King alone.
    bool removeKing(const CardSpot& king);
    // Turns the stock, or recycles the waste when the stock is empty; false when both are empty.
    bool turnStock();
    // Takes back the newest move (a whole pair at once); false when there is nothing to undo.
    bool undo();
    // Plays the move a hint names.
    bool apply(const TipInfo& tip);
    // The hint the table would show now.
    [[nodiscard]] TipInfo hint();

    [[nodiscard]] bool isWin() const { return place_.isEmpty(); }
    [[nodiscard]] const PlaceCardArea& place() const { return place_; }
    [[nodiscard]] const HandCardArea& hand() const { return hand_; }
    [[nodiscard]] const ScoreRules& scoring() const { return score_; }
    [[nodiscard]] int score() const { return score_.score(); }
    [[nodiscard]] int moves() const { return score_.moves(); }
    [[nodiscard]] GameClock& clock() { return clock_; }
    [[nodiscard]] const UndoManager& undoStack() const { return undo_; }

    // The card at a spot, or the invalid card when there is none or it is covered.
    [[nodiscard]] Card exposedCardAt(const CardSpot& spot) const;
    // The spot of the pyramid card at areaId of a row, found by its place rather than by its
    // index (rows close up as cards leave and undo appends); index -1 when it has gone.
    [[nodiscard]] CardSpot pyramidSpot(int row, int areaId) const;

private:
    Card takeCard(const CardSpot& spot);
    void undoOneRecord(const UndoInfo& info);

    Options options_;
    PlaceCardArea place_;
    HandCardArea hand_;
    CollectCardArea collect_;
    ScoreRules score_;
    GameClock clock_;
    UndoManager undo_;
};
