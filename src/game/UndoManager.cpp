/*
 * Stores undo records last in, first out; invalid ones are refused on entry, so popping one means
 * the stack is empty.
 */
#include "game/UndoManager.h"

UndoManager* UndoManager::share() {
    static UndoManager* instance = new UndoManager();  // never destroyed, like every share()
    return instance;
}

void UndoManager::pushBack(const UndoInfo& info) {
    if (!isInvalidUndoInfo(info)) records_.push_back(info);
}

UndoInfo UndoManager::pop() {
    if (records_.empty()) return UndoInfo();
    UndoInfo newest = records_.back();
    records_.pop_back();
    return newest;
}
