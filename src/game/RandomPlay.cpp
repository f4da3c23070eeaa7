/*
 * Drives a game with random legal moves. playOne asks pick for a step, pick draws from what
 * legalSteps lists, and play passes the choice to the game. The list is built afresh from the
 * current position each time, and its order matters: pick relies on the turn being last.
 */
#include "game/RandomPlay.h"

#include "game/CardArea.h"

std::vector<RandomPlay::Step> RandomPlay::legalSteps(const PyramidGame& game) {
    std::vector<CardSpot> free;
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        const PyramidRow* row = game.place().row(r);
        for (int i = 0; row != nullptr && i < row->queue.size(); ++i)
            if (!game.exposedCardAt(CardSpot::pyramid(r, i)).isInvalidCard())
                free.push_back(CardSpot::pyramid(r, i));
    }
    for (const CardSpot& top : {CardSpot::stockTop(), CardSpot::wasteTop()})
        if (!game.exposedCardAt(top).isInvalidCard()) free.push_back(top);

    std::vector<Step> steps;
    for (size_t i = 0; i < free.size(); ++i) {
        const Card card = game.exposedCardAt(free[i]);
        if (card.isKing()) steps.push_back(Step{Step::King, free[i], {}});
        // Starting at i + 1 lists each pair once and never matches a card with itself; with three
        // free cards it tries 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < free.size(); ++j)
            if (card.pairsWith(game.exposedCardAt(free[j])))
                steps.push_back(Step{Step::Pair, free[i], free[j]});
    }
    if (game.hand().canFlip() || (game.hand().canShuffle() && !game.stockSpent()))
        steps.push_back(Step{Step::Turn, {}, {}});
    return steps;
}

std::optional<RandomPlay::Step> RandomPlay::pick(const PyramidGame& game, GameRandom& random) {
    const std::vector<Step> steps = legalSteps(game);
    if (steps.empty()) return std::nullopt;
    const bool canTurn = steps.back().kind == Step::Turn;
    const int removals = static_cast<int>(steps.size()) - (canTurn ? 1 : 0);
    // When the turn is the only step, removals is 0 and no coin is drawn. Past this line removals
    // is at least 1, so below has a range to draw from.
    if (canTurn && (removals == 0 || random.below(2) == 0)) return steps.back();
    return steps[static_cast<size_t>(random.below(removals))];
}

bool RandomPlay::playOne(PyramidGame& game, GameRandom& random) {
    const std::optional<Step> step = pick(game, random);
    return step && play(game, *step);
}

bool RandomPlay::play(PyramidGame& game, const Step& step) {
    switch (step.kind) {
        case Step::Pair:
            return static_cast<bool>(game.removePair(step.first, step.second));
        case Step::King:
            return static_cast<bool>(game.removeKing(step.first));
        case Step::Turn:
            return static_cast<bool>(game.turnStock());
    }
    return false;
}
