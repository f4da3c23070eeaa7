/*
 * Builds the question shown before the statistics are cleared and gives its two buttons their
 * actions. The reset button writes no settings here: it posts Msg::kResetStatistics, and
 * StatisticsBoard, which observes that message while it exists, clears the set it is showing. The
 * question is added only after BaseBoard::init has succeeded.
 */
#include "results/ResetDataBoard.h"

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "engine/render/NineSliceSprite.h"
#include "results/BoardWidgets.h"
#include "screen/Language.h"

namespace {

constexpr float kTextWidthShare = 0.95f;
constexpr float kTextHeightShare = 0.2f;
constexpr float kButtonsBelow = 0.3f;
constexpr float kButtonSideShare = 0.25f;
constexpr int kContentZ = 5;

const BoardWidgets::ButtonLook kResetLook{"Pic/UI_Button_Red.png", "Pic/UI_Button_Red_Press.png",
                                          ResetDataBoard::kButtonSize};
const BoardWidgets::ButtonLook kCancelLook{"Pic/UI_Button_Green.png", "Pic/UI_Button_Green_Press.png",
                                           ResetDataBoard::kButtonSize};

}  // namespace

bool ResetDataBoard::init() {
    if (!BaseBoard::init(RESET_DATA)) return false;
    // Falls back to the intended size when initBg could not make the background, so the question
    // keeps its place and its wrap width.
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : kBackgroundSize;
    BoardWidgets::TextLook look;
    look.scale = kQuestionScale;
    look.maxWidth = kTextWidthShare * bg.width;
    question_ = BoardWidgets::addText(this, Language::shared()->getValue(kQuestionKey), look,
                                      {0, kTextHeightShare * bg.height}, kContentZ);
    return true;
}

void ResetDataBoard::initBg() {
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    if (!background) return;
    background_ = background.get();
    addChild(background, 0);
}

void ResetDataBoard::initHead(BoardKind) {}

void ResetDataBoard::initDoneMenu() {
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : kBackgroundSize;
    // On the 640 by 320 box the buttons sit 0.3 * 320 = 96 below the origin and 0.25 * 640 = 160
    // to either side of it.
    const float y = -kButtonsBelow * bg.height;
    const float x = kButtonSideShare * bg.width;
    Language* lang = Language::shared();
    BoardWidgets::addButton(
        this, kResetLook, {-x, y}, kContentZ, lang->getValue("RESET"),
        [this](engine::Ref* sender) { menuResetCallBack(sender); }, kResetMenuTag);
    BoardWidgets::addButton(
        this, kCancelLook, {x, y}, kContentZ, lang->getValue("CANCEL"),
        [this](engine::Ref* sender) { menuDoneCallBack(sender); }, kCancelMenuTag);
}

void ResetDataBoard::menuResetCallBack(engine::Ref* sender) {
    // A second tap while the box is already dropping out clears nothing twice.
    if (isClosing()) return;
    // Closing starts before the message goes out, and it is what makes the check above stop a
    // second tap.
    menuDoneCallBack(sender);
    engine::MessageBus::share()->post(Msg::kResetStatistics);
}
