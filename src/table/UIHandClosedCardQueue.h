#pragma once

#include "table/TransportCardQueue.h"
#include "table/UICardQueue.h"

// The stock on screen. Its site is the empty-stock picture with the replay mark and an arrow
// towards the waste: the draw button turns the waste back over when the stock is empty.
class UIHandClosedCardQueue : public UICardQueue {
public:
    static constexpr const char* kEmptySiteFile = "Pic/Card-Site-Empty.png";
    static constexpr const char* kReplayMarkFile = "Pic/UI-Icon-Replay-x48.png";
    static constexpr const char* kArrowFile = "Pic/img_arrow.png";
    // The empty-stock frame is this much wider than its picture, and moved half of it right.
    static constexpr float kSiteExtraWidth = 5;
    static constexpr float kTipScale = 1.2f;

    static engine::RefPtr<UIHandClosedCardQueue> create(const CardQueue& queue);

    bool init(const CardQueue& queue) override;

    // Appends to the pile copy; every new sprite shows its card face up, whatever its flag.
    void addCards(const CardQueue& cards);
    // Appends to the pile copy; the sprites show the cards as their flags say (a recycled waste).
    void shuffleAddCards(const CardQueue& cards);

    // Touch-down on the stock: the group of its top card (row 0), not yet in the scene; null
    // when the point is off the stock or the stock is empty. The stock's hint goes.
    engine::RefPtr<TransportCardQueue> search(engine::Vec2 worldPoint);
    // Whether a world point lies in the card-sized rectangle centred on the view (edges in).
    [[nodiscard]] bool containThePos(engine::Vec2 worldPoint) const;

    void addTip() { addBlinkingTip(kTipScale); }
    void removeTip() { removeTipLight(); }

private:
    void initEmptySite();
};
