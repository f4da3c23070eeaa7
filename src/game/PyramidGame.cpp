/*
 * Runs one game: it holds the cards, score, clock, recycle count and undo trail, and changes them
 * only through moves. Each move checks the rules first, pushes a snapshot of the old position,
 * changes the piles, updates score and clock, and saves last, so a refused move leaves no trace.
 * What happened is returned as a GameChange for the caller to show. Undo swaps a snapshot back in,
 * and a resumed game rebuilds its numbers and trail from the store around cards handed to begin().
 */
#include "game/PyramidGame.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/CardArea.h"
#include "game/DeadEnd.h"
#include "game/Hinter.h"
#include "game/MoveRules.h"
#include "game/OldUndoTrail.h"
#include "game/RemovedCards.h"
#include "game/SavedGameCheck.h"
#include "game/SettingsKeys.h"
#include "game/StockRules.h"

namespace {

// A King leaves alone: its partner is itself (pyramid) or no card at all (stock, waste).
bool isAlone(const Hint& tip) {
    if (tip.destArea != tip.resArea) return false;
    // The hint search marks a stock or waste King with partner row -1.
    if (tip.destQueIndex < 0) return true;
    // A pyramid King at row 4, index 2 names row 4, index 2 as its partner too; two different
    // cards of one row differ in index and count as a pair.
    return tip.destQueIndex == tip.resQueIndex && tip.destCardIndex == tip.resCardIndex;
}

}  // namespace

PyramidGame::PyramidGame(const Pyramid& place, const StockAndWaste& hand, Options options)
    : options_(std::move(options)), place_(place), hand_(hand) {}

// Games created with sharedUndo work on one common trail, so begin() or finishWin() in one of them
// empties it for the others.
UndoStack& PyramidGame::stack() const { return options_.sharedUndo ? *UndoStack::share() : undo_; }

void PyramidGame::begin(const Pyramid& place, const StockAndWaste& hand, bool resumed) {
    place_ = place;
    hand_ = hand;
    removed_.clear();
    stack().clear();
    recycles_ = 0;
    winPending_ = false;
    score_.reset();
    clock_.reset();
    // Runs after the resets, since it overwrites only what it finds in the store. The cards are
    // not read there: they come from the arguments, and the trail is checked against them.
    if (resumed) resume();
    // The clock stands still until the first move or undo starts it.
    clock_.stop();
    save();
}

// Null when saving is switched off or no store is supplied; resume(), save() and saveClock() then
// do nothing.
engine::SettingsStore* PyramidGame::store() const { return options_.persist && store_ ? store_() : nullptr; }

void PyramidGame::resume() {
    engine::SettingsStore* kept = store();
    if (kept == nullptr) return;
    const std::optional<std::string> text = kept->getText(SavedGame::kKey);
    const std::optional<SavedGame> saved = text ? SavedGame::read(*text) : std::nullopt;
    // Without a readable record the undo trail stays empty, as this branch returns before
    // resumeTrail().
    if (!saved || !saved->hasNumbers) {
        // An older version kept the numbers and the rules in the store's keys.
        const auto counter = [kept](const char* key) {
            return SettingsKeys::counterWithin(kept->getInt(key, 0));
        };
        score_.restore(counter(SettingsKeys::kScoreOfLastGame), counter(SettingsKeys::kMovesOfLastGame));
        clock_.restore(counter(SettingsKeys::kTimeOfLastGame));
        restoreRules(kept->getInt(SettingsKeys::kRulesOfLastGame, SettingsKeys::kDefaultRulesOfLastGame),
                     kept->getInt(SettingsKeys::kRecyclesOfLastGame, 0));
        return;
    }
    score_.restore(SettingsKeys::counterWithin(saved->score), SettingsKeys::counterWithin(saved->moves));
    clock_.restore(SettingsKeys::counterWithin(saved->time));
    // Score, rules and recycle count must be in place before resumeTrail(): it starts old records
    // from a snapshot of the current state and clamps by the recycle limit.
    restoreRules(saved->rulesCode, saved->recyclesUsed);
    winPending_ = saved->winPending;
    resumeTrail(*saved);
}

void PyramidGame::resumeTrail(const SavedGame& saved) {
    std::optional<std::vector<UndoSnapshot>> trail = saved.undo;
    // Old records say only what moved, so they are replayed backwards from the present position to
    // rebuild full snapshots.
    if (!saved.oldUndo.empty()) trail = OldUndoTrail::snapshots(snapshot(1), saved.oldUndo);
    // One bad step drops the whole trail, because each snapshot is vouched for only by its link to
    // the one after it. The game itself still resumes.
    if (saved.undoDamaged || !trail || !trailFits(*trail)) {
        engine::Log::warning("[saves] the undo trail of the saved game does not fit its position; it is dropped");
        return;
    }
    // With a limit of 2, a stored count of 5 becomes 2 and a negative one becomes 0; unlimited
    // rules leave only the general counter limit.
    const int most = options_.rules.unlimited() ? SettingsKeys::kCounterLimit : options_.rules.recycleLimit();
    for (UndoSnapshot& s : *trail) {
        s.score = SettingsKeys::counterWithin(s.score);
        s.recyclesUsed = std::clamp(s.recyclesUsed, 0, most);
        stack().pushBack(std::move(s));
    }
}

// Walks from newest to oldest. With snapshots A and B, B is compared with the present position and
// A with B. Play only takes cards away, so an earlier position must hold every card of the later
// one.
bool PyramidGame::trailFits(const std::vector<UndoSnapshot>& trail) const {
    const UndoSnapshot* later = nullptr;
    const UndoSnapshot now = snapshot(1);
    for (auto it = trail.rbegin(); it != trail.rend(); ++it) {
        const UndoSnapshot& after = later != nullptr ? *later : now;
        if (!SavedGameCheck::whyImpossible(it->place, it->hand).empty()) return false;
        if (!it->holdsEveryCardOf(after.place, after.hand)) return false;
        later = &*it;
    }
    return true;
}

void PyramidGame::restoreRules(int code, int used) {
    const std::optional<GameRules> saved = GameRules::fromCode(code);
    // A game saved before rules could be chosen was played by the chosen draw mode, unlimited.
    options_.rules = saved ? *saved : GameRules(GameRules::chosen().drawThree());
    // Read from the rules just restored, so the assignment above has to come first.
    const int most = options_.rules.unlimited() ? SettingsKeys::kCounterLimit : options_.rules.recycleLimit();
    recycles_ = std::clamp(used, 0, most);
}

SolverPosition PyramidGame::position() const {
    SolverPosition position = SolverPosition::fromAreas(place_, hand_);
    // Set separately because the areas carry no recycle count.
    position.recyclesUsed = recycles_;
    return position;
}

std::vector<SolverPosition> PyramidGame::positionsBack() const {
    // The present position comes first, and entry k is the one reached after k undos; three
    // snapshots give four positions.
    std::vector<SolverPosition> positions{position()};
    const std::deque<UndoSnapshot>& trail = stack().snapshots();
    for (auto it = trail.rbegin(); it != trail.rend(); ++it) {
        positions.push_back(SolverPosition::fromAreas(it->place, it->hand));
        positions.back().recyclesUsed = it->recyclesUsed;
    }
    return positions;
}

// Must be called before a move touches anything. The steps value is how many moves undo() will
// count when it takes this one back.
UndoSnapshot PyramidGame::snapshot(int steps) const {
    return UndoSnapshot{place_, hand_, score_.score(), recycles_, steps};
}

// The copy gets the cards, the rules and the recycle count, so moves tried on it leave this game's
// piles alone. Score, clock and removed cards are not carried over.
PyramidGame PyramidGame::sandbox() const {
    PyramidGame copy(place_, hand_, Options{.rules = options_.rules});
    copy.recycles_ = recycles_;
    return copy;
}

Card PyramidGame::exposedCardAt(const CardSpot& spot) const {
    return MoveRules::exposedCardAt(place_, hand_, spot);
}

CardSpot PyramidGame::pyramidSpot(int row, int areaId) const {
    const PyramidRow* cards = place_.row(row);
    const int size = cards != nullptr ? cards->queue.size() : 0;
    // Searches by area_id because positions shift as cards leave: once card 0 of a row is gone,
    // area 3 sits at index 2. A card no longer there gives index -1.
    for (int i = 0; i < size; ++i)
        if (cards->queue.cards[static_cast<size_t>(i)].area_id == areaId) return CardSpot::pyramid(row, i);
    return CardSpot::pyramid(row, -1);
}

CardSpot PyramidGame::tapPartner(const CardSpot& moved) const {
    return MoveRules::tapPartner(place_, hand_, moved);
}

CardSpot PyramidGame::dropPartner(const CardSpot& moved, const CardSpot& target) const {
    return MoveRules::dropPartner(place_, hand_, moved, target);
}

GameChange PyramidGame::play(const CardSpot& moved, const CardSpot& partner) {
    if (partner.isNone()) return {};
    // A spot paired with itself is how the partner search reports a King.
    return moved.sameAs(partner) ? removeKing(moved) : removePair(moved, partner);
}

GameChange PyramidGame::removePair(const CardSpot& moved, const CardSpot& partner) {
    // Both cards are read now, since taking the first one can shift the second.
    const Card movedCard = exposedCardAt(moved);
    const Card partnerCard = exposedCardAt(partner);
    // The same-spot test is needed because canRemove accepts a King with itself, which belongs to
    // removeKing().
    if (moved.sameAs(partner) || !MoveRules::canRemove(place_, hand_, moved, partner)) {
        engine::Log::debug("[game] no pair between %d/%d/%d and %d/%d/%d", moved.area, moved.row, moved.index,
                           partner.area, partner.row, partner.index);
        return {};
    }
    stack().pushBack(snapshot(2));
    takeCard(moved);
    // The rule looks at the rows with the moved card gone and its partner still in place; a
    // pair is scored twice, once for each card.
    const CardMove move{moved.area, moved.rowOrZero(), partner.area, partner.rowOrZero()};
    const int partnerPoints = score_.changeScoreWhenMoveSuccess(move, place_);
    const int movedPoints = score_.changeScoreWhenMoveSuccess(move, place_);
    CardSpot partnerNow = partner;
    // Taking index 1 moves a partner at index 4 down to 3. A partner to the left, or in another
    // row, keeps its index.
    if (moved.area == PLACE && partner.area == PLACE && moved.row == partner.row &&
        moved.index < partner.index)
        --partnerNow.index;  // the moved card left a gap to the partner's left
    takeCard(partnerNow);
    removed_.push_back(movedCard);
    removed_.push_back(partnerCard);
    score_.countMove();
    clock_.start();
    // Set before saving so that a win not yet finished is part of the saved game.
    winPending_ = isWin();
    save();
    // Reports the partner's spot as it was before the move, not the shifted partnerNow.
    return removal(GameChange::Pair, moved, movedCard, partner, partnerCard, partnerPoints + movedPoints);
}

GameChange PyramidGame::removeKing(const CardSpot& king) {
    const Card card = exposedCardAt(king);
    if (!card.isKing()) {
        engine::Log::debug("[game] no exposed King at %d/%d/%d", king.area, king.row, king.index);
        return {};
    }
    stack().pushBack(snapshot(1));
    takeCard(king);
    removed_.push_back(card);
    const int row = king.rowOrZero();
    // Described as a move from the King's row onto itself and scored once, where a pair is scored
    // twice.
    const int points = score_.changeScoreWhenMoveSuccess(CardMove{king.area, row, king.area, row}, place_);
    score_.countMove();
    clock_.start();
    winPending_ = isWin();
    save();
    return removal(GameChange::King, king, card, king, card, points);
}

GameChange PyramidGame::removal(GameChange::Kind kind, const CardSpot& moved, const Card& movedCard,
                                const CardSpot& partner, const Card& partnerCard, int points) const {
    GameChange change;
    change.kind = kind;
    change.moved = moved;
    change.movedCard = movedCard;
    change.partner = partner;
    change.partnerCard = partnerCard;
    change.points = points;
    change.won = isWin();
    return change;
}

GameChange PyramidGame::turnStock() {
    if (!hand_.canFlip() && !hand_.canShuffle()) return {};
    // The recycle limit matters only when no card can be turned. A refusal returns before the
    // snapshot, so it costs no move and adds nothing to undo.
    if (!hand_.canFlip() && !options_.rules.mayRecycle(recycles_)) {
        GameChange refused;
        refused.refused = true;
        return refused;
    }
    // Taken before recycles_ goes up, so undoing a recycle also gives that recycle back.
    stack().pushBack(snapshot(1));
    score_.countMove();
    clock_.start();
    const StockTurn turn =
        StockRules::turn(hand_.closedQueue(), hand_.openQueue(), options_.rules.drawThree());
    GameChange change;
    change.cards = turn.moved;
    if (turn.kind == StockTurn::Turned) {
        change.kind = GameChange::Turn;
    } else {
        change.kind = GameChange::Recycle;
        ++recycles_;
    }
    save();
    return change;
}

GameChange PyramidGame::undo() {
    std::optional<UndoSnapshot> before = stack().pop();
    if (!before) return {};
    GameChange change;
    change.kind = GameChange::Undo;
    // Compares the snapshot with the present piles, so it has to run before they are replaced and
    // before removed_ is trimmed.
    change.restored = before->restoredOver(place_, hand_, removed_);
    // Negative when the move had earned points: undoing a move worth 10 gives -10.
    change.points = before->score - score_.score();
    for (const UndoRestore& pile : change.restored)
        for (const Card& card : pile.cards) forgetRemoved(card);
    place_ = std::move(before->place);
    hand_ = std::move(before->hand);
    recycles_ = before->recyclesUsed;
    // An undo counts as moves of its own: one, or two for a pair.
    score_.restore(before->score, score_.moves());
    // The score goes back but the move count keeps rising: at 20 moves, undoing a pair leads to
    // 22.
    for (int step = 0; step < before->steps; ++step) score_.countMove();
    clock_.start();
    save();
    return change;
}

void PyramidGame::forgetRemoved(const Card& card) {
    // Searches from the end to find the latest removal. A card not in the list is passed over,
    // which happens after a resume, as removed_ starts empty then.
    const auto it = std::find(removed_.rbegin(), removed_.rend(), card);
    // A reverse iterator's base() lies one element further on, so it is advanced first; for a
    // match on the last of five cards this erases index 4 rather than pointing at end().
    if (it != removed_.rend()) removed_.erase(std::next(it).base());
}

GameChange PyramidGame::apply(const Hint& tip) {
    if (Hinter::isInvalidTipInfo(tip)) return {};
    // kTurnStock is not a card area, so it is handled before a spot is built from the hint.
    if (tip.resArea == Hint::kTurnStock) return turnStock();
    const CardSpot source{tip.resArea, tip.resQueIndex, tip.resCardIndex};
    if (isAlone(tip)) return removeKing(source);
    return removePair(source, CardSpot{tip.destArea, tip.destQueIndex, tip.destCardIndex});
}

Hint PyramidGame::hint() const {
    RemovedCards collect;
    // The search takes mutable areas and leaves matchedIndex behind in the rows, so it runs on
    // copies to keep this method const.
    StockAndWaste hand = hand_;
    Pyramid place = place_;
    Hinter tips = Hinter::create(&collect, &hand, &place);
    const Hint tip = tips.newTip();
    // The plain hint offers a recycle whenever the stock is empty; the rules may allow none.
    if (tip.resArea == Hint::kTurnStock && stockSpent()) return Hint();
    return tip;
}

bool PyramidGame::stockSpent() const {
    // True when the waste could go back to the stock but the rules allow no further recycle.
    return hand_.canShuffle() && !options_.rules.mayRecycle(recycles_);
}

bool PyramidGame::noMovesLeft() const {
    return DeadEnd::noMovesLeft(place_, hand_, options_.rules, recycles_);
}

void PyramidGame::finishWin() {
    // Leftover stock and waste cards are recorded as removed before the hand is cleared. With the
    // trail emptied as well, a finished win cannot be undone.
    for (const Card& card : hand_.getClosedQueue().cards) removed_.push_back(card);
    for (const Card& card : hand_.getOpenQueue().cards) removed_.push_back(card);
    hand_.clear();
    stack().clear();
    clock_.stop();
    winPending_ = false;
    save();
}

// The hand goes first because the pyramid's text ends without a comma.
std::string PyramidGame::saveText() const { return "{\n" + hand_.cardsText() + place_.cardsText() + "\n}"; }

SavedGame PyramidGame::record() const {
    SavedGame saved;
    saved.place = place_;
    saved.hand = hand_;
    // Tells resume() to take the numbers from this record instead of the older separate keys.
    saved.hasNumbers = true;
    saved.score = score_.score();
    saved.moves = score_.moves();
    saved.time = clock_.time();
    saved.rulesCode = options_.rules.code();
    saved.recyclesUsed = recycles_;
    saved.winPending = winPending();
    saved.undo.assign(stack().snapshots().begin(), stack().snapshots().end());
    return saved;
}

void PyramidGame::save() const {
    engine::SettingsStore* kept = store();
    if (kept == nullptr) return;
    const std::string text = record().write();
    {
        // One transaction: the position, its numbers and its undo trail land together, with
        // whatever else the caller's action writes around it.
        engine::SettingsStore::Transaction action(kept);
        kept->setText(SavedGame::kKey, text);
        // The keys an older version reads the running game's numbers from stay current.
        kept->setInt(SettingsKeys::kScoreOfLastGame, score_.score());
        kept->setInt(SettingsKeys::kMovesOfLastGame, score_.moves());
        kept->setInt(SettingsKeys::kTimeOfLastGame, clock_.time());
        kept->setInt(SettingsKeys::kRulesOfLastGame, options_.rules.code());
        kept->setInt(SettingsKeys::kRecyclesOfLastGame, recycles_);
    }
    // Remembered so that saveClock() can tell whether the store still holds this game's text.
    lastSaved_ = text;
    // Called after the transaction's scope has closed, and not at all when there is no store.
    if (mirror_) mirror_(text);
}

void PyramidGame::saveClock() const {
    engine::SettingsStore* kept = store();
    // If the stored text differs from what this game last wrote, something else has replaced it,
    // and saving the clock would overwrite that with this game's position.
    if (kept == nullptr || kept->getText(SavedGame::kKey).value_or("") != lastSaved_) return;
    save();
}

// Takes the card at a spot out of its pile; the stock's new top turns face up so that it can
// be paired like the waste's.
Card PyramidGame::takeCard(const CardSpot& spot) {
    switch (spot.area) {
        case HAND_CLOSED: {
            const Card card = hand_.removeTheLastCardOfClosedQue();
            hand_.closedQueue().openTheLastCard();
            return card;
        }
        case HAND_OPEN:
            return hand_.removeTheLastCardOfOpenQue();
        case PLACE: {
            const auto removed = place_.removeCardsAt(spot.row, spot.index);
            // The move methods read and check the card beforehand and ignore this result, so an
            // empty removal shows up only as an invalid card.
            return removed.empty() ? Card() : removed.front();
        }
        default:
            return Card();
    }
}
