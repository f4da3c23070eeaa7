// Touch, drag and card flights: picking a card up, carrying it, the drop decision, the flight
// onto the partner, both fly-offs, the row-cleared celebration, the deal and the touch blocker.

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/CardArea.h"
#include "game/SettingsKeys.h"
#include "game/UndoManager.h"
#include "options/SoundCtrl.h"
#include "table/CardSprite.h"
#include "table/GameLayer.h"
#include "table/STShock.h"
#include "table/TransportCardQueue.h"
#include "table/UIHandCardArea.h"
#include "table/UIPlaceCardArea.h"

namespace {

constexpr const char* kTargetBoxFile = "Pic/Box_TipLight.png";
constexpr const char* kRowClearPicture = "Pic/img_row_clear.png";
constexpr const char* kRowClearEffect = "effect/row-clear.plist";
constexpr const char* kPlaceSound = "sound/place_card-wav.mp3";
constexpr const char* kErrorSound = "sound/card_error-wav.mp3";
constexpr const char* kDealSound = "sound/new_deal-wav.mp3";

// A touch that moves farther than this is a drag; up to it, a tap.
constexpr float kDragThreshold = 20;
// The box over the card under the finger, in card sizes, raised a little.
constexpr float kBoxWidth = 1.25f;
constexpr float kBoxHeight = 1.27f;
constexpr float kBoxRaise = 2;
// The flight onto the partner: a tap flies slower than a drop; a pair takes a little longer.
constexpr float kTapFlight = 0.2f;
constexpr float kDropFlight = 0.05f;
constexpr float kPairExtraFlight = 0.1f;
constexpr float kShakeDuration = 0.2f;
// Both fly-offs: a Bézier arc whose control points rise at 60 degrees (sine 0.866) from 20
// units above the start, three full turns in a second, the card gone when the arc ends.
constexpr float kFlyOffDuration = 0.5f;
constexpr float kSpinDuration = 1.0f;
constexpr float kSpinDegrees = 1080;
constexpr float kArcLift = 20;
constexpr float kArcSlope = 0.866f;
constexpr engine::Vec2 kLeftFlyOffEnd{0, -100};
constexpr float kRightFlyOffDepth = -1000;
constexpr int kPartnerZ = GameLayer::kMovingCardZ - 1;
// The row-cleared picture rises this far in a second, under the window centre.
constexpr float kRowClearRise = 40;
constexpr float kRowClearDrop = 20;
constexpr float kRowClearDuration = 1.0f;
constexpr int kCelebrationZ = 100;
// The deal: cards start just below the bottom edge, one every 0.02 s after 0.3 s, each flying
// 0.3 s; the last one lands on the stock and the deal ends 0.2 s later.
constexpr float kDealStartY = -10;
constexpr float kDealFirstDelay = 0.3f;
constexpr float kDealStagger = 0.02f;
constexpr float kDealFlight = 0.3f;
constexpr float kDealEndDelay = 0.2f;
constexpr int kDealStockRow = 7;

bool isZero(engine::Vec2 p) { return p.x == 0 && p.y == 0; }

}  // namespace

// --- the listener

void GameLayer::addTouchListerner() {
    removeTouchListener();
    touchListener_ = engine::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener_->onTouchMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
    touchListener_->onTouchEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    engine::Director::share()->getTouchDispatcher()->addListenerWithSceneGraphPriority(touchListener_, this);
}

void GameLayer::removeTouchListener() {
    if (!touchListener_) return;
    engine::Director::share()->getTouchDispatcher()->removeListener(touchListener_.get());
    touchListener_.reset();
}

// --- touch-down, move, up

bool GameLayer::onTouchBegan(engine::Touch& touch) {
    autoTip_.reset();
    if (!touchEnabled_) return false;
    touchStart_ = touch.getLocation();
    touchPoint_ = touchStart_;
    dragging_ = false;
    const engine::Vec2 world = touchStart_;

    if (targetBox_ != nullptr) targetBox_->removeFromParent();
    targetBox_ = nullptr;
    if (auto box = engine::NineSliceSprite::create(kTargetBoxFile)) {
        box->setVisible(false);
        targetBox_ = box.get();
        addChild(box, kTargetBoxZ);
    }

    auto* menu = dynamic_cast<TableBottomMenu*>(bottomMenu_);
    if (handArea_ == nullptr || placeArea_ == nullptr) {
        if (menu != nullptr) menu->switchShowAndHide();
        return false;
    }
    engine::RefPtr<TransportCardQueue> group = handArea_->search(world);
    if (group) {
        touchEnabled_ = false;
        const engine::Vec2 at = group->getResArea() == HAND_CLOSED ? handArea_->getClosedAreaPosition()
                                                                   : handArea_->getOpenAreaLastCardPosition();
        group->setPosition(convertToNodeSpace(at));
        group->setVisible(false);
        group->setCardIndex(-1);
    } else {
        group = placeArea_->search(world);
        if (!group) {
            engine::Log::debug("xxOntuchbegin,out");
            if (menu != nullptr) menu->switchShowAndHide();
            return false;
        }
        touchEnabled_ = false;
        group->setPosition(convertToNodeSpace(group->getPosition()));
        group->setVisible(false);
    }
    picked_ = group;
    addChild(group, kPickedGroupZ);
    idle_ = false;
    ++cardsInFlight_;
    return true;
}

void GameLayer::onTouchMoved(engine::Touch& touch) {
    touchPoint_ = touch.getLocation();
    const float distance = touchStart_.distance(touchPoint_);
    if (!picked_ || placeArea_ == nullptr || handArea_ == nullptr) return;
    const Card card = picked_->getQueData()[0];
    if (!placeArea_->checkTheMoveCard(picked_->getResQueIndex(), card.area_id)) return;
    if (distance <= kDragThreshold) return;

    dragging_ = true;
    picked_->setVisible(true);
    if (CardSprite* source = pickedSourceSprite()) source->setVisible(false);
    picked_->setPosition(convertToNodeSpace(touchPoint_));

    // The box marks the card under the finger, whether or not it pairs.
    engine::Vec2 boxAt;
    engine::RefPtr<TransportCardQueue> under;
    if (picked_->getResArea() == PLACE) under = handArea_->search(touchPoint_);
    if (under) {
        boxAt =
            convertToNodeSpace(under->getResArea() == HAND_CLOSED ? handArea_->getClosedAreaPosition()
                                                                  : handArea_->getOpenAreaLastCardPosition());
    } else {
        const int touched = placeArea_->getTouchedIndex();
        under = placeArea_->search(touchPoint_);
        placeArea_->setTouchedIndex(touched);
        const bool itself = under && picked_->getResArea() == PLACE &&
                            under->getResQueIndex() == picked_->getResQueIndex() &&
                            under->getCardIndex() == picked_->getCardIndex();
        if (!under || !placeArea_->canPlaceTheCardWithQueIdx(under.get()) || itself) {
            if (targetBox_ != nullptr) targetBox_->setVisible(false);
            return;
        }
        boxAt = convertToNodeSpace(under->getPosition());
    }
    if (targetBox_ == nullptr) return;
    const engine::Size cardSize = CardSprite::getCardSize();
    targetBox_->setContentSize({cardSize.width * kBoxWidth, cardSize.height * kBoxHeight});
    targetBox_->setPosition(boxAt.x, boxAt.y + kBoxRaise);
    targetBox_->setVisible(true);
}

void GameLayer::onTouchEnded(engine::Touch& touch) {
    if (targetBox_ != nullptr) targetBox_->setVisible(false);
    const engine::Vec2 world = touch.getLocation();
    if (dragging_) {
        dragEndWithPos(world);
    } else {
        autoMove();
    }
}

// --- the drop

void GameLayer::dragEndWithPos(engine::Vec2 world) {
    TransportCardQueue* group = picked_.get();
    if (group == nullptr || placeArea_ == nullptr || handArea_ == nullptr) return;
    group->setDestArea(group->getResArea());
    group->setDestQueIndex(group->getResQueIndex());
    group->setCanMove(false);
    const int row = placeArea_->getQueIndexByPos(world);
    engine::Log::debug("gameLayerdrageendxx, placeQueIdx:%d", row);
    if (row >= 0) {
        engine::Log::debug("gameLayerdrageendisnot-1, placeQueIdx:%d", row);
        if (placeArea_->canPlaceTheCard(group, row, true, world)) {
            group->setDestArea(PLACE);
            group->setDestQueIndex(row);
            group->setCanMove(true);
        }
    } else if (handArea_->inOpenArea(world)) {
        group->setCanMove(handArea_->canPlaceTheOpenAreaCard(group));
    } else if (handArea_->inColosedArea(world)) {
        group->setCanMove(handArea_->canPlaceTheClosedAreaCard(group));
    }
    engine::Log::debug("GameLayer::dragEndWithPos,line1");
    transportMove(world);
}

CardSprite* GameLayer::pickedSourceSprite() const {
    if (!picked_ || handArea_ == nullptr || placeArea_ == nullptr) return nullptr;
    if (picked_->getCardIndex() < 0) {
        return picked_->getResArea() == HAND_OPEN ? handArea_->getOpenAreaLastCard()
                                                  : handArea_->getClosedAreaLastCard();
    }
    return placeArea_->getCardSpriteAt(picked_->getResQueIndex(), picked_->getCardIndex());
}

void GameLayer::showPickedSource() {
    if (CardSprite* source = pickedSourceSprite()) source->setVisible(true);
}

void GameLayer::transportMove(engine::Vec2 p) {
    engine::RefPtr<TransportCardQueue> group = picked_;
    if (!group || placeArea_ == nullptr || handArea_ == nullptr) return;
    picked_.reset();
    dragging_ = false;
    CardSprite* source = nullptr;
    if (group->getCardIndex() < 0) {
        source = group->getResArea() == HAND_OPEN ? handArea_->getOpenAreaLastCard()
                                                  : handArea_->getClosedAreaLastCard();
    } else {
        source = placeArea_->getCardSpriteAt(group->getResQueIndex(), group->getCardIndex());
    }

    if (!group->getCanMove() || source == nullptr) {
        if (source != nullptr) {
            source->setVisible(true);
            source->runAction(STShock::create(kShakeDuration));
        }
        SoundCtrl::playSound(kErrorSound);
        touchEnabled_ = true;
        flightEnded();
        group->removeFromParent();
        // A drop that made no move is saved as well: the running game is saved after every
        // touch that settles.
        bakAllCards();
        return;
    }

    SoundCtrl::playSound(kPlaceSound);
    engine::RefPtr<CardSprite> moving(source);
    const bool king = group->getIsK();
    engine::RefPtr<CardSprite> partner(king ? nullptr : group->getDestCardSprite());
    const engine::Vec2 home = convertToNodeSpace(worldPositionOf(moving.get()));
    const engine::Vec2 partnerHome = partner ? convertToNodeSpace(worldPositionOf(partner.get())) : home;
    if (group->getCardIndex() < 0) {
        if (group->getResArea() == HAND_OPEN) {
            handArea_->removeTheLastNumCardsOfOpenQueNotUI(1);
        } else {
            handArea_->removeTheLastNumCardsOfClosedQueNotUI(1);
        }
    } else {
        placeArea_->removeCardsAfterIndex(group->getResQueIndex(), group->getCardIndex());
    }

    // Both cards carry the move from here on; a King is its own partner.
    for (CardSprite* card : {moving.get(), partner.get()}) {
        if (card == nullptr) continue;
        card->setCardIndex(group->getCardIndex());
        card->setDestArea(group->getDestArea());
        card->setDestCardSprite(king ? moving.get() : partner.get());
        card->setDestQueIndex(group->getDestQueIndex());
        card->setResQueIndex(group->getResQueIndex());
        card->setResArea(group->getResArea());
        card->setCanMove(true);
        card->setDestCardIndex(placeArea_->getDestCardIndex());
    }

    moving->removeFromParent(false);
    moving->setPosition(home);
    addChild(moving, kMovingCardZ);
    if (!isZero(p)) {
        moving->setPosition(convertToNodeSpace(p));
        moving->setVisible(true);
    }
    group->setVisible(false);
    group->removeFromParent();

    float duration = isZero(p) ? kTapFlight : kDropFlight;
    engine::Vec2 target = moving->getPosition();
    if (!king) {
        takePartnerOutOfItsPile(group.get(), moving.get());
        target = partnerHome;
        duration += kPairExtraFlight;
    }
    flights_.push_back(Flight{group, moving, partner, home, partnerHome, king ? 1 : 2});
    CardSprite* card = moving.get();
    moving->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(duration, target)),
        engine::CallFunc::create([this, card] { transportArrivedDestination(card); })));
    touchEnabled_ = true;
}

void GameLayer::takePartnerOutOfItsPile(TransportCardQueue* group, CardSprite* moving) {
    // A hint light on the partner's pile goes with it: it would stay behind, blinking (with a
    // copy of the card, in the pyramid) where the card no longer is.
    switch (group->getDestArea()) {
        case PLACE: {
            const int row = group->getDestQueIndex();
            int index = placeArea_->getDestCardIndex();
            // The moving card has already left; a partner to its right in the same row moved down.
            if (group->getResArea() == PLACE && group->getResQueIndex() == row &&
                group->getCardIndex() < index) {
                --index;
            }
            placeArea_->removeCardsAfterIndex(row, index);
            if (UIPlaceCardQueue* view = placeArea_->getQue(row)) view->removeTipLight();
            break;
        }
        case HAND_OPEN:
            handArea_->removeTheLastNumCardsOfOpenQueNotUI(1);
            handArea_->removeOpenAreaTip();
            break;
        case HAND_CLOSED:
            handArea_->removeTheLastNumCardsOfClosedQueNotUI(1);
            handArea_->removeClosedAreaTip();
            break;
        default:
            engine::Log::debug("GameLayer::transportMove, card %d has no partner area",
                               moving->getCardInfo().number);
            break;
    }
}

// --- arrival and the fly-offs

void GameLayer::transportArrivedDestination(CardSprite* card) {
    if (card == nullptr) return;
    if (card->getCardIndex() < 0 && card->getResArea() == HAND_CLOSED && handArea_ != nullptr) {
        handArea_->openCardWithEffect();
    }
    engine::Log::debug("transportArrivedDestinationff");
    if (!card->getCanMove()) {
        idle_ = true;
        bakAllCards();
        winIfCleared();
        return;
    }
    Flight* flight = flightOf(card);
    const engine::Vec2 home = flight != nullptr ? flight->movingHome : card->getPosition();
    const engine::Vec2 partnerHome = flight != nullptr ? flight->partnerHome : card->getPosition();

    flyOff(card, kLeftFlyOffEnd, true, [this](CardSprite* c) { removeTransportQueCallFunc(c); });
    if (card->getResArea() == PLACE) checkQueCardEmpty(card->getResQueIndex());

    CardSprite* partner = card->getDestCardSprite();
    const bool pair = partner != nullptr && partner != card;
    if (pair) {
        const engine::Vec2 at = convertToNodeSpace(worldPositionOf(partner));
        engine::RefPtr<CardSprite> keep(partner);
        partner->removeFromParent(false);
        partner->setPosition(at);
        addChild(keep, kPartnerZ);
        const engine::Vec2 end{winSize().width, kRightFlyOffDepth};
        flyOff(partner, end, false, [this](CardSprite* c) { removeCardCallFunc(c); });
        if (card->getDestArea() == HAND_CLOSED && handArea_ != nullptr) handArea_->openCardWithEffect();
        if (card->getDestArea() == PLACE) checkQueCardEmpty(card->getDestQueIndex());
        UndoInfo record = UndoInfo::forPartner(card->getDestArea(), card->getDestQueIndex(),
                                               partner->getCardInfo(), changeScoreWhenMoveSuccess(card));
        record.returnPoint = {partnerHome.x, partnerHome.y};
        record.flyOffPoint = {end.x, end.y};
        UndoManager::share()->pushBack(record);
    }
    countMove();
    UndoInfo record = UndoInfo::forMovedCard(card->getResArea(), card->getResQueIndex(), card->getDestArea(),
                                             card->getDestQueIndex(), card->getCardInfo(),
                                             changeScoreWhenMoveSuccess(card), pair);
    record.returnPoint = {home.x, home.y};
    record.flyOffPoint = {kLeftFlyOffEnd.x, kLeftFlyOffEnd.y};
    UndoManager::share()->pushBack(record);
}

void GameLayer::flyOff(CardSprite* card, engine::Vec2 to, bool towardsLeft,
                       std::function<void(CardSprite*)> whenArcEnds) {
    const engine::Vec2 from = card->getPosition();
    // Each control point lies on a line rising at 60 degrees from 20 units above the start.
    auto controlAt = [&](float x) { return engine::Vec2{x, from.y + kArcLift + kArcSlope * x}; };
    const float x1 = towardsLeft ? 0.75f * from.x : from.x + 0.25f * (to.x - from.x);
    const float x2 = towardsLeft ? 0.5f * from.x : from.x + 0.5f * (to.x - from.x);
    const engine::BezierConfig arc{controlAt(x1), controlAt(x2), to};
    card->runAction(engine::Spawn::create(
        engine::EaseInOut::create(engine::BezierTo::create(kFlyOffDuration, arc), 1.0f),
        engine::RotateBy::create(kSpinDuration, kSpinDegrees),
        engine::Sequence::create(
            engine::DelayTime::create(kFlyOffDuration),
            engine::CallFunc::create([card, whenArcEnds = std::move(whenArcEnds)] { whenArcEnds(card); }))));
}

void GameLayer::removeTransportQueCallFunc(CardSprite* card) {
    engine::RefPtr<CardSprite> keep(card);
    if (card->getDestCardSprite() == card) {
        bakAllCards();
        flightEnded();
    }
    arcEnded(card);
    winIfCleared();
    card->removeFromParent();
}

void GameLayer::removeCardCallFunc(CardSprite* card) {
    engine::RefPtr<CardSprite> keep(card);
    if (card->getDestArea() == PLACE) checkQueCardEmpty(card->getDestQueIndex());
    if (card->getResArea() == PLACE) checkQueCardEmpty(card->getResQueIndex());
    bakAllCards();
    flightEnded();
    arcEnded(card);
    winIfCleared();
    card->removeFromParent();
}

void GameLayer::flightEnded() {
    if (cardsInFlight_ <= 1) {
        idle_ = true;
        cardsInFlight_ = 0;
    } else {
        --cardsInFlight_;
    }
}

void GameLayer::abandonMovesUnderWay() {
    if (picked_) picked_->removeFromParent();
    picked_.reset();
    dragging_ = false;
    if (targetBox_ != nullptr) targetBox_->setVisible(false);
    // Removed from the table, the cards stop flying and their call-backs never run.
    for (const Flight& flight : flights_) {
        flight.moving->removeFromParent();
        if (flight.partner) flight.partner->removeFromParent();
    }
    flights_.clear();
    while (engine::Node* group = getChildByName(kUndoFlightName)) group->removeFromParent();
    cardsInFlight_ = 0;
    idle_ = true;
}

GameLayer::Flight* GameLayer::flightOf(CardSprite* card) {
    auto it = std::find_if(flights_.begin(), flights_.end(), [card](const Flight& f) {
        return f.moving.get() == card || f.partner.get() == card;
    });
    return it == flights_.end() ? nullptr : &*it;
}

void GameLayer::arcEnded(CardSprite* card) {
    auto it = std::find_if(flights_.begin(), flights_.end(), [card](const Flight& f) {
        return f.moving.get() == card || f.partner.get() == card;
    });
    if (it != flights_.end() && --it->arcsLeft <= 0) flights_.erase(it);
}

void GameLayer::winIfCleared() {
    // Two removed pairs can fly off at once; the game is won with the last of them, once.
    if (won_ || !flights_.empty() || !isWin()) return;
    won_ = true;
    win();
}

// --- the row-cleared celebration

void GameLayer::checkQueCardEmpty(int row) {
    if (placeArea_ == nullptr || row < 0 || row >= PlaceCardArea::kRowCount || !placeArea_->isQueEmpty(row))
        return;
    if (getChildByTag(kRowClearTagBase + row) != nullptr) return;
    const engine::Size window = winSize();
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

std::vector<engine::Vec2> GameLayer::getDealPositions() const {
    return placeArea_ != nullptr ? placeArea_->getAllCardsWorldPosition() : std::vector<engine::Vec2>{};
}

void GameLayer::addDealCardEffect() {
    if (placeArea_ == nullptr || handArea_ == nullptr) return;
    SoundCtrl::playSound(kDealSound);
    placeArea_->setVisible(false);
    handArea_->setVisible(false);
    placeArea_->hideAllCards();
    removeDealCards();

    // Each position's row and place, in the order getDealPositions lists them.
    std::vector<std::pair<int, Card>> spots;
    for (int r = 0; r < PlaceCardArea::kRowCount; ++r) {
        for (int i = 0; i < placeArea_->getQueSize(r); ++i) {
            Card card = placeArea_->getCardsAt(r, i);
            card.area_id = i;
            card.isOpen = false;
            spots.emplace_back(r, card);
        }
    }
    const std::vector<engine::Vec2> positions = getDealPositions();
    const size_t n = std::min(positions.size(), spots.size());
    const engine::Size window = winSize();
    touchEnabled_ = false;
    for (size_t j = 0; j <= n; ++j) {
        const bool last = j == n;
        const Card card = last ? Card(1, Spades, false, 0) : spots[j].second;
        auto sprite = CardSprite::create(card);
        if (!sprite) continue;
        sprite->setPosition(window.width / 2, kDealStartY);
        sprite->setTag(last ? kDealStockRow : spots[j].first);
        addChild(sprite, kDealCardZ);
        dealCards_.push_back(sprite);
        const engine::Vec2 target =
            convertToNodeSpace(last ? handArea_->getClosedAreaPosition() : positions[j]);
        CardSprite* dealt = sprite.get();
        engine::FiniteActions steps{
            engine::DelayTime::create(kDealFirstDelay + kDealStagger * static_cast<float>(j)),
            engine::MoveTo::create(kDealFlight, target)};
        if (last) {
            steps.push_back(engine::DelayTime::create(kDealEndDelay));
            steps.push_back(engine::CallFunc::create([this] { dealCardOverCallFunc(); }));
        } else {
            steps.push_back(engine::CallFunc::create([this, dealt] { openCardFunc(dealt); }));
        }
        sprite->runAction(engine::Sequence::create(std::move(steps)));
    }
}

void GameLayer::openCardFunc(CardSprite* card) {
    if (!dealCards_.empty()) {
        dealCards_.front()->removeFromParent();
        dealCards_.erase(dealCards_.begin());
    }
    if (placeArea_ == nullptr || card == nullptr) return;
    placeArea_->setVisible(true);
    placeArea_->openTheCard(card->getTag(), card->getCardInfo().area_id);
}

void GameLayer::removeDealCards() {
    for (auto& card : dealCards_) card->removeFromParent();
    dealCards_.clear();
}

void GameLayer::dealCardOverCallFunc() {
    removeDealCards();
    if (placeArea_ != nullptr) {
        placeArea_->setVisible(true);
        placeArea_->openAllCards();
    }
    if (handArea_ != nullptr) {
        handArea_->setVisible(true);
        handArea_->openCardWithEffect();
    }
    touchEnabled_ = true;
    auto* store = engine::SettingsStore::share();
    if (store->getBool(SettingsKeys::kIsShowHowToPlayBoard, SettingsKeys::kDefaultIsShowHowToPlayBoard)) {
        store->setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
        engine::MessageBus::share()->post("msgShowOptionBoard", kRulesBoardKind);
    }
}

// --- the touch blocker

void GameLayer::removeSeparateTouch() {
    removeChildByTag(kSeparateMenuTag);
    removeChildByTag(kHourglassTag);
}
