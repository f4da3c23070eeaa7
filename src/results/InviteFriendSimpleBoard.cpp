/*
 * Shows a shorter invitation with one text and two buttons side by side. init places everything by
 * shares of the background's size, measured from the board's middle. Cancel closes the board
 * directly, while the invite button goes through menuInviteCallBack, which closes it only after a
 * shared invitation and otherwise leaves it open with a new text.
 */
#include "results/InviteFriendSimpleBoard.h"

#include "engine/render/NineSliceSprite.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "results/BoardWidgets.h"
#include "screen/Language.h"

namespace {

constexpr int kContentZ = 5;
constexpr float kTextWidthShare = 0.95f;
constexpr float kTextHeightShare = 0.05f;
constexpr float kButtonsBelow = 0.35f;
constexpr float kButtonSideShare = 0.25f;

const BoardWidgets::ButtonLook kCancelLook{"Pic/UI_Button_Grey.png", "Pic/UI_Button_Grey_Press.png",
                                           InviteFriendSimpleBoard::kButtonSize};
const BoardWidgets::ButtonLook kInviteLook{"Pic/UI_Button_Green.png", "Pic/UI_Button_Green_Press.png",
                                           InviteFriendSimpleBoard::kButtonSize};

}  // namespace

bool InviteFriendSimpleBoard::init() {
    if (!BaseBoard::init(INVITE_FRIEND_SIMPLE)) return false;
    BoardWidgets::showTitleWithoutBar(*this);
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : kBackgroundSize;
    Language* lang = Language::shared();
    BoardWidgets::TextLook look;
    look.scale = kTextScale;
    // On a 640-wide background the lines wrap at 608, which addText turns into about 1013 label
    // units at scale 0.6.
    look.maxWidth = kTextWidthShare * bg.width;
    text_ = BoardWidgets::addText(this, lang->getValue(kTextKey), look, {0, kTextHeightShare * bg.height},
                                  kContentZ);
    const float y = -kButtonsBelow * bg.height;
    // With the 640 by 450 background the buttons stand at x -160 and 160, y -157.5. Being 220
    // wide, they leave a gap of 100 between them.
    const float x = kButtonSideShare * bg.width;
    BoardWidgets::addButton(
        this, kCancelLook, {-x, y}, kContentZ, lang->getValue("CANCEL"),
        [this](engine::Ref* sender) { menuDoneCallBack(sender); }, kCancelMenuTag);
    // The invite menu's tag is 102 here, because 101 is the cancel menu; the callback must pass
    // this same tag so that cancel stays visible after a failed invitation.
    BoardWidgets::addButton(
        this, kInviteLook, {x, y}, kContentZ, lang->getValue("Invite Button"),
        [this](engine::Ref* sender) { menuInviteCallBack(sender); }, kInviteMenuTag);
    return true;
}

void InviteFriendSimpleBoard::initBg() {
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    if (!background) return;
    background_ = background.get();
    addChild(background, 0);
}

void InviteFriendSimpleBoard::menuInviteCallBack(engine::Ref* sender) {
    if (isClosing()) return;
    // The source is a fixed string here, unlike the settable one in InviteFriendBoard.
    Analytics::reportEventParam("InviteFriend", "BackDropBoard");
    if (BoardWidgets::tellInviteOutcome(*this, text_, HostServices::share()->googleInvite(), kInviteMenuTag))
        menuDoneCallBack(sender);
}
