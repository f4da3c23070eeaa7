/*
 * Shows one pile of cards as sprites and keeps a copy of the pile beside them. Index 0 is the
 * bottom of both lists and the end is the top, so a removal has to shrink both by the same cards.
 * The sprite list holds references, while the site and the highlight are plain pointers to child
 * nodes and must be cleared when those nodes go. Hints sit in a separate highlight that removes
 * itself after its blinking, matched by a generation number.
 */
#include "table/UICardQueue.h"

#include "engine/core/Actions.h"

engine::RefPtr<UICardQueue> UICardQueue::create(const CardQueue& queue) {
    auto view = engine::makeRef<UICardQueue>();
    return view->init(queue) ? view : nullptr;
}

bool UICardQueue::init(const CardQueue& queue) {
    if (!Node::init()) return false;
    que_ = queue;
    initCardBg();
    initCards();
    return true;
}

// Can run again on a live view: the former site leaves first, so there are never two. A picture
// that cannot be loaded leaves site_ null, which init() does not treat as a failure.
void UICardQueue::initCardBg() {
    if (site_ != nullptr) {
        removeChild(site_);
        site_ = nullptr;
    }
    auto site = engine::Sprite::create(kSiteFile);
    if (!site) return;
    site->setScale(CardSprite::getCardScale());
    site_ = site.get();
    addChild(site, 0);
}

void UICardQueue::initCards() { appendSprites(que_.cards, {0, 0}); }

void UICardQueue::appendSprites(const std::vector<Card>& cards, engine::Vec2 position) {
    for (const Card& card : cards) {
        auto sprite = CardSprite::create(card);
        if (!sprite) break;  // the pile copy already holds every card; the view shows fewer
        sprite->setPosition(position);
        addChild(sprite);
        sprites_.push_back(sprite);
    }
}

// The range comes from the sprite list, not the pile copy. On an empty view getTheLastCard() asks
// for index -1 and gets null here.
CardSprite* UICardQueue::operator[](int i) const {
    if (i < 0 || i >= size()) return nullptr;
    return sprites_[static_cast<size_t>(i)].get();
}

bool UICardQueue::isAllCardsOpen() const {
    if (size() < 2) return true;
    for (const auto& sprite : sprites_) {
        if (!sprite->getCardInfo().isOpen) return false;
    }
    return true;
}

engine::Vec2 UICardQueue::getWorldPosOfCardBg() const { return convertToWorldSpace({0, 0}); }

// The point is converted into the view's own space, so the test follows the view when it is moved.
// The rectangle does not depend on the sprites, so an empty pile can be hit too.
bool UICardQueue::cardRectContains(engine::Vec2 worldPoint) const {
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    const engine::Size card = CardSprite::getCardSize();
    return local.x >= -card.width / 2 && local.x <= card.width / 2 && local.y >= -card.height / 2 &&
           local.y <= card.height / 2;
}

// Without removal from the scene, the list gives up its reference and the parent node is what
// still holds the sprite.
void UICardQueue::popSprite(bool removeFromScene) {
    if (sprites_.empty()) return;
    if (removeFromScene) sprites_.back()->removeFromParent();
    sprites_.pop_back();
}

Card UICardQueue::removeTheLastCard() {
    popSprite(true);
    return que_.removeTheLastCard();
}

// When n exceeds the pile, the surplus popSprite() calls do nothing.
std::vector<Card> UICardQueue::removeLastCardByNum(int n) {
    for (int k = 0; k < n; ++k) popSprite(true);
    return que_.removeLastCardByNum(n);
}

void UICardQueue::removeLastCardByNumNotUI(int n) {
    for (int k = 0; k < n; ++k) popSprite(false);
    que_.removeLastCardByNum(n);
}

// Only the sprite at i is erased; those above it move down one index, so indexes kept from before
// the call are stale.
Card UICardQueue::removeCardsAfterIndex(int i) {
    if (i >= 0 && i < size()) sprites_.erase(sprites_.begin() + i);
    const std::vector<Card> removed = que_.removeCardsAfterIndex(i);
    return removed.empty() ? Card() : removed.front();
}

Card UICardQueue::hideCardsAfterIndex(int i) const {
    const std::vector<Card> card = que_.hideCardsAfterIndex(i);
    return card.empty() ? Card() : card.front();
}

// The site and a blinking highlight are not touched. Each sprite leaves the scene before the list
// is cleared, since the list is the way to reach it.
void UICardQueue::removeAllCards() {
    for (const auto& sprite : sprites_) sprite->removeFromParent();
    sprites_.clear();
    que_.clear();
}

void UICardQueue::updateCard() {
    for (const auto& sprite : sprites_) sprite->initCard();
}

namespace {

// Five times a second of fading in and a second of fading out.
engine::RefPtr<engine::Repeat> blinking() {
    // One run takes 5 x (1 + 1) = 10 seconds.
    return engine::Repeat::create(
        engine::Sequence::create(engine::FadeIn::create(UICardQueue::kGlowFadeDuration),
                                 engine::FadeOut::create(UICardQueue::kGlowFadeDuration)),
        UICardQueue::kGlowBlinks);
}

}  // namespace

void UICardQueue::addTipLightAfterIndex(int i) {
    CardSprite* card = (*this)[i];
    if (card == nullptr) return;
    // The generation rises only with a new container, so joined hints share one number and the
    // first glow to finish takes them all away. With hints at 0 and 4 seconds, both go at 10.
    if (highlight_ == nullptr) {
        auto container = engine::Node::create();
        highlight_ = container.get();
        ++highlightGeneration_;
        addChild(container, kHighlightZ);
    }
    const engine::Vec2 p = card->getPosition();
    if (auto glow = engine::Sprite::create(kGlowFile)) {
        glow->setPosition(p);
        glow->setScale(1.1f * CardSprite::getCardScale());
        // Only the container this glow was made in: a later hint's container stays.
        const unsigned generation = highlightGeneration_;
        glow->runAction(engine::Sequence::create(blinking(), engine::CallFunc::create([this, generation] {
                                                     if (generation == highlightGeneration_) removeTipLight();
                                                 })));
        highlight_->addChild(glow, 1);
    }
    // The hinted card shows whole, above any card that covers it.
    if (auto copy = CardSprite::create(card)) {
        copy->setPosition(p);
        highlight_->addChild(copy, 2);
    }
}

// Here the glow itself is the highlight, with no container and no card copy. A call while a
// highlight shows is ignored, so the blinking does not start over.
void UICardQueue::addBlinkingTip(float scale) {
    if (highlight_ != nullptr) return;
    auto glow = engine::Sprite::create(kGlowFile);
    if (!glow) return;
    glow->setScale(scale * CardSprite::getCardScale());
    highlight_ = glow.get();
    // Raised before the callback captures it, so the callback removes this glow and not a
    // highlight made after it.
    const unsigned generation = ++highlightGeneration_;
    glow->runAction(engine::Sequence::create(blinking(), engine::CallFunc::create([this, generation] {
                                                 if (generation == highlightGeneration_) removeTipLight();
                                             })));
    addChild(glow, kHighlightZ);
}

// The pointer is cleared before the node leaves the scene, so highlight_ never refers to a removed
// node.
void UICardQueue::removeTipLight() {
    if (highlight_ == nullptr) return;
    engine::Node* container = highlight_;
    highlight_ = nullptr;
    container->removeFromParent();
}
