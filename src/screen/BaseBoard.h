#pragma once

#include <string>

#include "bridge/BoardKind.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class NineSliceSprite;
}
class FontLabel;

// The base of every board that opens over the game table: a touch blocker and a dark layer over
// the table, a light background of the window's size, a dark title bar with the board's title
// and a close button at its right end. The board sits at the window's middle, scaled to fit
// (BoardStack), and is on the manager's stack while it is shown.
//
// Boards built from a layout file load it with loadLayout(), usually hide the base title bar
// and close menu (their layout brings its own) and close with slideDownAndRemove().
class BaseBoard : public engine::Node {
public:
    // The menu holding the base close button; boards with their own close hide it by this tag.
    static constexpr int kDoneMenuTag = 9999;
    static constexpr int kDoneMenuZ = 10;
    static constexpr const char* kBackgroundFile = "Pic/UI_play2.png";
    static constexpr const char* kTitleBarFile = "Pic/UI-TitleBar-Black.png";
    static constexpr const char* kCloseFile = "Pic/UI_Button_close.png";
    static constexpr const char* kClosePressedFile = "Pic/UI_Button_close_press.png";
    static constexpr const char* kSlideInSound = "sound/main_menu_slide_in-wav.wav";
    static constexpr const char* kSlideOutSound = "sound/main_menu_slide_out-wav.wav";
    static constexpr float kTitleBarHeight = 115;
    // The title bar is this much narrower than the background, and this far left of its middle.
    static constexpr float kTitleBarInset = 3;
    static constexpr float kCloseButtonHeight = 110;
    static constexpr float kTitleScale = 0.7f;
    // Leaving: the generic close drops the board out through the bottom in this time, and so does
    // a board's own close by one window height.
    static constexpr float kCloseTime = 0.2f;

    BaseBoard();
    ~BaseBoard() override;

    using engine::Node::init;
    // Stores the kind, blocks the touches below, dims the table, then builds the background, the
    // title bar and the close menu. False only when the node itself cannot be set up.
    virtual bool init(BoardKind type);
    virtual void initBg();
    virtual void initHead(BoardKind type);
    // The boards that close their own way (sliding down by one window height) call this first:
    // it takes the topmost board off the stack.
    virtual void closeEffect();
    // The board's scale for the window in the current orientation.
    virtual void fixScreen();
    virtual void initDoneMenu();
    // The generic close (the base close button and the device's back button): drops the board
    // out through the bottom of the screen, then removes it. The stack is popped at once. A
    // second close of a board already leaving does nothing.
    virtual void menuDoneCallBack(engine::Ref* sender);
    virtual void removeSelfCallFunc();
    [[nodiscard]] virtual BoardKind getOptionBoardType() const { return type_; }
    virtual void setOptionBoardType(BoardKind type) { type_ = type; }

    // The background's content size times the board's scale.
    [[nodiscard]] engine::Size getBgSize() const;
    // True from the start of a close until the board is removed.
    [[nodiscard]] bool isClosing() const { return closing_; }

    [[nodiscard]] engine::NineSliceSprite* getBackground() const { return background_; }
    [[nodiscard]] engine::NineSliceSprite* getTitleBar() const { return titleBar_; }
    [[nodiscard]] FontLabel* getTitleLabel() const { return titleLabel_; }
    // The root of the board's layout tree; null for boards drawn from code.
    [[nodiscard]] engine::Node* getRootNode() const { return root_; }

    // Keeps the title on one line clear of the close button at the end of its bar, shrinking
    // it when a language's word runs long: the framework's own title and close, and a layout's
    // "TextTitle" label and "ButtonClose". The board manager calls it when it places a board;
    // a board that sets its title again (a language change) calls it once more.
    void fitTitle();

protected:
    // Loads uiforms/port/<name>_port.csb or uiforms/land/<name>_land.csb for the current
    // orientation and adds its root, anchored at its middle, at the board's origin. Null (one
    // log line from the loader) when the file cannot be read; the board stays closable.
    engine::Node* loadLayout(const std::string& name);
    // Hides the base title bar, its label and the close menu.
    void hideBaseHead();
    // The layout root drops in from one window height above to its place, with a spring.
    void slideLayoutIn();
    // The own close of the layout boards: off the stack, one window height down in kCloseTime,
    // then removed; the slide-out sound at once.
    void slideDownAndRemove();
    // Starts a close: false when one has already started.
    bool beginClose();

    engine::NineSliceSprite* background_ = nullptr;
    engine::NineSliceSprite* titleBar_ = nullptr;
    FontLabel* titleLabel_ = nullptr;
    engine::Node* root_ = nullptr;

private:
    BoardKind type_ = ROOT_OPTION;
    bool closing_ = false;
};
