/*
 * Shows the stock and the waste side by side as two child pile views, tests touches against them
 * and pairs a carried group with their top cards. What a turn of the stock does is decided by a
 * PyramidGame; its GameChange goes through showTurn, which brings the pile views into line. Turned
 * cards travel in a TransportCardQueue and join the waste only when transportArrivedCallFunc runs.
 * The pile views hold the current cards, while area_ is a copy that syncData refreshes from them.
 */
#include "table/UIHandCardArea.h"

#include "engine/core/Actions.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/MoveRules.h"
#include "game/SettingsKeys.h"
#include "screen/ScreenDirectionManager.h"
#include "screen/ScreenMetrics.h"
#include "screen/SoundCtrl.h"
#include "table/TableLayout.h"

namespace {

// The footprint: 2.6 card widths and 4 units wide.
constexpr float kAreaWidthInCards = 2.6f;
// With a card 100 units wide the footprint is 2.6 * 100 + 4 = 264 units.
constexpr float kAreaExtraWidth = 4;

}  // namespace

engine::RefPtr<UIHandCardArea> UIHandCardArea::create(const HandCardArea& area) {
    auto view = engine::makeRef<UIHandCardArea>();
    return view->init(area) ? view : nullptr;
}

// initQueues reads the piles from area_, so that is filled first. It reports failure only by
// leaving the pile pointers null, hence the test at the end.
bool UIHandCardArea::init(const HandCardArea& area) {
    if (!Node::init()) return false;
    area_.init(area.getClosedQueue(), area.getOpenQueue());
    initQueues();
    return stock_ != nullptr && waste_ != nullptr;
}

void UIHandCardArea::initQueues() {
    const engine::Size card = CardSprite::getCardSize();
    areaSize_ = engine::Size{kAreaWidthInCards * card.width + kAreaExtraWidth, card.height};
    auto stock = UIHandClosedCardQueue::create(area_.getClosedQueue());
    auto waste = UIHandOpendCardQueue::create(area_.getOpenQueue());
    // Both views are checked before either pointer is stored, so a non-null stock_ implies a
    // non-null waste_. Several methods below rely on this and test only stock_.
    if (!stock || !waste) return;
    stock_ = stock.get();
    waste_ = waste.get();
    addChild(stock);
    addChild(waste);
    placePiles(TableMetrics::current().landscape);
}

void UIHandCardArea::setPortraitStatus() { placePiles(false); }

void UIHandCardArea::setLandscapeStatus() { placePiles(true); }

// The orientation is overridden in a local copy of the metrics, so the piles can be laid out for
// either one whatever the current metrics say.
void UIHandCardArea::placePiles(bool landscape) {
    if (stock_ == nullptr) return;
    TableMetrics metrics = TableMetrics::current();
    metrics.landscape = landscape;
    const TableLayout layout(metrics);
    stock_->setPosition(layout.stockSpot());
    waste_->setPosition(layout.wasteSpot());
}

// --- positions and touch

engine::Vec2 UIHandCardArea::getClosedAreaPosition() const {
    return stock_ == nullptr ? engine::Vec2{} : stock_->getWorldPosOfCardBg();
}

// This is the place of the waste's site, so it does not depend on how many cards lie there.
engine::Vec2 UIHandCardArea::getOpenAreaLastCardPosition() const {
    return waste_ == nullptr ? engine::Vec2{} : waste_->getWorldPosOfCardBg();
}

// The stock is asked first; the waste gets the point only when the stock yields no group.
engine::RefPtr<TransportCardQueue> UIHandCardArea::search(engine::Vec2 worldPoint) {
    if (stock_ == nullptr) return nullptr;
    if (auto group = stock_->search(worldPoint)) return group;
    return waste_->search(worldPoint);
}

bool UIHandCardArea::inColosedArea(engine::Vec2 worldPoint) const {
    return stock_ != nullptr && stock_->containThePos(worldPoint);
}

bool UIHandCardArea::inOpenArea(engine::Vec2 worldPoint) const {
    return waste_ != nullptr && waste_->containThePos(worldPoint);
}

// Compares the group's first card with the last card of the pile copy. The destination is written
// only on a match, so a refused group keeps what it had.
bool UIHandCardArea::pairWithTop(TransportCardQueue* group, UICardQueue* pile, CardArea area) {
    if (group == nullptr || pile == nullptr || group->getQueData().isEmpty()) return false;
    if (!MoveRules::pairs(group->getQueData()[0], pile->getQueData().getTheLastCard())) return false;
    group->setDestArea(area);
    group->setDestCardSprite(pile->getTheLastCard());
    return true;
}

bool UIHandCardArea::canPlaceTheOpenAreaCard(TransportCardQueue* group) {
    return pairWithTop(group, waste_, HAND_OPEN);
}

bool UIHandCardArea::canPlaceTheClosedAreaCard(TransportCardQueue* group) {
    return pairWithTop(group, stock_, HAND_CLOSED);
}

// A match on the waste ends the test, so the stock cannot then overwrite the destination.
bool UIHandCardArea::canPlaceTheCard(TransportCardQueue* group) {
    return canPlaceTheOpenAreaCard(group) || canPlaceTheClosedAreaCard(group);
}

CardSprite* UIHandCardArea::getOpenAreaLastCard() const {
    return waste_ == nullptr ? nullptr : waste_->getTheLastCard();
}

CardSprite* UIHandCardArea::getClosedAreaLastCard() const {
    return stock_ == nullptr ? nullptr : stock_->getTheLastCard();
}

int UIHandCardArea::getOpenAreaSize() const { return waste_ == nullptr ? 0 : waste_->size(); }

int UIHandCardArea::getClosedAreaSize() const { return stock_ == nullptr ? 0 : stock_->size(); }

// --- turning the stock

PyramidGame& UIHandCardArea::game() {
    // A game supplied from elsewhere takes precedence. Otherwise one is built on first use, with
    // an empty pyramid and the cards now in the views, which is why syncData comes before it.
    if (game_ != nullptr) return *game_;
    if (!ownGame_) {
        syncData();
        ownGame_ =
            std::make_unique<PyramidGame>(PlaceCardArea(), area_, PyramidGame::Options{GameRules(), false, true});
    }
    return *ownGame_;
}

void UIHandCardArea::flipCard() {
    if (stock_ == nullptr) return;
    PyramidGame& played = game();
    played.setRules(GameRules::chosen());
    showTurn(played.turnStock());
}

// Returns the flying group of a turn. The result is null for a recycle, for any other change, and
// when no group could be made.
engine::Node* UIHandCardArea::showTurn(const GameChange& change) {
    if (stock_ == nullptr) return nullptr;
    if (change.kind == GameChange::Turn) return applyTurn(change.cards);
    if (change.kind == GameChange::Recycle) applyRecycle(change.cards);
    return nullptr;
}

// With A, B, C on the stock and C on top, a turn of three arrives as C, B, A. The fan puts them at
// -0.6, -0.3 and 0 card widths, and A ends on top of the waste.
engine::Node* UIHandCardArea::applyTurn(const std::vector<Card>& turned) {
    const int count = static_cast<int>(turned.size());
    stock_->removeLastCardByNum(count);
    // The turned cards, former top of the stock first, face up as the rule laid them.
    auto group = TransportCardQueue::create(CardQueue(turned), HAND_CLOSED, 0);
    if (group) {
        group->setLandscapeStatus();
        group->setPosition(stock_->getPosition());
        addChild(group, kTurnGroupZ);
        // Until the callback runs, the turned cards are in neither pile view, so getAreaData does
        // not include them.
        group->runAction(engine::Sequence::create(
            engine::MoveTo::create(kTurnFlightDuration, waste_->getPosition()),
            engine::CallFunc::create([this](engine::Node* node) { transportArrivedCallFunc(node); })));
    } else {
        // Without the flight the cards still reach the waste.
        waste_->addCards(CardQueue(turned));
        // No arrival callback will run on this path, so the message is posted here.
        engine::MessageBus::share()->post(kTouchEnableMessage, 1);
    }
    // Must follow the removal above, so that the card turned up is the stock's new top; an emptied
    // stock is left alone.
    openCardWithEffect();
    SoundCtrl::playSound(count == 1 ? kDrawOneSound : kDrawThreeSound);
    return group.get();
}

void UIHandCardArea::transportArrivedCallFunc(engine::Node* node) {
    auto* group = dynamic_cast<TransportCardQueue*>(node);
    if (group == nullptr || waste_ == nullptr) return;
    // The cards are read from the group before it is removed, since removal may release it.
    waste_->addCards(group->getQueData());
    group->removeFromParent();
    engine::MessageBus::share()->post(kTouchEnableMessage, 1);
}

void UIHandCardArea::shuffleCard() {
    // Acts only when the stock is used up and the waste still has cards.
    if (waste_ == nullptr || waste_->isEmpty() || !stock_->isEmpty()) return;
    showTurn(game().turnStock());
}

void UIHandCardArea::applyRecycle(const std::vector<Card>& newStock) {
    // The new stock arrives face down; its top then turns up with the flip.
    CardQueue cards(newStock);
    cards.closeAllCard();
    waste_->removeAllCards();
    stock_->shuffleAddCards(cards);
    openCardWithEffect();
    // A recycle has no flight to wait for, so touch is enabled at once.
    engine::MessageBus::share()->post(kTouchEnableMessage, 1);
}

void UIHandCardArea::openCardWithEffect() {
    CardSprite* top = getClosedAreaLastCard();
    if (top == nullptr) return;
    top->open();
    // getQueData returns a copy, so the opened card has to be written back to keep the pile data
    // in step with the sprite.
    CardQueue stock = stock_->getQueData();
    stock.openTheLastCard();
    stock_->setQueData(stock);
}

void UIHandCardArea::showOpenStatus() {
    CardSprite* top = getClosedAreaLastCard();
    if (top == nullptr) return;
    top->showOpenStatus();
    CardQueue stock = stock_->getQueData();
    stock.openTheLastCard();
    stock_->setQueData(stock);
}

// --- undo and flights

void UIHandCardArea::addCardsAtClosedArea(const CardQueue& cards) {
    if (stock_ == nullptr) return;
    CardQueue back = cards;
    // Reversing restores the stock order: cards turned as C, B, A go back as A, B, C, with C on
    // top again. All of them arrive face down, the new top included.
    back.reverse();
    back.closeAllCard();
    stock_->addCards(back);
}

void UIHandCardArea::addCardsAtOpenArea(const CardQueue& cards) {
    if (waste_ != nullptr) waste_->addCards(cards);
}

std::vector<Card> UIHandCardArea::removeTheLastNumCardsOfOpenQue(int n) {
    if (waste_ == nullptr) return {};
    std::vector<Card> removed = waste_->removeLastCardByNum(n);
    // Brings area_ up to date with the shortened waste.
    syncData();
    return removed;
}

std::vector<Card> UIHandCardArea::removeTheLastNumCardsOfClosedQue(int n) {
    return stock_ == nullptr ? std::vector<Card>{} : stock_->removeLastCardByNum(n);
}

void UIHandCardArea::removeTheLastNumCardsOfOpenQueNotUI(int n) {
    if (waste_ == nullptr) return;
    waste_->removeLastCardByNumNotUI(n);
    syncData();
}

void UIHandCardArea::removeTheLastNumCardsOfClosedQueNotUI(int n) {
    if (stock_ != nullptr) stock_->removeLastCardByNumNotUI(n);
}

// --- hints

void UIHandCardArea::addOpenAreaTip() {
    if (waste_ != nullptr && !waste_->isEmpty()) waste_->addTip();
}

void UIHandCardArea::addClosedAreaTip() {
    if (stock_ != nullptr) stock_->addTip();
}

void UIHandCardArea::removeOpenAreaTip() {
    if (waste_ != nullptr) waste_->removeTip();
}

void UIHandCardArea::removeClosedAreaTip() {
    if (stock_ != nullptr) stock_->removeTip();
}

// --- model copy

void UIHandCardArea::clear() {
    if (stock_ != nullptr) stock_->clear();
    if (waste_ != nullptr) waste_->clear();
}

void UIHandCardArea::updateCard() {
    if (stock_ != nullptr) stock_->updateCard();
    if (waste_ != nullptr) waste_->updateCard();
}

// Data flows from the views to area_, never the other way here.
void UIHandCardArea::syncData() {
    if (stock_ == nullptr) return;
    area_.setClosedQueue(stock_->getQueData());
    area_.setOpenQueue(waste_->getQueData());
}

HandCardArea UIHandCardArea::getAreaData() const {
    if (stock_ == nullptr) return area_;
    // Built afresh from the views, so area_ stays untouched and the method can be const.
    HandCardArea now;
    now.init(stock_->getQueData(), waste_->getQueData());
    return now;
}

std::string UIHandCardArea::bakAllCards() {
    // Without this the string would describe the piles as they were at the last sync.
    syncData();
    return area_.bakAllCards();
}
