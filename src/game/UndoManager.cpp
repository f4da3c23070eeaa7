#include "game/UndoManager.h"

UndoManager* UndoManager::share() {
    static UndoManager* instance = new UndoManager();  // never destroyed, like every share()
    return instance;
}

void UndoManager::pushBack(const UndoInfo& info) {
    if (isInvalidUndoInfo(info)) return;
    records_.push_back(info);
    if (records_.size() <= static_cast<size_t>(kMaxRecords)) return;
    auto keep = records_.begin() + kMaxRecords / 4;
    // A pair's moved card is chained to its partner's record below it: they leave together.
    if (keep != records_.end() && keep->cardNum == UndoInfo::kChainedPair && keep->reopen == 1) ++keep;
    records_.erase(records_.begin(), keep);
}

UndoInfo UndoManager::pop() {
    if (records_.empty()) return UndoInfo();
    UndoInfo newest = records_.back();
    records_.pop_back();
    return newest;
}
