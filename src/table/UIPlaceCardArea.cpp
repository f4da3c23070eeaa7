/*
 * Shows the pyramid as row views and answers touch and move questions about them. The row views
 * hold the current cards; the area copy can lag behind until syncData, so rule checks work on a
 * snapshot taken by getAreaData. A touch runs through search, which finds row and index and stamps
 * both on a drag group. The drop test then reads that stamp, asks MoveRules for a partner and
 * marks the group, and getDestCardPosition turns the marks into a flight target, so it has to come
 * after the drop test.
 */
#include "table/UIPlaceCardArea.h"

#include "engine/platform/Log.h"
#include "game/MoveRules.h"
#include "game/ScoreRules.h"
#include "screen/ScreenDirectionManager.h"
#include "screen/ScreenMetrics.h"
#include "table/TableLayout.h"

engine::RefPtr<UIPlaceCardArea> UIPlaceCardArea::create(const PlaceCardArea& area) {
    auto view = engine::makeRef<UIPlaceCardArea>();
    return view->init(area) ? view : nullptr;
}

bool UIPlaceCardArea::init(const PlaceCardArea& area) {
    if (!Node::init()) return false;
    // The copy has to be filled before initQueues, which builds each row view from it.
    area_ = area;
    sideMargin_ = 0;
    touchedIndex_ = 0;
    initQueues();
    return true;
}

void UIPlaceCardArea::initQueues() {
    for (int r = 0; r < kRowCount; ++r) {
        auto row = UIPlaceCardQueue::create(area_[r]);
        // The array keeps a plain pointer and the child list keeps the view alive. A row that
        // could not be created stays null, which is why the other methods test for it.
        rows_[r] = row.get();
        if (row) addChild(row);
    }
    placeRows(TableMetrics::current().landscape);
    for (UIPlaceCardQueue* row : rows_) {
        if (row != nullptr) row->tryToScale();
    }
}

void UIPlaceCardArea::placeRows(bool landscape) {
    TableMetrics metrics = TableMetrics::current();
    // The flag is overridden on a local copy, so the layout follows the orientation asked for even
    // when the current metrics report the other one.
    metrics.landscape = landscape;
    const TableLayout layout(metrics);
    for (int r = 0; r < kRowCount; ++r) {
        if (rows_[r] != nullptr) rows_[r]->setPosition(layout.pyramid(r, 0).position);
    }
    updateSideMargin();
}

void UIPlaceCardArea::updateSideMargin() {
    const float w = CardSprite::getCardSize().width;
    sideMargin_ = (CLDWinSize().width - CardSprite::kTableMargin - CardSprite::kCardsAcross * w) / 2;
}

void UIPlaceCardArea::setPortraitStatus() { placeRows(false); }

void UIPlaceCardArea::setLandscapeStatus() { placeRows(true); }

// --- touch questions

int UIPlaceCardArea::getQueIndexByPos(engine::Vec2 worldPoint) {
    for (int r = kBottomRow; r >= 0; --r) {
        if (rows_[r] == nullptr) continue;
        const int index = rows_[r]->searchIndex(worldPoint);
        if (index >= 0) {
            touchedIndex_ = index;
            engine::Log::debug("getQueIndexByPos: %d", index);
            return r;
        }
    }
    return -1;
}

// The hit test answers in two parts: the row is returned, the card index is left in touchedIndex_.
// The index belongs to this touch only after a row of 0 or more came back.
engine::RefPtr<TransportCardQueue> UIPlaceCardArea::search(engine::Vec2 worldPoint) {
    const int row = getQueIndexByPos(worldPoint);
    if (row < 0) return nullptr;
    auto group = rows_[row]->getTransWithIndex(touchedIndex_);
    if (!group) return nullptr;
    // The drop test later rebuilds the card's starting spot from this index and row, so a group
    // without them would be judged from the wrong place.
    group->setCardIndex(touchedIndex_);
    group->setResQueIndex(row);
    return group;
}

bool UIPlaceCardArea::isFree(int row, int areaId) const {
    // Takes an area_id, the card's fixed slot, and not its index in the row: in a row holding the
    // area_ids 0, 2 and 3, index 1 is the card with area_id 2. The row is tested first so that the
    // rules are never asked about a row out of range.
    return validRow(row) && MoveRules::isExposed(getAreaData(), row, areaId);
}

bool UIPlaceCardArea::checkTheMoveCard(int row, int areaId) const { return isFree(row, areaId); }

bool UIPlaceCardArea::canPlaceTheCardWithQueIdx(TransportCardQueue* group) const {
    if (group == nullptr || group->getQueData().isEmpty()) return false;
    return isFree(group->getResQueIndex(), group->getQueData()[0].area_id);
}

bool UIPlaceCardArea::canPlaceTheCard(TransportCardQueue* group, int row, bool byTouch,
                                      engine::Vec2 worldPoint) {
    engine::Log::debug("UIPlaceCardAreaccanplaceTheCard,queIdx:%d", row);
    if (!validRow(row) || rows_[row] == nullptr || group == nullptr || group->isEmpty() ||
        group->getTheFirstCard() == nullptr || group->getQueData().isEmpty()) {
        return false;
    }
    engine::Log::debug("UIPlaceCardAreaccanplaceTheCardxxx,queIdx:%d", row);
    const Card moving = group->getQueData()[0];
    const bool fromPyramid = group->getResArea() == PLACE;
    // A card from outside the pyramid is told apart by its area alone; its row and index are
    // filled with 0.
    const CardSpot from = fromPyramid ? CardSpot::pyramid(group->getResQueIndex(), group->getCardIndex())
                                      : CardSpot{group->getResArea(), 0, 0};
    // The view says which card lies under the finger; the game's rules say whether it pairs.
    const int index = byTouch ? rows_[row]->searchIndex(worldPoint) : -1;
    const PlaceCardArea now = getAreaData();
    // An index of -1 has two meanings here. For a drop it means no card was hit, and the answer is
    // no partner without asking the rules. For a tap it is passed on, leaving the choice of card
    // in the row to the rules.
    const CardSpot partner =
        byTouch && index < 0 ? CardSpot::none() : MoveRules::rowPartner(now, moving, from, row, index);
    // The answer is false even when the group is marked as movable, so a caller must read that
    // mark separately. The free test uses the card's own row, not the row asked about.
    if (partner.isNone()) {
        // Tapped towards a row without a partner: a free pyramid card may still go elsewhere.
        if (!byTouch && fromPyramid && isFree(from.row, moving.area_id)) group->setCanMove(true);
        return false;
    }
    if (partner.sameAs(from)) {
        // A King is its own partner.
        group->setDestCardSprite(group->getTheFirstCard());
        destCardIndex_ = moving.area_id;
        group->setIsK(true);
    } else {
        // The partner's index fits the view because the snapshot was copied from these same rows
        // just before.
        group->setDestCardSprite(rows_[row]->at(partner.index));
        destCardIndex_ = partner.index;
    }
    return true;
}

int UIPlaceCardArea::canPlaceTheCard(TransportCardQueue* group) {
    // Stops at the first row that accepts, so the marks on the group belong to the returned row.
    // With partners in rows 6 and 4 the result is 6 and row 4 is not asked.
    for (int r = kBottomRow; r >= 0; --r) {
        if (canPlaceTheCard(group, r, false, {0, 0})) return r;
    }
    return -1;
}

// --- positions

engine::Vec2 UIPlaceCardArea::getNextPosition(int row) const {
    return validRow(row) && rows_[row] != nullptr ? rows_[row]->getNextPosition() : engine::Vec2{};
}

engine::Vec2 UIPlaceCardArea::getDestPosition(int row, int i) const {
    return validRow(row) && rows_[row] != nullptr ? rows_[row]->getDestPosition(i) : engine::Vec2{};
}

engine::Vec2 UIPlaceCardArea::getDestCardPosition(int row, TransportCardQueue* group) {
    if (group == nullptr) return {};
    if (!validRow(row) || rows_[row] == nullptr || !group->getCanMove() || group->getIsK()) {
        // Clearing the flag uses it up: code that needs to know about a King has to read it before
        // calling this.
        group->setIsK(false);
        return group->getPosition();
    }
    return rows_[row]->getDestCardPosition(group->getDestCardSprite());
}

engine::Vec2 UIPlaceCardArea::getCardWorldPosition(int i, int row) const {
    return validRow(row) && rows_[row] != nullptr ? rows_[row]->getCardWorldPosition(i) : engine::Vec2{};
}

engine::Vec2 UIPlaceCardArea::getSlotWorldPosition(int row, int areaId) const {
    if (!validRow(row) || rows_[row] == nullptr) return {};
    return rows_[row]->convertToWorldSpace(engine::Vec2{UIPlaceCardQueue::slotX(areaId), 0});
}

std::vector<engine::Vec2> UIPlaceCardArea::getAllCardsWorldPosition() const {
    std::vector<engine::Vec2> positions;
    for (const UIPlaceCardQueue* row : rows_) {
        if (row == nullptr) continue;
        for (int i = 0; i < row->size(); ++i) positions.push_back(row->getCardWorldPosition(i));
    }
    return positions;
}

engine::Vec2 UIPlaceCardArea::getTheLastCardPosOfTheQue(int row) const {
    // A row out of range or without a view has size 0, so this one test also covers the pointer
    // used below.
    if (isQueEmpty(row)) return {};
    return rows_[row]->getCardWorldPosition(rows_[row]->size() - 1);
}

// --- cards

void UIPlaceCardArea::addCardsAtIndex(const CardQueue& cards, int row) {
    if (cards.isEmpty() || !validRow(row) || rows_[row] == nullptr) return;
    rows_[row]->addCards(cards);
}

Card UIPlaceCardArea::removeCardsAfterIndex(int row, int i) {
    if (!validRow(row) || rows_[row] == nullptr) return Card();
    return rows_[row]->removeCardsAfterIndex(i);
}

std::vector<Card> UIPlaceCardArea::removeTheLastNumCardsOfQue(int row, int n) {
    if (!validRow(row) || rows_[row] == nullptr) return {};
    std::vector<Card> removed = rows_[row]->removeLastCardByNum(n);
    // The area copy is refreshed here, whereas addCardsAtIndex and removeCardsAfterIndex leave it
    // as it was.
    syncData();
    return removed;
}

UIPlaceCardQueue* UIPlaceCardArea::getQue(int row) const { return validRow(row) ? rows_[row] : nullptr; }

bool UIPlaceCardArea::isEmpty() const {
    for (int r = 0; r < kRowCount; ++r) {
        if (!isQueEmpty(r)) return false;
    }
    return true;
}

int UIPlaceCardArea::getQueSize(int row) const {
    const UIPlaceCardQueue* view = getQue(row);
    return view == nullptr ? 0 : view->size();
}

Card UIPlaceCardArea::getCardsAt(int row, int i) const {
    const UIPlaceCardQueue* view = getQue(row);
    // Only the row is checked; i is passed on as given and must lie within the row.
    return view == nullptr ? Card() : view->getQueData()[i];
}

CardSprite* UIPlaceCardArea::getCardSpriteAt(int row, int i) const {
    const UIPlaceCardQueue* view = getQue(row);
    return view == nullptr ? nullptr : (*view)[i];
}

int UIPlaceCardArea::searchTheCard(const Card& card) const {
    for (int r = 0; r < kRowCount; ++r) {
        if (rows_[r] != nullptr && rows_[r]->containTheCard(card)) return r;
    }
    return -1;
}

bool UIPlaceCardArea::isMoveEffectly(int row1, int row2) const {
    // Built from the rows directly, without turning last cards face up as getAreaData does, so the
    // scoring rule sees the flags the views hold.
    PlaceCardArea now;
    for (int r = 0; r < kRowCount; ++r) {
        if (rows_[r] != nullptr) now.setQue(r, rows_[r]->getQueData());
    }
    return ScoreRules::isMoveEffectly(now, row1, row2);
}

// --- row operations on every row

void UIPlaceCardArea::hideAllCards() {
    for (UIPlaceCardQueue* row : rows_) {
        if (row != nullptr) row->tryToHideAllCard();
    }
}

void UIPlaceCardArea::openAllCards() {
    for (UIPlaceCardQueue* row : rows_) {
        if (row != nullptr) row->tryToOpenAllCards();
    }
}

void UIPlaceCardArea::openTheCard(int row, int i) {
    if (UIPlaceCardQueue* view = getQue(row)) view->tryToOpenTheCard(i);
}

void UIPlaceCardArea::openLastCards() {
    for (UIPlaceCardQueue* row : rows_) {
        if (row != nullptr) row->tryToOpenTheLastCard();
    }
}

void UIPlaceCardArea::addTipLightAt(int row, int i) {
    if (UIPlaceCardQueue* view = getQue(row)) view->addTipLightAfterIndex(i);
}

void UIPlaceCardArea::removeMTipLight() {
    for (UIPlaceCardQueue* row : rows_) {
        if (row != nullptr && row->getTipLight() != nullptr) {
            row->removeTipLight();
            return;
        }
    }
}

void UIPlaceCardArea::removeAllTipLight() {
    for (UIPlaceCardQueue* row : rows_) {
        if (row != nullptr) row->removeTipLight();
    }
}

void UIPlaceCardArea::updateCard() {
    for (UIPlaceCardQueue* row : rows_) {
        if (row != nullptr) row->updateCard();
    }
}

// --- model copy

void UIPlaceCardArea::syncData() {
    for (int r = 0; r < kRowCount; ++r) {
        if (rows_[r] == nullptr) continue;
        // Works on a copy of the pile, so turning its last card face up does not change the view.
        CardQueue row = rows_[r]->getQueData();
        row.openTheLastCard();
        area_.setQue(r, row);
    }
}

PlaceCardArea UIPlaceCardArea::getAreaData() const {
    // Starting from the area copy lets a row without a view keep its last known cards.
    PlaceCardArea now = area_;
    for (int r = 0; r < kRowCount; ++r) {
        if (rows_[r] == nullptr) continue;
        CardQueue row = rows_[r]->getQueData();
        row.openTheLastCard();
        now.setQue(r, row);
    }
    return now;
}

std::string UIPlaceCardArea::bakAllCards() {
    // The text is written from the area copy, so skipping this step would save an outdated
    // pyramid.
    syncData();
    return area_.bakAllCards();
}

bool UIPlaceCardArea::isAllCardsOpen() const {
    for (const UIPlaceCardQueue* row : rows_) {
        // Asks the views themselves, since in a snapshot each last card is already turned up. A
        // missing row does not count against the result.
        if (row != nullptr && !row->isAllCardsOpen()) return false;
    }
    return true;
}
