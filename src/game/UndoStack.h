#pragma once

#include <vector>

#include "game/UndoRecord.h"

// The undo stack of the running game, newest record last. It is bounded, so that endless play
// keeps memory and the saved record flat: past kMaxRecords the oldest quarter is dropped (a
// pair's two records always together). The game's stack is the process-wide share(); headless
// drivers keep stacks of their own.
class UndoStack {
public:
    static constexpr int kMaxRecords = 600;

    static UndoStack* share();

    // Appends a record; the invalid record (cardNum 0) is ignored.
    void pushBack(const UndoRecord& info);
    // Removes and returns the newest record; the invalid record when the stack is empty.
    UndoRecord pop();
    [[nodiscard]] static bool isInvalidUndoInfo(const UndoRecord& info) { return info.cardNum == 0; }
    void clear() { records_.clear(); }

    [[nodiscard]] int getCount() const { return static_cast<int>(records_.size()); }
    // The newest record without removing it; the invalid record when empty.
    [[nodiscard]] UndoRecord top() const { return records_.empty() ? UndoRecord() : records_.back(); }
    // Every record, oldest first: a solver or a replay walks the stack without popping it.
    [[nodiscard]] const std::vector<UndoRecord>& records() const { return records_; }

private:
    std::vector<UndoRecord> records_;
};
