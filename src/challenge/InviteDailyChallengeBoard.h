#pragma once

#include "engine/core/Ref.h"
#include "screen/BaseBoard.h"

// The invitation to the day's challenge, shown at the first start of a day: a line of text and
// two buttons, "Later" (closes) and "OK" (closes and asks for the challenge board, which opens
// once the network time has come).
class InviteDailyChallengeBoard : public BaseBoard {
public:
    static constexpr engine::Size kBackgroundSize{640, 450};
    static constexpr engine::Size kButtonSize{220, 75};
    static constexpr engine::Color3B kTextColor{90, 70, 80};
    static constexpr float kTextScale = 0.6f;
    static constexpr int kContentZ = 5;

    static engine::RefPtr<InviteDailyChallengeBoard> create();

    using BaseBoard::init;
    bool init() override;
    // The 640 x 450 background.
    void initBg() override;

    void menuLaterCallBack(engine::Ref* sender);
    void menuOkCallBack(engine::Ref* sender);

private:
    void addText();
    void addButton(const char* normal, const char* pressed, const char* captionKey, float x,
                   void (InviteDailyChallengeBoard::*action)(engine::Ref*));
};
