/*
 * Builds and compares card spots, with row and index counting only in the pyramid.
 */
#include "game/CardSpot.h"

#include "game/CardArea.h"

CardSpot CardSpot::stockTop() { return CardSpot{HAND_CLOSED, 0, 0}; }
CardSpot CardSpot::wasteTop() { return CardSpot{HAND_OPEN, 0, 0}; }
CardSpot CardSpot::pyramid(int row, int index) { return CardSpot{PLACE, row, index}; }

bool CardSpot::sameAs(const CardSpot& other) const {
    if (area != other.area) return false;
    // Two spots naming no card are equal too, as only PLACE looks further.
    return area != PLACE || (row == other.row && index == other.index);
}

int CardSpot::rowOrZero() const { return area == PLACE ? row : 0; }
