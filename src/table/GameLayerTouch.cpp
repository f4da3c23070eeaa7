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
#include "screen/OptionBoardManager.h"
#include "screen/SoundCtrl.h"
#include "table/CardSprite.h"
#include "table/GameLayer.h"
#include "table/STShock.h"
#include "table/TransportCardQueue.h"
#include "table/UIHandCardArea.h"
#include "table/UIPlaceCardArea.h"

namespace {

// Turns touches into moves and shows each move as card flights, then deals the cards at the start
// of a game. A touch picks up a group in picked_, and its release, as a tap or a drop, ends in
// transportMove, which asks the model for the move and hands the answer to showMove. From there a
// chain of action call-backs carries the cards: the flight onto the partner, the two fly-offs, the
// removal, and at last winIfCleared. phase_ and flights_ together say what is going on and gate
// new input, while winDue_ holds a decided win back until the table is still. The model has
// already changed when the flights start, so the views lag behind it until showMove takes the
// cards out.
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
// One below the moving card, so the partner passes under it when their arcs cross.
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

// An exact origin means "no drop point". Taps and cancelled touches pass a literal zero, so
// comparing floats for equality is enough here.
bool isZero(engine::Vec2 p) { return p.x == 0 && p.y == 0; }

}  // namespace

// --- the listener

void GameLayer::addTouchListerner() {
    // Dropping the old listener first means a second call leaves one listener registered, not two.
    // The call-backs capture this, so the listener must be removed before the layer goes away.
    removeTouchListener();
    touchListener_ = engine::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    touchListener_->onTouchMoved = [this](engine::Touch& touch) { onTouchMoved(touch); };
    touchListener_->onTouchEnded = [this](engine::Touch& touch) { onTouchEnded(touch); };
    touchListener_->onTouchCancelled = [this](engine::Touch& touch) { onTouchCancelled(touch); };
    engine::Director::share()->getTouchDispatcher()->addListenerWithSceneGraphPriority(touchListener_, this);
}

void GameLayer::removeTouchListener() {
    if (!touchListener_) return;
    engine::Director::share()->getTouchDispatcher()->removeListener(touchListener_.get());
    touchListener_.reset();
}

// --- the table state

TableState GameLayer::getState() const {
    // A phase other than Idle outranks every flight. Below it the order decides: with an undo and
    // a fly-off both under way the answer is Undoing, and an open board is reported only when none
    // of these flights is running.
    if (phase_ != TableState::Idle) return phase_;
    using Kind = FlightTracker::Kind;
    if (flights_.any(Kind::Undo)) return TableState::Undoing;
    if (flights_.any(Kind::Turn)) return TableState::Turning;
    if (flights_.any(Kind::Hint)) return TableState::Hinting;
    if (flights_.any(Kind::FlyOff)) return TableState::Flying;
    if (OptionBoardManager::share()->getTheLastBoard() != nullptr) return TableState::Boarded;
    return TableState::Idle;
}

// Hint flights and fly-offs do not block input, so the next card can be picked up while a removed
// pair is still leaving. Turn and undo flights do block it, because they are still moving cards
// between the piles. A won table passes this test too; onTouchBegan deals with that case itself.
bool GameLayer::isTouchEnabled() const {
    if (!inputOn_) return false;
    if (phase_ == TableState::Dealing || phase_ == TableState::Holding || phase_ == TableState::Dragging)
        return false;
    return !flights_.any(FlightTracker::Kind::Turn) && !flights_.any(FlightTracker::Kind::Undo);
}

// Narrower than getState() == Idle: a deal, a turn, an undo or an open board still counts as idle
// here. Only a held card or a fly-off does not.
bool GameLayer::isIdle() const {
    return phase_ != TableState::Holding && phase_ != TableState::Dragging &&
           !flights_.any(FlightTracker::Kind::FlyOff);
}

// A held card adds one, whether it is still waiting under the finger or already being dragged.
int GameLayer::getCardsInFlight() const {
    const bool held = phase_ == TableState::Holding || phase_ == TableState::Dragging;
    return flights_.count(FlightTracker::Kind::FlyOff) + (held ? 1 : 0);
}

// --- touch-down, move, up

bool GameLayer::onTouchBegan(engine::Touch& touch) {
    // The automatic hint's timer restarts on any touch-down, even one that is refused on the next
    // line.
    autoTip_.reset();
    if (!isTouchEnabled()) return false;
    touchStart_ = touch.getLocation();
    touchPoint_ = touchStart_;
    const engine::Vec2 world = touchStart_;

    if (targetBox_ != nullptr) targetBox_->removeFromParent();
    targetBox_ = nullptr;
    // The box is made afresh for each accepted touch and stays hidden until a drag finds an
    // exposed card under the finger.
    if (auto box = engine::NineSliceSprite::create(kTargetBoxFile)) {
        box->setVisible(false);
        targetBox_ = box.get();
        addChild(box, kTargetBoxZ);
    }

    auto* menu = dynamic_cast<TableBottomMenu*>(bottomMenu_);
    // A won game's last cards may still fly off: nothing is left to pick up.
    if (handArea_ == nullptr || placeArea_ == nullptr || game_.isWin()) {
        if (menu != nullptr) menu->switchShowAndHide();
        return false;
    }
    // The stock and waste are searched before the pyramid, so they win where the two overlap.
    engine::RefPtr<TransportCardQueue> group = handArea_->search(world);
    if (group) {
        const engine::Vec2 at = group->getResArea() == HAND_CLOSED ? handArea_->getClosedAreaPosition()
                                                                   : handArea_->getOpenAreaLastCardPosition();
        group->setPosition(convertToNodeSpace(at));
        group->setVisible(false);
        // The index -1 marks a card from the stock or waste. pickedSpot relies on the sign to tell
        // such a card from a pyramid card, whose index is zero or more.
        group->setCardIndex(-1);
    } else {
        group = placeArea_->search(world);
        if (!group) {
            engine::Log::debug("xxOntuchbegin,out");
            if (menu != nullptr) menu->switchShowAndHide();
            return false;
        }
        group->setPosition(convertToNodeSpace(group->getPosition()));
        // The picked-up copy stays hidden while the card's own sprite is still shown. The two swap
        // only once the touch becomes a drag, so a tap shows no change.
        group->setVisible(false);
    }
    picked_ = group;
    pickedPartner_ = CardSpot::none();
    addChild(group, kPickedGroupZ);
    phase_ = TableState::Holding;
    return true;
}

void GameLayer::onTouchMoved(engine::Touch& touch) {
    touchPoint_ = touch.getLocation();
    const float distance = touchStart_.distance(touchPoint_);
    if (!picked_ || placeArea_ == nullptr || handArea_ == nullptr) return;
    // A covered card does not follow the finger; lifted, it is a tap.
    if (game_.exposedCardAt(pickedSpot()).isInvalidCard()) return;
    // A distance of exactly 20 is still a tap, 20.5 is a drag. The phase does not go back once it
    // is Dragging, so returning to within 20 units of the start and letting go there still counts
    // as a drop.
    if (distance <= kDragThreshold) return;

    phase_ = TableState::Dragging;
    picked_->setVisible(true);
    // The source is hidden while its copy follows the finger. Whoever ends the drag has to show it
    // again: showRefusedMove, showMove or putBackHeldCard.
    if (CardSprite* source = pickedSourceSprite()) source->setVisible(false);
    picked_->setPosition(convertToNodeSpace(touchPoint_));

    // The box marks the card under the finger, whether or not it pairs.
    engine::Vec2 boxAt;
    engine::RefPtr<TransportCardQueue> under;
    // The stock and waste are looked at only for a card that came from the pyramid; a card dragged
    // from one of them gets a box over pyramid cards alone.
    if (picked_->getResArea() == PLACE) under = handArea_->search(touchPoint_);
    if (under) {
        boxAt =
            convertToNodeSpace(under->getResArea() == HAND_CLOSED ? handArea_->getClosedAreaPosition()
                                                                  : handArea_->getOpenAreaLastCardPosition());
    } else {
        // The touched index is saved and put back round the search, so that looking for the card
        // to mark leaves no trace in the state dragEndWithPos reads later.
        const int touched = placeArea_->getTouchedIndex();
        under = placeArea_->search(touchPoint_);
        placeArea_->setTouchedIndex(touched);
        const CardSpot spot =
            under ? CardSpot::pyramid(under->getResQueIndex(), under->getCardIndex()) : CardSpot::none();
        // No box for an empty spot, for a covered card, or for the dragged card's own place.
        if (!under || game_.exposedCardAt(spot).isInvalidCard() || spot.sameAs(pickedSpot())) {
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
    // Only the phase tells a drop from a tap. A covered card never reaches Dragging, so however
    // far the finger went it ends in autoMove.
    if (phase_ == TableState::Dragging) {
        dragEndWithPos(world);
    } else {
        autoMove();
    }
}

// Runs through transportMove like a tap, but with no partner chosen, so the held group is let go
// and the phase returns to Idle by the same path.
void GameLayer::onTouchCancelled(engine::Touch&) {
    if (targetBox_ != nullptr) targetBox_->setVisible(false);
    pickedPartner_ = CardSpot::none();
    transportMove(engine::Vec2{0, 0});
}

// --- the drop

void GameLayer::dragEndWithPos(engine::Vec2 world) {
    TransportCardQueue* group = picked_.get();
    if (group == nullptr || placeArea_ == nullptr || handArea_ == nullptr) return;
    // The views say which card lies under the finger; the model says whether it is a partner.
    CardSpot target = CardSpot::none();
    // The pyramid is asked first, then the waste, then the stock. A drop that hits none of them
    // leaves the target at none, and the model still gets to answer for it.
    const int row = placeArea_->getQueIndexByPos(world);
    engine::Log::debug("gameLayerdrageendxx, placeQueIdx:%d", row);
    if (row >= 0) {
        engine::Log::debug("gameLayerdrageendisnot-1, placeQueIdx:%d", row);
        target = CardSpot::pyramid(row, placeArea_->getTouchedIndex());
    } else if (handArea_->inOpenArea(world)) {
        target = CardSpot::wasteTop();
    } else if (handArea_->inColosedArea(world)) {
        target = CardSpot::stockTop();
    }
    pickedPartner_ = game_.dropPartner(pickedSpot(), target);
    engine::Log::debug("GameLayer::dragEndWithPos,line1");
    // The drop point is passed on so that an accepted card starts its flight under the finger
    // instead of jumping back to its pile.
    transportMove(world);
}

// Turns the held group back into the model's terms. With a negative index the area decides between
// waste and stock; otherwise row and index name the pyramid card, for example row 3, index 1.
CardSpot GameLayer::pickedSpot() const {
    if (!picked_) return CardSpot::none();
    if (picked_->getCardIndex() < 0)
        return picked_->getResArea() == HAND_OPEN ? CardSpot::wasteTop() : CardSpot::stockTop();
    return CardSpot::pyramid(picked_->getResQueIndex(), picked_->getCardIndex());
}

// Asks the views, not the model. After the model has made a move this still finds the sprites of
// the cards just played, as long as they have not been taken out of their piles; showMove depends
// on that.
CardSprite* GameLayer::spriteAt(const CardSpot& spot) const {
    if (handArea_ == nullptr || placeArea_ == nullptr) return nullptr;
    switch (spot.area) {
        case HAND_OPEN:
            return handArea_->getOpenAreaLastCard();
        case HAND_CLOSED:
            return handArea_->getClosedAreaLastCard();
        case PLACE:
            return placeArea_->getCardSpriteAt(spot.row, spot.index);
        default:
            return nullptr;
    }
}

CardSprite* GameLayer::pickedSourceSprite() const { return picked_ ? spriteAt(pickedSpot()) : nullptr; }

void GameLayer::showPickedSource() {
    if (CardSprite* source = pickedSourceSprite()) source->setVisible(true);
}

void GameLayer::putBackHeldCard() {
    if (picked_) {
        // The source must be shown before picked_ is reset, because its sprite is found through
        // picked_.
        showPickedSource();
        picked_->removeFromParent();
    }
    picked_.reset();
    pickedPartner_ = CardSpot::none();
    if (phase_ == TableState::Holding || phase_ == TableState::Dragging) phase_ = TableState::Idle;
    // The frame over the card under the finger goes with the drag.
    if (targetBox_ != nullptr) targetBox_->setVisible(false);
}

void GameLayer::transportMove(engine::Vec2 p) {
    engine::RefPtr<TransportCardQueue> group = picked_;
    if (!group || placeArea_ == nullptr || handArea_ == nullptr) return;
    // Sprite and spot are both worked out from picked_, so they are read before it is reset. The
    // local reference keeps the group alive until it has left the scene.
    CardSprite* source = pickedSourceSprite();
    const CardSpot moved = pickedSpot();
    picked_.reset();
    // The hold ends before the move is played, because winIfCleared waits for an Idle phase and
    // would be held up by a phase left at Dragging.
    if (phase_ == TableState::Holding || phase_ == TableState::Dragging) phase_ = TableState::Idle;
    group->setVisible(false);
    group->removeFromParent();

    // The model decides and applies the move; the views only show its answer.
    const GameChange change = source != nullptr ? game_.play(moved, pickedPartner_) : GameChange{};
    pickedPartner_ = CardSpot::none();
    if (!change) {
        showRefusedMove(source);
        return;
    }
    // The win is only noted here. win() runs later, from the call-back of the last card to fly
    // off, so the player sees the final pair leave.
    if (change.won) winDue_ = true;
    updateScoreLabel();
    updateMovesLabel();
    showMove(change, p);
}

// Plays a move given by its spots, without a held card, and shows it as a tap would. It returns
// false silently when input is blocked, but with the shake and the error sound when the game is
// already won or the model refuses the move.
bool GameLayer::play(const CardSpot& moved, const CardSpot& partner) {
    if (!isTouchEnabled() || placeArea_ == nullptr || handArea_ == nullptr) return false;
    const GameChange change = game_.isWin() ? GameChange{} : game_.play(moved, partner);
    if (!change) {
        showRefusedMove(spriteAt(moved));
        return false;
    }
    if (change.won) winDue_ = true;
    updateScoreLabel();
    updateMovesLabel();
    showMove(change, engine::Vec2{0, 0});
    return true;
}

void GameLayer::showRefusedMove(CardSprite* source) {
    if (source != nullptr) {
        // A drag hid the source sprite, so it has to be visible again before it shakes. With no
        // source only the sound is played.
        source->setVisible(true);
        source->runAction(STShock::create(kShakeDuration));
    }
    SoundCtrl::playSound(kErrorSound);
}

void GameLayer::showMove(const GameChange& change, engine::Vec2 p) {
    SoundCtrl::playSound(kPlaceSound);
    const bool king = change.kind == GameChange::King;
    // Both sprites and both positions are fetched before anything is removed: a stock or waste
    // sprite is found as the last card of its pile, and a pyramid one by an index that shifts once
    // a card leaves its row. The references keep the sprites alive between their old parent and
    // the new one.
    engine::RefPtr<CardSprite> moving(spriteAt(change.moved));
    engine::RefPtr<CardSprite> partner(king ? nullptr : spriteAt(change.partner));
    if (!moving) return;
    const engine::Vec2 home = convertToNodeSpace(worldPositionOf(moving.get()));
    const engine::Vec2 partnerHome = partner ? convertToNodeSpace(worldPositionOf(partner.get())) : home;
    switch (change.moved.area) {
        case HAND_OPEN:
            handArea_->removeTheLastNumCardsOfOpenQueNotUI(1);
            break;
        case HAND_CLOSED:
            handArea_->removeTheLastNumCardsOfClosedQueNotUI(1);
            break;
        default:
            placeArea_->removeCardsAfterIndex(change.moved.row, change.moved.index);
            break;
    }

    // Both cards carry the move from here on; a King is its own partner.
    const int cardIndex = change.moved.area == PLACE ? change.moved.index : -1;
    // Both cards get the same record, with the moved card as source and its partner as
    // destination, so the arrival and removal call-backs can work from either sprite alone. A
    // King's destination sprite is itself, which is how transportArrivedDestination knows there is
    // no second card.
    for (CardSprite* card : {moving.get(), partner.get()}) {
        if (card == nullptr) continue;
        card->setCardIndex(cardIndex);
        card->setDestArea(change.partner.area);
        card->setDestCardSprite(king ? moving.get() : partner.get());
        card->setDestQueIndex(change.partner.rowOrZero());
        card->setResQueIndex(change.moved.rowOrZero());
        card->setResArea(change.moved.area);
        card->setCanMove(true);
        card->setDestCardIndex(change.partner.area == PLACE ? change.partner.index : -1);
    }

    moving->removeFromParent(false);
    // Positions are relative to the parent, and the parent is now the layer, so the position
    // converted earlier is set again.
    moving->setPosition(home);
    addChild(moving, kMovingCardZ);
    moving->setVisible(true);
    if (!isZero(p)) moving->setPosition(convertToNodeSpace(p));

    // A tapped pair flies 0.2 + 0.1 = 0.3 s and a dropped one 0.05 + 0.1 = 0.15 s. A King's target
    // is where it already is, so after a tap it just waits 0.2 s before flying off.
    float duration = isZero(p) ? kTapFlight : kDropFlight;
    engine::Vec2 target = moving->getPosition();
    if (!king) {
        takePartnerOutOfItsPile(change);
        target = partnerHome;
        duration += kPairExtraFlight;
    }
    // Both cards are entered before the action starts, so the win waits for the partner as well as
    // for the moved card.
    flights_.add(FlightTracker::Kind::FlyOff, {moving.get(), partner.get()});
    CardSprite* card = moving.get();
    moving->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(duration, target)),
        engine::CallFunc::create([this, card] { transportArrivedDestination(card); })));
}

void GameLayer::takePartnerOutOfItsPile(const GameChange& change) {
    // A hint light on the partner's pile goes with it: it would stay behind, blinking (with a
    // copy of the card, in the pyramid) where the card no longer is.
    switch (change.partner.area) {
        case PLACE: {
            const int row = change.partner.row;
            int index = change.partner.index;
            // The moving card has already left; a partner to its right in the same row moved down.
            if (change.moved.area == PLACE && change.moved.row == row && change.moved.index < index) --index;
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
            break;
    }
}

// --- arrival and the fly-offs

void GameLayer::transportArrivedDestination(CardSprite* card) {
    if (card == nullptr) return;
    // A winning move leaves the stock to go with the win: turning up its next card would only
    // flash that card's back, edge-on, before the stock is cleared.
    const bool turnStock = handArea_ != nullptr && !winDue_;
    // The moved card came off the stock, so the stock's next card is turned up. The negative index
    // and the area are the values showMove put on the sprite.
    if (turnStock && card->getCardIndex() < 0 && card->getResArea() == HAND_CLOSED)
        handArea_->openCardWithEffect();
    engine::Log::debug("transportArrivedDestinationff");
    flyOff(card, kLeftFlyOffEnd, true, [this](CardSprite* c) { removeTransportQueCallFunc(c); });
    if (card->getResArea() == PLACE) checkQueCardEmpty(card->getResQueIndex());

    CardSprite* partner = card->getDestCardSprite();
    // A King stops here: it is its own partner and is already flying off.
    if (partner == nullptr || partner == card) return;
    // The position is taken while the partner still has its old parent, then set again under the
    // layer, so the card does not jump when it changes parents.
    const engine::Vec2 at = convertToNodeSpace(worldPositionOf(partner));
    engine::RefPtr<CardSprite> keep(partner);
    partner->removeFromParent(false);
    partner->setPosition(at);
    partner->setVisible(true);
    addChild(keep, kPartnerZ);
    const engine::Vec2 end{winSize().width, kRightFlyOffDepth};
    flyOff(partner, end, false, [this](CardSprite* c) { removeCardCallFunc(c); });
    if (turnStock && card->getDestArea() == HAND_CLOSED) handArea_->openCardWithEffect();
    if (card->getDestArea() == PLACE) checkQueCardEmpty(card->getDestQueIndex());
}

void GameLayer::flyOff(CardSprite* card, engine::Vec2 to, bool towardsLeft,
                       std::function<void(CardSprite*)> whenArcEnds) {
    const engine::Vec2 from = card->getPosition();
    // Each control point lies on a line rising at 60 degrees from 20 units above the start.
    auto controlAt = [&](float x) { return engine::Vec2{x, from.y + kArcLift + kArcSlope * x}; };
    // The control points lie a quarter and half of the way across. The leftward arc ends at x = 0,
    // so from x = 400 they fall at 300 and 200; the rightward one from 400 to a window edge at 800
    // puts them at 500 and 600.
    const float x1 = towardsLeft ? 0.75f * from.x : from.x + 0.25f * (to.x - from.x);
    const float x2 = towardsLeft ? 0.5f * from.x : from.x + 0.5f * (to.x - from.x);
    const engine::BezierConfig arc{controlAt(x1), controlAt(x2), to};
    // The spin is set for a full second, but the card is removed after 0.5 s, so about 540 of the
    // 1080 degrees are seen.
    card->runAction(engine::Spawn::create(
        engine::EaseInOut::create(engine::BezierTo::create(kFlyOffDuration, arc), 1.0f),
        engine::RotateBy::create(kSpinDuration, kSpinDegrees),
        engine::Sequence::create(
            engine::DelayTime::create(kFlyOffDuration),
            engine::CallFunc::create([card, whenArcEnds = std::move(whenArcEnds)] { whenArcEnds(card); }))));
}

void GameLayer::removeTransportQueCallFunc(CardSprite* card) {
    // The reference keeps the card alive while its own call-back runs. The card leaves the scene
    // before winIfCleared is asked, since the win needs the flights to be empty.
    engine::RefPtr<CardSprite> keep(card);
    card->removeFromParent();
    winIfCleared();
}

void GameLayer::removeCardCallFunc(CardSprite* card) {
    engine::RefPtr<CardSprite> keep(card);
    // The same rows were checked when the flight arrived. This second look comes 0.5 s later,
    // while a celebration picture lasts a second, so a row already being celebrated is found by
    // its tag and not celebrated twice.
    if (card->getDestArea() == PLACE) checkQueCardEmpty(card->getDestQueIndex());
    if (card->getResArea() == PLACE) checkQueCardEmpty(card->getResQueIndex());
    card->removeFromParent();
    winIfCleared();
}

void GameLayer::abandonMovesUnderWay() {
    putBackHeldCard();
    // Taken out of the scene, the cards stop flying and their call-backs never run; the model
    // already holds what they showed.
    flights_.dropAll();
    // The hint's group was entered in flights_, so dropAll has taken it out and only the pointer
    // is cleared. The frame over its target is not a flight and must be removed by hand.
    tipGroup_ = nullptr;
    if (tipTarget_ != nullptr) tipTarget_->removeFromParent();
    tipTarget_ = nullptr;
    removeDealCards();
    // Without this a win noted for the abandoned move would fire at the end of a later one.
    winDue_ = false;
}

void GameLayer::winIfCleared() {
    // Two removed pairs can fly off at once; the game is won once the last of them has gone and
    // nothing else moves.
    if (!winDue_ || !flights_.empty() || phase_ != TableState::Idle) return;
    // Cleared before win() runs, so one noted win leads to one call.
    winDue_ = false;
    win();
}

// --- the row-cleared celebration

void GameLayer::checkQueCardEmpty(int row) {
    if (placeArea_ == nullptr || row < 0 || row >= PlaceCardArea::kRowCount || !placeArea_->isQueEmpty(row))
        return;
    // The tag is the base plus the row, so a row whose picture is still rising is skipped, while
    // two different rows can celebrate at the same time.
    if (getChildByTag(kRowClearTagBase + row) != nullptr) return;
    const engine::Size window = winSize();
    const engine::Vec2 centre{window.width / 2, window.height / 2};
    if (auto burst = engine::ParticleSystem::create(kRowClearEffect)) {
        burst->setPosition(centre);
        burst->setAutoRemoveOnFinish(true);
        addChild(burst, kCelebrationZ);
    }
    if (auto picture = engine::Sprite::create(kRowClearPicture)) {
        // Starts 20 below the centre and rises 40, so it ends 20 above it.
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
    // The pyramid becomes visible again with the first landing, so its cards are hidden one by one
    // here; each then shows only when its dealt copy arrives.
    placeArea_->hideAllCards();
    removeDealCards();

    // Each position's row and place, in the order getDealPositions lists them.
    std::vector<std::pair<int, Card>> spots;
    for (int r = 0; r < PlaceCardArea::kRowCount; ++r) {
        for (int i = 0; i < placeArea_->getQueSize(r); ++i) {
            Card card = placeArea_->getCardsAt(r, i);
            // The place in the row travels in the card and the row in the sprite's tag.
            // openCardFunc needs both to know which card to turn up.
            card.area_id = i;
            card.isOpen = false;
            spots.emplace_back(r, card);
        }
    }
    const std::vector<engine::Vec2> positions = getDealPositions();
    const size_t n = std::min(positions.size(), spots.size());
    const engine::Size window = winSize();
    phase_ = TableState::Dealing;
    // One step more than there are pyramid cards: the extra one is a face-down card that flies to
    // the stock and whose arrival ends the deal. With 28 cards it leaves at 0.3 + 28 × 0.02 = 0.86
    // s, lands at 1.16 s, and the deal is over at 1.36 s.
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
        // The dealt cards fly equally long and start in list order, so the one that has just
        // landed is at the front.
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
        // Opens the whole pyramid at once, whatever the single landings have opened so far, so the
        // table is complete before play starts.
        placeArea_->openAllCards();
    }
    if (handArea_ != nullptr) {
        handArea_->setVisible(true);
        handArea_->openCardWithEffect();
    }
    // Only a deal is ended here; a phase set by something else in the meantime is kept.
    if (phase_ == TableState::Dealing) phase_ = TableState::Idle;
    auto* store = engine::SettingsStore::share();
    if (store->getBool(SettingsKeys::kIsShowHowToPlayBoard, SettingsKeys::kDefaultIsShowHowToPlayBoard)) {
        // The setting is switched off before the board is asked for, so the rules open by
        // themselves after one deal and not after each.
        store->setBool(SettingsKeys::kIsShowHowToPlayBoard, false);
        engine::MessageBus::share()->post("msgShowOptionBoard", kRulesBoardKind);
    }
}

// --- the touch blocker

void GameLayer::removeSeparateTouch() {
    // The blocker and the hourglass are separate children of the layer, so each is taken out by
    // its own tag.
    removeChildByTag(kSeparateMenuTag);
    removeChildByTag(kHourglassTag);
}
