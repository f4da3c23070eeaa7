/*
 * Keeps the stock's card list and its sprites in step and answers touches on the pile. Creation
 * builds the base view first, since the area tag and the dressing of the empty site work on what
 * that leaves behind. Cards come in by two appending paths that fill the list alike and differ in
 * the face the sprites show. A touch reads the list and hands out a group, but takes nothing off
 * the pile.
 */
#include "table/UIHandClosedCardQueue.h"

#include "engine/render/TextureCache.h"

namespace {

// Where the replay mark and the arrow sit on the empty-stock site, in shares of its picture.
constexpr engine::Vec2 kReplayMarkAt{0.5f, 0.5f};
// An x share above 1 lies past the picture's right edge: with a picture 100 wide the arrow sits at
// 140.
constexpr engine::Vec2 kArrowAt{1.4f, 0.5f};

}  // namespace

engine::RefPtr<UIHandClosedCardQueue> UIHandClosedCardQueue::create(const CardQueue& queue) {
    auto stock = engine::makeRef<UIHandClosedCardQueue>();
    return stock->init(queue) ? stock : nullptr;
}

bool UIHandClosedCardQueue::init(const CardQueue& queue) {
    if (!UICardQueue::init(queue)) return false;
    setResArea(HAND_CLOSED);
    initEmptySite();
    return true;
}

void UIHandClosedCardQueue::initEmptySite() {
    // A missing site or picture only leaves the site undressed; init still succeeds.
    if (site_ == nullptr) return;
    engine::TexturePtr picture = engine::TextureCache::share()->addImage(kEmptySiteFile);
    if (!picture) return;
    const float w = static_cast<float>(picture->width());
    const float h = static_cast<float>(picture->height());
    // A frame a little wider than the picture leaves a clear strip on its right.
    site_->setTexture(picture);
    site_->setTextureRect(engine::Rect(0, 0, w + kSiteExtraWidth, h));
    site_->setPositionX(site_->getPositionX() + kSiteExtraWidth / 2);
    if (auto mark = engine::Sprite::create(kReplayMarkFile)) {
        mark->setPosition(w * kReplayMarkAt.x, h * kReplayMarkAt.y);
        site_->addChild(mark);
    }
    if (auto arrow = engine::Sprite::create(kArrowFile)) {
        arrow->setPosition(w * kArrowAt.x, h * kArrowAt.y);
        site_->addChild(arrow);
    }
}

void UIHandClosedCardQueue::addCards(const CardQueue& cards) {
    que_.pushBack(cards);
    // The flag is set on a copy made for the sprites, so que_ keeps each card's own isOpen value.
    std::vector<Card> shown = cards.cards;
    for (Card& card : shown) card.isOpen = true;
    appendSprites(shown, {0, 0});
}

void UIHandClosedCardQueue::shuffleAddCards(const CardQueue& cards) {
    que_.pushBack(cards);
    appendSprites(cards.cards, {0, 0});
}

engine::RefPtr<TransportCardQueue> UIHandClosedCardQueue::search(engine::Vec2 worldPoint) {
    if (!containThePos(worldPoint)) return nullptr;
    // The hint goes before the pile is checked, so a touch on an empty stock clears it too.
    removeTipLight();
    const Card top = que_.getTheLastCard();
    if (top.isInvalidCard()) return nullptr;
    return TransportCardQueue::create(CardQueue({top}), HAND_CLOSED, 0);
}

bool UIHandClosedCardQueue::containThePos(engine::Vec2 worldPoint) const {
    return cardRectContains(worldPoint);
}
