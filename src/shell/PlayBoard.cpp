/*
 * Builds the menu that opens over the table, animates it in and out, and turns a tap on an item
 * into a message on the bus. createOnTable makes the board through create and init, places it, and
 * only then starts appearEffect, because the rise is measured from that place; adding the board to
 * the table is left to the caller. Items, the tap area and the observed messages all end in
 * disappearEffect, where closing_ lets the first call through and drops later ones. One index ties
 * an item's text key, handler, tags, delay and caption scale together.
 */
#include "shell/PlayBoard.h"

#include <algorithm>

#include "bridge/BoardKind.h"
#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "engine/core/Actions.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/ScreenMetrics.h"
#include "screen/SoundSwitch.h"

namespace {

constexpr const char* kBackground = "Pic/UI_Box_Menue.png";
constexpr const char* kBackgroundFoot = "Pic/UI_Box_Menue_2.png";
constexpr engine::Vec2 kFootPosition{0, -248};
constexpr const char* kItemPicture = "Pic/UI_Button_Blue.png";
constexpr const char* kItemPressedPicture = "Pic/UI_Button_Blue_press.png";
constexpr const char* kGreyPicture = "Pic/UI-Button-Grey-Press.png";
constexpr const char* kSlideInSound = "sound/main_menu_slide_in-wav.wav";
constexpr const char* kSlideOutSound = "sound/main_menu_slide_out-wav.wav";
// Index into kItemKeys and into the actions table in addItems; it has to move along if the items
// are reordered.
constexpr int kReplayItem = 2;

// The caption fits 95 % of the item's width and 60 % of its height.
constexpr float kCaptionWidthShare = 0.95f;
constexpr float kCaptionHeightShare = 0.6f;
constexpr float kCaptionStartScale = 0.05f;
constexpr float kCaptionPopTime = 0.2f;
// Shared by the board's own spring and the captions' pop, so both swing alike.
constexpr float kElasticPeriod = 0.3f;

// Opening: to 0.8 in 0.1 s, then springs to full size in 0.4 s, while rising 0.4 heights.
constexpr float kGrowTime = 0.1f;
constexpr float kGrowScale = 0.8f;
constexpr float kSpringTime = 0.4f;
constexpr float kRiseShare = 0.4f;
// Closing: shrinks away in 0.2 s while dropping half its height.
constexpr float kCloseTime = 0.2f;
constexpr float kDropShare = 0.5f;
// Above the bottom menu by this share of the board's height.
constexpr float kPortraitLift = 0.33f;
constexpr float kLandscapeLift = 0.4f;
// An animated board stands this far right of the window's middle; one placed without the effect is
// exactly centred.
constexpr float kAnimatedNudgeX = 5;

// Lookup keys for Language, not the shown text, so their spelling has to match the language data.
// The order has to match the actions in addItems.
const char* const kItemKeys[PlayBoard::kItemCount] = {"RankGame", "WiningDeal", "REPLAY", "STATISTICS"};

void post(const char* name, intptr_t object = 0) { engine::MessageBus::share()->post(name, object); }

engine::RefPtr<engine::Node> itemPicture(const char* file) {
    return engine::NineSliceSprite::create(file, PlayBoard::kItemSize);
}

}  // namespace

engine::RefPtr<PlayBoard> PlayBoard::create(bool replayWanted, bool withEffect) {
    auto board = engine::makeRef<PlayBoard>();
    if (!board->init(replayWanted, withEffect)) return nullptr;
    return board;
}

// The observers capture this, so they must be gone before the board is; a message posted later
// would otherwise call into a destroyed object.
PlayBoard::~PlayBoard() { engine::MessageBus::share()->removeAllObservers(this); }

bool PlayBoard::init(bool replayWanted, bool withEffect) {
    if (!Node::init()) return false;
    // A new game, a winning deal or a replay started another way (the N key) closes the board too:
    // what it offers has happened.
    for (const char* started : {Msg::kNewGame, Msg::kWinDealGame, Msg::kReplayGame})
        engine::MessageBus::share()->addObserver(this, started, [this](intptr_t) { disappearEffect(); });
    // Decided once, here: a board that is already open does not change its replay item when the
    // counter or the table changes.
    replayAllowed_ = replayWanted && StatisticsKeys::total(SettingsKeys::kTotalPlayNum) > 0;
    // The close area comes first: a board that lacks its pictures is still closed by a tap.
    const engine::Size win = CLDWinSize();
    // Three windows wide and high, so the area still reaches past the window's edges although the
    // board's origin is not at the window's centre.
    auto closeArea = engine::MenuItem::create({3 * win.width, 3 * win.height},
                                              [this](engine::Ref* sender) { closeCallBack(sender); });
    addChild(engine::Menu::createWithItem(closeArea), 0);

    auto background = engine::NineSliceSprite::create(kBackground, kBackgroundSize);
    // With background_ left null, getBgSize gives zero, so the lift, the rise and the drop all
    // come out as zero and such a board stays at menuY.
    if (!background) return true;  // a board without background and items
    background_ = background.get();
    addChild(background, 0);
    if (auto foot = engine::Sprite::create(kBackgroundFoot)) {
        foot->setPosition(kFootPosition);
        addChild(foot, 0);
    }
    // The items made before one that fails still pop in (the effect stops at the first gap).
    addItems(withEffect);
    if (withEffect) addMenuAppearEffect();
    return true;
}

// Makes each item's button and caption as a pair and adds them only when both exist, so no item is
// left with one of the two. The first failure ends the loop and returns false; the items already
// added stay.
bool PlayBoard::addItems(bool withEffect) {
    using Action = void (PlayBoard::*)(engine::Ref*);
    const Action actions[kItemCount] = {&PlayBoard::menuNewGameCallBack, &PlayBoard::menuWinDealCallBack,
                                        &PlayBoard::menuReplayCallBack, &PlayBoard::menuStatisticsCallBack};
    const std::string font = Language::getCurBMFontFileName();
    for (int i = 0; i < kItemCount; ++i) {
        // A greyed item gets the same grey picture for both states and an empty callback, so
        // pressing it changes nothing and starts nothing.
        const bool grey = i == kReplayItem && !replayAllowed_;
        auto normal = itemPicture(grey ? kGreyPicture : kItemPicture);
        auto pressed = itemPicture(grey ? kGreyPicture : kItemPressedPicture);
        if (!normal || !pressed) return false;
        engine::MenuItem::Callback callback;
        // The method pointer is copied into the callback, since the actions array is gone once
        // addItems returns.
        if (!grey) callback = [this, action = actions[i]](engine::Ref* sender) { (this->*action)(sender); };
        auto item = engine::MenuItemSprite::create(normal, pressed, callback);
        auto menu = item ? engine::Menu::createWithItem(item) : nullptr;
        auto caption =
            FontLabel::createWithBMFont(font, Language::shared()->getValue(kItemKeys[i]), true, true);
        if (!menu || !caption) return false;
        // Item places run downwards from the board's origin: 180, 70, -40 and -150.
        const engine::Vec2 place{0, kFirstItemY - kItemStep * static_cast<float>(i)};
        menu->setPosition(place);
        // With the effect, button and caption start hidden and stay so until the Show action in
        // addMenuAppearEffect reaches them.
        menu->setVisible(!withEffect);
        addChild(menu, 1, kMenuTagBase + i);
        caption->setTextSize({kCaptionWidthShare * kItemSize.width, kCaptionHeightShare * kItemSize.height});
        // Read after setTextSize, which fits the text into 427.5 by 54. A short caption that would
        // fit at 0.9 is held to 0.7, a long one that needs 0.5 keeps 0.5. The result is stored
        // because the pop-in overwrites the caption's scale and needs a target to return to.
        captionScales_[i] = std::min(caption->getScale(), kCaptionScale);
        caption->setScale(captionScales_[i]);
        caption->setPosition(place);
        caption->setVisible(!withEffect);
        addChild(caption, 1, kCaptionTagBase + i);
    }
    return true;
}

// Finds the pairs by tag, so it must run after addItems. Delays are 0.2, 0.3, 0.4 and 0.5 s; the
// button appears at full size while its caption springs up from 0.05 for another 0.2 s, so the
// last caption settles at 0.7 s.
void PlayBoard::addMenuAppearEffect() {
    for (int k = 0; k < kItemCount; ++k) {
        engine::Node* menu = getChildByTag(kMenuTagBase + k);
        engine::Node* caption = getChildByTag(kCaptionTagBase + k);
        if (menu == nullptr || caption == nullptr) return;
        caption->setPosition(menu->getPosition());
        caption->setScale(kCaptionStartScale);
        menu->runAction(
            engine::Sequence::create(engine::DelayTime::create(itemDelay(k)), engine::Show::create()));
        caption->runAction(engine::Sequence::create(
            engine::DelayTime::create(itemDelay(k)), engine::Show::create(),
            // To the fitted scale: a long caption ("PERMAINAN PASTI MENANG") stays on its item.
            engine::EaseElasticOut::create(engine::ScaleTo::create(kCaptionPopTime, captionScales_[k]),
                                           kElasticPeriod)));
    }
}

// Counts the background's own scale but not the board's. That keeps the result usable while the
// board itself is scaled to 0 on opening or is shrinking on closing.
engine::Size PlayBoard::getBgSize() const {
    if (background_ == nullptr) return {};
    const engine::Size size = background_->getContentSize();
    return {size.width * background_->getScaleX(), size.height * background_->getScaleY()};
}

void PlayBoard::appearEffect(bool animated) {
    // A height of 550 gives a rise of 220. Both branches end at the same height, so a board put up
    // again without the effect does not sit lower.
    const float rise = kRiseShare * getBgSize().height;
    if (!animated) {
        setPosition(getPosition() + engine::Vec2{0, rise});
        return;
    }
    setScale(0);
    // Growth and rise run side by side: the rise ends with the first 0.1 s, and the spring then
    // plays on the spot.
    runAction(engine::Sequence::create(
        engine::ScaleTo::create(kGrowTime, kGrowScale),
        engine::EaseElasticOut::create(engine::ScaleTo::create(kSpringTime, 1), kElasticPeriod)));
    runAction(engine::MoveBy::create(kGrowTime, {0, rise}));
    HostServices::share()->tryToHideMoreGameIcon();
}

void PlayBoard::disappearEffect() {
    // A board already on its way out is not sent away twice.
    if (closing_) return;
    // Never reset: a board that has begun to close cannot be opened again, and a new one has to be
    // made.
    closing_ = true;
    // Ends an opening still in progress, whose scaling towards full size would work against the
    // shrinking. The drop is relative, so it starts from wherever the board has got to.
    stopAllActions();
    // One action for both, so the drop ends before the board leaves the table.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kCloseTime, 0),
                              engine::MoveBy::create(kCloseTime, {0, -kDropShare * getBgSize().height})),
        engine::RemoveSelf::create()));
    SoundSwitch::playSound(kSlideOutSound);
}

void PlayBoard::closeCallBack(engine::Ref*) { disappearEffect(); }

// Closes first and posts second. The board observes this message itself, and closing_, already set
// by then, turns that second disappearEffect into a no-op. The win-deal and replay handlers rely
// on the same order.
void PlayBoard::menuNewGameCallBack(engine::Ref*) {
    disappearEffect();
    post(Msg::kNewGame);
    Analytics::reportEventParam("ClickPlayBoardNewGameButton");
}

void PlayBoard::menuWinDealCallBack(engine::Ref*) {
    disappearEffect();
    post(Msg::kWinDealGame);
    Analytics::reportEventParam("ClickPlayBoardWinDealButton");
}

void PlayBoard::menuReplayCallBack(engine::Ref*) {
    disappearEffect();
    post(Msg::kReplayGame);
}

void PlayBoard::menuStatisticsCallBack(engine::Ref*) {
    disappearEffect();
    // The message's object tells the receiver which page of the option board is meant.
    post(Msg::kShowOptionBoard, STATISTICS);
    Analytics::reportEventParam("ClickStatisticsButton");
}

// --- on the table

engine::RefPtr<PlayBoard> PlayBoard::createOnTable(bool tableHasCards, float menuY, bool withEffect) {
    auto board = create(tableHasCards, withEffect);
    if (!board) return nullptr;
    const engine::Size size = board->getBgSize();
    // For a height of 550 the lift is 181.5 in portrait and 220 in landscape; appearEffect adds
    // its 220 on top, so the board ends 401.5 or 440 above menuY.
    const float lift = (ScreenShape::isPortrait() ? kPortraitLift : kLandscapeLift) * size.height;
    const float x = CLDWinSize().width / 2 + (withEffect ? kAnimatedNudgeX : 0);
    board->setPosition(x, menuY + lift);
    board->setTag(kTag);
    board->appearEffect(withEffect);
    if (withEffect) {
        Analytics::reportEventParam("ClickPlayButton");
        SoundSwitch::playSound(kSlideInSound);
    }
    return board;
}

bool PlayBoard::closeOnTable(engine::Node* table) {
    // The cast turns a missing child, or another kind of node carrying the same tag, into null. A
    // board still shrinking is found too, so the answer is true although no second closing starts.
    auto* board = table != nullptr ? dynamic_cast<PlayBoard*>(table->getChildByTag(kTag)) : nullptr;
    if (board == nullptr) return false;
    board->closeCallBack(board);
    return true;
}
