#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/Card.h"
#include "game/CardArea.h"

class Pyramid;
class StockAndWaste;

// A position handed to the solver as plain data: what is left of the pyramid, the stock and
// the waste. Only number and color (and area_id inside the pyramid) are read; isOpen is not.
struct SolverPosition {
    static constexpr int kRowCount = 7;
    static constexpr int kPyramidSize = 28;
    static constexpr int kStockSize = 24;

    // Row r (0 = top) holds the cards still in it; a card's area_id is its place in the row.
    std::array<std::vector<Card>, kRowCount> rows;
    std::vector<Card> stock;  // bottom to top: the last card is the top of the stock
    std::vector<Card> waste;  // bottom to top: the last card is the playable waste card
    // Recycles of the waste made already: under a recycle limit the rest are left.
    int recyclesUsed = 0;

    // The model's areas as they stand.
    static SolverPosition fromAreas(const Pyramid& pyramid, const StockAndWaste& hand);
    // A fresh deal: 28 pyramid cards row by row from the top, left to right, and the stock
    // listed from its top card down (the order in which the cards are drawn); empty waste.
    static SolverPosition fromDeal(const std::vector<Card>& pyramid, const std::vector<Card>& stockTopFirst);

    [[nodiscard]] int pyramidCount() const;
    // The same cards in the same places (a pyramid card's area_id too), the same stock and
    // waste and the same recycles used: the solver's answer for one holds for the other.
    [[nodiscard]] bool samePosition(const SolverPosition& other) const;
    // An empty text when the position can be solved; otherwise why not (duplicate card,
    // area_id outside its row, more than 24 cards in stock and waste, a bad rank or suit).
    [[nodiscard]] std::string problem() const;
};

// Where a card of a move is taken from.
struct SolverCardPlace {
    CardArea area = PLACE;  // PLACE, HAND_CLOSED (top of the stock) or HAND_OPEN (top of the waste)
    int row = -1;           // pyramid row; -1 for the stock and the waste
    int area_id = -1;       // place in the pyramid row; -1 for the stock and the waste
    Card card;
};

// One step of a solution, in the order a player would make it.
struct SolverMove {
    enum Kind { Pair, King, Turn, Recycle };
    Kind kind = Turn;
    SolverCardPlace first;   // Pair and King
    SolverCardPlace second;  // Pair only

    bool operator==(const SolverMove& other) const;
};

// Two-letter card text, rank then suit ("Td", "As"), as the deck files write it.
std::string cardText(const Card& card);
// One line for a person: "pair 9h (row 6, place 2) + 4c (stock)", "king Kd (waste)", "turn".
std::string moveText(const SolverMove& move);
