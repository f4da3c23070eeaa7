#pragma once

#include <vector>

#include "engine/core/Node.h"

// The table's animations under way that the game must wait for: fly-offs of removed cards,
// turns of the stock, undo flights and the manual hint. A flight lasts while any of its nodes is
// in the scene and still runs an action tagged kFlightTag, so it ends by itself when its last
// card comes to rest, and nothing has to be counted by hand. A card that a later move sends
// elsewhere keeps the flight it belonged to going until it rests. Dropping the flights stops
// their actions: their end call-backs never run (the game model already holds the result, and
// the view shows it again).
class FlightTracker {
public:
    enum class Kind { FlyOff, Turn, Undo, Hint };
    // The tag of every flight's actions (the table view's card flights and the hint's).
    static constexpr int kFlightTag = 0x7AB1;

    // Follows a flight made of the given nodes; nothing for no nodes.
    void add(Kind kind, const std::vector<engine::Node*>& nodes);
    // No flight under way.
    [[nodiscard]] bool empty() const;
    // Flights of one kind under way.
    [[nodiscard]] int count(Kind kind) const;
    [[nodiscard]] bool any(Kind kind) const { return count(kind) > 0; }
    // Stops every flight's actions and forgets them (a new game, a reset).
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
