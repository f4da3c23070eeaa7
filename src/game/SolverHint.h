#pragma once

#include "game/Hint.h"
#include "game/Pyramid.h"
#include "game/SolverPosition.h"

// The hint that shows one step of the solver's winning line, in the form of the table's own
// hints: the card to move first and its partner, a King alone, or turning the stock.
namespace SolverHint {

// The step as a hint on the pyramid as it stands (the solver names pyramid cards by their
// place in the row, a hint by their index in it). A pair of a stock or waste card with a
// pyramid card moves the stock or waste card; the pair of the waste top with the stock top,
// which the plain hint never offers, moves the waste top onto the stock top. The invalid hint
// when a card of the step is not in the pyramid.
Hint tipOf(const SolverMove& move, const Pyramid& place);

}  // namespace SolverHint
