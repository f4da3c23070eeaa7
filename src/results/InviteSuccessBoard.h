#pragma once

#include "results/ThanksBoard.h"

// The thanks after the first invitation: new backdrops wait in the options.
class InviteSuccessBoard : public ThanksBoard {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI_play2.png";
    static constexpr engine::Size kBackgroundSize{640, 320};
    static constexpr const char* kTextKey = "Congratulation! Check new Backdrop in option";

    InviteSuccessBoard()
        : ThanksBoard({INVITE_SUCCESS, kBackgroundFile, kBackgroundSize, kTextKey, "Pic/UI_Button_Blue.png",
                       "Pic/UI_Button_Blue_Press.png"}) {}
};
