/*
 * Keeps the waste's card list and its sprites in step and turns a touch on the top sprite into a
 * one-card group. The touch only reads the pile, so the card stays on it.
 */
#include "table/UIHandOpendCardQueue.h"

#include "engine/render/TextureCache.h"

engine::RefPtr<UIHandOpendCardQueue> UIHandOpendCardQueue::create(const CardQueue& queue) {
    auto waste = engine::makeRef<UIHandOpendCardQueue>();
    return waste->init(queue) ? waste : nullptr;
}

bool UIHandOpendCardQueue::init(const CardQueue& queue) {
    if (!UICardQueue::init(queue)) return false;
    setResArea(HAND_OPEN);
    if (site_ != nullptr) site_->setTexture(kEmptySiteFile);
    return true;
}

void UIHandOpendCardQueue::addCards(const CardQueue& cards) {
    que_.pushBack(cards);
    appendSprites(cards.cards, {0, 0});
}

engine::RefPtr<TransportCardQueue> UIHandOpendCardQueue::search(engine::Vec2 worldPoint) {
    // The hit test asks the top sprite itself, not the card rectangle at the view's origin that
    // containThePos uses, so a pile without sprites gives no group.
    CardSprite* top = getTheLastCard();
    if (top == nullptr || !top->containThePos(worldPoint)) return nullptr;
    removeTipLight();
    const Card card = que_.getTheLastCard();
    if (card.isInvalidCard()) return nullptr;
    auto group = TransportCardQueue::create(CardQueue({card}), HAND_OPEN, 0);
    if (group) group->setPosition(getWorldPosOfCardBg());
    return group;
}

bool UIHandOpendCardQueue::containThePos(engine::Vec2 worldPoint) const {
    return cardRectContains(worldPoint);
}
