#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "screen/BaseBoard.h"

class FontLabel;

// Asks the player to invite friends: a fanned hand of the three backdrops that inviting
// unlocks, "Free Gift!!!", a line of explanation and the invite button. The invitation reports
// the screen it was opened from.
class InviteFriendBoard : public BaseBoard {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI_play2.png";
    static constexpr engine::Size kBackgroundSize{640, 700};
    static constexpr engine::Size kButtonSize{220, 75};
    static constexpr const char* kTextKey = "Invite Friends to unlock new Backdrop style?";
    static constexpr const char* kGiftText = "Free Gift!!!";
    static constexpr int kInviteMenuTag = 101;
    // The backdrops shown, and the size each preview is drawn at (the size of a 512-pixel square
    // backdrop under the preview's squeezed scales).
    static constexpr int kPreviewIds[] = {7, 8, 9};
    static constexpr engine::Size kPreviewSize{512 * 0.2647f, 512 * 0.45f};
    static constexpr int kPreviewTagBase = 200;

    // The screen the invitation comes from ("WinBoard", "RootOptionBoard").
    static void setResString(const std::string& text) { m_resString = text; }
    static inline std::string m_resString;

    using BaseBoard::init;
    bool init() override;
    void initBg() override;

    void menuInviteCallBack(engine::Ref* sender);

    [[nodiscard]] FontLabel* getGiftLabel() const { return gift_; }
    [[nodiscard]] FontLabel* getTextLabel() const { return text_; }

private:
    void addPreviews();

    FontLabel* gift_ = nullptr;
    FontLabel* text_ = nullptr;
};
