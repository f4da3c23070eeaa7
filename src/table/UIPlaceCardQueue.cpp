/*
 * Keeps a row's sprites and its plain card copy, que_, in step: adding, opening and closing cards
 * changes both under the same index. Pointer hits, visibility and positions are worked out on the
 * sprites, while pairing searches and card look-ups go to the copy. Positions are held in row
 * space and turned into world coordinates on the way out, so a dragged group can be placed without
 * knowing the row.
 */
#include "table/UIPlaceCardQueue.h"

engine::RefPtr<UIPlaceCardQueue> UIPlaceCardQueue::create(const CardQueue& queue) {
    auto row = engine::makeRef<UIPlaceCardQueue>();
    return row->init(queue) ? row : nullptr;
}

bool UIPlaceCardQueue::init(const CardQueue& queue) {
    if (!UICardQueue::init(queue)) return false;
    setResArea(PLACE);
    layoutCards();
    if (site_ != nullptr) site_->setVisible(false);
    return true;
}

float UIPlaceCardQueue::slotX(int areaId) {
    // With cards 100 wide, area_id 3 gives (100 + 2) * 3 = 306.
    return (CardSprite::getCardSize().width + kSlotGap) * static_cast<float>(areaId);
}

void UIPlaceCardQueue::layoutCards() {
    for (const auto& sprite : sprites_) sprite->setPosition(slotX(sprite->getCardInfo().area_id), 0);
}

int UIPlaceCardQueue::searchIndex(engine::Vec2 worldPoint) const {
    // Face-down cards are passed over rather than ending the search, so a point on one can still
    // hit an open card beneath it.
    for (int i = size() - 1; i >= 0; --i) {
        const CardSprite* card = (*this)[i];
        if (card->getCardInfo().isOpen && card->containThePos(worldPoint)) return i;
    }
    return -1;
}

engine::RefPtr<TransportCardQueue> UIPlaceCardQueue::getTransWithIndex(int i) {
    // Checked before hideCardsAfterIndex, so a bad index leaves the row as it is.
    if (i < 0 || i >= size()) return nullptr;
    auto group = TransportCardQueue::create(CardQueue({hideCardsAfterIndex(i)}), getResArea(), 0);
    if (!group) return nullptr;
    removeTipLight();
    group->setPosition(getCardWorldPosition(i));
    return group;
}

engine::Vec2 UIPlaceCardQueue::getPositionAt(int i) const {
    const CardSprite* card = (*this)[i];
    return card == nullptr ? engine::Vec2{} : card->getPosition();
}

engine::Vec2 UIPlaceCardQueue::getCardWorldPosition(int i) const {
    return convertToWorldSpace(getPositionAt(i));
}

// On an empty row the index is -1, getPositionAt gives zero, and the result is the row's own
// origin in the world.
engine::Vec2 UIPlaceCardQueue::getNextPosition() const { return getCardWorldPosition(size() - 1); }

engine::Vec2 UIPlaceCardQueue::getDestCardPosition(CardSprite* card) const {
    if (card == nullptr) return convertToWorldSpace({0, 0});
    const engine::Node* parent = card->getParent();
    // A card's position is relative to its parent, which need not be this row, so the parent does
    // the conversion.
    return parent == nullptr ? card->getPosition() : parent->convertToWorldSpace(card->getPosition());
}

engine::Vec2 UIPlaceCardQueue::getDestPosition(int i) const { return getCardWorldPosition(i); }

void UIPlaceCardQueue::addCards(const CardQueue& cards) {
    que_.pushBack(cards);
    // Taken before the append, so that only new sprites are moved: with 3 sprites present, the
    // loop starts at index 3.
    const size_t first = sprites_.size();
    appendSprites(cards.cards, convertToNodeSpace(getNextPosition()));
    // A card put back goes into its own slot, not on top of the last card.
    for (size_t k = first; k < sprites_.size(); ++k) {
        sprites_[k]->setPosition(slotX(sprites_[k]->getCardInfo().area_id), 0);
    }
}

std::vector<int> UIPlaceCardQueue::getPlaceCardIndex(const Card& moving, int fromRow, int toRow,
                                                     bool skipKing) {
    return que_.getPlaceCardIndex(moving, fromRow, toRow, skipKing);
}

std::vector<int> UIPlaceCardQueue::getPlaceCardIndex(const Card& moving, int index) {
    return que_.getPlaceCardIndex(moving, index);
}

void UIPlaceCardQueue::tryToHideAllCard() {
    for (const auto& sprite : sprites_) sprite->setVisible(false);
}

void UIPlaceCardQueue::tryToOpenTheCard(int i) {
    CardSprite* card = (*this)[i];
    if (card == nullptr) return;
    card->setVisible(true);
    card->open();
    que_.openTheCard(i);
}

void UIPlaceCardQueue::tryToOpenAllCards() {
    for (const auto& sprite : sprites_) sprite->open();
    que_.openAllCard();
}

bool UIPlaceCardQueue::tryToOpenTheLastCard() {
    CardSprite* top = getTheLastCard();
    if (top == nullptr) return false;
    // Read before open(), which may change the flag.
    const bool wasClosed = !top->getCardInfo().isOpen;
    top->open();
    que_.openTheLastCard();
    return wasClosed;
}

bool UIPlaceCardQueue::tryToCloseTheLastCard() {
    CardSprite* top = getTheLastCard();
    if (top == nullptr) return false;
    // Tells the state before the call: closing a face-up card returns false.
    const bool wasClosed = !top->getCardInfo().isOpen;
    top->close();
    que_.closeTheLastCard();
    return wasClosed;
}

std::vector<Card> UIPlaceCardQueue::getCardsAfter(int i) const {
    // Card i itself is included: with 5 cards, i = 3 gives cards 3 and 4.
    if (i < 0 || i >= que_.size()) return {};
    return std::vector<Card>(que_.cards.begin() + i, que_.cards.end());
}

bool UIPlaceCardQueue::containTheCard(const Card& card) const {
    for (const Card& c : que_.cards) {
        if (c == card) return true;
    }
    return false;
}
