#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "screen/BaseBoard.h"
#include "screen/LangKeys.h"

// The exit question, drawn from code: a panel in the middle of the table with the grey title
// plate "Exit Game" at its top, the question "Leave the game? It is saved." below it, and two
// grey buttons inside its foot, "YES" on the left (posts "msgExitGame"; the table then quits)
// and "CANCEL" on the right (the generic close, as the back key and Esc are). Its texts are the
// player's language's ("Spiel beenden", "JA", "ABBRECHEN"); the desktop asks its exit question
// with it.
class ExitGameBoard : public BaseBoard {
public:
    static constexpr const char* kPanelFile = "Pic/UI-Box-TipBox-Bg.png";
    static constexpr const char* kPlateFile = "Pic/UI-Color-grey.png";
    static constexpr const char* kPlatePressedFile = "Pic/UI-Color-grey2.png";
    static constexpr const char* kQuestionKey = LangKeys::kExitQuestion;
    static constexpr engine::Size kPanelSize{600, 380};
    static constexpr engine::Size kTitleSize{250, 60};
    static constexpr engine::Size kButtonSize{200, 70};
    // The two menus' tags; the cancel menu is the base close menu.
    static constexpr int kYesMenuTag = 9998;
    static constexpr int kCancelMenuTag = kDoneMenuTag;
    static constexpr int kYesLabelTag = 9996;
    static constexpr int kCancelLabelTag = 9997;
    static constexpr int kQuestionLabelTag = 9995;

    static engine::RefPtr<ExitGameBoard> create();
    using BaseBoard::init;
    bool init() override;

    // The panel, kPanelSize, in the middle of the board.
    void initBg() override;
    // The title plate at the panel's top and the question under it.
    void initHead(BoardKind type) override;
    // "CANCEL", at the right of the panel's foot.
    void initDoneMenu() override;
    // "YES", at the left of the panel's foot.
    virtual void initOtherMenu();
    virtual void menuYesCallBack(engine::Ref* sender);

    [[nodiscard]] engine::Size getButtonSize() const { return buttonSize_; }

private:
    void addQuestion();
    [[nodiscard]] float buttonsY() const;
    // A grey button with its caption fitted into it, both at `where` (z 10).
    void addButton(engine::Vec2 where, const char* caption, int menuTag, int labelTag,
                   void (ExitGameBoard::*action)(engine::Ref*));

    engine::Size buttonSize_ = kButtonSize;
};
