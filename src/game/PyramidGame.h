#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/CardSpot.h"
#include "game/GameClock.h"
#include "game/GameRules.h"
#include "game/Hint.h"
#include "game/Pyramid.h"
#include "game/SavedGame.h"
#include "game/ScoreRules.h"
#include "game/SolverPosition.h"
#include "game/StockAndWaste.h"
#include "game/UndoStack.h"

namespace engine {
class SettingsStore;
}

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
    // Undo: the cards put back, each pile's in one entry; a pair's moved card first, then its
    // partner.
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
// table's rules. Every player action is one call that decides, applies and answers with what
// changed; the table only animates the answer. A game made to persist saves its whole record
// (SavedGame: position, numbers, rules, recycles used, undo trail) into the store it is handed,
// after every action and in one transaction, so a restart resumes a position with the numbers,
// rules and undo trail that belong to it. The same class, without persistence and with an undo
// stack of its own, serves tests, the solver's replay and the benchmarks.
class PyramidGame {
public:
    // Where a persisting game keeps its record: asked at every save, so that the store may be
    // replaced while the game lives.
    using StoreSource = std::function<engine::SettingsStore*()>;
    // Given the text of every record saved, once its transaction is written: a copy kept beside
    // the store, which a start with a damaged store resumes from.
    using Mirror = std::function<void(const std::string& record)>;

    struct Options {
        GameRules rules;          // draw mode and recycle limit
        bool persist = false;     // save the running game after every action
        bool sharedUndo = false;  // keep the undo stack in UndoStack::share() (the table's)
    };

    PyramidGame() : PyramidGame(Pyramid(), StockAndWaste(), Options{}) {}
    PyramidGame(const Pyramid& place, const StockAndWaste& hand, Options options);
    PyramidGame(const Pyramid& place, const StockAndWaste& hand) : PyramidGame(place, hand, Options{}) {}

    // Sets up a position: a fresh deal, replay or daily deal starts at score, moves and time 0
    // with an empty undo stack and no recycle used, under the rules set (setRules); a resumed
    // game takes the numbers, rules, undo trail and pending win of its record (a record of an
    // older version: the numbers and rules of the store's keys). Then it is saved.
    void begin(const Pyramid& place, const StockAndWaste& hand, bool resumed);
    // Where a game made to persist keeps its record, and the optional copy beside it.
    void keepIn(StoreSource store, Mirror mirror = {}) {
        store_ = std::move(store);
        mirror_ = std::move(mirror);
    }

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
    GameChange apply(const Hint& tip);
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
    [[nodiscard]] Hint hint() const;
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
    // The pyramid was cleared and the win is not counted yet (finishWin counts it done); kept
    // in the record, so a win cut short by the end of the program is counted at the next start.
    [[nodiscard]] bool winPending() const { return winPending_ && isWin(); }
    [[nodiscard]] const Pyramid& place() const { return place_; }
    [[nodiscard]] const StockAndWaste& hand() const { return hand_; }
    // The cards that have left the table, in the order they left.
    [[nodiscard]] const std::vector<Card>& removed() const { return removed_; }
    [[nodiscard]] const ScoreRules& scoring() const { return score_; }
    [[nodiscard]] int score() const { return score_.score(); }
    [[nodiscard]] int moves() const { return score_.moves(); }
    [[nodiscard]] GameClock& clock() { return clock_; }
    [[nodiscard]] const GameClock& clock() const { return clock_; }
    // The snapshots undo puts back, oldest first.
    [[nodiscard]] const UndoStack& undoStack() const { return stack(); }
    // Element k is the position k presses of undo bring back: the position now first, the
    // oldest snapshot last, each with the recycles used then.
    [[nodiscard]] std::vector<SolverPosition> positionsBack() const;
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

    // Writes the running game's record and its numbers (the keys an older version reads) in one
    // transaction of the store, when the game persists; nothing otherwise. Called after every
    // action, and when the program pauses or leaves (the clock has run on).
    void save() const;
    // The record of the game as it stands.
    [[nodiscard]] SavedGame record() const;
    // Saves the time played when the program pauses or leaves, unless the store's record is no
    // longer the one this game wrote last (another table has saved since): a table going away
    // never writes its game over a newer one.
    void saveClock() const;
    // The saved-game text of the position.
    [[nodiscard]] std::string saveText() const;

private:
    Card takeCard(const CardSpot& spot);
    // The answer to a pair or a King that has just left.
    [[nodiscard]] GameChange removal(GameChange::Kind kind, const CardSpot& moved, const Card& movedCard,
                                     const CardSpot& partner, const Card& partnerCard, int points) const;
    // The game as it stands, for undo to put back; steps is what that undo counts as moves.
    [[nodiscard]] UndoSnapshot snapshot(int steps) const;
    [[nodiscard]] UndoStack& stack() const;
    void forgetRemoved(const Card& card);
    [[nodiscard]] engine::SettingsStore* store() const;
    void resume();
    // The rules of code (an older game's: the chosen draw mode without a limit) and the
    // recycles used, bounded by them.
    void restoreRules(int code, int used);
    // Keeps the saved trail (the old form's turned into snapshots) when it fits; drops it with
    // one line in the log otherwise.
    void resumeTrail(const SavedGame& saved);
    // Whether every snapshot of trail is a possible position holding every card of the one
    // after it (the newest: of the position now): a trail that is not is not this game's past.
    [[nodiscard]] bool trailFits(const std::vector<UndoSnapshot>& trail) const;

    Options options_;
    StoreSource store_;
    Mirror mirror_;
    mutable std::string lastSaved_;  // the record text this game wrote last
    Pyramid place_;
    StockAndWaste hand_;
    std::vector<Card> removed_;
    ScoreRules score_;
    GameClock clock_;
    int recycles_ = 0;
    bool winPending_ = false;
    mutable UndoStack undo_;
};
