#pragma once

#include <vector>

#include "engine/core/Node.h"

// The table's animations under way that the game must wait for: fly-offs of removed cards,
// turns of the stock, undo flights and the manual hint. A flight lasts while any of its nodes
// is still in the scene, so it ends by itself when its last node removes itself, and nothing
// has to be counted by hand. Dropping a flight takes its nodes out of the scene: their actions
// stop and their end call-backs never run (the game model already holds the result).
class FlightTracker {
public:
    enum class Kind { FlyOff, Turn, Undo, Hint };

    // Follows a flight made of the given nodes.
    void add(Kind kind, const std::vector<engine::Node*>& nodes);
    // No flight under way.
    [[nodiscard]] bool empty() const;
    // Flights of one kind under way.
    [[nodiscard]] int count(Kind kind) const;
    [[nodiscard]] bool any(Kind kind) const { return count(kind) > 0; }
    // Takes every flight's nodes out of the scene and forgets them (a new game, a reset).
    void dropAll();

private:
    struct Flight {
        Kind kind;
        std::vector<engine::RefPtr<engine::Node>> nodes;
        [[nodiscard]] bool underWay() const;
    };
    void forgetEnded();

    std::vector<Flight> flights_;
};
