#pragma once

#include <vector>

#include "game/CardSpot.h"
#include "game/GameClock.h"
#include "game/GameRules.h"
#include "game/HandCardArea.h"
#include "game/PlaceCardArea.h"
#include "game/ScoreRules.h"
#include "game/SolverPosition.h"
#include "game/TipInfo.h"
#include "game/UndoManager.h"
#include "game/UndoRules.h"

// What one player action changed, for the table to show: the cards that moved and from where,
// the points, and whether the game is now won. A refused action changes nothing (kind None).
struct GameChange {
    enum Kind { None, Pair, King, Turn, Recycle, Undo };
    Kind kind = None;
    // Pair and King: where the cards lay before the move (a King's partner is itself).
    CardSpot moved;
    Card movedCard;
    CardSpot partner;
    Card partnerCard;
    // Turn: the cards laid on the waste, in the order laid. Recycle: the new stock, bottom up.
    std::vector<Card> cards;
    // Undo: the records taken back, newest first, and what each put back.
    std::vector<UndoInfo> undone;
    std::vector<UndoRestore> restored;
    int points = 0;  // what the action added to the score (negative for an undo)
    bool won = false;
    // A turn refused by the rules: the stock is empty and no recycle of the waste is left (the
    // table plays the error sound). Nothing changed; kind is None.
    bool refused = false;

    explicit operator bool() const { return kind != None; }
};

// The running game: pyramid, stock, waste, the cards removed, score, moves, clock, undo stack
// and the rules in force (draw mode, recycle limit) with the recycles used, played by the
// table's rules. Every player action is one call that decides,
// applies and answers with what changed; the table only animates the answer. A game made to
// persist saves itself (position, score, moves and time together) after every action, so a
// restart resumes a position with the numbers and the rules that belong to it. The same class, without
// persistence and with an undo stack of its own, serves tests, the solver's replay and the
// benchmarks.
class PyramidGame {
public:
    struct Options {
        GameRules rules;          // draw mode and recycle limit
        bool persist = false;     // save the running game after every action
        bool sharedUndo = false;  // keep the undo stack in UndoManager::share() (the table's)
    };

    PyramidGame() : PyramidGame(PlaceCardArea(), HandCardArea(), Options{}) {}
    PyramidGame(const PlaceCardArea& place, const HandCardArea& hand, Options options);
    PyramidGame(const PlaceCardArea& place, const HandCardArea& hand) : PyramidGame(place, hand, Options{}) {}

    // Sets up a position: a fresh deal, replay or daily deal starts at score, moves and time 0
    // with an empty undo stack and no recycle used, under the rules set (setRules); a resumed
    // game takes the stored numbers and rules. Then it is saved.
    void begin(const PlaceCardArea& place, const HandCardArea& hand, bool resumed);

    // --- player actions
    // Removes the cards at two spots that pair, or a King alone when partner is moved itself.
    GameChange play(const CardSpot& moved, const CardSpot& partner);
    GameChange removePair(const CardSpot& moved, const CardSpot& partner);
    GameChange removeKing(const CardSpot& king);
    // Turns the stock, or recycles the waste when the stock is empty; None when both are empty,
    // and None marked refused when a recycle is due but the rules allow no more.
    GameChange turnStock();
    // Takes back the newest move (a whole pair at once); None when there is nothing to undo.
    GameChange undo();
    // Plays the move a hint names.
    GameChange apply(const TipInfo& tip);
    // A tap on the card at a spot: the move tapPartner chooses.
    GameChange tap(const CardSpot& moved) { return play(moved, tapPartner(moved)); }
    // The won game leaves the table: stock and waste are cleared, the undo stack emptied and
    // the clock stopped; then it is saved (empty).
    void finishWin();

    // --- questions
    [[nodiscard]] CardSpot tapPartner(const CardSpot& moved) const;
    // The card at moved carried onto the card at target: target when they pair, else none.
    [[nodiscard]] CardSpot dropPartner(const CardSpot& moved, const CardSpot& target) const;
    // The hint the table would show now.
    [[nodiscard]] TipInfo hint() const;
    // The card at a spot, or the invalid card when there is none or it is covered.
    [[nodiscard]] Card exposedCardAt(const CardSpot& spot) const;
    // The spot of the pyramid card at areaId of a row, found by its place rather than by its
    // index (rows close up as cards leave and undo appends); index -1 when it has gone.
    [[nodiscard]] CardSpot pyramidSpot(int row, int areaId) const;
    // The position as the solver takes it.
    [[nodiscard]] SolverPosition position() const;
    // A game of the same position, rules and recycles used that neither persists nor shares
    // the table's undo stack: for trying a move without touching the game.
    [[nodiscard]] PyramidGame sandbox() const;

    [[nodiscard]] bool isWin() const { return place_.isEmpty(); }
    [[nodiscard]] const PlaceCardArea& place() const { return place_; }
    [[nodiscard]] const HandCardArea& hand() const { return hand_; }
    // The cards that have left the table, in the order they left.
    [[nodiscard]] const std::vector<Card>& removed() const { return removed_; }
    [[nodiscard]] const ScoreRules& scoring() const { return score_; }
    [[nodiscard]] int score() const { return score_.score(); }
    [[nodiscard]] int moves() const { return score_.moves(); }
    [[nodiscard]] GameClock& clock() { return clock_; }
    [[nodiscard]] const GameClock& clock() const { return clock_; }
    // The records, oldest first (UndoManager::records walks them).
    [[nodiscard]] const UndoManager& undoStack() const { return stack(); }
    [[nodiscard]] const GameRules& rules() const { return options_.rules; }
    [[nodiscard]] bool drawThree() const { return options_.rules.drawThree(); }
    // The rules of the game being set up; a game under way keeps its own.
    void setRules(const GameRules& rules) { options_.rules = rules; }
    [[nodiscard]] int recyclesUsed() const { return recycles_; }
    // Recycles still allowed (GameRules::kUnlimited without a limit).
    [[nodiscard]] int recyclesLeft() const { return options_.rules.recyclesLeft(recycles_); }
    // Whether the pyramid still holds cards and none can ever leave it again.
    [[nodiscard]] bool noMovesLeft() const;
    // Whether the stock is spent for good: empty, a waste left and no recycle allowed.
    [[nodiscard]] bool stockSpent() const;

    // Writes the running game ("commonBak.json") and its score, moves, time, rules and recycles
    // used, when the game persists; nothing otherwise.
    void save() const;
    // The saved-game text of the position.
    [[nodiscard]] std::string saveText() const;

private:
    Card takeCard(const CardSpot& spot);
    // The answer to a pair or a King that has just left.
    [[nodiscard]] GameChange removal(GameChange::Kind kind, const CardSpot& moved, const Card& movedCard,
                                     const CardSpot& partner, const Card& partnerCard, int points) const;
    void undoOneRecord(const UndoInfo& info, GameChange& change);
    [[nodiscard]] UndoManager& stack() const;
    void forgetRemoved(const Card& card);
    void loadRulesFromStore();

    Options options_;
    PlaceCardArea place_;
    HandCardArea hand_;
    std::vector<Card> removed_;
    ScoreRules score_{false};
    GameClock clock_;
    int recycles_ = 0;
    mutable UndoManager undo_;
};
