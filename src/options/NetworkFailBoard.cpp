/*
 * Puts an explanation and a close caption into a loaded layout, in the current language. init
 * loads the layout before it wires the button and writes the texts, since both are found by name
 * under root_; the slide-in starts once they are in place. Closing by the button goes through
 * closeEffect, which slides the board out and removes it.
 */
#include "options/NetworkFailBoard.h"

#include "engine/render/NineSliceSprite.h"
#include "screen/CSBHelper.h"
#include "screen/STLang.h"

// Null when init fails, so a caller never receives a half-built board.
engine::RefPtr<NetworkFailBoard> NetworkFailBoard::create(bool withEffect) {
    auto board = engine::makeRef<NetworkFailBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

bool NetworkFailBoard::init(bool withEffect) {
    if (!OptionBaseBoard::init(NETWORK_FAIL)) return false;
    initRootCSBNode();
    handleButton();
    updateLanguage();
    if (withEffect) slideLayoutIn();
    if (background_) background_->setVisible(false);
    hideBaseHead();
    return true;
}

void NetworkFailBoard::initRootCSBNode() { loadLayout(kLayoutName); }

void NetworkFailBoard::handleButton() {
    CSBHelper::registerButton(root_, "ButtonClose", [this](engine::Ref* sender, engine::TouchEventType type) {
        btnCloseCallBack(sender, type);
    });
}

void NetworkFailBoard::updateLanguage() {
    STLang* lang = STLang::shared();
    CSBHelper::updateFntTextToLabel(root_, "TextClose", lang->getValue("OK"), CSBHelper::kNoValue,
                                    engine::TextHAlignment::Left, CSBHelper::kNoTextColor,
                                    CSBHelper::kNoValue, CSBHelper::kNoShadow, CSBHelper::kNoValue,
                                    CSBHelper::kNoValue);
    // With a background 600 wide the explanation wraps at 510; the short caption above is given no
    // width.
    CSBHelper::updateFntTextToLabel(root_, "TextInfo", lang->getValue("NetworkFailInfo"),
                                    getBgSize().width * kInfoWidthShare, engine::TextHAlignment::Left,
                                    CSBHelper::kNoTextColor, CSBHelper::kNoValue, CSBHelper::kNoShadow,
                                    CSBHelper::kNoValue, CSBHelper::kNoValue);
}

void NetworkFailBoard::btnCloseCallBack(engine::Ref*, engine::TouchEventType type) {
    // A touch that is still going on or gets cancelled leaves the board open.
    if (type == engine::TouchEventType::Ended) closeEffect();
}

void NetworkFailBoard::closeEffect() { slideDownAndRemove(); }
