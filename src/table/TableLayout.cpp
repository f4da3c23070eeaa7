#include "table/TableLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {

float coveredArea(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.origin.x, b.origin.x);
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.origin.y, b.origin.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// How many steps of kNoticeStep fit on each side of the middle of a range of centres.
int stepsEachSide(float low, float high) {
    return std::max(0, static_cast<int>(std::floor((high - low) / 2 / TableLayout::kNoticeStep)));
}

}  // namespace

engine::Vec2 TableLayout::noticeSpot(engine::Size notice, float floor, float ceiling,
                                     const std::vector<engine::Rect>& inSight) const {
    const float halfW = notice.width / 2;
    const float halfH = notice.height / 2;
    // The ranges of centres that keep the notice inside the window and the band; a notice too
    // large for them stands at their middle.
    const float left = halfW;
    const float right = std::max(left, m_.window.width - halfW);
    const float low = std::max(floor, 0.0f) + halfH;
    const float high = std::max(low, std::min(ceiling, m_.window.height) - halfH);
    const engine::Vec2 middle{std::round((left + right) / 2), std::round((low + high) / 2)};
    const int across = stepsEachSide(left, right);
    const int up = stepsEachSide(low, high);
    engine::Vec2 best = middle;
    float bestCover = std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    for (int j = -up; j <= up; ++j) {
        for (int i = -across; i <= across; ++i) {
            const engine::Vec2 at{middle.x + kNoticeStep * static_cast<float>(i),
                                  middle.y + kNoticeStep * static_cast<float>(j)};
            const engine::Rect box{at.x - halfW, at.y - halfH, notice.width, notice.height};
            float cover = 0;
            for (const engine::Rect& kept : inSight) cover += coveredArea(box, kept);
            const float distance = (at.x - middle.x) * (at.x - middle.x) + (at.y - middle.y) * (at.y - middle.y);
            if (cover < bestCover || (cover == bestCover && distance < bestDistance)) {
                best = at;
                bestCover = cover;
                bestDistance = distance;
            }
        }
    }
    return best;
}
