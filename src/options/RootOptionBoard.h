#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"
#include "screen/BaseBoard.h"

// The options board the bottom menu opens: switches for automatic hints, sound, draw three and
// the left-hand layout, the orientation preference (automatic, portrait, landscape), previews of
// the current backdrop, card back and card front that open their theme boards, and buttons to
// the language, invitation and rules boards and the support mail. It follows theme changes
// ("msgUpdateGameLayer") and language changes ("msgUpdateLanguage") while it is open.
class RootOptionBoard : public BaseBoard {
public:
    static constexpr const char* kLayoutName = "Options";

    static engine::RefPtr<RootOptionBoard> create(bool withEffect);
    // Observes both messages from here until it is destroyed.
    RootOptionBoard();
    ~RootOptionBoard() override;

    using BaseBoard::init;
    // With the effect the layout drops in from one window height above.
    virtual bool init(bool withEffect);
    void initRootCSBNode();
    void handleButton();
    // The check boxes from the store, without calling their handlers.
    void updateCheckBoxState();
    // The three previews from the current themes.
    void updateTheme();
    // The sign of the current orientation preference; none for a value other than 0, 1, -1.
    void updateScreenSignPosition();
    // The fourteen texts in the current language.
    void updateTexts();
    void appearEffect();
    void closeEffect() override;

    // Buttons act when the finger is lifted on them.
    void btnBackDropCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnFrontStyleCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnBackStyleCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnLanguageCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnContactUsCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnInviteCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnHowToPlayCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnAutoCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnPortraitCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnLandscapeCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnCloseCallBack(engine::Ref* sender, engine::TouchEventType type);
    // Puts the deal code on the clipboard; the button says "Copied" when it is there.
    void btnCopyCodeCallBack(engine::Ref* sender, engine::TouchEventType type);

    // Check boxes toggle the stored value from the stored value, whatever state the event
    // reports, and then show the value stored.
    void checkBoxHintCallBack(engine::Ref* sender, engine::CheckBoxEventType type);
    void checkBoxSoundCallBack(engine::Ref* sender, engine::CheckBoxEventType type);
    void checkBoxDraw3CallBack(engine::Ref* sender, engine::CheckBoxEventType type);
    void checkBoxLeftHandCallBack(engine::Ref* sender, engine::CheckBoxEventType type);
    // The solver's switches: the winnable sign (with the lost notice) and winning hints.
    void checkBoxWinnableSignCallBack(engine::Ref* sender, engine::CheckBoxEventType type);
    void checkBoxSolverHintCallBack(engine::Ref* sender, engine::CheckBoxEventType type);

    void msgUpdateUICallBack(intptr_t object);
    void msgUpdateLanguageCallBack(intptr_t object);

private:
    // The width the caption may take under its theme preview; 0 for other texts.
    [[nodiscard]] float previewCaptionWidth(const char* placeholder) const;
    void selectDirection(int direction);
    // The deal code in its groups, at body size, with the copy button beside it; both hidden
    // when the table has no fresh deal.
    void updateDealCode();
    void setCopyCaption(const char* key);
};
