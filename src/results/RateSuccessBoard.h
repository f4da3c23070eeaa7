#pragma once

#include "engine/core/Geometry.h"
#include "options/OptionBaseBoard.h"

class STLabelBMFont;

// The thanks after the first rating: the news that new card backs wait in the options, and an
// "OK" button that closes it. No title.
class RateSuccessBoard : public OptionBaseBoard {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI-Box-TipBox-Bg.png";
    static constexpr engine::Size kBackgroundSize{640, 320};
    static constexpr engine::Size kButtonSize{220, 75};
    static constexpr const char* kTextKey = "Congratulation! Check new card back in option";
    static constexpr float kTextScale = 0.6f;
    static constexpr int kOkMenuTag = 101;

    using OptionBaseBoard::init;
    bool init();
    void initBg() override;
    // This board has no title.
    void initHead(OptionBoardType type) override;

    [[nodiscard]] STLabelBMFont* getTextLabel() const { return text_; }

private:
    STLabelBMFont* text_ = nullptr;
};
