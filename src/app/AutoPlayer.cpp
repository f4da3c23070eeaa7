#include "app/AutoPlayer.h"

#include "bridge/MessageNames.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/MessageBus.h"
#include "engine/ui/Button.h"
#include "game/Hinter.h"
#include "game/PyramidGame.h"
#include "game/PyramidSolver.h"
#include "game/SolverHint.h"
#include "host/HostEntryPoints.h"
#include "shell/AppDelegate.h"
#include "table/TableScene.h"

namespace {

// The finger the player uses is touch 0; the autoplayer taps with another one, so a mouse
// button held meanwhile does not get in its way.
constexpr int kAutoTouchId = 7;
// Frames between a tap and the next look: long enough for the cards to fly off.
constexpr int kFramesAfterTap = 45;
// Frames after asking for a new game: the deal's flight.
constexpr int kFramesAfterNewGame = 120;
// Every this many taps one is an undo.
constexpr int kUndoEvery = 9;
// The solver's budget for one look: plenty for a dealt game, and quick.
constexpr SolverLimits kLookLimits{300'000, 0, 18};

int cardsOnTable(const PyramidGame& game) {
    return game.place().cardCount() + game.hand().getClosedQueue().size() + game.hand().getOpenQueue().size();
}

}  // namespace

TableScene* AutoPlayer::table() { return AppDelegate::runningTable(); }

bool AutoPlayer::nextTap(TableScene& table, engine::Vec2& where) {
    const PyramidGame& game = table.getGame();
    const TableView& view = table.getView();
    if (stuck(game)) return false;
    const Hint tip = chooseMove(game, game.hint());
    if (Hinter::isInvalidTipInfo(tip)) return false;
    if (tip.resArea == Hint::kTurnStock) {
        engine::Node* draw = table.getDrawButton();
        if (draw == nullptr) return false;
        where = draw->getParent() ? draw->getParent()->convertToWorldSpace(draw->getPosition())
                                  : draw->getPosition();
        return true;
    }
    // The stock's top card is tapped through its partner: a tap on the stock turns it.
    if (tip.resArea == HAND_CLOSED && tip.destArea == PLACE) {
        where = view.placeOf(CardSpot::pyramid(tip.destQueIndex, tip.destCardIndex)).position;
    } else if (tip.resArea == PLACE) {
        where = view.placeOf(CardSpot::pyramid(tip.resQueIndex, tip.resCardIndex)).position;
    } else if (tip.resArea == HAND_OPEN) {
        where = view.placeOf(CardSpot::wasteTop()).position;
    } else {
        where = view.placeOf(CardSpot::stockTop()).position;
    }
    return true;
}

Hint AutoPlayer::chooseMove(const PyramidGame& game, const Hint& hint) const {
    if (games_ % 2 != 0) return hint;
    PyramidSolver solver(game.rules().solverRules(), kLookLimits);
    const SolverResult result = solver.solve(game.position());
    if (result.verdict != SolverVerdict::Winnable || result.moves.empty()) return hint;
    const Hint step = SolverHint::tipOf(result.moves.front(), game.place());
    return Hinter::isInvalidTipInfo(step) ? hint : step;
}

bool AutoPlayer::stuck(const PyramidGame& game) const {
    const int round = game.hand().getClosedQueue().size() + game.hand().getOpenQueue().size();
    return game.noMovesLeft() || game.stockSpent() || turnsSinceRemoval_ > 2 * round + 2;
}

void AutoPlayer::tap(engine::Vec2 where) {
    auto* touches = engine::Director::share()->getTouchDispatcher();
    touches->touchBegan(kAutoTouchId, where);
    touches->touchEnded(kAutoTouchId, where);
}

void AutoPlayer::step() {
    if (wait_ > 0) {
        --wait_;
        return;
    }
    TableScene* layer = table();
    if (layer == nullptr || !layer->isTouchEnabled() || !layer->isIdle()) return;
    if (tapPending_) {
        tapPending_ = false;
        const int cards = cardsOnTable(layer->getGame());
        turnsSinceRemoval_ = cards < cardsBefore_ ? 0 : turnsSinceRemoval_ + 1;
        // Nothing moved: something covers the table (a board), which the back button closes.
        if (layer->getMoves() == movesBefore_) clickReturnButton();
        wait_ = kFramesAfterTap;
        return;
    }
    if (taps_ >= wanted_) return;
    engine::Vec2 where;
    if (!nextTap(*layer, where)) {
        // A won table or a dead end: a player would start a new game.
        engine::MessageBus::share()->post(Msg::kNewGame);
        ++games_;
        turnsSinceRemoval_ = 0;
        wait_ = kFramesAfterNewGame;
        return;
    }
    movesBefore_ = layer->getMoves();
    cardsBefore_ = cardsOnTable(layer->getGame());
    // Now and then a player takes a move back (the next look plays it again, or another).
    if (taps_ % kUndoEvery == kUndoEvery - 1 && layer->getGame().undoStack().getCount() > 0) {
        engine::MessageBus::share()->post(Msg::kUndoForGame);
        ++taps_;
        tapPending_ = true;
        wait_ = kFramesAfterTap;
        return;
    }
    tap(where);
    ++taps_;
    tapPending_ = true;
    wait_ = kFramesAfterTap;
}

void AutoPlayer::printSummary(std::FILE* out) {
    TableScene* layer = table();
    if (layer == nullptr) {
        std::fprintf(out, "table: none\n");
        return;
    }
    const PyramidGame& game = layer->getGame();
    const int pyramidCards = game.place().cardCount();
    const int stock = game.hand().getClosedQueue().size();
    const int waste = game.hand().getOpenQueue().size();
    std::fprintf(out, "table: moves %d score %d time %d pyramid %d stock %d waste %d\n", layer->getMoves(),
                 layer->getScore(), layer->getTime(), pyramidCards, stock, waste);
}
