#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "screen/OptionBaseBoard.h"

// The exit confirmation, drawn from code: a grey title plate "Exit Game" at the top and two grey
// buttons at the foot, "YES" on the left (posts "msgExitGame"; the table then quits) and
// "CANCEL" on the right (the generic close). Its texts are the player's language's ("Spiel
// beenden", "JA", "ABBRECHEN"); the desktop asks its exit question with it.
class ExitGameBoard : public OptionBaseBoard {
public:
    static constexpr const char* kPlateFile = "Pic/UI-Color-grey.png";
    static constexpr const char* kPlatePressedFile = "Pic/UI-Color-grey2.png";
    static constexpr engine::Size kTitleSize{250, 60};
    static constexpr engine::Size kButtonSize{150, 60};
    // The two menus' tags; the cancel menu is the base close menu.
    static constexpr int kYesMenuTag = 9998;
    static constexpr int kCancelMenuTag = kDoneMenuTag;
    static constexpr int kYesLabelTag = 9996;
    static constexpr int kCancelLabelTag = 9997;

    static engine::RefPtr<ExitGameBoard> create();
    using OptionBaseBoard::init;
    bool init() override;

    // An empty frame: (0.88 W, H - card height) in portrait, (0.9 W, H) in landscape.
    void initBg() override;
    void initHead(OptionBoardType type) override;
    // "CANCEL", at the right of the foot.
    void initDoneMenu() override;
    // "YES", at the left of the foot.
    virtual void initOtherMenu();
    virtual void menuYesCallBack(engine::Ref* sender);

    [[nodiscard]] engine::Size getButtonSize() const { return buttonSize_; }

private:
    // A grey button with its caption fitted into it, both at `where` (z 10).
    void addButton(engine::Vec2 where, const char* caption, int menuTag, int labelTag,
                   void (ExitGameBoard::*action)(engine::Ref*));

    engine::Size buttonSize_ = kButtonSize;
};
