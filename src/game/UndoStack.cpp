#include "game/UndoStack.h"

UndoStack* UndoStack::share() {
    static UndoStack* instance = new UndoStack();  // never destroyed, like every share()
    return instance;
}

void UndoStack::pushBack(const UndoRecord& info) {
    if (isInvalidUndoInfo(info)) return;
    records_.push_back(info);
    if (records_.size() <= static_cast<size_t>(kMaxRecords)) return;
    auto keep = records_.begin() + kMaxRecords / 4;
    // A pair's moved card is chained to its partner's record below it: they leave together.
    if (keep != records_.end() && keep->cardNum == UndoRecord::kChainedPair && keep->reopen == 1) ++keep;
    records_.erase(records_.begin(), keep);
}

UndoRecord UndoStack::pop() {
    if (records_.empty()) return UndoRecord();
    UndoRecord newest = records_.back();
    records_.pop_back();
    return newest;
}
