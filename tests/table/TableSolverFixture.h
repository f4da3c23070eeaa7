#pragma once

// The game table with the solver at it: a shuffled deal resumed as the running game, moves made
// through the real touch handlers, and the checker's answers waited for before a frame is
// stepped, so that each test knows in which frame an answer arrives.

#include <string>
#include <utility>
#include <vector>

#include "TableSceneFixture.h"
#include "game/DealCode.h"
#include "game/PyramidSolver.h"
#include "game/PyramidSolverTrials.h"
#include "game/RandomPlay.h"
#include "table/TableSolver.h"

namespace table_test {

class TableSolverTest : public TableSceneTest {
protected:
    // A shuffled deck laid out as a fresh deal and saved as the running game.
    void saveShuffledDeal(uint64_t seed) {
        Pyramid place;
        StockAndWaste hand;
        DealDeck::shuffled(seed).toAreas(place, hand);
        place.openAllCard();
        saveGame(place, hand);
    }

    TableSolver& solver() { return *table().getSolver(); }

    // Lets the worker answer what the table asked, then one frame takes the answers in.
    void settleSolver() {
        step(1);
        solver().checker().waitUntilIdle();
        step(1);
        solver().checker().waitUntilIdle();
        step(1);
    }

    // Where the card of a spot lies on the screen.
    engine::Vec2 spotPosition(const CardSpot& spot) {
        if (spot.area == HAND_CLOSED) return stock();
        if (spot.area == HAND_OPEN) return waste();
        return view().placeOf(spot).position;
    }

    // Plays a step with the finger: a drag from one card to its partner, a tap on a King, a tap
    // on the draw button; then the flights end and the checker answers.
    void playByTouch(const RandomPlay::Step& s) {
        switch (s.kind) {
            case RandomPlay::Step::Pair:
                drag(spotPosition(s.first), spotPosition(s.second));
                break;
            case RandomPlay::Step::King:
                tap(spotPosition(s.first));
                break;
            case RandomPlay::Step::Turn:
                tapDraw();
                break;
        }
        step(kSettle);
        settleSolver();
    }

    static SolverVerdict verdictOf(const PyramidGame& game) {
        static PyramidSolver referee(SolverRules{1, SolverRules::kUnlimited});
        return referee.solve(game.position()).verdict;
    }

    // Taps the button of the notice whose caption key is `key`.
    bool tapNoticeButton(const std::string& key) {
        engine::Node* panel = solver().getNoticePanel();
        if (panel == nullptr) return false;
        for (const auto& child : panel->getChildren()) {
            if (child->getName() != key) continue;
            tap(panel->convertToWorldSpace(child->getPosition()));
            return true;
        }
        return false;
    }
};

}  // namespace table_test
