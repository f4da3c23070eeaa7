#pragma once

#include "engine/core/Ref.h"
#include "options/themes/ThemeBoard.h"

// The question the table asks once the host has downloaded and announced a new theme: switch to
// it now ("ButtonOk", which closes the board and posts "msgChangeToNewTheme" for the table to
// apply it) or later ("ButtonClose", which only closes; the question comes back the next time
// the table is built during this run). A small panel of its own over the dimmed table: the base
// board's full-window background is hidden.
class NewThemeTipBoard : public ThemeBoard {
public:
    static constexpr const char* kOkButton = "ButtonOk";
    static constexpr const char* kInfoText = "TextInfo";
    // The question wraps at this share of the board's background width.
    static constexpr float kInfoWidthShare = 0.9f;

    // Null when the board cannot be built.
    static engine::RefPtr<NewThemeTipBoard> create(bool withEffect);

    NewThemeTipBoard();

    // "ButtonClose" and "ButtonOk".
    void handleButton() override;
    // The title, both captions and the question.
    void updateLanguage() override;
    // On touch ended: closes, then asks the table to use the new theme.
    void btnOkCallBack(engine::Ref* sender, engine::TouchEventType type);

protected:
    void hideBaseParts() override;
};
