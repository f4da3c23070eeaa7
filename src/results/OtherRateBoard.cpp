/*
 * Asks for a rating with a logo, a configurable line and three stacked buttons, then moves it all
 * under one node that can be scaled separately from the board. The order matters: initBg notes
 * which layers exist before the background is added, init adds the rest, and gatherContent, run
 * last, moves every direct child that was not noted. The rate and contact callbacks close the
 * board before calling the host, and the third button only slides it away.
 */
#include "results/OtherRateBoard.h"

#include <algorithm>
#include <utility>

#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "results/BoardWidgets.h"
#include "results/ResultsText.h"
#include "screen/Language.h"
#include "screen/ScreenMetrics.h"

namespace {

constexpr int kContentZ = 5;
constexpr int kShineZ = 100;
constexpr engine::Vec2 kShineOffset{-25, -50};
constexpr float kShineScale = 1.7f;
// Positions below the top edge, in title bar heights.
constexpr float kLogoBelow = 2.25f;
constexpr float kTextBelow = 3.72f;
constexpr float kTextWidthShare = 0.9f;
constexpr float kTextClearance = 8;
constexpr float kTextMinScale = 0.3f;
constexpr float kFirstButtonY = -115;
// The button middles fall at -115, -220 and -325. At 90 high they are 15 apart, and the lowest
// ends at -370, 30 above the bottom edge of the 800-high background.
constexpr float kButtonStep = 105;
constexpr float kCaptionWidthShare = 0.95f;
constexpr float kCaptionMaxScale = 0.7f;

BoardWidgets::ButtonLook look(const char* normal, const char* pressed) {
    return {normal,
            pressed,
            OtherRateBoard::kButtonSize,
            kCaptionWidthShare,
            BoardWidgets::kCaptionHeightShare,
            kCaptionMaxScale};
}

}  // namespace

const char* OtherRateBoard::textKeyFor(const std::string& setting) {
    if (setting == "1") return "rate_pop_text_1";
    if (setting == "2") return "rate_pop_text_2";
    // Anything other than "1" or "2", an empty setting included, gets the third text.
    return "rate_pop_text_3";
}

void OtherRateBoard::addLogo(engine::Node* board, engine::Vec2 where) {
    if (board == nullptr) return;
    // The logo and the sparkles are loaded independently, so either one can appear without the
    // other.
    if (auto logo = engine::Sprite::create(kLogoFile)) {
        logo->setPosition(where);
        board->addChild(logo, kContentZ, kLogoTag);
    }
    if (auto shine = engine::ParticleSystem::create(kShineFile)) {
        shine->setPosition(where + kShineOffset);
        shine->setScale(kShineScale);
        board->addChild(shine, kShineZ, kShineTag);
    }
}

bool OtherRateBoard::init() {
    if (!BaseBoard::init(OTHER_RATE)) return false;
    const std::string config = Analytics::getUMengOnlineConfig("in_app_opts");
    // This must be read before the text is added below, since it selects the language key.
    m_umengTxt = Analytics::parseUMengOnlineConfig(config, "rate_pop_text");
    engine::Log::debug("OtherRateBoard::init, ratecfgStr:%s, m_umengTxt:%s", config.c_str(),
                       m_umengTxt.c_str());
    BoardWidgets::showTitleWithoutBar(*this);
    const engine::Size bg = background_ != nullptr ? background_->getContentSize() : kBackgroundSize;
    const float top = 0.5f * bg.height;
    addLogo(this, {0, top - kLogoBelow * kTitleBarHeight});
    BoardWidgets::TextLook text;
    text.scale = ResultsText::bodyScale();
    text.maxWidth = kTextWidthShare * bg.width;
    const float textY = top - kTextBelow * kTitleBarHeight;
    text_ = BoardWidgets::addText(this, Language::shared()->getValue(textKeyFor(m_umengTxt)), text,
                                  {0, textY}, kContentZ);
    // Centred on its place, the line keeps clear of the first button below it.
    const float room = 2 * (textY - (kFirstButtonY + 0.5f * kButtonSize.height + kTextClearance));
    // The first button's top plus the clearance is at -115 + 45 + 8 = -62, so a text centred at y
    // 100 would have 2 * (100 + 62) = 324 of height. If the room is zero or less, the scale is
    // left alone.
    BoardWidgets::shrinkToHeight(text_, text.maxWidth, room, kTextMinScale);
    Language* lang = Language::shared();
    BoardWidgets::addButton(
        this, look("Pic/UI-Button-Green.png", "Pic/UI-Button-Green-Press.png"), {0, kFirstButtonY}, kContentZ,
        lang->getValue("Rate it"), [this](engine::Ref* sender) { menuRateUsCallBack(sender); }, kRateMenuTag);
    BoardWidgets::addButton(
        this, look("Pic/UI-Button-Blue.png", "Pic/UI-Button-Blue-Press.png"),
        {0, kFirstButtonY - kButtonStep}, kContentZ, lang->getValue("I have an idea"),
        [this](engine::Ref* sender) { menuContactUsCallBack(sender); }, kContactMenuTag);
    BoardWidgets::addButton(
        this, look("Pic/UI-Button-Grey.png", "Pic/UI-Button-Grey-Press.png"),
        {0, kFirstButtonY - 2 * kButtonStep}, kContentZ, lang->getValue("No thanks"),
        [this](engine::Ref* sender) { menuCannelCallBack(sender); }, kCancelMenuTag);
    // This has to stay the last step: a child added to the board afterwards would sit outside the
    // content node and miss its scale. From here on the tagged menus are children of content_, not
    // of the board.
    gatherContent();
    return true;
}

void OtherRateBoard::initBg() {
    // The touch blocker and the dark layer are all the board holds so far; they stay on the board.
    frameworkLayers_.clear();
    // These pointers own nothing and serve only for comparison in gatherContent. Noting them after
    // the background was added would leave the background behind, unscaled.
    for (const auto& child : getChildren()) frameworkLayers_.push_back(child.get());
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    if (!background) return;
    background_ = background.get();
    addChild(background, 0);
}

float OtherRateBoard::getContentScale() const {
    if (ScreenShape::isPortrait()) return 1;
    // Scaled up by 8/7 an 800-high board would leave a 720-high window: it keeps a margin instead.
    const float room = (kLandscapeDesignSize.height - 2 * kLandscapeMargin) / kBackgroundSize.height;
    // For a 720-high window the room is (720 - 40) / 800 = 0.85, which is below 8/7 and wins, so
    // landscape can also make the content smaller. The full 8/7 needs a height of about 955.
    return std::min(kLandscapeScale, room);
}

void OtherRateBoard::gatherContent() {
    // The table sets the board's own scale to fit the window; the landscape size is the content's.
    auto content = engine::Node::create();
    // The children are collected first because removing them while walking the board's child list
    // would disturb the walk. The RefPtr keeps each node alive between leaving the board and
    // joining the content, and the z order is carried over with it. The nodes themselves are not
    // recreated, so background_ and text_ still point to them.
    std::vector<std::pair<engine::RefPtr<engine::Node>, int>> moving;
    for (const auto& child : getChildren()) {
        if (std::find(frameworkLayers_.begin(), frameworkLayers_.end(), child.get()) ==
            frameworkLayers_.end()) {
            moving.emplace_back(child, child->getLocalZOrder());
        }
    }
    for (auto& [child, z] : moving) {
        child->removeFromParent(false);
        content->addChild(child, z);
    }
    content->setScale(getContentScale());
    content_ = content.get();
    addChild(content, 0);
}

void OtherRateBoard::menuRateUsCallBack(engine::Ref* sender) {
    if (isClosing()) return;
    // Closing comes first, and what follows uses only shared services, none of the board's
    // members.
    menuDoneCallBack(sender);
    HostServices::share()->rateAppInOtherBoard();
    Analytics::reportEventParam("RateUsDone", "NoReward");
}

void OtherRateBoard::menuContactUsCallBack(engine::Ref* sender) {
    if (isClosing()) return;
    menuDoneCallBack(sender);
    HostServices::share()->contactUs();
    // Asks for the board of kind OTHER_RATE_SUCCESS, the kind OtherRateSuccessBoard is initialised
    // with, to follow this one.
    engine::MessageBus::share()->post(Msg::kShowOptionBoard, OTHER_RATE_SUCCESS);
}

void OtherRateBoard::menuCannelCallBack(engine::Ref*) { closeEffect(); }

// As an override, this also serves code that closes the board through the base class.
void OtherRateBoard::closeEffect() { slideDownAndRemove(); }
