#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"
#include "screen/BaseBoard.h"

// The rules of the game on one board: a welcome, the goal, pairs that make 13, the King on its
// own and the ranks of the face cards, each text beside small cards that show it. Opened from the
// root options board and once after the very first deal. It arrives by the framework's slide-in
// and leaves by its close button (down by one window height) or the back button.
class HowToPlayBoard : public BaseBoard {
public:
    static constexpr const char* kLayoutName = "Help";
    // A text inside a panel of the layout wraps at this share of the panel's width.
    static constexpr float kWrapShare = 0.9f;

    using BaseBoard::init;
    // The opening handler makes the board and runs this; false when the board cannot be set up.
    bool init() override;
    void initRootCSBNode();
    void handleButton();
    // The six texts in the current language.
    void updateLanguage();
    void btnCloseCallBack(engine::Ref* sender, engine::TouchEventType type);
    void closeEffect() override;
};
