/*
 * Shows a short message box from a layout, with one button that closes it. init() loads the
 * layout, wires the button and writes the texts before the optional slide, so the box arrives
 * complete. The base class's background and head are then hidden, as the layout brings its own.
 */
#include "options/NetworkFailBoard.h"

#include "engine/render/NineSliceSprite.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"

engine::RefPtr<NetworkFailBoard> NetworkFailBoard::create(bool withEffect) {
    auto board = engine::makeRef<NetworkFailBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

bool NetworkFailBoard::init(bool withEffect) {
    if (!BaseBoard::init(NETWORK_FAIL)) return false;
    initRootCSBNode();
    handleButton();
    updateLanguage();
    if (withEffect) slideLayoutIn();
    // The background may be absent, hence the check. It is hidden and not removed.
    if (background_) background_->setVisible(false);
    hideBaseHead();
    return true;
}

void NetworkFailBoard::initRootCSBNode() { loadLayout(kLayoutName); }

void NetworkFailBoard::handleButton() {
    LayoutHelper::registerButton(
        root_, "ButtonClose",
        [this](engine::Ref* sender, engine::TouchEventType type) { btnCloseCallBack(sender, type); });
}

void NetworkFailBoard::updateLanguage() {
    Language* lang = Language::shared();
    LayoutHelper::updateFntTextToLabel(root_, "TextClose", lang->getValue("OK"), LayoutHelper::kNoValue,
                                       engine::TextHAlignment::Left, LayoutHelper::kNoTextColor,
                                       LayoutHelper::kNoValue, LayoutHelper::kNoShadow,
                                       LayoutHelper::kNoValue, LayoutHelper::kNoValue);
    // The explanation takes its wrap width from the board's background size and not from a node of
    // the layout: a background 600 wide wraps it at 510. The button's caption above has no such
    // limit.
    LayoutHelper::updateFntTextToLabel(
        root_, "TextInfo", lang->getValue("NetworkFailInfo"), getBgSize().width * kInfoWidthShare,
        engine::TextHAlignment::Left, LayoutHelper::kNoTextColor, LayoutHelper::kNoValue,
        LayoutHelper::kNoShadow, LayoutHelper::kNoValue, LayoutHelper::kNoValue);
}

void NetworkFailBoard::btnCloseCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) closeEffect();
}

// Overrides the base class's closing, so a close that comes through the base also slides the
// layout down.
void NetworkFailBoard::closeEffect() { slideDownAndRemove(); }
