/*
 * Builds the group of cards that moves as one node, hiding the empty-pile picture that the base
 * view makes and keeping the source area and row for whoever handles the drop.
 */
#include "table/TransportCardQueue.h"

engine::RefPtr<TransportCardQueue> TransportCardQueue::create(const CardQueue& cards, CardArea from,
                                                              int row) {
    auto group = engine::makeRef<TransportCardQueue>();
    return group->init(cards, from, row) ? group : nullptr;
}

bool TransportCardQueue::init(const CardQueue& cards, CardArea from, int row) {
    if (!UICardQueue::init(cards)) return false;
    resetCardBg();
    setResArea(from);
    resQueIndex_ = row;
    return true;
}

void TransportCardQueue::setLandscapeStatus() {
    const int n = size();
    const float step = kFanStep * CardSprite::getCardSize().width;
    // For n = 3 the offsets are -0.6, -0.3 and 0 card widths.
    for (int k = 0; k < n; ++k) (*this)[k]->setPosition(step * static_cast<float>(k - n + 1), 0);
}

void TransportCardQueue::resetCardBg() {
    if (site_ != nullptr) site_->setVisible(false);
}
