#pragma once

#include "game/CollectCardArea.h"
#include "game/HandCardArea.h"
#include "game/PlaceCardArea.h"
#include "game/TipInfo.h"

// The hint search: names one legal move over the model areas it is given (it owns none of
// them). Pairs inside the pyramid come first, bottom row first and left to right; then the
// top of the waste, a King on the waste, the top of the stock, a King on the stock, and
// finally turning the stock. A pair of the waste top with the stock top is never offered.
class TipManager {
public:
    TipManager() = default;
    virtual ~TipManager() = default;

    static TipManager create(CollectCardArea* collect, HandCardArea* hand, PlaceCardArea* place);
    // Points the search at other areas; false when the hand or the pyramid is missing.
    virtual bool init(CollectCardArea* collect, HandCardArea* hand, PlaceCardArea* place);

    // The first move in the search order, or the invalid hint when there is none.
    TipInfo newTip();
    [[nodiscard]] static bool isInvalidTipInfo(const TipInfo& tip);

private:
    bool findPyramidPair(TipInfo& tip);
    bool findPartnerOf(const Card& top, int area, TipInfo& tip);

    CollectCardArea* collect_ = nullptr;  // never consulted; kept for the owner's symmetry
    HandCardArea* hand_ = nullptr;
    PlaceCardArea* place_ = nullptr;
};
