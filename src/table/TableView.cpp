/*
 * Keeps one sprite per card and moves it to match the game model, which is read through game_.
 * show() places a whole position at once, while animate() plays a change the model has already
 * made. restOf() looks up a card's resting place anew whenever it is needed, so a landing card
 * follows the model even if it changed during the flight. An action tagged kFlightTag marks a card
 * as busy, and settleResting() leaves such cards and the carried one alone. Sprites of removed
 * cards stay in all_, hidden, so that an undo can fly them back.
 */
#include "table/TableView.h"

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/render/TextureCache.h"
#include "game/CardArea.h"
#include "table/ShakeAction.h"

namespace {

// Where the replay mark and the arrow sit on the empty stock's picture, in shares of its size; the
// picture is framed a little wider, leaving a clear strip on its right.
constexpr engine::Vec2 kReplayMarkAt{0.5f, 0.5f};
// A share above 1 lies past the picture's right edge: on a picture 100 wide the arrow's x is 140.
constexpr engine::Vec2 kArrowAt{1.4f, 0.5f};
constexpr float kSiteExtraWidth = 5;
// The pending end of a deal, run by the table node.
constexpr int kDealEndTag = 0x7AB2;

// The tag is what isFlying() looks for and what stopAllActionsByTag() cancels, so a movement
// started without it would be overrun by settleResting().
engine::RefPtr<engine::Action> tagged(engine::RefPtr<engine::Action> action) {
    action->setTag(TableView::kFlightTag);
    return action;
}

// Animated, the card turns over by open() or close(). Otherwise the face changes at once, after a
// flip still under way has been dealt with.
void showFace(CardSprite* sprite, bool faceUp, bool animated) {
    if (animated) {
        if (faceUp) {
            sprite->open();
        } else {
            sprite->close();
        }
        return;
    }
    // A flip stopped halfway would leave the card at the flip's scale, so the normal card scale is
    // put back. This comes before the early return below, since the face may already be the wanted
    // one.
    if (sprite->isFlipping()) {
        sprite->stopActionByTag(CardSprite::kFlipActionTag);
        sprite->setScale(CardSprite::getCardScale());
    }
    if (sprite->getCardInfo().isOpen == faceUp) return;
    if (faceUp) {
        sprite->showOpenStatus();
    } else {
        sprite->showClosedStatus();
    }
}

}  // namespace

TableView::~TableView() = default;

// Packs number and colour into 0 to 63: number 13 with colour 2 gives 13 * 4 + 2 = 54. The masks
// keep the index in that range, and two cards equal in both values would share one sprite.
int TableView::keyOf(const Card& card) { return (card.number & 15) * 4 + (card.color & 3); }

CardSprite* TableView::spriteOf(const Card& card) const {
    if (card.isInvalidCard()) return nullptr;
    return byCard_[static_cast<size_t>(keyOf(card))];
}

// Creates the sprite on first use, hidden; the caller decides where it appears. all_ holds the
// reference, byCard_ a raw pointer to the same sprite, so the two have to be filled and emptied
// together.
CardSprite* TableView::spriteFor(const Card& card) {
    if (CardSprite* known = spriteOf(card)) return known;
    if (card.isInvalidCard()) return nullptr;
    Card shown = card;
    shown.isOpen = true;
    auto sprite = CardSprite::create(shown);
    if (!sprite) return nullptr;
    sprite->setVisible(false);
    table_->addChild(sprite, TableLayout::kPyramidZ);
    byCard_[static_cast<size_t>(keyOf(card))] = sprite.get();
    all_.push_back(sprite);
    return sprite.get();
}

// --- where cards rest

bool TableView::restOf(const Card& card, Rest& rest) const {
    // False means that the card is no longer on the table, or that no game is shown; rest is then
    // left untouched. Pyramid cards are placed by area_id, stock and waste cards by their depth in
    // the pile, with the last one on top.
    if (game_ == nullptr) return false;
    const TableLayout at = layout();
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        for (const Card& c : game_->place()[r].cards) {
            if (c == card) {
                rest = {at.pyramid(r, c.area_id), true};
                return true;
            }
        }
    }
    const std::vector<Card>& stock = game_->hand().getClosedQueue().cards;
    for (size_t i = 0; i < stock.size(); ++i) {
        if (stock[i] == card) {
            // The stock's top card is always shown face up: it can be paired like the waste's.
            rest = {at.stock(static_cast<int>(i)), i + 1 == stock.size()};
            return true;
        }
    }
    const std::vector<Card>& waste = game_->hand().getOpenQueue().cards;
    for (size_t i = 0; i < waste.size(); ++i) {
        if (waste[i] == card) {
            rest = {at.waste(static_cast<int>(i)), true};
            return true;
        }
    }
    return false;
}

CardSprite* TableView::spriteAt(const CardSpot& spot) const {
    if (game_ == nullptr) return nullptr;
    switch (spot.area) {
        case HAND_CLOSED:
            return spriteOf(game_->hand().getTheLastCardOfClosedQue());
        case HAND_OPEN:
            return spriteOf(game_->hand().getTheLastCardOfOpenQue());
        case PLACE: {
            const PyramidRow* row = game_->place().row(spot.row);
            // A spot's index counts through the cards now in the row's queue and is not an
            // area_id, so it is checked against the current size.
            if (row == nullptr || spot.index < 0 || spot.index >= row->queue.size()) return nullptr;
            return spriteOf(row->queue.cards[static_cast<size_t>(spot.index)]);
        }
        default:
            return nullptr;
    }
}

CardPlacement TableView::placeOf(const CardSpot& spot) const {
    if (game_ == nullptr) return {};
    const TableLayout at = layout();
    switch (spot.area) {
        case HAND_CLOSED:
            // An empty pile gives the place of its first card instead of depth -1.
            return at.stock(std::max(0, game_->hand().getClosedQueue().size() - 1));
        case HAND_OPEN:
            return at.waste(std::max(0, game_->hand().getOpenQueue().size() - 1));
        case PLACE: {
            const PyramidRow* row = game_->place().row(spot.row);
            if (row == nullptr || spot.index < 0 || spot.index >= row->queue.size()) return {};
            // The index finds the card, but its place comes from its area_id, the number the
            // layout works with.
            return at.pyramid(spot.row, row->queue.cards[static_cast<size_t>(spot.index)].area_id);
        }
        default:
            return {};
    }
}

// Finds the topmost card under the point. The pyramid is searched from the bottom row up and from
// right to left, because lower rows lie over the ones above; the first hit is therefore the card
// the player sees. The waste is tried before the stock, and an empty pile is not a hit.
CardSpot TableView::spotAt(engine::Vec2 point) const {
    if (game_ == nullptr) return CardSpot::none();
    const TableLayout at = layout();
    for (int r = Pyramid::kBottomRow; r >= 0; --r) {
        const std::vector<Card>& row = game_->place()[r].cards;
        for (int i = static_cast<int>(row.size()) - 1; i >= 0; --i) {
            if (at.cardContains(at.pyramid(r, row[static_cast<size_t>(i)].area_id).position, point))
                return CardSpot::pyramid(r, i);
        }
    }
    if (!game_->hand().getOpenQueue().isEmpty() && at.cardContains(at.wasteSpot(), point))
        return CardSpot::wasteTop();
    if (!game_->hand().getClosedQueue().isEmpty() && at.cardContains(at.stockSpot(), point))
        return CardSpot::stockTop();
    return CardSpot::none();
}

// --- showing a position

void TableView::show(const PyramidGame& game) {
    // Only the address is kept, so the game has to stay alive for as long as the view uses it.
    game_ = &game;
    // A deal still running must not call its dealt callback for a position that has been replaced.
    table_->stopAllActionsByTag(kDealEndTag);
    makeSites();
    placeSites();
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        for (const Card& c : game.place()[r].cards) spriteFor(c);
    for (const Card& c : game.hand().getClosedQueue().cards) spriteFor(c);
    for (const Card& c : game.hand().getOpenQueue().cards) spriteFor(c);
    leaving_.clear();
    carried_ = nullptr;
    // This covers sprites left from an earlier position too: settle() hides the ones whose card is
    // not in this game.
    for (const auto& sprite : all_) settle(sprite.get());
}

void TableView::clear() {
    table_->stopAllActionsByTag(kDealEndTag);
    removeHint();
    for (const auto& sprite : all_) sprite->removeFromParent();
    all_.clear();
    // byCard_ has to be emptied along with all_, or spriteOf() would hand out pointers to released
    // sprites.
    byCard_.fill(nullptr);
    leaving_.clear();
    carried_ = nullptr;
}

// Puts one card to rest at once, whatever it was doing: the flight is cancelled, and the card is
// dropped from leaving_ and carried_. A card the model no longer has is hidden, not destroyed.
void TableView::settle(CardSprite* sprite) {
    sprite->stopAllActionsByTag(kFlightTag);
    std::erase(leaving_, sprite);
    if (carried_ == sprite) carried_ = nullptr;
    sprite->setRotation(0);
    Rest rest;
    if (!restOf(sprite->getCardInfo(), rest)) {
        sprite->setVisible(false);
        return;
    }
    sprite->setPosition(rest.place.position);
    sprite->setLocalZOrder(rest.place.z);
    showFace(sprite, rest.faceUp, false);
    sprite->setVisible(true);
}

void TableView::settleResting() {
    for (const auto& sprite : all_) {
        CardSprite* s = sprite.get();
        // Cards in flight put themselves right when they land, and the carried card belongs to the
        // finger. Removed cards flying off also depend on this test: restOf() does not find them,
        // and they would vanish at once.
        if (isFlying(s) || s == carried_) continue;
        Rest rest;
        if (!restOf(s->getCardInfo(), rest)) {
            s->setVisible(false);
            continue;
        }
        s->setPosition(rest.place.position);
        s->setLocalZOrder(rest.place.z);
        s->setRotation(0);
        // A card that comes to lie on top of the stock turns up before the player's eyes.
        showFace(s, rest.faceUp, s->isVisible());
        s->setVisible(true);
    }
}

// Fits the cards to a new layout without breaking off what is under way. Cards flying away keep
// their old arc and the carried one stays with the finger; other flying cards are sent on to their
// new place, and the rest are put there at once.
void TableView::relayout() {
    placeSites();
    for (const auto& sprite : all_) {
        CardSprite* s = sprite.get();
        const bool leaving = std::find(leaving_.begin(), leaving_.end(), s) != leaving_.end();
        if (s == carried_ || leaving) continue;
        // A card waiting for its turn in a deal, or shaking, carries the flight tag as well, so it
        // is sent home from here too.
        if (isFlying(s)) {
            flyHome(s, kRetargetFlight, s->getLocalZOrder());
        } else {
            settle(s);
        }
    }
    // The glow and the card copy stand at the old places, so the hint goes rather than being
    // moved.
    if (hint_ != nullptr) removeHint();
}

bool TableView::isFlying(const engine::Node* sprite) { return sprite->getActionByTag(kFlightTag) != nullptr; }

bool TableView::anyFlying() const {
    return std::any_of(all_.begin(), all_.end(), [](const auto& s) { return isFlying(s.get()); });
}

// --- flights

void TableView::flyHome(CardSprite* sprite, float duration, int z, bool keepFace) {
    Rest rest;
    if (!restOf(sprite->getCardInfo(), rest)) {
        settle(sprite);
        return;
    }
    sprite->stopAllActionsByTag(kFlightTag);
    std::erase(leaving_, sprite);
    sprite->setRotation(0);
    sprite->setVisible(true);
    sprite->setLocalZOrder(z);
    if (!keepFace) showFace(sprite, rest.faceUp, false);
    sprite->runAction(tagged(engine::Sequence::create(
        engine::MoveTo::create(duration, rest.place.position),
        engine::CallFunc::create([this, sprite, keepFace] { land(sprite, !keepFace); }))));
}

void TableView::land(CardSprite* sprite, bool turnFace) {
    // Where and how the card rests now: the model may have moved it again meanwhile (a card that
    // came to lie on top of the stock turns up).
    Rest now;
    if (!restOf(sprite->getCardInfo(), now)) {
        sprite->setVisible(false);
        return;
    }
    sprite->setPosition(now.place.position);
    sprite->setLocalZOrder(now.place.z);
    if (turnFace) showFace(sprite, now.faceUp, true);
}

// Expects the model to hold the change already: the resting places and the size of the waste are
// read from it. Returns the sprites sent flying by a pair, king, turn or undo; a recycle returns
// none, since its cards are placed at once.
std::vector<engine::Node*> TableView::animate(const GameChange& change, const engine::Vec2* from) {
    std::vector<engine::Node*> flying;
    if (game_ == nullptr || !change) return flying;
    removeHint();
    switch (change.kind) {
        case GameChange::Pair:
        case GameChange::King:
            flyRemoval(change, from, flying);
            break;
        case GameChange::Turn:
            flyTurn(change, flying);
            break;
        case GameChange::Undo:
            flyUndo(change, flying);
            break;
        case GameChange::Recycle:
        case GameChange::None:
            break;
    }
    if (change.won) return flying;  // the stock leaves with the win: no card of it turns up
    if (change.kind == GameChange::Recycle) {
        // The new stock arrives face down at once; its top then turns up.
        for (const Card& card : change.cards)
            if (CardSprite* sprite = spriteFor(card)) settle(sprite);
        const std::vector<Card>& stock = game_->hand().getClosedQueue().cards;
        // settle() has just shown the top card face up, as a stock's top rests that way. It is
        // closed without animation first, so that open() has something to turn.
        if (CardSprite* top = stock.empty() ? nullptr : spriteOf(stock.back())) {
            showFace(top, false, false);
            top->open();
        }
    }
    // Comes last, when the moving cards already carry their flight tag and are passed over. What
    // is left are the cards the change touched indirectly, such as a new top of the stock.
    settleResting();
    return flying;
}

void TableView::flyRemoval(const GameChange& change, const engine::Vec2* from, std::vector<engine::Node*>& flying) {
    CardSprite* moved = spriteFor(change.movedCard);
    if (moved == nullptr) return;
    const bool king = change.kind == GameChange::King;
    CardSprite* partner = king ? nullptr : spriteFor(change.partnerCard);
    // A partner that is the moved card itself would be sent two ways and listed twice, so the card
    // then flies alone.
    if (partner == moved) partner = nullptr;

    moved->stopAllActionsByTag(kFlightTag);
    if (carried_ == moved) carried_ = nullptr;
    moved->setRotation(0);
    moved->setVisible(true);
    moved->setLocalZOrder(kMovingZ);
    // A dropped card starts from the given point, a tapped one from where it lies. A king has no
    // partner to reach, so its target is this same point and the first leg is only a wait.
    if (from != nullptr) moved->setPosition(*from);
    float duration = from != nullptr ? kDropFlight : kTapFlight;
    engine::Vec2 target = moved->getPosition();
    // Being in leaving_ keeps relayout() from sending the card home, where the model no longer has
    // a place for it.
    leaving_.push_back(moved);
    flying.push_back(moved);
    if (partner != nullptr) {
        duration += kPairExtraFlight;
        partner->stopAllActionsByTag(kFlightTag);
        partner->setVisible(true);
        target = partner->getPosition();
        leaving_.push_back(partner);
        flying.push_back(partner);
        // The partner waits where it lies until the moved card reaches it.
        partner->runAction(tagged(engine::DelayTime::create(duration)));
    }
    const engine::Vec2 leftEnd = layout().leftFlyOffEnd();
    const engine::Vec2 rightEnd = layout().rightFlyOffEnd();
    // When the moved card arrives, both fly off from the partner's place, one to each side. The
    // ends are fixed when the move starts, so a new layout during the flight does not bend it.
    moved->runAction(tagged(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(duration, target)),
        engine::CallFunc::create([this, moved, partner, leftEnd, rightEnd] {
            flyOff(moved, leftEnd, true);
            if (partner == nullptr) return;
            partner->setLocalZOrder(kPartnerZ);
            flyOff(partner, rightEnd, false);
        }))));
}

void TableView::flyOff(CardSprite* sprite, engine::Vec2 to, bool towardsLeft) {
    const engine::Vec2 from = sprite->getPosition();
    // Each control point lies on a line rising at 60 degrees from 20 units above the start.
    auto controlAt = [&](float x) { return engine::Vec2{x, from.y + kArcLift + kArcSlope * x}; };
    // The control points stand a quarter and half of the way across. From x = 400 the left arc
    // takes 300 and 200, measured towards x = 0; the right arc with its end at 800 takes 500 and
    // 600.
    const float x1 = towardsLeft ? 0.75f * from.x : from.x + 0.25f * (to.x - from.x);
    const float x2 = towardsLeft ? 0.5f * from.x : from.x + 0.5f * (to.x - from.x);
    const engine::BezierConfig arc{controlAt(x1), controlAt(x2), to};
    // The card spins three turns a second for as long as it flies, and is gone when the arc ends.
    const float spin = kSpinDegrees * kFlyOffDuration / kSpinDuration;
    sprite->runAction(tagged(engine::Sequence::create(
        engine::Spawn::create(engine::EaseInOut::create(engine::BezierTo::create(kFlyOffDuration, arc), 1.0f),
                              engine::RotateBy::create(kFlyOffDuration, spin)),
        engine::CallFunc::create([this, sprite] {
            std::erase(leaving_, sprite);
            // The sprite is hidden and set upright but kept. flyUndo() takes a hidden sprite as
            // one that has flown off completely.
            sprite->setVisible(false);
            sprite->setRotation(0);
        }))));
}

void TableView::flyTurn(const GameChange& change, std::vector<engine::Node*>& flying) {
    const int n = static_cast<int>(change.cards.size());
    const TableLayout at = layout();
    // The waste already contains the turned cards, so this is the depth of the first of them: with
    // 5 cards on the waste after turning 3 it is 2, and they take depths 2, 3 and 4. change.cards
    // is therefore read from the lowest card to the top one.
    const int firstDepth = game_->hand().getOpenQueue().size() - n;
    for (int k = 0; k < n; ++k) {
        CardSprite* sprite = spriteFor(change.cards[static_cast<size_t>(k)]);
        if (sprite == nullptr) continue;
        // The turned cards fan out over the stock, then fly together onto the waste.
        const engine::Vec2 fan = at.fanOffset(k, n);
        const engine::Vec2 start = sprite->getPosition();
        sprite->stopAllActionsByTag(kFlightTag);
        std::erase(leaving_, sprite);
        sprite->setRotation(0);
        sprite->setVisible(true);
        sprite->setPosition(start + fan);
        sprite->setLocalZOrder(TableLayout::kWasteZ + firstDepth + k + kTurnRise);
        showFace(sprite, true, false);
        // The fan is kept all the way to the waste. flyHome() with duration 0 then puts each card
        // at its own depth and resting z.
        sprite->runAction(tagged(engine::Sequence::create(
            engine::MoveTo::create(kTurnFlight, at.wasteSpot() + fan),
            engine::CallFunc::create([this, sprite] { flyHome(sprite, 0, sprite->getLocalZOrder()); }))));
        flying.push_back(sprite);
    }
}

void TableView::flyUndo(const GameChange& change, std::vector<engine::Node*>& flying) {
    const TableLayout at = layout();
    for (size_t k = 0; k < change.restored.size(); ++k) {
        // A removed card comes back from where it flew off: the moved card from the lower left,
        // its partner from the lower right.
        const engine::Vec2 flyOffEnd = k == 0 ? at.leftFlyOffEnd() : at.rightFlyOffEnd();
        for (const Card& card : change.restored[k].cards) {
            CardSprite* sprite = spriteFor(card);
            if (sprite == nullptr) continue;
            // A card still in sight, for example one undone while it was flying off, returns from
            // where it is now, without a jump.
            if (!sprite->isVisible()) sprite->setPosition(flyOffEnd);
            // flyHome() also cancels the rest of a fly-off and takes the card out of leaving_;
            // otherwise the end of the arc would hide the returned card.
            flyHome(sprite, kUndoFlight, kReturningZ);
            flying.push_back(sprite);
        }
    }
}

// Expects show() to have run for this game: the stock's sprites are looked up, not created, and
// the cards fly at the z they were given there. The cards leave one by one from a common start and
// land face down; pyramid cards then turn up.
void TableView::deal(float endDelay, std::function<void()> dealt) {
    if (game_ == nullptr) return;
    const TableLayout at = layout();
    const engine::Vec2 start{at.metrics().window.width / 2, kDealStartY};
    int j = 0;
    auto flyIn = [&](CardSprite* sprite, bool turnUp) {
        sprite->stopAllActionsByTag(kFlightTag);
        sprite->setPosition(start);
        sprite->setVisible(true);
        showFace(sprite, false, false);
        // j counts the flights started, not the cards in the model, so a card without a sprite
        // leaves no pause.
        const float delay = kDealFirstDelay + kDealStagger * static_cast<float>(j++);
        sprite->runAction(tagged(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::CallFunc::create([this, sprite, turnUp] {
                flyHome(sprite, kDealFlight, sprite->getLocalZOrder(), true);
                if (turnUp) {
                    // Face up once it has landed.
                    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kDealFlight),
                                                               engine::CallFunc::create([sprite] { sprite->open(); })));
                }
            }))));
    };
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        for (const Card& c : game_->place()[r].cards)
            if (CardSprite* sprite = spriteFor(c)) flyIn(sprite, true);
    // The stock comes last, its top card face down; the rest of it shows when that one lands.
    const std::vector<Card>& stock = game_->hand().getClosedQueue().cards;
    for (const Card& c : stock)
        if (CardSprite* sprite = spriteOf(c)) sprite->setVisible(false);
    if (CardSprite* top = stock.empty() ? nullptr : spriteOf(stock.back())) flyIn(top, false);
    // The last card left at the j - 1st stagger.
    const float end = kDealFirstDelay + kDealStagger * static_cast<float>(std::max(0, j - 1)) + kDealFlight + endDelay;
    auto finish = engine::Sequence::create(engine::DelayTime::create(end), engine::CallFunc::create([this, dealt] {
                                               // Brings out the hidden stock cards and turns the
                                               // stock's top up, before the caller hears that the
                                               // deal is done.
                                               settleResting();
                                               if (dealt) dealt();
                                           }));
    // The tag lets show() and clear() cancel this ending, and then dealt is not called.
    finish->setTag(kDealEndTag);
    table_->runAction(finish);
}

// --- the finger

void TableView::carry(const CardSpot& spot, engine::Vec2 point) {
    CardSprite* sprite = spriteAt(spot);
    if (sprite == nullptr) return;
    // The first call takes the card out of any flight and lifts it above the others; later calls
    // for the same card just follow the finger.
    if (carried_ != sprite) {
        sprite->stopAllActionsByTag(kFlightTag);
        sprite->setRotation(0);
        sprite->setVisible(true);
        sprite->setLocalZOrder(kCarriedZ);
        carried_ = sprite;
    }
    sprite->setPosition(point);
}

void TableView::putBack(const CardSpot& spot) {
    // The carried sprite goes first, because the spot may name another card by now. If nothing is
    // carried, the card at the spot is settled, which does no harm to one already at rest.
    CardSprite* sprite = carried_ != nullptr ? carried_ : spriteAt(spot);
    carried_ = nullptr;
    if (sprite != nullptr) settle(sprite);
}

void TableView::shake(const CardSpot& spot, float duration) {
    CardSprite* sprite = spriteAt(spot);
    if (sprite == nullptr) return;
    // The shake has to start from the resting place, not from the middle of a flight or of an
    // earlier shake.
    settle(sprite);
    // The shake's own moves take its tag. They start a frame after the shake, so when the shake
    // has run its time they are stopped, and the card lands where it rests by then.
    auto shock = ShakeAction::create(duration);
    shock->setTag(kFlightTag);
    // The outer sequence carries the tag for the whole shake, so settleResting() does not pull the
    // card back in the middle of it.
    sprite->runAction(tagged(engine::Sequence::create(shock, engine::CallFunc::create([this, sprite] {
        sprite->stopAllActionsByTag(kFlightTag);
        land(sprite, true);
    }))));
}

// --- sites, hints, pictures

void TableView::makeSites() {
    // Sites are made once and kept; show() calls this each time, so a site whose picture failed to
    // load is tried again.
    if (stockSite_ == nullptr) {
        if (auto site = engine::Sprite::create(kSiteFile)) {
            stockSite_ = site.get();
            table_->addChild(site, TableLayout::kSiteZ);
            // The site starts with one picture and takes the empty-site one if it loads. If not,
            // it keeps the first, without the mark and the arrow, whose places are worked out from
            // the second picture's size.
            if (engine::TexturePtr picture = engine::TextureCache::share()->addImage(kEmptySiteFile)) {
                const float w = static_cast<float>(picture->width());
                const float h = static_cast<float>(picture->height());
                site->setTexture(picture);
                site->setTextureRect(engine::Rect(0, 0, w + kSiteExtraWidth, h));
                if (auto mark = engine::Sprite::create(kReplayMarkFile)) {
                    mark->setPosition(w * kReplayMarkAt.x, h * kReplayMarkAt.y);
                    site->addChild(mark);
                }
                if (auto arrow = engine::Sprite::create(kArrowFile)) {
                    arrow->setPosition(w * kArrowAt.x, h * kArrowAt.y);
                    site->addChild(arrow);
                }
            }
        }
    }
    if (wasteSite_ == nullptr) {
        if (auto site = engine::Sprite::create(kEmptySiteFile)) {
            wasteSite_ = site.get();
            table_->addChild(site, TableLayout::kSiteZ);
        }
    }
}

void TableView::placeSites() {
    const TableLayout at = layout();
    const float scale = at.metrics().cardScale;
    if (stockSite_ != nullptr) {
        stockSite_->setScale(scale);
        // The frame is wider by a strip on its right, so it is moved right by half that width, 2.5
        // units, to make up for it.
        stockSite_->setPosition(at.stockSpot() + engine::Vec2{kSiteExtraWidth / 2, 0});
    }
    if (wasteSite_ != nullptr) {
        wasteSite_->setScale(scale);
        wasteSite_->setPosition(at.wasteSpot());
    }
}

// Shows one hint at a time in a container of its own, so that removing the container takes the
// glow and the card copy with it. A spot without a card just clears the old hint.
void TableView::showHint(const CardSpot& spot) {
    removeHint();
    CardSprite* card = spriteAt(spot);
    if (card == nullptr) return;
    const CardPlacement place = placeOf(spot);
    auto container = engine::Node::create();
    hint_ = container.get();
    // The number is remembered by the glow's final callback, which removes the hint only if no
    // other has been shown or removed since.
    const unsigned generation = ++hintGeneration_;
    table_->addChild(container, TableLayout::kTopCardZ, kHintName);
    if (auto glow = engine::Sprite::create(kGlowFile)) {
        glow->setPosition(place.position);
        glow->setScale((spot.area == PLACE ? kCardGlowScale : kPileGlowScale) * place.scale);
        auto blink = engine::Sequence::create(engine::FadeIn::create(kGlowFadeDuration),
                                              engine::FadeOut::create(kGlowFadeDuration));
        glow->runAction(engine::Sequence::create(engine::Repeat::create(blink, kGlowBlinks),
                                                 engine::CallFunc::create([this, generation] {
                                                     if (generation == hintGeneration_) removeHint();
                                                 })));
        container->addChild(glow, 1);
    }
    // The hinted pyramid card shows whole, above any card that covers it.
    if (spot.area == PLACE) {
        if (auto copy = CardSprite::create(card)) {
            copy->setPosition(place.position);
            container->addChild(copy, 2);
        }
    }
}

void TableView::removeHint() {
    if (hint_ == nullptr) return;
    engine::Node* container = hint_;
    // The pointer is cleared before the container goes, so a second call finds nothing to remove.
    // The new number makes a callback still pending for this hint do nothing.
    hint_ = nullptr;
    ++hintGeneration_;
    container->removeFromParent();
}

void TableView::updateCards() {
    // Hidden sprites are included, since an undo may bring their cards back.
    for (const auto& sprite : all_) sprite->initCard();
}
