#pragma once

#include <vector>

#include "engine/core/Geometry.h"

// Where a card stands on the table: the centre of the card, the scale of its node and its
// drawing order among the table's children (a higher z is drawn above).
struct CardPlacement {
    engine::Vec2 position;
    float scale = 1;
    int z = 0;
};

// What the table is laid out for: the window in design units, the visible card size and the card
// node's scale, and the layout applied (the screen type, which can lag the host's orientation
// by the switch delay).
struct TableMetrics {
    engine::Size window;
    engine::Size card;
    float cardScale = 1;
    bool landscape = false;

    // The window, card and layout of this moment.
    static TableMetrics current();
};

// The table's layout as pure functions of the metrics: where every card of the pyramid, the
// stock and the waste stands, where the draw button sits, and where removed cards fly to. The
// numbers are the phone layouts': in portrait the pyramid hangs from the top centre and stock
// and waste lie side by side below the middle; in landscape the pyramid stands round the first
// third of the window and stock and waste to its right.
class TableLayout {
public:
    // Drawing order on the table: rows at kPyramidZ + row (a lower row is drawn over the one
    // above it), the stock's cards at kStockZ + depth and the waste's at kWasteZ + depth (the
    // top card over the rest); the empty-pile pictures under their piles. Everything else of the
    // table that may cover a card stands above kTopCardZ.
    static constexpr int kPyramidZ = 1;
    static constexpr int kSiteZ = 11;
    static constexpr int kStockZ = 12;
    static constexpr int kWasteZ = 40;
    static constexpr int kTopCardZ = 92;

    // Rows hang this far below the top edge (under the head labels), each row 0.4 card heights
    // below the one above; neighbouring cards of a row and stock and waste are 2 units apart.
    static constexpr float kTopMargin = 60;
    static constexpr float kRowDrop = 0.4f;
    static constexpr float kSlotGap = 2;
    // How far below the top margin row 0 sits, in card heights.
    static constexpr float kPortraitRise = 1.5f;
    static constexpr float kLandscapeRise = 0.7f;
    // In landscape the pyramid starts at a third of the window, 0.2 card widths further left.
    static constexpr float kLandscapeShift = 0.2f;
    // Stock and waste: in portrait 60 units and a card height below the middle; in landscape
    // 1.5 and 3.5 card widths to the right of 0.6 W, on the middle line.
    static constexpr float kPortraitHandDrop = 60;
    static constexpr float kLandscapeHandStart = 0.6f;
    static constexpr float kLandscapeStockAt = 1.5f;
    static constexpr float kLandscapeWasteAt = 3.5f;
    // The draw button: one card width right of the stock and 1.2 card heights below it.
    static constexpr float kDrawButtonRight = 1.0f;
    static constexpr float kDrawButtonBelow = 1.2f;
    // A turn's cards fan out while they fly: card k of n lies 0.3 w (k - n + 1) from the last.
    static constexpr float kFanStep = 0.3f;
    // The ends of the two fly-offs: the moved card to the lower left, its partner far below
    // the lower right corner.
    static constexpr engine::Vec2 kLeftFlyOffEnd{0, -100};
    static constexpr float kRightFlyOffDepth = -1000;
    // The places a notice may take lie this far apart, across and up.
    static constexpr float kNoticeStep = 8;

    explicit TableLayout(const TableMetrics& metrics) : m_(metrics) {}
    // The layout of this moment's window, card and screen type.
    static TableLayout current() { return TableLayout(TableMetrics::current()); }

    [[nodiscard]] const TableMetrics& metrics() const { return m_; }

    // A pyramid card by its row (0 at the top) and its place in the row (its area_id, 0..row):
    // a card keeps its place when cards beside it leave.
    [[nodiscard]] CardPlacement pyramid(int row, int areaId) const;
    // The card at depth (0 = bottom) of the stock or of the waste; every card of a pile lies on
    // the pile's spot.
    [[nodiscard]] CardPlacement stock(int depth) const;
    [[nodiscard]] CardPlacement waste(int depth) const;

    [[nodiscard]] engine::Vec2 stockSpot() const;
    [[nodiscard]] engine::Vec2 wasteSpot() const;
    [[nodiscard]] engine::Vec2 drawButton() const;
    // The offset of card k of the n cards of a turn from the last one, while they fly.
    [[nodiscard]] engine::Vec2 fanOffset(int k, int n) const;
    [[nodiscard]] engine::Vec2 leftFlyOffEnd() const { return kLeftFlyOffEnd; }
    [[nodiscard]] engine::Vec2 rightFlyOffEnd() const { return {m_.window.width, kRightFlyOffDepth}; }
    // The visible card's rectangle round a centre (hit tests and frames).
    [[nodiscard]] engine::Rect cardBox(engine::Vec2 centre) const;
    // Whether a point lies on the card centred there, edges included.
    [[nodiscard]] bool cardContains(engine::Vec2 centre, engine::Vec2 point) const;
    // Where a notice of this size stands (its centre, in whole units): inside the window between
    // floor (the bottom menu's top) and ceiling (the head band's foot), on none of the rectangles
    // to keep in sight (the playable cards, the stock, the waste, the draw button) and, of such
    // places, the nearest to the middle of the band. Where every place covers some of them, the
    // one that covers the least.
    [[nodiscard]] engine::Vec2 noticeSpot(engine::Size notice, float floor, float ceiling,
                                          const std::vector<engine::Rect>& inSight) const;

private:
    // The centre of the card at place 0 of a row.
    [[nodiscard]] engine::Vec2 rowStart(int row) const;

    TableMetrics m_;
};
