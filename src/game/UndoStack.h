#pragma once

#include <deque>
#include <optional>

#include "game/UndoSnapshot.h"

// The undo stack of the running game: the game as it stood before each move, newest last. It
// is bounded, so that endless play keeps memory and the saved record flat: past kMaxSnapshots
// the oldest snapshot is dropped. The game's stack is the process-wide share(); headless
// drivers keep stacks of their own.
class UndoStack {
public:
    // About 1.7 KB each in memory and 190 bytes in the saved record (bench_undo_trail).
    static constexpr int kMaxSnapshots = 1000;

    static UndoStack* share();

    void pushBack(UndoSnapshot snapshot);
    // Removes and returns the newest snapshot; nothing when the stack is empty.
    std::optional<UndoSnapshot> pop();
    void clear() { snapshots_.clear(); }

    [[nodiscard]] int getCount() const { return static_cast<int>(snapshots_.size()); }
    // Every snapshot, oldest first.
    [[nodiscard]] const std::deque<UndoSnapshot>& snapshots() const { return snapshots_; }

private:
    std::deque<UndoSnapshot> snapshots_;
};
