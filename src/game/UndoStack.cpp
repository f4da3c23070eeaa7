/*
 * Pushes and pops snapshots at the back of a deque, so the bound can drop the oldest from the
 * front.
 */
#include "game/UndoStack.h"

UndoStack* UndoStack::share() {
    static UndoStack* instance = new UndoStack();  // never destroyed, like every share()
    return instance;
}

void UndoStack::pushBack(UndoSnapshot snapshot) {
    snapshots_.push_back(std::move(snapshot));
    while (snapshots_.size() > static_cast<size_t>(kMaxSnapshots)) snapshots_.pop_front();
}

std::optional<UndoSnapshot> UndoStack::pop() {
    if (snapshots_.empty()) return std::nullopt;
    // Moved out first, because pop_back() destroys the element.
    UndoSnapshot newest = std::move(snapshots_.back());
    snapshots_.pop_back();
    return newest;
}
