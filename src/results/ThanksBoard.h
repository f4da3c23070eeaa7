#pragma once

#include "engine/core/Geometry.h"
#include "screen/BaseBoard.h"

class FontLabel;

// A short thank-you without a title: one line of news on a small box and an "OK" button that
// closes it. The boards after the first rating and the first invitation are made of it.
class ThanksBoard : public BaseBoard {
public:
    struct Look {
        BoardKind type;
        const char* background;
        engine::Size backgroundSize;
        const char* textKey;
        const char* okNormal;
        const char* okPressed;
    };
    static constexpr engine::Size kButtonSize{220, 75};
    static constexpr float kTextScale = 0.6f;
    static constexpr int kOkMenuTag = 101;

    explicit ThanksBoard(const Look& look) : look_(look) {}

    using BaseBoard::init;
    bool init() override;
    void initBg() override;
    // These boards have no title.
    void initHead(BoardKind type) override;

    [[nodiscard]] FontLabel* getTextLabel() const { return text_; }

private:
    Look look_;
    FontLabel* text_ = nullptr;
};
