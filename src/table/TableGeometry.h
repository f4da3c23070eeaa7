#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "table/CardSprite.h"

// Small geometry shared by the pile and area views.

// Whether a world point lies in the card-sized rectangle centred on a pile view's origin,
// edges included: the hit area of the stock and of the waste.
inline bool cardRectContains(const engine::Node& pile, engine::Vec2 worldPoint) {
    const engine::Vec2 local = pile.convertToNodeSpace(worldPoint);
    const engine::Size card = CardSprite::getCardSize();
    return local.x >= -card.width / 2 && local.x <= card.width / 2 && local.y >= -card.height / 2 &&
           local.y <= card.height / 2;
}
