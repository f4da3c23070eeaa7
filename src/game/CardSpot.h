#pragma once

// A card named by where it lies: the top of the stock or of the waste, or the card at index of
// a pyramid row. The spot with area COLLECT names no card (a refused move has no partner).
struct CardSpot {
    int area = 0;   // CardArea
    int row = 0;    // pyramid row (pyramid only)
    int index = 0;  // index within the row (pyramid only)

    static CardSpot none() { return CardSpot{}; }
    static CardSpot stockTop();
    static CardSpot wasteTop();
    static CardSpot pyramid(int row, int index);

    [[nodiscard]] bool isNone() const { return area == 0; }
    // The same place: the stock top is the stock top whatever its row fields say.
    [[nodiscard]] bool sameAs(const CardSpot& other) const;
    // The pyramid row of the spot; 0 for the stock and the waste (the undo records' row).
    [[nodiscard]] int rowOrZero() const;
};
