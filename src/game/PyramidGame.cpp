#include "game/PyramidGame.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/CardArea.h"
#include "game/DeadEnd.h"
#include "game/Hinter.h"
#include "game/MoveRules.h"
#include "game/RemovedCards.h"
#include "game/SavedGameCheck.h"
#include "game/SettingsKeys.h"
#include "game/StockRules.h"

namespace {

// A King leaves alone: its partner is itself (pyramid) or no card at all (stock, waste).
bool isAlone(const Hint& tip) {
    if (tip.destArea != tip.resArea) return false;
    if (tip.destQueIndex < 0) return true;
    return tip.destQueIndex == tip.resQueIndex && tip.destCardIndex == tip.resCardIndex;
}

}  // namespace

PyramidGame::PyramidGame(const Pyramid& place, const StockAndWaste& hand, Options options)
    : options_(std::move(options)), place_(place), hand_(hand) {}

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
    if (resumed) resume();
    clock_.stop();
    save();
}

engine::SettingsStore* PyramidGame::store() const { return options_.persist && store_ ? store_() : nullptr; }

void PyramidGame::resume() {
    engine::SettingsStore* kept = store();
    if (kept == nullptr) return;
    const std::optional<std::string> text = kept->getText(SavedGame::kKey);
    const std::optional<SavedGame> saved = text ? SavedGame::read(*text) : std::nullopt;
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
    restoreRules(saved->rulesCode, saved->recyclesUsed);
    winPending_ = saved->winPending;
    if (trailFits(saved->undo)) {
        for (const UndoRecord& info : saved->undo) stack().pushBack(info);
    } else {
        engine::Log::warning(
            "[saves] the undo trail of the saved game does not fit its position; it is dropped");
    }
}

void PyramidGame::restoreRules(int code, int used) {
    const std::optional<GameRules> saved = GameRules::fromCode(code);
    // A game saved before rules could be chosen was played by the chosen draw mode, unlimited.
    options_.rules = saved ? *saved : GameRules(GameRules::chosen().drawThree());
    const int most = options_.rules.unlimited() ? SettingsKeys::kCounterLimit : options_.rules.recycleLimit();
    recycles_ = std::clamp(used, 0, most);
}

bool PyramidGame::trailFits(const std::vector<UndoRecord>& trail) const {
    PyramidGame replay = sandbox();
    for (const UndoRecord& info : trail) replay.undo_.pushBack(info);
    while (replay.undo_.getCount() > 0) {
        if (!replay.undo()) return false;
        if (!SavedGameCheck::whyImpossible(replay.place_, replay.hand_).empty()) return false;
    }
    return true;
}

SolverPosition PyramidGame::position() const {
    SolverPosition position = SolverPosition::fromAreas(place_, hand_);
    position.recyclesUsed = recycles_;
    return position;
}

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
    return moved.sameAs(partner) ? removeKing(moved) : removePair(moved, partner);
}

GameChange PyramidGame::removePair(const CardSpot& moved, const CardSpot& partner) {
    const Card movedCard = exposedCardAt(moved);
    const Card partnerCard = exposedCardAt(partner);
    if (moved.sameAs(partner) || !MoveRules::canRemove(place_, hand_, moved, partner)) {
        engine::Log::debug("[game] no pair between %d/%d/%d and %d/%d/%d", moved.area, moved.row, moved.index,
                           partner.area, partner.row, partner.index);
        return {};
    }
    takeCard(moved);
    // The rule looks at the rows with the moved card gone and its partner still in place; a
    // pair is scored once with each of its two records.
    const CardMove move{moved.area, moved.rowOrZero(), partner.area, partner.rowOrZero()};
    const int partnerPoints = score_.changeScoreWhenMoveSuccess(move, place_);
    const int movedPoints = score_.changeScoreWhenMoveSuccess(move, place_);
    CardSpot partnerNow = partner;
    if (moved.area == PLACE && partner.area == PLACE && moved.row == partner.row &&
        moved.index < partner.index)
        --partnerNow.index;  // the moved card left a gap to the partner's left
    takeCard(partnerNow);
    removed_.push_back(movedCard);
    removed_.push_back(partnerCard);
    stack().pushBack(UndoRecord::forPartner(partner.area, partner.rowOrZero(), partnerCard, partnerPoints));
    score_.countMove();
    clock_.start();
    stack().pushBack(UndoRecord::forMovedCard(moved.area, moved.rowOrZero(), partner.area,
                                              partner.rowOrZero(), movedCard, movedPoints, true));
    winPending_ = isWin();
    save();
    return removal(GameChange::Pair, moved, movedCard, partner, partnerCard, partnerPoints + movedPoints);
}

GameChange PyramidGame::removeKing(const CardSpot& king) {
    const Card card = exposedCardAt(king);
    if (!card.isKing()) {
        engine::Log::debug("[game] no exposed King at %d/%d/%d", king.area, king.row, king.index);
        return {};
    }
    takeCard(king);
    removed_.push_back(card);
    const int row = king.rowOrZero();
    const int points = score_.changeScoreWhenMoveSuccess(CardMove{king.area, row, king.area, row}, place_);
    score_.countMove();
    clock_.start();
    stack().pushBack(UndoRecord::forMovedCard(king.area, row, king.area, row, card, points, false));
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
    if (!hand_.canFlip() && !options_.rules.mayRecycle(recycles_)) {
        GameChange refused;
        refused.refused = true;
        return refused;
    }
    score_.countMove();
    clock_.start();
    const StockTurn turn =
        StockRules::turn(hand_.closedQueue(), hand_.openQueue(), options_.rules.drawThree());
    const int count = static_cast<int>(turn.moved.size());
    GameChange change;
    change.cards = turn.moved;
    if (turn.kind == StockTurn::Turned) {
        change.kind = GameChange::Turn;
        stack().pushBack(UndoRecord::forTurn(count, turn.moved.front()));
    } else {
        change.kind = GameChange::Recycle;
        ++recycles_;
        stack().pushBack(UndoRecord::forRecycle(count, turn.moved.back()));
    }
    save();
    return change;
}

GameChange PyramidGame::undo() {
    const UndoRecord info = stack().pop();
    if (UndoStack::isInvalidUndoInfo(info)) return {};
    GameChange change;
    change.kind = GameChange::Undo;
    undoOneRecord(info, change);
    // The moved card of a pair takes its partner's record with it: one press, both cards. A
    // turn or recycle of two cards also has cardNum 2 but stands alone (reopen 0).
    if (info.cardNum == UndoRecord::kChainedPair && info.reopen == 1) {
        const UndoRecord partner = stack().pop();
        if (!UndoStack::isInvalidUndoInfo(partner)) undoOneRecord(partner, change);
    }
    save();
    return change;
}

void PyramidGame::undoOneRecord(const UndoRecord& info, GameChange& change) {
    clock_.start();
    score_.countMove();
    score_.changeScoreByUndoInfo(info);
    change.points -= info.score;
    UndoRestore restore = UndoRules::restore(info, place_, hand_);
    if (info.isRecycle() && recycles_ > 0) --recycles_;
    if (info.reopen == 1)
        for (const Card& card : restore.cards) forgetRemoved(card);
    change.undone.push_back(info);
    change.restored.push_back(std::move(restore));
}

void PyramidGame::forgetRemoved(const Card& card) {
    const auto it = std::find(removed_.rbegin(), removed_.rend(), card);
    if (it != removed_.rend()) removed_.erase(std::next(it).base());
}

GameChange PyramidGame::apply(const Hint& tip) {
    if (Hinter::isInvalidTipInfo(tip)) return {};
    if (tip.resArea == Hint::kTurnStock) return turnStock();
    const CardSpot source{tip.resArea, tip.resQueIndex, tip.resCardIndex};
    if (isAlone(tip)) return removeKing(source);
    return removePair(source, CardSpot{tip.destArea, tip.destQueIndex, tip.destCardIndex});
}

Hint PyramidGame::hint() const {
    RemovedCards collect;
    StockAndWaste hand = hand_;
    Pyramid place = place_;
    Hinter tips = Hinter::create(&collect, &hand, &place);
    const Hint tip = tips.newTip();
    // The plain hint offers a recycle whenever the stock is empty; the rules may allow none.
    if (tip.resArea == Hint::kTurnStock && stockSpent()) return Hint();
    return tip;
}

bool PyramidGame::stockSpent() const {
    return hand_.canShuffle() && !options_.rules.mayRecycle(recycles_);
}

bool PyramidGame::noMovesLeft() const {
    return DeadEnd::noMovesLeft(place_, hand_, options_.rules, recycles_);
}

void PyramidGame::finishWin() {
    for (const Card& card : hand_.getClosedQueue().cards) removed_.push_back(card);
    for (const Card& card : hand_.getOpenQueue().cards) removed_.push_back(card);
    hand_.clear();
    stack().clear();
    clock_.stop();
    winPending_ = false;
    save();
}

std::string PyramidGame::saveText() const { return "{\n" + hand_.cardsText() + place_.cardsText() + "\n}"; }

SavedGame PyramidGame::record() const {
    SavedGame saved;
    saved.place = place_;
    saved.hand = hand_;
    saved.hasNumbers = true;
    saved.score = score_.score();
    saved.moves = score_.moves();
    saved.time = clock_.time();
    saved.rulesCode = options_.rules.code();
    saved.recyclesUsed = recycles_;
    saved.winPending = winPending();
    saved.undo = stack().records();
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
    lastSaved_ = text;
    if (mirror_) mirror_(text);
}

void PyramidGame::saveClock() const {
    engine::SettingsStore* kept = store();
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
            return removed.empty() ? Card() : removed.front();
        }
        default:
            return Card();
    }
}
