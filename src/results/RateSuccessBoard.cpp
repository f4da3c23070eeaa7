/*
 * Shows a line of thanks and an "OK" button on a box without a title bar. init() sets up the
 * framework's board, hides its close button and places text and button as shares of the
 * background's size. initBg() supplies that background, and the empty initHead() leaves the title
 * bar out.
 */
#include "results/RateSuccessBoard.h"

#include "engine/render/NineSliceSprite.h"
#include "options/STLang.h"
#include "results/BoardWidgets.h"

namespace {

constexpr int kContentZ = 5;
constexpr float kTextWidthShare = 0.9f;
constexpr float kTextHeightShare = 0.15f;
constexpr float kButtonBelow = 0.3f;

const BoardWidgets::ButtonLook kOkLook{"Pic/UI-Button-Blue.png", "Pic/UI-Button-Blue-Press.png",
                                       RateSuccessBoard::kButtonSize};

}  // namespace

bool RateSuccessBoard::init() {
    if (!OptionBaseBoard::init(RATE_SUCCESS)) return false;
    // Without a title bar the framework's close button has nowhere to sit: "OK" closes.
    if (engine::Node* menu = getChildByTag(kDoneMenuTag)) menu->setVisible(false);
    // With the 640 x 320 default the text wraps at 576 and sits at y = 48, and the button sits at
    // y = -96.
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : kBackgroundSize;
    BoardWidgets::TextLook look;
    look.scale = kTextScale;
    look.maxWidth = kTextWidthShare * bg.width;
    look.alignment = engine::TextHAlignment::Center;
    text_ = BoardWidgets::addText(this, STLang::shared()->getValue(kTextKey), look,
                                  {0, kTextHeightShare * bg.height}, kContentZ);
    BoardWidgets::addButton(
        this, kOkLook, {0, -kButtonBelow * bg.height}, kContentZ, STLang::shared()->getValue("OK"),
        [this](engine::Ref* sender) { menuDoneCallBack(sender); }, kOkMenuTag);
    return true;
}

void RateSuccessBoard::initBg() {
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    if (!background) return;
    // When the sprite can't be created background_ is left alone, which is why init() checks it
    // before measuring.
    background_ = background.get();
    addChild(background, 0);
}

void RateSuccessBoard::initHead(OptionBoardType) {}
