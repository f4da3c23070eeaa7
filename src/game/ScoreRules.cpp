#include "game/ScoreRules.h"

#include "game/CardArea.h"
#include "game/SettingsKeys.h"

int ScoreRules::changeScoreWhenMoveSuccess(const CardMove& move, const Pyramid& place) {
    const int points = pointsOf(move, place);
    if (points != 0) score_ = SettingsKeys::counterPlus(score_, points);
    return points;
}

void ScoreRules::countMove() { moves_ = SettingsKeys::counterPlus(moves_, 1); }

int ScoreRules::pointsOf(const CardMove& move, const Pyramid& place) {
    if (move.resArea == move.destArea) {
        // A card that leaves alone has equal source and destination; in the pyramid so has a
        // pair inside one row, and both earn nothing. A King alone from the stock or the waste
        // earns nothing either.
        if (move.resArea != PLACE) return 0;
        if (!isMoveEffectly(place, move.resQueIndex, move.destQueIndex)) return 0;
    }
    return kPointsPerCall;
}

bool ScoreRules::isMoveEffectly(const Pyramid& place, int row1, int row2) {
    const PyramidRow* first = place.row(row1);
    const PyramidRow* second = place.row(row2);
    if (first == nullptr || second == nullptr) return false;
    const bool firstEmpty = first->queue.isEmpty();
    const bool secondEmpty = second->queue.isEmpty();
    if (firstEmpty && secondEmpty) return false;
    if (firstEmpty || secondEmpty) return true;
    const Card a = first->queue.getTheLastCard();
    const Card b = second->queue.getTheLastCard();
    return !(a.number == b.number && a.isColorAlike(b));
}
