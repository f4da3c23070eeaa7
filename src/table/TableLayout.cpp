#include "table/TableLayout.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "screen/Orientation.h"
#include "table/CardSprite.h"

TableMetrics TableMetrics::current() {
    // The window's sides are turned to the layout applied, not to the host's orientation: for
    // the fifth of a second between the device's turn and the table's switch the cards keep the
    // places of the layout they are drawn in.
    const bool landscape = Orientation::share()->getScreenType() == ScreenType::Landscape;
    const engine::Size win = engine::Director::share()->getWinSize();
    const float shortSide = std::min(win.width, win.height);
    const float longSide = std::max(win.width, win.height);
    const engine::Size window = landscape ? engine::Size{longSide, shortSide} : engine::Size{shortSide, longSide};
    return TableMetrics{window, CardSprite::getCardSize(), CardSprite::getCardScale(), landscape};
}

engine::Vec2 TableLayout::rowStart(int row) const {
    const float w = m_.card.width;
    const float h = m_.card.height;
    const float r = static_cast<float>(row);
    // Each row starts half a slot left of the row above: every card lies centred under the gap
    // between the two cards it is covering.
    const float halfSlot = w / 2 + kSlotGap / 2;
    const float left = m_.landscape ? m_.window.width / 3 - kLandscapeShift * w : m_.window.width / 2;
    const float rise = m_.landscape ? kLandscapeRise : kPortraitRise;
    return {left - halfSlot * r, m_.window.height - kTopMargin - rise * h - kRowDrop * h * r};
}

CardPlacement TableLayout::pyramid(int row, int areaId) const {
    const engine::Vec2 start = rowStart(row);
    const float slot = m_.card.width + kSlotGap;
    return {{start.x + slot * static_cast<float>(areaId), start.y}, m_.cardScale, kPyramidZ + row};
}

engine::Vec2 TableLayout::stockSpot() const {
    if (m_.landscape)
        return {kLandscapeHandStart * m_.window.width + kLandscapeStockAt * m_.card.width, m_.window.height / 2};
    return {m_.window.width / 2 - (m_.card.width + kSlotGap),
            m_.window.height / 2 - kPortraitHandDrop - m_.card.height};
}

engine::Vec2 TableLayout::wasteSpot() const {
    if (m_.landscape)
        return {kLandscapeHandStart * m_.window.width + kLandscapeWasteAt * m_.card.width, m_.window.height / 2};
    return {m_.window.width / 2 + (m_.card.width + kSlotGap),
            m_.window.height / 2 - kPortraitHandDrop - m_.card.height};
}

CardPlacement TableLayout::stock(int depth) const { return {stockSpot(), m_.cardScale, kStockZ + depth}; }

CardPlacement TableLayout::waste(int depth) const { return {wasteSpot(), m_.cardScale, kWasteZ + depth}; }

engine::Vec2 TableLayout::drawButton() const {
    const engine::Vec2 stock = stockSpot();
    return {stock.x + kDrawButtonRight * m_.card.width, stock.y - kDrawButtonBelow * m_.card.height};
}

engine::Vec2 TableLayout::fanOffset(int k, int n) const {
    return {kFanStep * m_.card.width * static_cast<float>(k - n + 1), 0};
}

engine::Rect TableLayout::cardBox(engine::Vec2 centre) const {
    return {centre.x - m_.card.width / 2, centre.y - m_.card.height / 2, m_.card.width, m_.card.height};
}

bool TableLayout::cardContains(engine::Vec2 centre, engine::Vec2 point) const {
    const engine::Rect box = cardBox(centre);
    return point.x >= box.origin.x && point.x <= box.origin.x + box.size.width && point.y >= box.origin.y &&
           point.y <= box.origin.y + box.size.height;
}
