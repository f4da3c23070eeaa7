/*
 * Builds solver positions from rank lists, replays lists of solver moves and searches small
 * positions exhaustively. areasOf turns a SolverPosition into an Areas value, and moves are
 * carried out on that: removals through take, turns through StockRules. replay walks one given
 * list and names the first move it refuses, while BruteForce branches into the successors of a
 * position and remembers visited ones by a text key. Each search node owns its Areas by value, so
 * trying one move leaves the starting point of the others as it was.
 */
#pragma once

// Independent judges of the solver for the tests: a replay of a solution on the game's own
// model (areas, coverage test, stock rules), and a plain exhaustive search over small
// positions that shares no code with the solver.

#include <string>
#include <unordered_set>
#include <vector>

#include "game/Pyramid.h"
#include "game/PyramidSolver.h"
#include "game/StockAndWaste.h"
#include "game/StockRules.h"

namespace solver_referee {

// Rows given as rank lists; every card of row r gets area_id = its index. Suits run through
// the four so that small test positions hold distinct cards.
inline SolverPosition positionOf(const std::vector<std::vector<int>>& rows,
                                 const std::vector<int>& stockBottomFirst,
                                 const std::vector<int>& wasteBottomFirst = {}) {
    SolverPosition p;
    // The counter runs on through rows, stock and waste, so card n, counted from 0, gets suit n %
    // 4. Equal ranks that stand four cards apart would therefore get the same suit and be the same
    // card.
    int suit = 0;
    auto next = [&suit](int number, int areaId) {
        return Card(number, static_cast<CardColor>(suit++ % 4), true, areaId);
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t i = 0; i < rows[r].size(); ++i)
            p.rows[r].push_back(next(rows[r][i], static_cast<int>(i)));
    }
    // Stock and waste cards have no place in a row and get -1. The last rank of each list becomes
    // the top card.
    for (int n : stockBottomFirst) p.stock.push_back(next(n, -1));
    for (int n : wasteBottomFirst) p.waste.push_back(next(n, -1));
    return p;
}

struct Areas {
    Pyramid pyramid;
    StockAndWaste hand;
};

inline Areas areasOf(const SolverPosition& position) {
    Areas areas;
    for (int r = 0; r < SolverPosition::kRowCount; ++r) {
        areas.pyramid.initQueue(r, CardPile(position.rows[static_cast<size_t>(r)]));
    }
    areas.hand.init(CardPile(position.stock), CardPile(position.waste));
    return areas;
}

// Takes the card of one place off the model, or explains why it cannot.
inline std::string take(Areas& areas, const SolverCardPlace& place) {
    // Empty text means success, and the model changes only then. From the stock or the waste only
    // the last card can go, and it has to be the one the move names.
    if (place.area == HAND_CLOSED || place.area == HAND_OPEN) {
        CardPile& pile = place.area == HAND_CLOSED ? areas.hand.closedQueue() : areas.hand.openQueue();
        if (pile.isEmpty() || !(pile.getTheLastCard() == place.card))
            return cardText(place.card) + " is not on top";
        pile.removeTheLastCard();
        return {};
    }
    const PyramidRow* row = areas.pyramid.row(place.row);
    if (row == nullptr) return "no row " + std::to_string(place.row);
    // The row is searched by place, not by index, because earlier removals shift the cards in the
    // queue. The index found serves for the removal once the card's identity and its cover have
    // been checked.
    for (int i = 0; i < row->queue.size(); ++i) {
        const Card card = row->queue[i];
        if (card.area_id != place.area_id) continue;
        if (!(card == place.card)) return cardText(place.card) + " is not at its place";
        if (!areas.pyramid.canPlaceTheCard(place.row, place.area_id)) return cardText(card) + " is covered";
        areas.pyramid.removeCardsAt(place.row, i);
        return {};
    }
    return cardText(place.card) + " is not in its row";
}

// Plays the moves on the model. Empty text when every move is legal and the pyramid ends empty.
inline std::string replay(const SolverPosition& position, const std::vector<SolverMove>& moves,
                          const SolverRules& rules) {
    Areas areas = areasOf(position);
    int recycles = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const SolverMove& move = moves[i];
        const std::string at = "move " + std::to_string(i) + " (" + moveText(move) + "): ";
        std::string why;
        switch (move.kind) {
            case SolverMove::Turn:
            case SolverMove::Recycle: {
                // The model decides whether this is a turn or a recycle, and the move has to
                // agree: a Turn on an empty stock is refused, and so is a Recycle while cards
                // remain.
                const bool recycle = !areas.hand.canFlip();
                if (recycle != (move.kind == SolverMove::Recycle)) return at + "the stock says otherwise";
                if (recycle && !areas.hand.canShuffle()) return at + "nothing to turn";
                // A negative limit means no limit. The count goes up before the comparison, so
                // with a limit of 1 the first recycle gives 1 and passes, and the second gives 2
                // and is refused.
                if (recycle && rules.recycleLimit >= 0 && ++recycles > rules.recycleLimit)
                    return at + "over the limit";
                StockRules::turn(areas.hand.closedQueue(), areas.hand.openQueue(), rules.drawCount == 3);
                break;
            }
            case SolverMove::King:
                if (move.first.card.number != Card::kKing) return at + "not a King";
                why = take(areas, move.first);
                break;
            case SolverMove::Pair:
                if (!move.first.card.pairsWith(move.second.card)) return at + "ranks do not add up to 13";
                why = take(areas, move.first);
                if (why.empty()) why = take(areas, move.second);
                break;
        }
        if (!why.empty()) return at + why;
    }
    return areas.pyramid.isEmpty() ? std::string() : "the pyramid is not cleared";
}

// Exhaustive search over every reachable position, states kept as text. Only for small
// positions: it knows nothing but the rules.
class BruteForce {
public:
    explicit BruteForce(SolverRules rules) : rules_(rules) {}

    bool winnable(const SolverPosition& start) {
        seen_.clear();
        // Used as a stack, this gives a depth-first search. States are marked when taken off, so
        // one may wait here twice but is expanded once. Without the marks, unlimited recycles
        // would go round the stock for good.
        std::vector<Node> todo{{areasOf(start), 0}};
        while (!todo.empty()) {
            Node node = todo.back();
            todo.pop_back();
            if (node.areas.pyramid.isEmpty()) return true;
            if (!seen_.insert(keyOf(node)).second) continue;
            for (auto& next : successors(node)) todo.push_back(next);
        }
        return false;
    }

    // The fewest steps (turns, recycles and removals, one each) that clear the pyramid, by a
    // breadth-first search; -1 when it cannot be cleared.
    int fewestSteps(const SolverPosition& start) {
        seen_.clear();
        std::vector<Node> level{{areasOf(start), 0}};
        // Level n holds the states first reached in n steps, so the first cleared pyramid met
        // gives the lowest count, and a start already cleared gives 0. Marking states as they
        // enter a level keeps longer ways to them out.
        seen_.insert(keyOf(level.front()));
        for (int steps = 0; !level.empty(); ++steps) {
            std::vector<Node> next;
            for (const auto& node : level) {
                if (node.areas.pyramid.isEmpty()) return steps;
                for (auto& child : successors(node)) {
                    if (seen_.insert(keyOf(child)).second) next.push_back(child);
                }
            }
            level.swap(next);
        }
        return -1;
    }

private:
    struct Node {
        Areas areas;
        int recycles;
    };
    struct Free {
        Card card;
        SolverCardPlace place;
    };

    // One byte per card (rank and suit), piles apart.
    std::string keyOf(const Node& node) const {
        std::string key;
        auto add = [&key](const std::vector<Card>& cards) {
            for (const auto& c : cards) key += static_cast<char>(c.number * 4 + c.color + c.area_id * 64);
            key += '/';
        };
        for (int r = 0; r < SolverPosition::kRowCount; ++r) add(node.areas.pyramid.getAllOpenCardsAt(r));
        add(node.areas.hand.getClosedQueue().cards);
        add(node.areas.hand.getOpenQueue().cards);
        // With a limit, the same cards with fewer recycles used can still do more, so the count is
        // part of the state. Without one it would make each round through the stock look new, so
        // it is left out.
        if (rules_.recycleLimit >= 0) key += static_cast<char>(node.recycles);
        return key;
    }

    std::vector<Free> freeCards(const Areas& areas) const {
        std::vector<Free> out;
        // Being open is not enough for a pyramid card; it has to be uncovered as well. The stock's
        // top card counts as free without a turn, beside the top of the waste.
        for (int r = 0; r < SolverPosition::kRowCount; ++r) {
            for (const auto& c : areas.pyramid.getAllOpenCardsAt(r)) {
                if (areas.pyramid.canPlaceTheCard(r, c.area_id)) out.push_back({c, {PLACE, r, c.area_id, c}});
            }
        }
        if (areas.hand.canFlip()) {
            const Card top = areas.hand.getTheLastCardOfClosedQue();
            out.push_back({top, {HAND_CLOSED, -1, -1, top}});
        }
        if (!areas.hand.getOpenQueue().isEmpty()) {
            const Card top = areas.hand.getTheLastCardOfOpenQue();
            out.push_back({top, {HAND_OPEN, -1, -1, top}});
        }
        return out;
    }

    std::vector<Node> successors(const Node& node) const {
        std::vector<Node> out;
        // Free cards are listed before anything is taken, so a card covered by its would-be
        // partner is not in the list. Starting j at i + 1 gives each pair once.
        const std::vector<Free> free = freeCards(node.areas);
        for (size_t i = 0; i < free.size(); ++i) {
            if (free[i].card.isKing()) {
                Node next = node;
                take(next.areas, free[i].place);
                out.push_back(next);
            }
            for (size_t j = i + 1; j < free.size(); ++j) {
                if (!free[i].card.pairsWith(free[j].card)) continue;
                Node next = node;
                // The returned texts are not needed: both cards are free, and taking the first
                // leaves the second within reach, by its place or on its own pile.
                take(next.areas, free[i].place);
                take(next.areas, free[j].place);
                out.push_back(next);
            }
        }
        // Read before the turn, because the turn itself refills an empty stock.
        const bool recycle = !node.areas.hand.canFlip();
        // This allows as many recycles as replay does: with a limit of 1, a node at 0 may recycle
        // and a node at 1 may not.
        if (node.areas.hand.canFlip() || (node.areas.hand.canShuffle() &&
                                          (rules_.recycleLimit < 0 || node.recycles < rules_.recycleLimit))) {
            Node next = node;
            StockRules::turn(next.areas.hand.closedQueue(), next.areas.hand.openQueue(),
                             rules_.drawCount == 3);
            next.recycles += recycle ? 1 : 0;
            out.push_back(next);
        }
        return out;
    }

    SolverRules rules_;
    std::unordered_set<std::string> seen_;
};

}  // namespace solver_referee
