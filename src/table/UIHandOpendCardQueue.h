#pragma once

#include "table/TransportCardQueue.h"
#include "table/UICardQueue.h"

// The waste on screen: every card lies at the view's origin, the top one playable.
class UIHandOpendCardQueue : public UICardQueue {
public:
    static constexpr const char* kEmptySiteFile = "Pic/Card-Site-Empty.png";
    static constexpr float kTipScale = 1.2f;

    static engine::RefPtr<UIHandOpendCardQueue> create(const CardQueue& queue);

    bool init(const CardQueue& queue) override;

    // Appends to the pile copy; the sprites show the cards as their flags say.
    void addCards(const CardQueue& cards);

    // Touch-down on the waste's top card: its group (row 0) placed at the waste's world
    // position, not yet in the scene; null when the top card is not under the point.
    engine::RefPtr<TransportCardQueue> search(engine::Vec2 worldPoint);
    // Whether a world point lies in the card-sized rectangle centred on the view (edges in).
    [[nodiscard]] bool containThePos(engine::Vec2 worldPoint) const;

    void addTip() { addBlinkingTip(kTipScale); }
    void removeTip() { removeTipLight(); }
    [[nodiscard]] bool isOnlyOneCard() const { return size() == 1; }
};
