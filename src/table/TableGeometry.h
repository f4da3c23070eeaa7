#pragma once

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "host/ScreenCtrl.h"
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

// The window (W, H) the areas lay themselves out in: the engine's window with its sides turned
// to the host's orientation, so that a table laid out in landscape before the landscape window
// is applied lands where it will be afterwards.
inline engine::Size tableWinSize() {
    const engine::Size window = engine::Director::share()->getVisibleSize();
    const float shortSide = std::min(window.width, window.height);
    const float longSide = std::max(window.width, window.height);
    return ScreenCtrl::isPortrait() ? engine::Size{shortSide, longSide} : engine::Size{longSide, shortSide};
}
