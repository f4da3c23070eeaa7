#pragma once

#include "game/Hint.h"
#include "game/Pyramid.h"
#include "game/RemovedCards.h"
#include "game/StockAndWaste.h"

// The hint search: names one legal move over the model areas it is given (it owns none of
// them). Pairs inside the pyramid come first, bottom row first and left to right; then the
// top of the waste, a King on the waste, the top of the stock, a King on the stock, and
// finally turning the stock. A pair of the waste top with the stock top is never offered.
class Hinter {
public:
    Hinter() = default;
    virtual ~Hinter() = default;

    static Hinter create(RemovedCards* collect, StockAndWaste* hand, Pyramid* place);
    // Points the search at other areas; false when the hand or the pyramid is missing.
    virtual bool init(RemovedCards* collect, StockAndWaste* hand, Pyramid* place);

    // The first move in the search order, or the invalid hint when there is none.
    Hint newTip();
    [[nodiscard]] static bool isInvalidTipInfo(const Hint& tip);

private:
    bool findPyramidPair(Hint& tip);
    bool findPartnerOf(const Card& top, int area, Hint& tip);

    RemovedCards* collect_ = nullptr;  // never consulted; kept for the owner's symmetry
    StockAndWaste* hand_ = nullptr;
    Pyramid* place_ = nullptr;
};
