// Touch and moves: a touch asks the view which card it is on, the model whether and how that card
// moves, and hands the answer to the view. Also the row-cleared celebration, the deal and the
// touch blocker.

#include "bridge/BoardKind.h"
#include "bridge/MessageNames.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/CardArea.h"
#include "game/SettingsKeys.h"
#include "screen/BoardStack.h"
#include "screen/SoundSwitch.h"
#include "table/CardSprite.h"
#include "table/TableScene.h"

namespace {

constexpr const char* kTargetBoxFile = "Pic/Box_TipLight.png";
constexpr const char* kRowClearPicture = "Pic/img_row_clear.png";
constexpr const char* kRowClearEffect = "effect/row-clear.plist";
constexpr const char* kPlaceSound = "sound/place_card-wav.mp3";
constexpr const char* kErrorSound = "sound/card_error-wav.mp3";
constexpr const char* kDealSound = "sound/new_deal-wav.mp3";
constexpr const char* kDrawOneSound = "sound/draw_card1-wav.mp3";
constexpr const char* kDrawThreeSound = "sound/draw_card3-wav.mp3";

// A touch that moves farther than this is a drag; up to it, a tap.
constexpr float kDragThreshold = 20;
// The box over the card under the finger, in card sizes, raised a little.
constexpr float kBoxWidth = 1.25f;
constexpr float kBoxHeight = 1.27f;
constexpr float kBoxRaise = 2;
constexpr float kShakeDuration = 0.2f;
// The row-cleared picture rises this far in a second, under the window centre.
constexpr float kRowClearRise = 40;
constexpr float kRowClearDrop = 20;
constexpr float kRowClearDuration = 1.0f;
constexpr int kCelebrationZ = 100;
// The deal ends this long after the stock's card has landed.
constexpr float kDealEndDelay = 0.2f;

}  // namespace

// --- the listener

void TableScene::addTouchListener() {
    removeTouchListener();
    touchListener_ = engine::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener_->onTouchMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
    touchListener_->onTouchEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    touchListener_->onTouchCancelled = [this](engine::Touch& touch) { onTouchCancelled(touch); };
    engine::Director::share()->getTouchDispatcher()->addListenerWithSceneGraphPriority(touchListener_, this);
}

void TableScene::removeTouchListener() {
    // The touch that holds a card ends with the listener that claimed it: the card goes back.
    putBackHeldCard();
    if (!touchListener_) return;
    engine::Director::share()->getTouchDispatcher()->removeListener(touchListener_.get());
    touchListener_.reset();
}

// --- the table state

TableState TableScene::getState() const {
    if (phase_ != TableState::Idle) return phase_;
    using Kind = FlightTracker::Kind;
    if (flights_.any(Kind::Undo)) return TableState::Undoing;
    if (flights_.any(Kind::Turn)) return TableState::Turning;
    if (flights_.any(Kind::Hint)) return TableState::Hinting;
    if (flights_.any(Kind::FlyOff)) return TableState::Flying;
    if (BoardStack::share()->getTheLastBoard() != nullptr) return TableState::Boarded;
    return TableState::Idle;
}

bool TableScene::isTouchEnabled() const {
    return inputOn_ && phase_ != TableState::Dealing && phase_ != TableState::Holding &&
           phase_ != TableState::Dragging;
}

bool TableScene::isIdle() const {
    return phase_ != TableState::Holding && phase_ != TableState::Dragging &&
           !flights_.any(FlightTracker::Kind::FlyOff);
}

int TableScene::getCardsInFlight() const {
    const bool held = phase_ == TableState::Holding || phase_ == TableState::Dragging;
    return flights_.count(FlightTracker::Kind::FlyOff) + (held ? 1 : 0);
}

// --- touch-down, move, up

bool TableScene::onTouchBegan(engine::Touch& touch) {
    autoTip_.reset();
    if (!isTouchEnabled()) return false;
    touchStart_ = touch.getLocation();
    if (targetBox_ != nullptr) targetBox_->setVisible(false);
    // A won game's last cards may still fly off: nothing is left to pick up.
    const CardSpot spot = game_.isWin() ? CardSpot::none() : view_.spotAt(touchStart_);
    if (spot.isNone()) {
        engine::Log::debug("xxOntuchbegin,out");
        if (auto* menu = dynamic_cast<TableBottomMenu*>(bottomMenu_)) menu->switchShowAndHide();
        return false;
    }
    view_.removeHint();
    held_ = spot;
    phase_ = TableState::Holding;
    return true;
}

void TableScene::onTouchMoved(engine::Touch& touch) {
    if (held_.isNone()) return;
    const engine::Vec2 point = touch.getLocation();
    // A covered card does not follow the finger; lifted, it is a tap.
    if (game_.exposedCardAt(held_).isInvalidCard()) return;
    if (phase_ != TableState::Dragging && touchStart_.distance(point) <= kDragThreshold) return;
    phase_ = TableState::Dragging;
    view_.carry(held_, point);
    markTarget(point);
}

void TableScene::markTarget(engine::Vec2 point) {
    if (targetBox_ == nullptr) {
        auto box = engine::NineSliceSprite::create(kTargetBoxFile);
        if (!box) return;
        targetBox_ = box.get();
        addChild(box, kTargetBoxZ);
    }
    // The box marks the exposed card under the finger, whether or not it pairs; a card from the
    // stock or the waste meets only pyramid cards.
    const CardSpot under = view_.spotAt(point);
    const bool fromHand = held_.area != PLACE;
    const bool shows = !under.isNone() && !under.sameAs(held_) &&
                       !game_.exposedCardAt(under).isInvalidCard() && !(fromHand && under.area != PLACE);
    targetBox_->setVisible(shows);
    if (!shows) return;
    const engine::Vec2 at = view_.placeOf(under).position;
    const engine::Size cardSize = CardSprite::getCardSize();
    targetBox_->setContentSize({cardSize.width * kBoxWidth, cardSize.height * kBoxHeight});
    targetBox_->setPosition(at.x, at.y + kBoxRaise);
}

void TableScene::onTouchEnded(engine::Touch& touch) {
    if (targetBox_ != nullptr) targetBox_->setVisible(false);
    if (held_.isNone()) return;
    const CardSpot moved = held_;
    const bool dropped = phase_ == TableState::Dragging;
    held_ = CardSpot::none();
    phase_ = TableState::Idle;
    const engine::Vec2 point = touch.getLocation();
    // A drop: the view says which card lies under the finger, the model whether it is a partner.
    // A tap: the model chooses the partner.
    const CardSpot partner =
        dropped ? game_.dropPartner(moved, view_.spotAt(point)) : game_.tapPartner(moved);
    const GameChange change = game_.play(moved, partner);
    showMove(change, moved, dropped ? &point : nullptr);
}

void TableScene::onTouchCancelled(engine::Touch&) { putBackHeldCard(); }

void TableScene::putBackHeldCard() {
    if (!held_.isNone()) view_.putBack(held_);
    held_ = CardSpot::none();
    if (phase_ == TableState::Holding || phase_ == TableState::Dragging) phase_ = TableState::Idle;
    // The frame over the card under the finger goes with the drag.
    if (targetBox_ != nullptr) targetBox_->setVisible(false);
}

// --- moves

bool TableScene::play(const CardSpot& moved, const CardSpot& partner) {
    if (!isTouchEnabled()) return false;
    const GameChange change = game_.isWin() ? GameChange{} : game_.play(moved, partner);
    return showMove(change, moved, nullptr);
}

void TableScene::turnStock() {
    // A won game turns nothing, even while its last cards still fly off.
    if (game_.isWin() || !hasCards()) return;
    const GameChange change = game_.turnStock();
    // The stock is empty and the rules allow no more recycles: it sounds like a refused move.
    if (change.refused) SoundSwitch::playSound(kErrorSound);
    if (!change) return;
    updateMovesLabel();
    const std::vector<engine::Node*> flying = view_.animate(change);
    flights_.add(FlightTracker::Kind::Turn, flying);
    if (change.kind == GameChange::Turn)
        SoundSwitch::playSound(change.cards.size() == 1 ? kDrawOneSound : kDrawThreeSound);
}

bool TableScene::showMove(const GameChange& change, const CardSpot& source, const engine::Vec2* from) {
    if (!change) {
        view_.shake(source, kShakeDuration);
        SoundSwitch::playSound(kErrorSound);
        return false;
    }
    if (change.won) winDue_ = true;
    updateScoreLabel();
    updateMovesLabel();
    SoundSwitch::playSound(kPlaceSound);
    flights_.add(FlightTracker::Kind::FlyOff, view_.animate(change, from));
    for (const CardSpot& spot : {change.moved, change.partner}) {
        if (spot.area == PLACE) checkQueCardEmpty(spot.row);
    }
    return true;
}

void TableScene::abandonMovesUnderWay() {
    putBackHeldCard();
    // The model already holds what the flights showed; the next show() puts every card in place.
    flights_.dropAll();
    tipOverCallFunc();
    winDue_ = false;
}

void TableScene::winIfCleared() {
    // Two removed pairs can fly off at once; the game is won once the last of them has gone and
    // nothing else moves.
    if (!winDue_ || !flights_.empty() || phase_ != TableState::Idle) return;
    winDue_ = false;
    win();
}

// --- the row-cleared celebration

void TableScene::checkQueCardEmpty(int row) {
    const PyramidRow* cards = game_.place().row(row);
    if (cards == nullptr || !cards->queue.isEmpty()) return;
    if (getChildByTag(kRowClearTagBase + row) != nullptr) return;
    const engine::Size window = TableLayout::current().metrics().window;
    const engine::Vec2 centre{window.width / 2, window.height / 2};
    if (auto burst = engine::ParticleSystem::create(kRowClearEffect)) {
        burst->setPosition(centre);
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, kCelebrationZ);
    }
    if (auto picture = engine::Sprite::create(kRowClearPicture)) {
        picture->setPosition(centre.x, centre.y - kRowClearDrop);
        addChild(picture, kCelebrationZ, kRowClearTagBase + row);
        picture->runAction(engine::Sequence::create(
            engine::MoveBy::create(kRowClearDuration, engine::Vec2{0, kRowClearRise}),
            engine::RemoveSelf::create()));
    }
}

// --- the deal

void TableScene::addDealCardEffect() {
    SoundSwitch::playSound(kDealSound);
    phase_ = TableState::Dealing;
    view_.deal(kDealEndDelay, [this] { dealCardOverCallFunc(); });
}

void TableScene::dealCardOverCallFunc() {
    if (phase_ == TableState::Dealing) phase_ = TableState::Idle;
    auto* store = engine::SettingsStore::share();
    if (store->getBool(SettingsKeys::kIsShowHowToPlayBoard, SettingsKeys::kDefaultIsShowHowToPlayBoard)) {
        store->setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
        engine::MessageBus::share()->post(Msg::kShowOptionBoard, HOW_TO_PLAY);
    }
}

// --- the touch blocker

void TableScene::removeSeparateTouch() {
    removeChildByTag(kSeparateMenuTag);
    removeChildByTag(kHourglassTag);
}
