#pragma once

#include <string>
#include <vector>

#include "game/SolverPosition.h"

// Decks as text, for the solver's tool and benchmark.
//
// A deck is either 52 two-letter cards, rank then suit ("Td", "As"; ranks A23456789TJQK,
// suits cdhs), the 28 pyramid cards from the top row, left to right, then the 24 stock cards
// from the top of the stock down; or a deal string (below) followed by the 24 stock cards,
// again from the top, written either way. Spaces and line breaks are free.
//
// A deal string lists the 28 pyramid cards row by row from the top, each card as
// "suit-rank" in decimal (suit 0 spades, 1 hearts, 2 clubs, 3 diamonds) followed by one space,
// each row closed by "|".
namespace SolverDeck {

struct ReadResult {
    bool ok = false;
    std::vector<Card> pyramid;  // 28 cards, row by row; area_id is the place in the row
    std::vector<Card> stock;    // 24 cards, top of the stock first
    std::string error;          // "line 3: 'J' is not a card"

    [[nodiscard]] SolverPosition position() const { return SolverPosition::fromDeal(pyramid, stock); }
};

// Reads one deck. firstLine is the number of the text's first line in its file, for messages.
ReadResult read(const std::string& text, int firstLine = 1);

// The deal string of 28 pyramid cards given row by row.
std::string dealString(const std::vector<Card>& pyramid);
// The 28 cards of a deal string written exactly in that format (one space after each card,
// seven rows of 1..7 cards, no other characters); false with a reason otherwise.
bool parseDealString(const std::string& deal, std::vector<Card>& pyramid, std::string& error);

}  // namespace SolverDeck
