#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"
#include "screen/BaseBoard.h"

// The language board: a list of the eleven languages, each in its own script, with a check
// mark beside the current one. Tapping a language makes it the player's choice, stores it,
// reports it and retitles the board at once.
class LanguageSelectBoard : public BaseBoard {
public:
    static constexpr const char* kLayoutName = "Language";
    // The title keeps this far from the ends of its plate, and its scale within these bounds.
    static constexpr float kTitleMargin = 80;
    static constexpr float kTitleMinScale = 0.5f;
    static constexpr float kTitleMaxScale = 0.65f;

    static engine::RefPtr<LanguageSelectBoard> create(bool withEffect);
    using BaseBoard::init;
    // With the effect the layout drops in from one window height above. Opening it before the
    // player ever chose brings the device's language back.
    virtual bool init(bool withEffect);
    void initRootCSBNode();
    void handleButton();
    void updateTitle();
    void updateContent();
    void updateLanguage();
    // The check mark at the height of the button of language `index` (button index + 1).
    void setSelectSignPos(int index);
    // Mark, choose and retitle.
    void select(int index);
    void btnSelectCallBack(engine::Ref* sender, engine::TouchEventType type);
    void btnCloseCallBack(engine::Ref* sender, engine::TouchEventType type);
    void closeEffect() override;

    // The number a button's name carries: its decimal digits read in order ("BtnSelect11" is
    // 11); 0 for a name without digits, 1 for an empty name.
    [[nodiscard]] static int numberInName(const std::string& name);
};
