#pragma once

#include "engine/core/Geometry.h"
#include "screen/BaseBoard.h"

class FontLabel;

// The short invitation shown when a locked backdrop is chosen: a line of explanation, "CANCEL"
// and the invite button.
class InviteFriendSimpleBoard : public BaseBoard {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI_play2.png";
    static constexpr engine::Size kBackgroundSize{640, 450};
    static constexpr engine::Size kButtonSize{220, 75};
    static constexpr const char* kTextKey = "Invite Friends to unlock new Backdrop style?";
    static constexpr float kTextScale = 0.6f;
    static constexpr int kCancelMenuTag = 101;
    static constexpr int kInviteMenuTag = 102;

    using BaseBoard::init;
    bool init() override;
    void initBg() override;

    void menuInviteCallBack(engine::Ref* sender);

    [[nodiscard]] FontLabel* getTextLabel() const { return text_; }

private:
    FontLabel* text_ = nullptr;
};
