#pragma once

#include "table/UICardQueue.h"

// The carried group: the card that follows the finger during a drag (or the cards of one turn
// of the stock while they fly to the waste), with what the drop decided about it. Its site is
// hidden. The source area is the base member (getResArea).
class TransportCardQueue : public UICardQueue {
public:
    // Each earlier card of a fan lies this many card widths left of the next.
    static constexpr float kFanStep = 0.3f;

    // The group of `cards` taken from area `from`, row `row` (0 for the stock and the waste),
    // every sprite at its origin.
    static engine::RefPtr<TransportCardQueue> create(const CardQueue& cards, CardArea from, int row);

    virtual bool init(const CardQueue& cards, CardArea from, int row);

    [[nodiscard]] virtual int getResQueIndex() const { return resQueIndex_; }
    virtual void setResQueIndex(int row) { resQueIndex_ = row; }
    [[nodiscard]] virtual CardArea getDestArea() const { return destArea_; }
    virtual void setDestArea(CardArea area) { destArea_ = area; }
    [[nodiscard]] virtual int getDestQueIndex() const { return destQueIndex_; }
    virtual void setDestQueIndex(int row) { destQueIndex_ = row; }
    // The partner's sprite (not owned).
    [[nodiscard]] virtual CardSprite* getDestCardSprite() const { return destCardSprite_; }
    virtual void setDestCardSprite(CardSprite* sprite) { destCardSprite_ = sprite; }
    [[nodiscard]] virtual bool getCanMove() const { return canMove_; }
    virtual void setCanMove(bool canMove) { canMove_ = canMove; }
    // A King removed alone.
    [[nodiscard]] virtual bool getIsK() const { return isK_; }
    virtual void setIsK(bool isK) { isK_ = isK; }
    // Index of the carried card in its source row; -1 for a stock or waste card.
    [[nodiscard]] virtual int getCardIndex() const { return cardIndex_; }
    virtual void setCardIndex(int index) { cardIndex_ = index; }

    // Lays the cards out in a fan: card k of n at x = 0.3 w (k - n + 1), the last at the origin.
    void setLandscapeStatus();
    // Hides the site.
    void resetCardBg();

private:
    using UICardQueue::init;

    int resQueIndex_ = 0;
    CardArea destArea_ = COLLECT;
    int destQueIndex_ = 0;
    CardSprite* destCardSprite_ = nullptr;
    bool canMove_ = false;
    bool isK_ = false;
    int cardIndex_ = 0;
};
