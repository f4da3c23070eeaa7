/*
 * Opens boards over the table and remembers which are shown, the topmost last. openBoard() has the
 * factory registered for the kind build the board, place() puts it on the stack, scales and
 * positions it, and the table then owns it. The stack holds plain pointers, so a board must leave
 * it no later than its destruction, which forget() ensures.
 */
#include "screen/BoardStack.h"

#include <algorithm>
#include <utility>

#include "bridge/HostBridge.h"
#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "screen/BaseBoard.h"
#include "screen/ScreenMetrics.h"
#include "screen/SoundSwitch.h"

// Nothing here deletes the instance, so a board destroyed late in shutdown can still call forget()
// on it.
BoardStack* BoardStack::share() {
    static BoardStack* instance = new BoardStack();
    return instance;
}

void BoardStack::pushBuck(BaseBoard* board) {
    if (board) boards_.push_back(board);
}

void BoardStack::pop() {
    if (!boards_.empty()) boards_.pop_back();
}

BaseBoard* BoardStack::getTheLastBoard() const { return boards_.empty() ? nullptr : boards_.back(); }

void BoardStack::remove(BaseBoard* board) {
    auto it = std::find(boards_.rbegin(), boards_.rend(), board);
    // A reverse iterator's base() is one element further on, hence the step by one: in {A, B, C} a
    // search for B erases B and not C. A board not on the stack changes nothing.
    if (it != boards_.rend()) boards_.erase(std::next(it).base());
}

// Called from the board's destructor, so the pointer is only compared, not followed.
void BoardStack::forget(BaseBoard* board) { std::erase(boards_, board); }

bool BoardStack::contains(const BaseBoard* board) const {
    return std::find(boards_.begin(), boards_.end(), board) != boards_.end();
}

float BoardStack::boardScale() {
    const engine::Size design = ScreenShape::isPortrait() ? kPortraitDesignSize : kLandscapeDesignSize;
    const engine::Size win = CLDWinSize();
    // The smaller ratio lets both sides fit: ratios of 2 and 1.5 give 1.5.
    return std::min(win.width / design.width, win.height / design.height);
}

void BoardStack::fixScreen(BaseBoard* board) const {
    if (board) board->setScale(boardScale());
}

float BoardStack::getOffsetY(const BaseBoard* board) const {
    if (!board) return 0;
    const float margin = (CLDWinSize().height - board->getBgSize().height) * 0.5f;
    // What the space above the board lacks to reach kOffsetMargin. A board as high as the window
    // has no margin and gets the full kOffsetMargin.
    return margin < kOffsetMargin ? kOffsetMargin - margin : 0;
}

engine::Vec2 BoardStack::restingPosition(const BaseBoard* board) const {
    const engine::Size win = CLDWinSize();
    float y = win.height * 0.5f;
    // The portrait formula adds the offset and takes it away again; what stays is the win
    // board's raise.
    if (ScreenShape::isPortrait() && board && board->getOptionBoardType() == WIN) y += kWinBoardRaise;
    return {win.width * 0.5f, y};
}

BaseBoard* BoardStack::openBoard(intptr_t object, bool withEffect, engine::Node* table) {
    const std::optional<BoardKind> type = boardKindOf(object);
    if (!type || !table) return nullptr;
    if (!withEffect && *type == OTHER_RATE) return nullptr;  // never rebuilt after a turn
    // This reference keeps the new board alive until addChild() below; the pointer returned is the
    // table's to own.
    engine::RefPtr<BaseBoard> board = createBoard(*type, withEffect);
    if (!board) return nullptr;
    place(board.get(), withEffect);
    table->addChild(board, kBoardZ);
    return board.get();
}

void BoardStack::place(BaseBoard* board, bool withEffect) {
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
    // The slide starts with the board's middle on the window's top edge.
    board->setPosition(win.width * 0.5f, win.height);
    board->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideInTime, rest)));
    HostBridge::current()->hideBanner();
    SoundSwitch::playSound(BaseBoard::kSlideInSound);
    HostBridge::current()->tryToHideMoreGameIcon();
}

void BoardStack::refreshBoards() {
    if (boards_.empty()) return;
    // Emptied first: removing a board destroys it, and a destroyed board takes itself off the stack.
    const std::vector<BaseBoard*> shown = std::exchange(boards_, {});
    std::vector<BoardKind> types;
    // The kind is read before the removal, which may destroy the board. Going from bottom to top
    // lets the requests follow the old stacking order.
    for (BaseBoard* board : shown) {
        types.push_back(board->getOptionBoardType());
        board->removeFromParent();
    }
    for (BoardKind type : types) {
        engine::MessageBus::share()->post(Msg::kShowOptionBoardWithoutEffect, static_cast<intptr_t>(type));
    }
}

engine::RefPtr<BaseBoard> BoardStack::createBoard(BoardKind type, bool withEffect) const {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kBoardKindCount) return nullptr;
    // An entry without a factory is empty and must not be called; openBoard() then returns null.
    if (factories_[index]) return factories_[index](withEffect);
    engine::Log::debug("[boards] no board of kind %d in the game yet", index);
    return nullptr;
}

BoardStack::BoardFactory BoardStack::boardFactory(BoardKind type) const {
    const int index = static_cast<int>(type);
    return index >= 0 && index < kBoardKindCount ? factories_[index] : BoardFactory();
}

void BoardStack::setBoardFactory(BoardKind type, BoardFactory factory) {
    const int index = static_cast<int>(type);
    if (index >= 0 && index < kBoardKindCount) factories_[index] = std::move(factory);
}
