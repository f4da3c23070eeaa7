/*
 * Holds the list of running flights and works out their state on demand from the nodes themselves.
 * An ended flight stays listed until the next add sweeps it out, so empty and count test each
 * entry rather than the list's size.
 */
#include "table/FlightTracker.h"

#include <algorithm>

bool FlightTracker::Flight::underWay() const {
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const auto& node) {
                           return node->getParent() != nullptr && node->getActionByTag(kFlightTag) != nullptr;
                       });
}

void FlightTracker::add(Kind kind, const std::vector<engine::Node*>& nodes) {
    // A flight whose action has not started yet counts as ended here, so start its action before
    // adding another flight, or this sweep drops it.
    forgetEnded();
    Flight flight{kind, {}};
    for (engine::Node* node : nodes) {
        if (node != nullptr) flight.nodes.emplace_back(node);
    }
    if (!flight.nodes.empty()) flights_.push_back(std::move(flight));
}

bool FlightTracker::empty() const {
    return std::none_of(flights_.begin(), flights_.end(), [](const Flight& f) { return f.underWay(); });
}

int FlightTracker::count(Kind kind) const {
    return static_cast<int>(std::count_if(flights_.begin(), flights_.end(), [kind](const Flight& f) {
        return f.kind == kind && f.underWay();
    }));
}

void FlightTracker::dropAll() {
    // Taken out of the list first: removing a node can run code that asks the tracker.
    std::vector<Flight> dropped = std::move(flights_);
    flights_.clear();
    for (const Flight& flight : dropped) {
        // Only the tagged actions stop; the node keeps its parent and its other actions.
        for (const auto& node : flight.nodes) node->stopAllActionsByTag(kFlightTag);
    }
}

void FlightTracker::forgetEnded() {
    flights_.erase(
        std::remove_if(flights_.begin(), flights_.end(), [](const Flight& f) { return !f.underWay(); }),
        flights_.end());
}
