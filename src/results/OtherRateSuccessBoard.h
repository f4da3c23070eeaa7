#pragma once

#include "engine/core/Geometry.h"
#include "screen/BaseBoard.h"

class FontLabel;

// The thanks of the other rating board: its logo with sparkles, a line of thanks and "OK".
class OtherRateSuccessBoard : public BaseBoard {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI_play2.png";
    static constexpr engine::Size kBackgroundSize{640, 600};
    static constexpr engine::Size kButtonSize{450, 90};
    static constexpr engine::Vec2 kButtonWhere{0, -225};
    static constexpr const char* kTextKey = "rate_pop_text_3";
    static constexpr int kOkMenuTag = 101;

    using BaseBoard::init;
    bool init() override;
    void initBg() override;

    [[nodiscard]] FontLabel* getTextLabel() const { return text_; }

private:
    FontLabel* text_ = nullptr;
};
