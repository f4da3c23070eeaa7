/*
 * Builds a small box with one text and an "OK" button from the Look given to the constructor, so a
 * derived board only supplies pictures, size, text key and board kind. The base class's close
 * button is hidden, and "OK" calls the same menuDoneCallBack to close.
 */
#include "results/ThanksBoard.h"

#include "engine/render/NineSliceSprite.h"
#include "results/BoardWidgets.h"
#include "screen/Language.h"

namespace {

constexpr int kContentZ = 5;
constexpr float kTextWidthShare = 0.9f;
constexpr float kTextHeightShare = 0.15f;
constexpr float kButtonBelow = 0.3f;

}  // namespace

bool ThanksBoard::init() {
    if (!BaseBoard::init(look_.type)) return false;
    // Without a title bar the framework's close button has nowhere to sit: "OK" closes.
    if (engine::Node* menu = getChildByTag(kDoneMenuTag)) menu->setVisible(false);
    // The size from the Look stands in when initBg made no background. For a 640 by 320 box the
    // text wraps at 576 and sits 48 above the origin, with the button 96 below it.
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : look_.backgroundSize;
    BoardWidgets::TextLook text;
    text.scale = kTextScale;
    text.maxWidth = kTextWidthShare * bg.width;
    text.alignment = engine::TextHAlignment::Center;
    text_ = BoardWidgets::addText(this, Language::shared()->getValue(look_.textKey), text,
                                  {0, kTextHeightShare * bg.height}, kContentZ);
    const BoardWidgets::ButtonLook ok{look_.okNormal, look_.okPressed, kButtonSize};
    BoardWidgets::addButton(
        this, ok, {0, -kButtonBelow * bg.height}, kContentZ, Language::shared()->getValue("OK"),
        [this](engine::Ref* sender) { menuDoneCallBack(sender); }, kOkMenuTag);
    return true;
}

void ThanksBoard::initBg() {
    auto background = engine::NineSliceSprite::create(look_.background, look_.backgroundSize);
    if (!background) return;
    background_ = background.get();
    addChild(background, 0);
}

void ThanksBoard::initHead(BoardKind) {}
