#pragma once

#include "results/ThanksBoard.h"

// The thanks after the first rating: new card backs wait in the options.
class RateSuccessBoard : public ThanksBoard {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI-Box-TipBox-Bg.png";
    static constexpr engine::Size kBackgroundSize{640, 320};
    static constexpr const char* kTextKey = "Congratulation! Check new card back in option";

    RateSuccessBoard()
        : ThanksBoard({RATE_SUCCESS, kBackgroundFile, kBackgroundSize, kTextKey, "Pic/UI-Button-Blue.png",
                       "Pic/UI-Button-Blue-Press.png"}) {}
};
