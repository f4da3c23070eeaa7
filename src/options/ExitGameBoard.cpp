#include "options/ExitGameBoard.h"

#include <string>

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"

namespace {

// Text keys, and the words shown where a language has none.
constexpr const char* kTitle = "Exit Game";
constexpr const char* kYes = "YES";
constexpr const char* kCancel = "CANCEL";
constexpr const char* kQuestion = "Leave the game? It is saved.";
// Captions fill this share of their plate.
constexpr float kTitleWidthShare = 0.8f;
constexpr float kTitleHeightShare = 0.6f;
constexpr float kCaptionWidthShare = 0.8f;
constexpr float kCaptionHeightShare = 0.5f;
// The title plate's top and the buttons' feet keep this far in from the panel's edge.
constexpr float kPanelMargin = 28;
// The buttons' middles sit a quarter of the panel's width either side of its middle.
constexpr float kButtonSpread = 0.25f;
// The question: body text, wrapped within the panel, between the plate and the buttons.
constexpr float kQuestionScale = 0.55f;
constexpr float kQuestionWidthShare = 0.85f;
constexpr engine::Color3B kQuestionColor{90, 70, 80};
constexpr int kMenuZ = 10;

// The player's language's text of a key, the English words where a language lacks it.
std::string localised(const char* key) {
    const std::string text = Language::shared()->getValue(key);
    return text.empty() ? key : text;
}

engine::RefPtr<FontLabel> fittedLabel(const char* key, engine::Size box) {
    auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), localised(key), true, false);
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
    if (!BaseBoard::init(EXIT_GAME)) return false;
    initOtherMenu();
    return true;
}

void ExitGameBoard::initBg() {
    auto panel = engine::NineSliceSprite::create(kPanelFile, kPanelSize);
    if (!panel) panel = engine::NineSliceSprite::create();  // keeps the layout without its picture
    panel->setContentSize(kPanelSize);
    background_ = panel.get();
    addChild(panel, 0);
}

void ExitGameBoard::initHead(BoardKind) {
    const engine::Vec2 where{0, kPanelSize.height * 0.5f - kPanelMargin - kTitleSize.height * 0.5f};
    if (auto plate = engine::NineSliceSprite::create(kPlateFile, kTitleSize)) {
        plate->setPosition(where);
        titleBar_ = plate.get();
        addChild(plate, 0);
    }
    if (auto label = fittedLabel(
            kTitle, {kTitleSize.width * kTitleWidthShare, kTitleSize.height * kTitleHeightShare})) {
        label->setPosition(where);
        titleLabel_ = label.get();
        addChild(label, 0);
    }
    addQuestion();
}

void ExitGameBoard::addQuestion() {
    std::string text = Language::shared()->getValue(kQuestionKey);
    if (text.empty()) text = kQuestion;
    auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), text, true, false,
                                             engine::TextHAlignment::Center);
    if (!label) return;
    label->setMaxLineWidth(kPanelSize.width * kQuestionWidthShare / kQuestionScale);
    label->setScale(kQuestionScale);
    label->setColor(kQuestionColor);
    // Midway between the plate's foot and the buttons' top.
    const float plateFoot = kPanelSize.height * 0.5f - kPanelMargin - kTitleSize.height;
    const float buttonsTop = kPanelMargin + buttonSize_.height - kPanelSize.height * 0.5f;
    label->setPosition(0, (plateFoot + buttonsTop) * 0.5f);
    addChild(label, 0, kQuestionLabelTag);
}

void ExitGameBoard::initDoneMenu() {
    addButton({kPanelSize.width * kButtonSpread, buttonsY()}, kCancel, kCancelMenuTag, kCancelLabelTag,
              &ExitGameBoard::menuDoneCallBack);
}

void ExitGameBoard::initOtherMenu() {
    addButton({-kPanelSize.width * kButtonSpread, buttonsY()}, kYes, kYesMenuTag, kYesLabelTag,
              &ExitGameBoard::menuYesCallBack);
}

float ExitGameBoard::buttonsY() const {
    return kPanelMargin + buttonSize_.height * 0.5f - kPanelSize.height * 0.5f;
}

void ExitGameBoard::menuYesCallBack(engine::Ref*) { engine::MessageBus::share()->post(Msg::kExitGame); }

void ExitGameBoard::addButton(engine::Vec2 where, const char* caption, int menuTag, int labelTag,
                              void (ExitGameBoard::*action)(engine::Ref*)) {
    auto normal = engine::NineSliceSprite::create(kPlateFile, buttonSize_);
    auto pressed = engine::NineSliceSprite::create(kPlatePressedFile, buttonSize_);
    if (!normal) return;
    auto item = engine::MenuItemSprite::create(
        normal, pressed, [this, action](engine::Ref* sender) { (this->*action)(sender); });
    auto menu = item ? engine::Menu::createWithItem(item) : nullptr;
    if (!menu) return;
    menu->setPosition(where);
    addChild(menu, kMenuZ, menuTag);
    auto label = fittedLabel(
        caption, {buttonSize_.width * kCaptionWidthShare, buttonSize_.height * kCaptionHeightShare});
    if (!label) return;
    label->setPosition(where);
    addChild(label, kMenuZ, labelTag);
}
