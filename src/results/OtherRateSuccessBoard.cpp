/*
 * Shows a thank-you with the logo and sparkles borrowed from OtherRateBoard, a text and one button
 * that closes the board. init places the logo and text down from the top edge in title bar
 * heights, while the button has a fixed place, so the text is shrunk to fit above it. Nothing is
 * gathered under a scaled node here; the pieces stay direct children of the board.
 */
#include "results/OtherRateSuccessBoard.h"

#include "engine/render/NineSliceSprite.h"
#include "results/BoardWidgets.h"
#include "results/OtherRateBoard.h"
#include "results/ResultsText.h"
#include "screen/Language.h"

namespace {

constexpr int kContentZ = 5;
constexpr float kLogoBelow = 2.25f;
constexpr float kTextBelow = 3.5f;
constexpr float kTextWidthShare = 0.9f;
constexpr float kTextClearance = 8;
constexpr float kTextMinScale = 0.3f;

const BoardWidgets::ButtonLook kOkLook{"Pic/UI_Button_Green.png", "Pic/UI_Button_Green_Press.png",
                                       OtherRateSuccessBoard::kButtonSize};

}  // namespace

bool OtherRateSuccessBoard::init() {
    if (!BaseBoard::init(OTHER_RATE_SUCCESS)) return false;
    BoardWidgets::showTitleWithoutBar(*this);
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : kBackgroundSize;
    const float top = 0.5f * bg.height;
    OtherRateBoard::addLogo(this, {0, top - kLogoBelow * kTitleBarHeight});
    BoardWidgets::TextLook text;
    text.scale = ResultsText::bodyScale();
    text.maxWidth = kTextWidthShare * bg.width;
    const float textY = top - kTextBelow * kTitleBarHeight;
    text_ = BoardWidgets::addText(this, Language::shared()->getValue(kTextKey), text, {0, textY}, kContentZ);
    // Centred on its place, the line keeps clear of the button below it.
    const float room = 2 * (textY - (kButtonWhere.y + 0.5f * kButtonSize.height + kTextClearance));
    // The button's top plus the clearance is at -225 + 45 + 8 = -172, so a text centred at y 100
    // would get 2 * (100 + 172) = 544 of height.
    BoardWidgets::shrinkToHeight(text_, text.maxWidth, room, kTextMinScale);
    BoardWidgets::addButton(
        this, kOkLook, kButtonWhere, kContentZ, Language::shared()->getValue("OK"),
        [this](engine::Ref* sender) { menuDoneCallBack(sender); }, kOkMenuTag);
    return true;
}

void OtherRateSuccessBoard::initBg() {
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    if (!background) return;
    background_ = background.get();
    addChild(background, 0);
}
