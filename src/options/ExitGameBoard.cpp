/*
 * Builds a confirmation dialog in code: an empty frame that supplies the measures, a title plate
 * and two captioned buttons. The frame is kept in background_, and the head and both buttons work
 * out their places from its size, so initBg has to run before them. Coordinates count from the
 * frame's middle, which is why half its width or height appears in the sums. One button runs the
 * inherited close callback; the other posts a message and leaves the rest to its listeners.
 */
#include "options/ExitGameBoard.h"

#include <string>

#include "bridge/ScreenCtrl.h"
#include "engine/platform/MessageBus.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "screen/STLabelBMFont.h"
#include "screen/STLang.h"
#include "screen/ScreenMetrics.h"

namespace {

// Text keys, and the words shown where a language has none.
constexpr const char* kTitle = "Exit Game";
constexpr const char* kYes = "YES";
constexpr const char* kCancel = "CANCEL";
constexpr float kPortraitWidthShare = 0.88f;
constexpr float kLandscapeWidthShare = 0.9f;
// Captions fill this share of their plate.
constexpr float kTitleWidthShare = 0.8f;
constexpr float kTitleHeightShare = 0.6f;
constexpr float kCaptionWidthShare = 0.8f;
constexpr float kCaptionHeightShare = 0.5f;
// The buttons' middles sit this many button widths in from the frame's sides.
constexpr float kButtonInset = 0.7f;
constexpr int kMenuZ = 10;

// The player's language's text of a key, the English words where a language lacks it.
std::string localised(const char* key) {
    const std::string text = STLang::shared()->getValue(key);
    return text.empty() ? key : text;
}

// Null when the label cannot be made, so callers check it before placing it.
engine::RefPtr<STLabelBMFont> fittedLabel(const char* key, engine::Size box) {
    auto label = STLabelBMFont::createWithBMFont(STLang::getCurBMFontFileName(), localised(key), true, false);
    if (label) label->setTextSize(box);
    return label;
}

}  // namespace

engine::RefPtr<ExitGameBoard> ExitGameBoard::create() {
    auto board = engine::makeRef<ExitGameBoard>();
    if (!board->init()) return nullptr;
    return board;
}

bool ExitGameBoard::init() {
    if (!OptionBaseBoard::init(EXIT_GAME)) return false;
    // The second button reads background_, so it waits until the base setup has succeeded.
    initOtherMenu();
    return true;
}

void ExitGameBoard::initBg() {
    const engine::Size win = CLDWinSize();
    auto frame = engine::NineSliceSprite::create();
    frame->setContentSize(
        ScreenCtrl::isPortrait()
            ? engine::Size{win.width * kPortraitWidthShare, win.height - tableCardSize().height}
            : engine::Size{win.width * kLandscapeWidthShare, win.height});
    // The local reference ends with this method; from then on the child list keeps the frame
    // alive.
    background_ = frame.get();
    addChild(frame, 0);
}

void ExitGameBoard::initHead(OptionBoardType) {
    const engine::Size bg = background_->getContentSize();
    auto plate = engine::NineSliceSprite::create(kPlateFile, kTitleSize);
    // Puts the plate's top edge on the frame's: with a frame 900 high, y is 450 - 30 = 420 and the
    // plate reaches up to 450.
    const engine::Vec2 where{-kTitleBarInset, bg.height * 0.5f - kTitleSize.height * 0.5f};
    if (plate) {
        plate->setPosition(where);
        titleBar_ = plate.get();
        addChild(plate, 0);
    }
    auto label =
        fittedLabel(kTitle, {kTitleSize.width * kTitleWidthShare, kTitleSize.height * kTitleHeightShare});
    if (!label) return;
    label->setPosition(where);
    titleLabel_ = label.get();
    addChild(label, 0);
}

void ExitGameBoard::initDoneMenu() {
    const engine::Size bg = background_->getContentSize();
    // In a frame 600 by 900 the middle lies at x = 300 - 105 = 195 and y = 60 - 450 = -390, so 30
    // stay free below and beside the plate.
    addButton({bg.width * 0.5f - kButtonSize.width * kButtonInset, kButtonSize.height - bg.height * 0.5f},
              kCancel, kCancelMenuTag, kCancelLabelTag, &ExitGameBoard::menuDoneCallBack);
}

void ExitGameBoard::initOtherMenu() {
    const engine::Size bg = background_->getContentSize();
    addButton({kButtonSize.width * kButtonInset - bg.width * 0.5f, kButtonSize.height - bg.height * 0.5f},
              kYes, kYesMenuTag, kYesLabelTag, &ExitGameBoard::menuYesCallBack);
}

void ExitGameBoard::menuYesCallBack(engine::Ref*) { engine::MessageBus::share()->post("msgExitGame"); }

void ExitGameBoard::addButton(engine::Vec2 where, const char* caption, int menuTag, int labelTag,
                              void (ExitGameBoard::*action)(engine::Ref*)) {
    auto normal = engine::NineSliceSprite::create(kPlateFile, buttonSize_);
    auto pressed = engine::NineSliceSprite::create(kPlatePressedFile, buttonSize_);
    // Without this plate there is neither button nor caption; without a label the button is still
    // added, only bare.
    if (!normal) return;
    // The action is called through a member pointer, so a derived class's override of
    // menuYesCallBack is the one that runs.
    auto item = engine::MenuItemSprite::create(
        normal, pressed, [this, action](engine::Ref* sender) { (this->*action)(sender); });
    auto menu = item ? engine::Menu::createWithItem(item) : nullptr;
    if (!menu) return;
    menu->setPosition(where);
    addChild(menu, kMenuZ, menuTag);
    auto label = fittedLabel(
        caption, {kButtonSize.width * kCaptionWidthShare, kButtonSize.height * kCaptionHeightShare});
    if (!label) return;
    label->setPosition(where);
    addChild(label, kMenuZ, labelTag);
}
