#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bridge/BoardKind.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

class BaseBoard;

// The stack of the boards shown over the game table, the first opened first, and how a board is
// opened on the table: made by its kind, fitted to the window, slid in from the top edge to its
// resting place in the window's middle (or placed there at once after the device turned).
// The stack does not own the boards; the table's node tree does.
class BoardStack {
public:
    // On the table.
    static constexpr int kBoardZ = 100;
    static constexpr float kSlideInTime = 0.3f;
    // The win board rests this much higher in portrait.
    static constexpr float kWinBoardRaise = 90;
    // A board's background keeps at least this much of the window's height free above and below.
    static constexpr float kOffsetMargin = 120;

    static BoardStack* share();

    void pushBuck(BaseBoard* board);
    // Drops the topmost entry; the board itself is not touched.
    void pop();
    [[nodiscard]] int size() const { return static_cast<int>(boards_.size()); }
    [[nodiscard]] BaseBoard* getTheLastBoard() const;
    // Takes this board off the stack wherever it is (a closing board is the topmost one in every
    // ordinary case; a board that opened another and then closes itself is not).
    void remove(BaseBoard* board);
    // The same, for a board that is being destroyed.
    void forget(BaseBoard* board);
    [[nodiscard]] bool contains(const BaseBoard* board) const;
    [[nodiscard]] const std::vector<BaseBoard*>& getBoards() const { return boards_; }

    // The smaller of window width / design width and window height / design height, with the
    // 720 x 1280 design in portrait and 1280 x 720 in landscape.
    [[nodiscard]] static float boardScale();
    // Sets that scale on the board; null is ignored.
    void fixScreen(BaseBoard* board) const;
    // How far the board's background falls short of a 120-unit margin above and below.
    [[nodiscard]] float getOffsetY(const BaseBoard* board) const;
    // The window's middle, 90 higher for the win board in portrait.
    [[nodiscard]] engine::Vec2 restingPosition(const BaseBoard* board) const;

    // Opens the board that a "msgShowOptionBoard" (withEffect) or "msgShowOptionBoardWithOutEffect"
    // object names on `table`, which the caller has found not busy. With the effect the board
    // slides in from the top edge with the slide-in sound, the banner and the more-games icon
    // hidden; without it, it stands at its resting place at once and only the banner is hidden.
    // Null (nothing shown, nothing pushed) for a kind outside 0 … 21, a kind that has no board,
    // kind 19 without the effect, or a board that cannot be made.
    BaseBoard* openBoard(intptr_t object, bool withEffect, engine::Node* table);

    // After the table switched its layout to the other orientation: every shown board is removed
    // and the stack emptied, then for each of them, in their old order, a
    // "msgShowOptionBoardWithOutEffect" of its kind is posted.
    void refreshBoards();

    // Makes the board of a kind as the opening handlers do, by the factory its subsystem set at
    // launch (registerOptionBoards, registerThemeBoards …); a kind without one gives null and a
    // log line.
    using BoardFactory = std::function<engine::RefPtr<BaseBoard>(bool withEffect)>;
    [[nodiscard]] engine::RefPtr<BaseBoard> createBoard(BoardKind type, bool withEffect) const;
    // Sets who makes the board of a kind; an empty factory leaves the kind without a board.
    void setBoardFactory(BoardKind type, BoardFactory factory);
    [[nodiscard]] BoardFactory boardFactory(BoardKind type) const;

private:
    BoardStack() = default;
    void place(BaseBoard* board, bool withEffect);

    std::vector<BaseBoard*> boards_;
    BoardFactory factories_[kBoardKindCount];
};
