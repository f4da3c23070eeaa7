/*
 * Lays out the invitation on a nine-slice background and handles the tap on its button. init runs
 * the base setup first, then restyles the title and adds the previews, the two texts and the
 * button around the board's middle, which is the origin. The text label is kept in text_ because a
 * tap may have to replace its wording: the callback reports the tap, asks the host to invite, and
 * closes the board only if the invitation was shared.
 */
#include "results/InviteFriendBoard.h"

#include <cstdio>

#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "results/BoardWidgets.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"

namespace {

constexpr int kPreviewZ = 5;
constexpr int kGiftZ = 6;
constexpr int kTextZ = 5;
constexpr int kButtonZ = 1;

struct Preview {
    engine::Vec2 where;
    float rotation;
};
// A fanned hand: each preview stands on its bottom middle, turned a little less than the one before.
constexpr Preview kPreviews[] = {{{-30, -15}, -20}, {{0, -15}, -18}, {{30, -20}, -15}};

constexpr engine::Color3B kGiftColor{0, 180, 0};
constexpr float kGiftScale = 0.8f;
constexpr engine::Vec2 kGiftWhere{0, -85};
constexpr float kTextScale = 0.5f;
constexpr float kTextWidthShare = 0.95f;
constexpr engine::Vec2 kTextWhere{0, -130};
// The button's middle sits this far above the bottom edge.
constexpr float kButtonAboveBottom = 65;
constexpr float kCaptionMaxScale = 0.7f;

const BoardWidgets::ButtonLook kInviteLook{
    "Pic/UI_Button_Blue.png",         "Pic/UI_Button_Blue_Press.png",    InviteFriendBoard::kButtonSize,
    BoardWidgets::kCaptionWidthShare, BoardWidgets::kCaptionHeightShare, kCaptionMaxScale};

}  // namespace

bool InviteFriendBoard::init() {
    if (!BaseBoard::init(INVITE_FRIEND)) return false;
    BoardWidgets::showTitleWithoutBar(*this);
    // When the background picture could not be made, background_ is null and the intended size
    // stands in, so the layout stays the same.
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : kBackgroundSize;
    addPreviews();
    BoardWidgets::TextLook giftLook;
    giftLook.color = kGiftColor;
    giftLook.scale = kGiftScale;
    gift_ = BoardWidgets::addText(this, kGiftText, giftLook, kGiftWhere, kGiftZ);
    BoardWidgets::TextLook textLook;
    textLook.scale = kTextScale;
    textLook.maxWidth = kTextWidthShare * bg.width;
    // Anchored at its top middle, the text grows downwards from y -130 as it wraps, away from the
    // gift line above it.
    textLook.anchor = {0.5f, 1};
    textLook.alignment = engine::TextHAlignment::Center;
    text_ = BoardWidgets::addText(this, Language::shared()->getValue(kTextKey), textLook, kTextWhere, kTextZ);
    // On the 700-high background the button's middle lands at -350 + 65 = -285.
    BoardWidgets::addButton(
        this, kInviteLook, {0, -0.5f * bg.height + kButtonAboveBottom}, kButtonZ,
        FontLabel::convertAllLetterToCapital(Language::shared()->getValue("Invite Button")),
        [this](engine::Ref* sender) { menuInviteCallBack(sender); }, kInviteMenuTag);
    return true;
}

void InviteFriendBoard::initBg() {
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    if (!background) return;
    // background_ does not own the sprite; the child list does.
    background_ = background.get();
    addChild(background, 0);
}

void InviteFriendBoard::addPreviews() {
    // The index runs over kPreviews and also reads kPreviewIds, so the two arrays must keep the
    // same length.
    for (size_t i = 0; i < std::size(kPreviews); ++i) {
        char file[64];
        // Two digits with a leading zero: id 7 gives BG07.jpg. A picture that cannot be loaded is
        // skipped, and the others keep their places in the fan.
        std::snprintf(file, sizeof file, "uiforms/ui/GameBg/BG%02d.jpg", kPreviewIds[i]);
        auto preview = engine::Sprite::create(file);
        if (!preview) continue;
        // Our backdrops are larger pictures than the squeezed scales were made for: the preview
        // keeps its drawn size whatever the picture's.
        const engine::Size picture = preview->getContentSize();
        if (picture.width <= 0 || picture.height <= 0) continue;
        // Width and height are scaled separately, so the picture is squeezed to about 136 by 230.
        // A picture 1024 wide gets an x scale of about 0.132, one 512 wide gets 0.2647.
        preview->setScale(kPreviewSize.width / picture.width, kPreviewSize.height / picture.height);
        preview->setAnchorPoint({0.5f, 0});
        preview->setPosition(kPreviews[i].where);
        preview->setRotation(kPreviews[i].rotation);
        addChild(preview, kPreviewZ, kPreviewTagBase + kPreviewIds[i]);
    }
}

void InviteFriendBoard::menuInviteCallBack(engine::Ref* sender) {
    if (isClosing()) return;
    // The report goes out before the outcome is known, so it counts taps, not successful
    // invitations. m_resString is shared by all instances and read only now, so the value set last
    // is the one reported.
    Analytics::reportEventParam("InviteFriend", m_resString.c_str());
    if (BoardWidgets::tellInviteOutcome(*this, text_, HostServices::share()->googleInvite(), kInviteMenuTag))
        menuDoneCallBack(sender);
}
