#include "game/Hinter.h"

#include "engine/platform/Log.h"
#include "game/CardArea.h"

namespace {

constexpr int kAlone = -1;  // row and index of the partner of a card that leaves alone
constexpr int kTopCard = -1;

}  // namespace

Hinter Hinter::create(RemovedCards* collect, StockAndWaste* hand, Pyramid* place) {
    Hinter manager;
    manager.init(collect, hand, place);
    return manager;
}

bool Hinter::init(RemovedCards* collect, StockAndWaste* hand, Pyramid* place) {
    collect_ = collect;
    hand_ = hand;
    place_ = place;
    return hand_ != nullptr && place_ != nullptr;
}

Hint Hinter::newTip() {
    Hint tip;
    if (hand_ == nullptr || place_ == nullptr) {
        engine::Log::debug("[tip] no areas to search");
        return tip;
    }
    if (findPyramidPair(tip)) return tip;

    const Card wasteTop = hand_->getTheLastCardOfOpenQue();
    if (findPartnerOf(wasteTop, HAND_OPEN, tip)) return tip;
    if (wasteTop.isKing()) return Hint{HAND_OPEN, 0, kTopCard, HAND_OPEN, kAlone, kAlone};

    const Card stockTop = hand_->getTheLastCardOfClosedQue();
    if (findPartnerOf(stockTop, HAND_CLOSED, tip)) return tip;
    if (stockTop.isKing()) return Hint{HAND_CLOSED, 0, kTopCard, HAND_CLOSED, kAlone, kAlone};

    if (hand_->canFlip() || hand_->canShuffle()) return Hint{Hint::kTurnStock, 0, 0, HAND_OPEN, 0, 0};
    return Hint{};
}

bool Hinter::isInvalidTipInfo(const Hint& tip) { return tip.resArea == 0 && tip.destArea == 0; }

// Every exposed card from the bottom row up, left to right, asks for an exposed partner; a
// King finds itself.
bool Hinter::findPyramidPair(Hint& tip) {
    for (int n = Pyramid::kBottomRow; n >= 0; --n) {
        for (const Card& c : place_->getAllOpenCardsAt(n)) {
            if (!place_->canPlaceTheCard(n, c.area_id)) continue;
            const int d = place_->tryToPlaceTheCard(c, n);
            if (d < 0) continue;
            tip = Hint{PLACE, n, place_->searchTheCardAt(c, n), PLACE, d, place_->row(d)->queue.matchedIndex};
            return true;
        }
    }
    return false;
}

// The top of the waste or of the stock with an exposed pyramid card. Row 0 as the source row
// keeps a King from matching itself in the pyramid.
bool Hinter::findPartnerOf(const Card& top, int area, Hint& tip) {
    if (top.isInvalidCard()) return false;
    const int d = place_->tryToPlaceTheCard(top, 0);
    if (d < 0) return false;
    tip = Hint{area, 0, kTopCard, PLACE, d, place_->row(d)->queue.matchedIndex};
    return true;
}
