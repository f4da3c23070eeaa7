// The solver's outside input: deck text as `pyramid-solver` reads it (two-letter cards or a
// deal string followed by the stock) and the positions it is then asked to solve. A first byte
// of 0 makes the rest a raw position instead: pairs of bytes give a card and its place, so
// partly cleared pyramids, odd places and crowded hands reach the solver too.
#include <cstdint>
#include <string>
#include <vector>

#include "game/PyramidSolver.h"
#include "game/PyramidSolverDeck.h"

namespace {

// A small budget: the target looks for crashes and wrong shapes, not for verdicts.
constexpr SolverLimits kLimits{2000, 0, 12};

void solveChecked(const SolverPosition& position, int draw, int recycles) {
    PyramidSolver solver(SolverRules{draw, recycles}, kLimits);
    const SolverResult result = solver.solve(position);
    const bool valid = position.problem().empty();
    if (valid == (result.verdict == SolverVerdict::Invalid)) __builtin_trap();
    if (result.verdict != SolverVerdict::Winnable && !result.moves.empty()) __builtin_trap();
    if (result.states > kLimits.maxStates) __builtin_trap();
}

SolverPosition rawPosition(const uint8_t* data, size_t size) {
    SolverPosition position;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const Card card(data[i] % 14, static_cast<CardColor>((data[i] / 14) % 4), true, data[i + 1] % 9 - 1);
        const int where = data[i + 1] / 9 % 9;  // rows 0..6, then stock and waste
        if (where < SolverPosition::kRowCount) {
            position.rows[static_cast<size_t>(where)].push_back(card);
        } else {
            (where == 7 ? position.stock : position.waste).push_back(Card(card.number, card.color, true, -1));
        }
    }
    return position;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0 && data[0] == 0) {
        const SolverPosition position = rawPosition(data + 1, size - 1);
        solveChecked(position, size % 2 == 0 ? 1 : 3, static_cast<int>(size % 4) - 1);
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SolverDeck::ReadResult deck = SolverDeck::read(text);
    if (deck.ok) {
        if (deck.pyramid.size() != 28 || deck.stock.size() != 24 || !deck.error.empty()) __builtin_trap();
        if (!deck.position().problem().empty()) __builtin_trap();  // a deck read whole is playable
        solveChecked(deck.position(), 1, SolverRules::kUnlimited);
        solveChecked(deck.position(), 3, 2);
    } else if (deck.error.rfind("line ", 0) != 0) {
        __builtin_trap();  // every complaint names its line
    }
    std::vector<Card> pyramid;
    std::string error;
    if (SolverDeck::parseDealString(text, pyramid, error) && SolverDeck::dealString(pyramid) != text)
        __builtin_trap();
    return 0;
}
