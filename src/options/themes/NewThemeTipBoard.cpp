/*
 * Turns the shared theme board into a question with two buttons: closing is left to the base, and
 * OK closes as well but also posts the message to change the theme.
 */
#include "options/themes/NewThemeTipBoard.h"

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "engine/render/NineSliceSprite.h"
#include "screen/LayoutHelper.h"

namespace {

// With no items, no item buttons are registered; the null event means the null value format is
// never used.
constexpr ThemeBoard::Setup kSetup{NEW_THEME_TIP, "NewTheme", 0, "NEW BACKDROP", 0.5f, nullptr, nullptr};

}  // namespace

engine::RefPtr<NewThemeTipBoard> NewThemeTipBoard::create(bool withEffect) {
    auto board = engine::makeRef<NewThemeTipBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

NewThemeTipBoard::NewThemeTipBoard() : ThemeBoard(kSetup) {}

void NewThemeTipBoard::handleButton() {
    ThemeBoard::handleButton();
    LayoutHelper::registerButton(root_, kOkButton, [this](engine::Ref* sender, engine::TouchEventType type) {
        btnOkCallBack(sender, type);
    });
}

void NewThemeTipBoard::updateLanguage() {
    ThemeBoard::updateLanguage();
    setPlainText("TextClose", "Later");
    setPlainText("TextOk", "OK");
    // On a background 600 wide the question wraps at 540.
    setPlainText(kInfoText, "change to new backdrop?", getBgSize().width * kInfoWidthShare);
}

void NewThemeTipBoard::btnOkCallBack(engine::Ref* /*sender*/, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    closeEffect();
    engine::MessageBus::share()->post(Msg::kChangeToNewTheme);
}

void NewThemeTipBoard::hideBaseParts() {
    ThemeBoard::hideBaseParts();
    // Comes last in init, after updateLanguage has measured the background.
    if (background_ != nullptr) background_->setVisible(false);
}
