/*
 * Builds the row of buttons under the table from a layout file and turns touches on them into
 * messages, host calls and analytics reports. init loads the layout, notes where its nodes stand
 * and then wires, captions and fits them. The sliding, the left-hand swap and the closing of the
 * play-board panel all aim at those noted places rather than at where a node happens to be, so
 * they can be repeated or interrupted without drifting. Nodes are looked up by name at each use,
 * and the methods here check for one that is not found before moving or animating it.
 */
#include "shell/BottomMenuNode.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>
#include <utility>

#include "bridge/BoardKind.h"
#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "engine/core/Actions.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "game/ChallengeClock.h"
#include "game/ChallengeRecords.h"
#include "host/AdPolicy.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"
#include "screen/ScreenMetrics.h"
#include "screen/SoundSwitch.h"

namespace {

// Node names as the layout files spell them. Both the portrait and the landscape layout are
// searched with the same names, so renaming a node means changing it in both files and here.
constexpr const char* kPanel = "BottomMenuBoard";
constexpr const char* kPlayPanel = "PlayBoard";
constexpr const char* kGlow = "ImgPlayEffect";
constexpr const char* kSeparateTouch = "ButtonSeparateTouch";
constexpr const char* kMoreGameIcon = "MoreGameIcon";
constexpr const char* kDailyMark = "DailyPointSign";
constexpr const char* kHeaderBand = "GameHeadBg";
constexpr const char* kBarBackground = "BottomMenuBoardBg";
constexpr const char* kOptions = "ButtonOptions";
constexpr const char* kDaily = "ButtonDaily";
constexpr const char* kPlay = "ButtonPlay";
constexpr const char* kHint = "ButtonHint";
constexpr const char* kUndo = "ButtonUndo";
constexpr const char* kSlideOutSound = "sound/main_menu_slide_out-wav.wav";

// The more-games icon breathes five times, then rests a minute.
constexpr float kIconSmallScale = 0.8f;
// Time of one half of a breath. Growing and shrinking take 0.6 s together, so five breaths last 3
// s and the whole cycle with its rest 63 s.
constexpr float kIconBreathTime = 0.3f;
constexpr unsigned kIconBreaths = 5;
constexpr float kIconRestTime = 60;
constexpr int kIconLightZ = 10;

// Which text of the current language captions which placeholder, in the order they are set.
constexpr std::pair<const char*, const char*> kCaptions[] = {
    {"options", "TextOptions"}, {"daily", "TextDaily"},
    {"play", "TextPlay"},       {"hint", "TextHint"},
    {"undo", "TextUndo"},       {"NEW GAME", "TextNewGame"},
    {"REPLAY", "TextReplay"},   {"STATISTICS", "TextStatistics"},
    {"SCORES", "TextScore"},
};


// Captions of neighbouring buttons keep this far apart, and this far from the window's edges.
constexpr float kCaptionGap = 10;

// Sends a message with an optional number as its object; a button that has nothing to add sends 0.
void post(const char* name, intptr_t object = 0) { engine::MessageBus::share()->post(name, object); }

}  // namespace

engine::RefPtr<BottomMenuNode> BottomMenuNode::create(bool /*empty*/) {
    auto menu = engine::makeRef<BottomMenuNode>();
    if (!menu->init()) return nullptr;
    return menu;
}

// Succeeds even when the layout cannot be loaded: the menu then exists with a null root_, so code
// that uses root_ directly has to allow for that.
bool BottomMenuNode::init() {
    shown_ = true;
    auto root =
        engine::LayoutLoader::createNode(ScreenShape::isPortrait() ? kPortraitLayout : kLandscapeLayout);
    if (root) {
        // A borrowed pointer: the child list keeps the layout alive once the local reference is
        // gone, so root_ must not be used after that child is removed.
        root_ = root.get();
        addChild(root, kRootZ);
        // Centring comes before the captions are set, because captionWidth measures the buttons
        // where they stand on the window.
        centreOnWindow(CLDWinSize());
    }
    LayoutHelper::setChildVisible(root_, kPlayPanel, false);
    LayoutHelper::setChildVisible(root_, kSeparateTouch, false);
    LayoutHelper::setChildVisible(root_, kGlow, false);
    // Must run before anything slides or swaps the nodes, or the moved places would be taken for
    // the layout's own.
    recordLayoutPositions();
    registerButtons();
    tryToShowMoreGameIcon();
    updateLanguage();
    tryToShowDailyPointSign();
    fixScreen();
    return true;
}

engine::Node* BottomMenuNode::getChild(const std::string& name) const {
    return LayoutHelper::seekNodeByName(root_, name);
}

// Takes the highest point of the panel's rectangle after all transforms, so scaling and a slide in
// progress count. A missing panel gives 0.
float BottomMenuNode::barTop() const {
    const engine::Node* bar = getChild(kPanel);
    if (bar == nullptr) return 0;
    const engine::Size size = bar->getContentSize();
    return bar->getNodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height)).getMaxY();
}

// Positions are relative to each node's parent, so they stay valid when centreOnWindow later moves
// the root. A node that has to return to its place must be in this list.
void BottomMenuNode::recordLayoutPositions() {
    for (const char* name : {kPanel, kOptions, kDaily, kPlay, kHint, kUndo, kPlayPanel}) {
        if (engine::Node* node = getChild(name)) layoutPositions_[name] = node->getPosition();
    }
}

// Looks up with find, so asking for an unknown name adds no entry to the map.
engine::Vec2 BottomMenuNode::getLayoutPosition(const std::string& name) const {
    auto it = layoutPositions_.find(name);
    return it == layoutPositions_.end() ? engine::Vec2{} : it->second;
}

void BottomMenuNode::registerButtons() {
    using Handler = void (BottomMenuNode::*)(engine::Ref*, engine::TouchEventType);
    // The pairs share one handler signature, so a new button needs only a method and a row here.
    const std::pair<const char*, Handler> buttons[] = {
        {kOptions, &BottomMenuNode::btnOptionsCallBack},
        {kDaily, &BottomMenuNode::btnDailyCallBack},
        {kPlay, &BottomMenuNode::btnPlayCallBack},
        {kHint, &BottomMenuNode::btnHintCallBack},
        {kUndo, &BottomMenuNode::btnUndoCallBack},
        {kMoreGameIcon, &BottomMenuNode::btnMoreGameCallBack},
        {kSeparateTouch, &BottomMenuNode::btnSeparateTouchCallBack},
        {"ButtonNewGame", &BottomMenuNode::btnNewGameCallBack},
        {"ButtonReplay", &BottomMenuNode::btnReplayCallBack},
        {"ButtonStatistics", &BottomMenuNode::btnStatisticsCallBack},
        {"ButtonScore", &BottomMenuNode::btnScoreCallBack},
    };
    for (const auto& [name, handler] : buttons) {
        // The handler is copied into the lambda, since the table of pairs is gone when init
        // returns. Every touch phase is passed on; the handlers pick out the end of the touch
        // themselves.
        LayoutHelper::registerButton(
            root_, name, [this, handler = handler](engine::Ref* sender, engine::TouchEventType type) {
                (this->*handler)(sender, type);
            });
    }
}

void BottomMenuNode::tryToShowMoreGameIcon() {
    // Hidden first, so that each early return below leaves the icon out of sight.
    LayoutHelper::setChildVisible(root_, kMoreGameIcon, false);
    engine::Node* icon = getChild(kMoreGameIcon);
    if (icon == nullptr || !AdPolicy::isDevAdOn()) return;
    engine::Log::debug("BottomMenuNode,tryToAddMoreGameIcon, vale:%s",
                       Analytics::onlineValue("dev_ctrl", "dev").c_str());
    if (!AdPolicy::isMoreGameIconOffered()) return;
    icon->setVisible(true);
    if (auto light = engine::Sprite::create("Pic/Img-Light-Ad.png")) {
        const engine::Size size = icon->getContentSize();
        // The light is placed in the icon's own units, at its middle. As a child it also shrinks
        // and grows with the icon.
        light->setPosition(size.width / 2, size.height / 2);
        icon->addChild(light, kIconLightZ);
    }
    // The layout's scale is read before the icon is shrunk, so the breath swings between 0.8 and 1
    // times that scale. A scale of 0.5 swings between 0.4 and 0.5. Each breath ends small, where
    // the next one starts.
    const float s = icon->getScale();
    icon->setScale(kIconSmallScale * s);
    auto breath = engine::Sequence::create(engine::ScaleTo::create(kIconBreathTime, s),
                                           engine::ScaleTo::create(kIconBreathTime, kIconSmallScale * s));
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Repeat::create(breath, kIconBreaths), engine::DelayTime::create(kIconRestTime))));
}

void BottomMenuNode::updateLanguage() {
    const Language* lang = Language::shared();
    for (const auto& [key, placeholder] : kCaptions) {
        const std::string text = FontLabel::convertAllLetterToCapital(lang->getValue(key));
        // A caption under a main button keeps inside its slot of the row: at most the layout's
        // size, smaller when the word is long ("НАСТРОЙКИ", "ЕЖЕДНЕВНО").
        if (const float width = captionWidth(placeholder); width > 0) {
            // Only captions with a known width are fitted; a width of 0 sends the caption to the
            // plain update below.
            LayoutHelper::updateFntTextToFit(root_, placeholder, text, width);
            continue;
        }
        LayoutHelper::updateFntTextToLabel(root_, placeholder, text, LayoutHelper::kNoValue,
                                           engine::TextHAlignment::Left, LayoutHelper::kNoTextColor,
                                           LayoutHelper::kNoValue, LayoutHelper::kNoShadow,
                                           LayoutHelper::kNoValue, LayoutHelper::kNoValue);
    }
}

// The room of a main button's caption, in the button's own units: the distance to the nearest
// other main button less a gap, and never past the window's edges. 0 for other captions.
float BottomMenuNode::captionWidth(const std::string& placeholder) const {
    engine::Node* caption = getChild(placeholder);
    engine::Node* button = caption != nullptr ? caption->getParent() : nullptr;
    if (button == nullptr) return 0;
    const char* mains[] = {kOptions, kDaily, kPlay, kHint, kUndo};
    // The caption's parent decides: only captions sitting directly on one of the five main buttons
    // get a width.
    if (std::find(std::begin(mains), std::end(mains), button->getName()) == std::end(mains)) return 0;
    const float x = button->convertToWorldSpace(caption->getPosition()).x;
    const float winWidth = CLDWinSize().width;
    // The caption is taken as centred on x, so the nearer window edge limits both halves. At x =
    // 60 in a window 640 wide the room is 2 * 60 - 20 = 100.
    float room = 2 * std::min(x, winWidth - x) - 2 * kCaptionGap;
    for (const char* other : mains) {
        engine::Node* node = getChild(other);
        if (node == nullptr || node == button || node->getParent() == nullptr) continue;
        const float otherX = node->getParent()->convertToWorldSpace(node->getPosition()).x;
        // Two neighbours may each be as wide as their distance less the gap. With centres 110
        // apart each gets 100, reaches 50 towards the other, and 10 stays free between them.
        room = std::min(room, std::abs(otherX - x) - kCaptionGap);
    }
    const float buttonScale = button->getNodeToWorldTransform().a;
    // Turns window units into the button's units: a room of 100 on a button drawn at half size is
    // 200. The check on the scale also prevents a division by zero.
    return room > 0 && buttonScale > 0 ? room / buttonScale : 0;
}

void BottomMenuNode::tryToShowDailyPointSign() {
    const std::tm today = engine::Clock::localTime(ChallengeClock::share()->getLocalTime());
    // std::tm counts years from 1900 and months from 0, hence the two corrections: January is 0
    // there and 1 in the records.
    const bool solved =
        ChallengeRecords::share()->isChallengeSuccess(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    LayoutHelper::setChildVisible(root_, kDailyMark, !solved);
}

void BottomMenuNode::fixScreen() {
    const engine::Size win = CLDWinSize();
    // The root has to be in its final place before the band is positioned, because the window
    // point is converted through the band's parent.
    centreOnWindow(win);
    auto* band = dynamic_cast<engine::ImageView*>(getChild(kHeaderBand));
    if (band == nullptr) return;
    const float scale = getScale();
    band->setAdaptsToPicture(false);
    // Dividing by the menu's scale cancels it when drawn: at scale 0.8 a window of 640 needs a
    // band of 800. The anchor at the middle of the top edge then lets one point pin the band to
    // the window's top.
    band->setContentSize({win.width / scale, band->getContentSize().height / scale});
    band->setAnchorPoint({0.5f, 1});
    engine::Node* parent = band->getParent();
    const engine::Vec2 top{win.width / 2, win.height};
    band->setPosition(parent != nullptr ? parent->convertToNodeSpace(top) : top);
}

// A window wider than the layout (a squat frame keeps the design's height and widens) gets the
// row of buttons in its middle and the bar under them across its whole width.
void BottomMenuNode::centreOnWindow(engine::Size win) {
    if (root_ == nullptr) return;
    const float layoutWidth = (ScreenShape::isPortrait() ? kPortraitDesignSize : kLandscapeDesignSize).width;
    const float extra = std::max(0.0f, win.width - layoutWidth);
    // Half of the extra width goes to each side: a layout of 640 in a window of 800 moves right by
    // 80.
    root_->setPosition(extra / 2, 0);
    auto* bar = dynamic_cast<engine::ImageView*>(getChild(kBarBackground));
    if (bar == nullptr) return;
    // Measured once, while the bar still has its layout width; -1 means not measured yet. Later
    // calls add the extra to this value, so a bar of 700 with 160 extra is 860 after every call
    // and never 1020.
    if (barLayoutWidth_ < 0) barLayoutWidth_ = bar->getContentSize().width;
    if (extra <= 0) return;
    bar->setAdaptsToPicture(false);
    bar->setContentSize({barLayoutWidth_ + extra, bar->getContentSize().height});
}

// --- sliding

void BottomMenuNode::switchShowAndHide() {
    engine::Log::debug("switchShowAndHide");
    // The banner takes turns with the panel: it is asked for when the panel leaves and hidden when
    // the panel returns.
    if (shown_) {
        hide();
        AdPolicy::tryToShowBanner();
    } else {
        show();
        AdPolicy::tryToHideBanner();
    }
}

void BottomMenuNode::show() {
    shown_ = true;
    engine::Node* panel = getChild(kPanel);
    if (panel == nullptr) return;
    // Stops a slide still under way, or two moves would pull the panel to different places. The
    // new slide starts from wherever the panel is.
    panel->stopAllActions();
    panel->runAction(engine::MoveTo::create(kSlideTime, getLayoutPosition(kPanel)));
}

void BottomMenuNode::hide() {
    shown_ = false;
    engine::Node* panel = getChild(kPanel);
    if (panel == nullptr) return;
    panel->stopAllActions();
    // The target is counted from the layout's height, not the current one. A panel caught 150
    // below its place still stops at 400 below, not at 550.
    const engine::Vec2 away{panel->getPositionX(), getLayoutPosition(kPanel).y - kSlideDistance};
    panel->runAction(engine::MoveTo::create(kSlideTime, away));
}

// --- left hand

void BottomMenuNode::moveToLayoutPosition(const std::string& name, const std::string& place) {
    if (engine::Node* node = getChild(name)) node->setPosition(getLayoutPosition(place));
}

void BottomMenuNode::setHandType(bool leftHand) {
    // All five buttons must be there before any is moved, so the row is never left half swapped.
    for (const char* name : {kOptions, kDaily, kPlay, kHint, kUndo}) {
        if (getChild(name) == nullptr) return;
    }
    // Each button goes to a recorded place, not to its partner's current one, so calling this
    // twice with the same hand changes nothing. Swapping places this way relies on the buttons
    // sharing one parent.
    moveToLayoutPosition(kOptions, leftHand ? kUndo : kOptions);
    moveToLayoutPosition(kDaily, leftHand ? kHint : kDaily);
    moveToLayoutPosition(kPlay, kPlay);
    moveToLayoutPosition(kHint, leftHand ? kDaily : kHint);
    moveToLayoutPosition(kUndo, leftHand ? kOptions : kUndo);
}

// --- the glow over the play button

void BottomMenuNode::addPlayEffect() {
    engine::Node* glow = getChild(kGlow);
    if (glow == nullptr) return;
    // Ends an earlier loop first, so repeated calls do not stack fades. Opacity 0 lets the new
    // loop begin with a fade in; one full pulse takes 1 s.
    glow->stopAllActions();
    glow->setVisible(true);
    glow->setOpacity(0);
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeIn::create(kGlowFadeTime), engine::FadeOut::create(kGlowFadeTime))));
}

// Only hides the glow. Its loop stays on the node until addPlayEffect stops it.
void BottomMenuNode::removePlayEffect() { LayoutHelper::setChildVisible(root_, kGlow, false); }

// --- the layout's own play-board panel

bool BottomMenuNode::tryToHidePlayBoard() {
    // The touch catcher goes even when the panel is already closed, so it cannot keep covering the
    // table.
    LayoutHelper::setChildVisible(root_, kSeparateTouch, false);
    engine::Node* panel = getChild(kPlayPanel);
    if (panel == nullptr || !panel->isVisible()) return false;
    const engine::Vec2 below = getLayoutPosition(kPlayPanel) - engine::Vec2{0, kPanelDropDistance};
    // Shrinking and dropping run together, and Hide follows when both are done. The method returns
    // true at once, while the panel is still closing. The panel ends at scale 0 and 350 below its
    // place, so it must be put back before it is shown again.
    panel->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseElasticOut::create(engine::ScaleTo::create(kPanelCloseTime, 0), 0.3f),
            engine::MoveTo::create(kPanelCloseTime, below)),
        engine::Hide::create()));
    SoundSwitch::playSound(kSlideOutSound);
    return true;
}

// --- buttons

void BottomMenuNode::btnOptionsCallBack(engine::Ref*, engine::TouchEventType type) {
    // Touch beginnings, moves and cancellations also arrive here; without this check one tap would
    // act several times.
    if (type != engine::TouchEventType::Ended) return;
    post(Msg::kShowOptionBoard);
    Analytics::reportEventParam("ClickSetButton");
}

void BottomMenuNode::btnDailyCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    post(Msg::kConnectNetwork);
    Analytics::reportEventParam("ClickDailyChallengeButton");
}

void BottomMenuNode::btnPlayCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    // Pressing play answers the glow's invitation, so the glow goes before the board is asked for.
    removePlayEffect();
    post(Msg::kShowPlayBoard);
    Analytics::reportEventParam("ClickPlayButton");
}

void BottomMenuNode::btnHintCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) post(Msg::kHintForGame);
}

void BottomMenuNode::btnUndoCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) post(Msg::kUndoForGame);
}

void BottomMenuNode::btnMoreGameCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) AdPolicy::moreGameIcon();
}

void BottomMenuNode::btnSeparateTouchCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type == engine::TouchEventType::Ended) tryToHidePlayBoard();
}

void BottomMenuNode::btnNewGameCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    // The touch catcher is hidden and the panel starts closing before the message goes out;
    // replay, statistics and score keep the same order.
    tryToHidePlayBoard();
    post(Msg::kNewGame);
    Analytics::reportEventParam("ClickPlayBoardNewGameButton");
}

void BottomMenuNode::btnReplayCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    tryToHidePlayBoard();
    post(Msg::kReplayGame);
}

void BottomMenuNode::btnStatisticsCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    tryToHidePlayBoard();
    // The same message as the options button sends, but with STATISTICS as its object instead of
    // 0.
    post(Msg::kShowOptionBoard, STATISTICS);
    Analytics::reportEventParam("ClickStatisticsButton");
}

void BottomMenuNode::btnScoreCallBack(engine::Ref*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    tryToHidePlayBoard();
    // Goes straight to the host services; no message is posted to the table for the scores.
    HostServices::share()->googleRank();
    Analytics::reportEventParam("ClickScoreButton");
}
