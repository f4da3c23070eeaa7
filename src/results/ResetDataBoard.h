#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "screen/BaseBoard.h"

class FontLabel;

// The confirmation before the statistics are cleared: a question on a small light box with
// "RESET" (clears them through "msgResetStaData") and "CANCEL" (closes). No title bar.
class ResetDataBoard : public BaseBoard {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI-Box-TipBox-Bg.png";
    static constexpr engine::Size kBackgroundSize{640, 320};
    static constexpr engine::Size kButtonSize{220, 75};
    static constexpr const char* kQuestionKey = "Are you sure you want to reset statistics?";
    static constexpr float kQuestionScale = 0.6f;
    static constexpr int kResetMenuTag = 101;
    static constexpr int kCancelMenuTag = 102;

    using BaseBoard::init;
    // The framework's board of kind RESET_DATA with the question and the two buttons.
    bool init() override;

    void initBg() override;
    // No title bar on this board.
    void initHead(BoardKind type) override;
    // The two buttons take the place of the framework's close button.
    void initDoneMenu() override;

    void menuResetCallBack(engine::Ref* sender);

    [[nodiscard]] FontLabel* getQuestionLabel() const { return question_; }

private:
    FontLabel* question_ = nullptr;
};
