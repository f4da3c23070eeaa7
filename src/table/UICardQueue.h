#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "game/CardArea.h"
#include "game/CardQueue.h"
#include "table/CardSprite.h"

// The on-screen twin of one pile: one CardSprite per card of its own copy of the pile, kept in
// step with it; a picture where the pile lies when it is empty (the site); and an optional hint
// highlight above the cards.
//
// The pile copy and the sprite list hold the same cards in the same order, except inside the
// operations that work without sprites (…NotUI, removeCardsAfterIndex): there the flight code
// has taken the sprites over and restores the balance itself.
class UICardQueue : public engine::Node {
public:
    static constexpr const char* kSiteFile = "Pic/Card-Site.png";
    static constexpr const char* kGlowFile = "Pic/UI_Card_Yellow_Light.png";
    static constexpr int kHighlightZ = 100;
    // A hint glow fades in and out this many times, a second each way.
    static constexpr unsigned kGlowBlinks = 5;
    static constexpr float kGlowFadeDuration = 1.0f;

    static engine::RefPtr<UICardQueue> create(const CardQueue& queue);

    // Copies the pile, makes the site, then one sprite per card at the view's origin.
    using engine::Node::init;
    virtual bool init(const CardQueue& queue);
    // The site: the empty-pile picture at the origin, scaled by the card scale, z 0.
    virtual void initCardBg();
    [[nodiscard]] virtual CardQueue getQueData() const { return que_; }
    // Replaces the pile copy; the sprites stay as they are.
    virtual void setQueData(const CardQueue& queue) { que_ = queue; }
    [[nodiscard]] virtual CardArea getResArea() const { return resArea_; }
    virtual void setResArea(CardArea area) { resArea_ = area; }

    [[nodiscard]] int size() const { return static_cast<int>(sprites_.size()); }
    [[nodiscard]] bool isEmpty() const { return sprites_.empty(); }
    // The sprite at i, null outside the pile.
    CardSprite* operator[](int i) const;
    CardSprite* getTheCard(int i) const { return (*this)[i]; }
    [[nodiscard]] CardSprite* getTheFirstCard() const { return (*this)[0]; }
    [[nodiscard]] CardSprite* getTheLastCard() const { return (*this)[size() - 1]; }
    // Fewer than two cards, or every card face up.
    [[nodiscard]] bool isAllCardsOpen() const;
    // Where the site and an empty pile's next card lie, in world coordinates.
    [[nodiscard]] engine::Vec2 getWorldPosOfCardBg() const;

    // Removes the top sprite and the top card; the invalid card when empty.
    Card removeTheLastCard();
    // Up to n sprites and cards from the top; the cards come former top first.
    std::vector<Card> removeLastCardByNum(int n);
    // The same, but the sprites stay in the scene: only the list and the pile copy shrink.
    void removeLastCardByNumNotUI(int n);
    // Card i leaves the list and the pile copy; its sprite stays in the scene. Returns the card
    // (the invalid card outside the pile).
    Card removeCardsAfterIndex(int i);
    // The card at i of the pile copy; changes nothing (the invalid card outside the pile).
    [[nodiscard]] Card hideCardsAfterIndex(int i) const;
    void removeAllCards();
    void clear() { removeAllCards(); }
    // Every sprite rebuilds its pictures (after a theme change).
    void updateCard();

    // The hint on card i: a glow and a copy of the card above everything of the pile, blinking
    // five times and then gone. A second hint while one blinks joins the same container.
    void addTipLightAfterIndex(int i);
    void removeTipLight();
    [[nodiscard]] engine::Node* getTipLight() const { return highlight_; }

    [[nodiscard]] engine::Sprite* getSite() const { return site_; }
    [[nodiscard]] const std::vector<engine::RefPtr<CardSprite>>& getSprites() const { return sprites_; }

protected:
    // Whether a world point lies in the card-sized rectangle centred on the view's origin,
    // edges included: the hit area of the stock and of the waste.
    [[nodiscard]] bool cardRectContains(engine::Vec2 worldPoint) const;
    // One sprite per card of `cards`, appended to the list at `position` (the view's space);
    // stops at the first card that cannot be composed.
    void appendSprites(const std::vector<Card>& cards, engine::Vec2 position);
    // Creates the sprites of the whole pile copy at the origin.
    void initCards();
    // Takes the top sprite off the list (and, when asked, out of the scene).
    void popSprite(bool removeFromScene);
    // The blinking glow on a pile view: made only when none is showing.
    void addBlinkingTip(float scale);

    CardQueue que_;
    CardArea resArea_ = COLLECT;
    std::vector<engine::RefPtr<CardSprite>> sprites_;
    engine::Sprite* site_ = nullptr;     // child at z 0
    engine::Node* highlight_ = nullptr;  // child at z 100, may be null
    unsigned highlightGeneration_ = 0;   // tells a highlight apart from a later one
};
