/*
 * Opens option boards over a table and keeps them on a stack, the newest last. A board is made by
 * the factory set for its kind, pushed, scaled, placed with or without a slide, and then added to
 * the table. The stack holds plain pointers and keeps no board alive, so a board has to leave it
 * before it is destroyed. A refresh takes down all stacked boards and posts one message per kind,
 * from the bottom up, to have them shown again in the same order.
 */
#include "screen/OptionBoardManager.h"

#include <algorithm>
#include <utility>

#include "bridge/HostBridge.h"
#include "bridge/MessageNames.h"
#include "bridge/ScreenCtrl.h"
#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "screen/OptionBaseBoard.h"
#include "screen/ScreenMetrics.h"
#include "screen/SoundCtrl.h"

OptionBoardManager* OptionBoardManager::share() {
    static OptionBoardManager* instance = new OptionBoardManager();
    return instance;
}

void OptionBoardManager::pushBuck(OptionBaseBoard* board) {
    if (board) boards_.push_back(board);
}

void OptionBoardManager::pop() {
    if (!boards_.empty()) boards_.pop_back();
}

OptionBaseBoard* OptionBoardManager::getTheLastBoard() const {
    return boards_.empty() ? nullptr : boards_.back();
}

// Takes off only the topmost entry of this board: from A, B, A it leaves A, B. A reverse
// iterator's base() is one element further on, hence the std::next before it.
void OptionBoardManager::remove(OptionBaseBoard* board) {
    auto it = std::find(boards_.rbegin(), boards_.rend(), board);
    if (it != boards_.rend()) boards_.erase(std::next(it).base());
}

// Drops every entry of the board, however often it was pushed, so no pointer to it stays behind.
void OptionBoardManager::forget(OptionBaseBoard* board) { std::erase(boards_, board); }

bool OptionBoardManager::contains(const OptionBaseBoard* board) const {
    return std::find(boards_.begin(), boards_.end(), board) != boards_.end();
}

float OptionBoardManager::boardScale() {
    const engine::Size design = ScreenCtrl::isPortrait() ? kPortraitDesignSize : kLandscapeDesignSize;
    const engine::Size win = CLDWinSize();
    // The smaller ratio makes the design area fit both ways: a window 1.5 times the design width
    // and 1.2 times its height gives 1.2.
    return std::min(win.width / design.width, win.height / design.height);
}

void OptionBoardManager::fixScreen(OptionBaseBoard* board) const {
    if (board) board->setScale(boardScale());
}

float OptionBoardManager::getOffsetY(const OptionBaseBoard* board) const {
    if (!board) return 0;
    // The free space above a centred board, negative when the board is taller than the window. The
    // result is what is lacking up to kOffsetMargin: if that were 80, a board of 900 in a window
    // of 1000 would have a margin of 50 and get 30.
    const float margin = (CLDWinSize().height - board->getBgSize().height) * 0.5f;
    return margin < kOffsetMargin ? kOffsetMargin - margin : 0;
}

engine::Vec2 OptionBoardManager::restingPosition(const OptionBaseBoard* board) const {
    const engine::Size win = CLDWinSize();
    float y = win.height * 0.5f;
    // The portrait formula adds the offset and takes it away again; what stays is the win
    // board's raise.
    if (ScreenCtrl::isPortrait() && board && board->getOptionBoardType() == WIN) y += kWinBoardRaise;
    return {win.width * 0.5f, y};
}

OptionBaseBoard* OptionBoardManager::openBoard(intptr_t object, bool withEffect, engine::Node* table) {
    const std::optional<OptionBoardType> type = boardKindOf(object);
    if (!type || !table) return nullptr;
    if (!withEffect && *type == OTHER_RATE) return nullptr;  // never rebuilt after a turn
    // This reference keeps the board alive until the table holds it; the plain pointer returned
    // afterwards relies on the table.
    engine::RefPtr<OptionBaseBoard> board = createBoard(*type, withEffect);
    if (!board) return nullptr;
    place(board.get(), withEffect);
    table->addChild(board, kBoardZ);
    return board.get();
}

void OptionBoardManager::place(OptionBaseBoard* board, bool withEffect) {
    pushBuck(board);
    fixScreen(board);
    board->fitTitle();
    const engine::Vec2 rest = restingPosition(board);
    if (!withEffect) {
        board->setPosition(rest);
        HostBridge::current()->hideBanner();
        return;
    }
    const engine::Size win = CLDWinSize();
    // The slide starts with the board's position on the window's top edge, already centred across,
    // so it moves only vertically. The easing carries it slightly past its resting place and back.
    board->setPosition(win.width * 0.5f, win.height);
    board->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideInTime, rest)));
    HostBridge::current()->hideBanner();
    SoundCtrl::playSound(OptionBaseBoard::kSlideInSound);
    HostBridge::current()->tryToHideMoreGameIcon();
}

void OptionBoardManager::refreshBoards() {
    if (boards_.empty()) return;
    // Emptied first: removing a board destroys it, and a destroyed board takes itself off the stack.
    const std::vector<OptionBaseBoard*> shown = std::exchange(boards_, {});
    std::vector<OptionBoardType> types;
    for (OptionBaseBoard* board : shown) {
        // The kind is read before the removal, since the board may no longer exist after it.
        types.push_back(board->getOptionBoardType());
        board->removeFromParent();
    }
    for (OptionBoardType type : types) {
        engine::MessageBus::share()->post(Msg::kShowOptionBoardWithoutEffect, static_cast<intptr_t>(type));
    }
}

engine::RefPtr<OptionBaseBoard> OptionBoardManager::createBoard(OptionBoardType type, bool withEffect) const {
    const int index = static_cast<int>(type);
    // The kind indexes the factory array, so a value outside it must be turned away first. A kind
    // without a factory is logged and gives null, which openBoard passes on.
    if (index < 0 || index >= kOptionBoardTypeCount) return nullptr;
    if (factories_[index]) return factories_[index](withEffect);
    engine::Log::debug("[boards] no board of kind %d in the game yet", index);
    return nullptr;
}

// Returns a copy, empty when the kind is out of range or has no factory, so test it before
// calling.
OptionBoardManager::BoardFactory OptionBoardManager::boardFactory(OptionBoardType type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kOptionBoardTypeCount ? factories_[index] : BoardFactory();
}

void OptionBoardManager::setBoardFactory(OptionBoardType type, BoardFactory factory) {
    const int index = static_cast<int>(type);
    // A kind out of range is ignored. An empty factory takes the kind out of use again.
    if (index >= 0 && index < kOptionBoardTypeCount) factories_[index] = std::move(factory);
}
