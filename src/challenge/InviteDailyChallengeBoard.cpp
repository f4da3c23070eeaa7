/*
 * Builds a panel with a short text and two buttons side by side, once, in init; the class keeps no
 * state of its own. Both buttons end in menuDoneCallBack of the base board. The right one also
 * posts kConnectNetwork on the message bus, so whatever follows is left to the listeners of that
 * message.
 */
#include "challenge/InviteDailyChallengeBoard.h"

#include "bridge/MessageNames.h"
#include "engine/platform/MessageBus.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"

namespace {

// Where things sit, in shares of the background.
constexpr float kTextY = 0.05f;
constexpr float kTextWidth = 0.95f;
constexpr float kButtonsBelow = 0.35f;
// The buttons sit at -160 and +160 (0.25 * 640), 320 apart, which leaves a gap of 100 between two
// buttons 220 wide.
constexpr float kButtonX = 0.25f;
// The caption fits this share of its button.
constexpr float kCaptionWidth = 0.8f;
constexpr float kCaptionHeight = 0.6f;

}  // namespace

engine::RefPtr<InviteDailyChallengeBoard> InviteDailyChallengeBoard::create() {
    auto board = engine::makeRef<InviteDailyChallengeBoard>();
    if (!board->init()) return nullptr;
    return board;
}

bool InviteDailyChallengeBoard::init() {
    if (!BaseBoard::init(INVITE_DAILY_CHALLENGE)) return false;
    if (titleBar_ != nullptr) titleBar_->setVisible(false);
    addText();
    addButton("Pic/UI_Button_Grey.png", "Pic/UI_Button_Grey_Press.png", "Later", -kButtonX,
              &InviteDailyChallengeBoard::menuLaterCallBack);
    addButton("Pic/UI_Button_Green.png", "Pic/UI_Button_Green_Press.png", "OK", kButtonX,
              &InviteDailyChallengeBoard::menuOkCallBack);
    return true;
}

void InviteDailyChallengeBoard::initBg() {
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    // Without the picture background_ is left as it was and init still goes on, so the text and
    // buttons appear without a panel.
    if (!background) return;
    background->setPosition(0, 0);
    background_ = background.get();
    addChild(background, 0);
}

void InviteDailyChallengeBoard::addText() {
    const std::string text = Language::shared()->getValue("New Daily Challenge is ready.");
    auto label = FontLabel::createWithBMFont(Language::getCurBMFontFileName(), text, false, false);
    if (!label) return;
    label->setColor(kTextColor);
    label->setScale(kTextScale);
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    // Divided by the scale because the limit applies before scaling: 608 / 0.6 is about 1013.
    label->setMaxLineWidth(kTextWidth * kBackgroundSize.width / kTextScale);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, kTextY * kBackgroundSize.height);
    addChild(label, kContentZ);
}

// Adds one button in a menu of its own, with its caption. A missing normal picture leaves out
// both, while a caption that cannot be made leaves a working button without words.
void InviteDailyChallengeBoard::addButton(const char* normal, const char* pressed, const char* captionKey,
                                          float x, void (InviteDailyChallengeBoard::*action)(engine::Ref*)) {
    auto normalPicture = engine::NineSliceSprite::create(normal, kButtonSize);
    if (!normalPicture) return;
    auto item =
        engine::MenuItemSprite::create(normalPicture, engine::NineSliceSprite::create(pressed, kButtonSize),
                                       [this, action](engine::Ref* sender) { (this->*action)(sender); });
    if (!item) return;
    const engine::Vec2 position{x * kBackgroundSize.width, -kButtonsBelow * kBackgroundSize.height};
    item->setPosition(position);
    auto menu = engine::Menu::createWithItem(item);
    if (!menu) return;
    menu->setPosition(0, 0);
    addChild(menu, kContentZ);

    auto caption = FontLabel::createWithBMFont(Language::getCurBMFontFileName(),
                                               Language::shared()->getValue(captionKey), false, false);
    if (!caption) return;
    caption->setTextSize({kButtonSize.width * kCaptionWidth, kButtonSize.height * kCaptionHeight});
    caption->enableShadow({0, 0, 0, 255}, {2, -2});
    // The caption belongs to the board, not to the button; the same position fits both because the
    // menu sits at (0, 0).
    caption->setPosition(position);
    addChild(caption, kContentZ);
}

void InviteDailyChallengeBoard::menuLaterCallBack(engine::Ref* sender) { menuDoneCallBack(sender); }

// A press while the board is closing is dropped, so a quick second press does not post the message
// again. The check has to come before menuDoneCallBack, which starts the closing.
void InviteDailyChallengeBoard::menuOkCallBack(engine::Ref* sender) {
    if (isClosing()) return;
    menuDoneCallBack(sender);
    engine::MessageBus::share()->post(Msg::kConnectNetwork);
}
