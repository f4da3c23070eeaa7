#include "app/AutoPlayer.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/MessageBus.h"
#include "engine/ui/Button.h"
#include "game/CollectCardArea.h"
#include "game/HandCardArea.h"
#include "game/PlaceCardArea.h"
#include "game/TipManager.h"
#include "host/HostEntryPoints.h"
#include "shell/AppDelegate.h"
#include "table/GameLayer.h"
#include "table/UIHandCardArea.h"
#include "table/UIPlaceCardArea.h"

namespace {

// The finger the player uses is touch 0; the autoplayer taps with another one, so a mouse
// button held meanwhile does not get in its way.
constexpr int kAutoTouchId = 7;
// Frames between a tap and the next look: long enough for the cards to fly off.
constexpr int kFramesAfterTap = 45;
// Frames after asking for a new game: the deal's flight.
constexpr int kFramesAfterNewGame = 120;

}  // namespace

GameLayer* AutoPlayer::table() { return AppDelegate::runningTable(); }

bool AutoPlayer::nextTap(GameLayer& table, engine::Vec2& where) {
    UIPlaceCardArea* pyramidView = table.getPlaceArea();
    UIHandCardArea* handView = table.getHandArea();
    if (pyramidView == nullptr || handView == nullptr) return false;
    pyramidView->syncData();
    handView->syncData();
    PlaceCardArea pyramid = pyramidView->getAreaData();
    HandCardArea hand = handView->getAreaData();
    CollectCardArea collect;
    TipManager tips = TipManager::create(&collect, &hand, &pyramid);
    const TipInfo tip = tips.newTip();
    if (TipManager::isInvalidTipInfo(tip)) return false;
    if (tip.resArea == TipInfo::kTurnStock) {
        engine::Node* draw = table.getDrawButton();
        if (draw == nullptr) return false;
        where = draw->getParent() ? draw->getParent()->convertToWorldSpace(draw->getPosition())
                                  : draw->getPosition();
        return true;
    }
    // The stock's top card is tapped through its partner: a tap on the stock turns it.
    if (tip.resArea == HAND_CLOSED && tip.destArea == PLACE) {
        where = pyramidView->getCardWorldPosition(tip.destCardIndex, tip.destQueIndex);
    } else if (tip.resArea == PLACE) {
        where = pyramidView->getCardWorldPosition(tip.resCardIndex, tip.resQueIndex);
    } else if (tip.resArea == HAND_OPEN) {
        where = handView->getOpenAreaLastCardPosition();
    } else {
        where = handView->getClosedAreaPosition();
    }
    return true;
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
    GameLayer* layer = table();
    if (layer == nullptr || !layer->isTouchEnabled() || !layer->isIdle()) return;
    if (tapPending_) {
        tapPending_ = false;
        // Nothing moved: something covers the table (a board), which the back button closes.
        if (layer->getMoves() == movesBefore_) clickReturnButton();
        wait_ = kFramesAfterTap;
        return;
    }
    if (taps_ >= wanted_) return;
    engine::Vec2 where;
    if (!nextTap(*layer, where)) {
        // A won table or a dead end: a player would start a new game.
        engine::MessageBus::share()->post("msgNewGame");
        wait_ = kFramesAfterNewGame;
        return;
    }
    movesBefore_ = layer->getMoves();
    tap(where);
    ++taps_;
    tapPending_ = true;
    wait_ = kFramesAfterTap;
}

void AutoPlayer::printSummary(std::FILE* out) {
    GameLayer* layer = table();
    if (layer == nullptr) {
        std::fprintf(out, "table: none\n");
        return;
    }
    int pyramidCards = 0;
    if (UIPlaceCardArea* pyramid = layer->getPlaceArea()) {
        for (int row = 0; row < UIPlaceCardArea::kRowCount; ++row) pyramidCards += pyramid->getQueSize(row);
    }
    int stock = 0;
    int waste = 0;
    if (UIHandCardArea* hand = layer->getHandArea()) {
        stock = hand->getClosedAreaSize();
        waste = hand->getOpenAreaSize();
    }
    std::fprintf(out, "table: moves %d score %d time %d pyramid %d stock %d waste %d\n", layer->getMoves(),
                 layer->getScore(), layer->getTime(), pyramidCards, stock, waste);
}
