// The table's layout as pure functions: literal places on the phone window the numbers were
// written for, and on every window shape the game is played in (those of the screen-shapes
// test, upright and turned) the geometry the rules and the eye rely on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/DrawnBounds.h"
#include "table/TableLayout.h"

using testing_support::describe;
using testing_support::liesInside;
using testing_support::overlaps;

namespace {

// The visible card of the table's art (a 112 x 156 face picture, 90 % of it visible), sized so
// that seven cards and 16 units of margin fill the 720 units of the portrait design.
constexpr float kCardWidth = (720.0f - 16) / 7;
constexpr engine::Size kCard{kCardWidth, kCardWidth * 156 / 112};

struct Shape {
    int shortSide, longSide;
    bool landscape;
};

// The window in design units that the table gets on a frame: fixed width (720 upright, 1280
// turned) on the phone shapes; a frame squatter than 14 : 9 upright keeps 1120 units of height,
// one wider than 16 : 9 turned keeps 720, and the window grows sideways.
engine::Size windowFor(const Shape& s) {
    const float aspect = static_cast<float>(s.longSide) / static_cast<float>(s.shortSide);
    if (!s.landscape) return aspect >= 14.0f / 9 ? engine::Size{720, 720 * aspect} : engine::Size{1120 / aspect, 1120};
    return aspect <= 16.0f / 9 ? engine::Size{1280, 1280 / aspect} : engine::Size{720 * aspect, 720};
}

std::vector<Shape> shapes() {
    const int sizes[][2] = {{540, 720},   {720, 720},  {720, 760},  {600, 1000}, {720, 1280},
                            {1080, 2400}, {590, 1280}, {768, 1024}, {800, 1280}, {1080, 1920}};
    std::vector<Shape> out;
    for (const auto& s : sizes) {
        out.push_back({s[0], s[1], false});
        out.push_back({s[0], s[1], true});
    }
    return out;
}

std::string nameOf(const Shape& s) {
    return std::to_string(s.shortSide) + "x" + std::to_string(s.longSide) + (s.landscape ? "_landscape" : "_portrait");
}

TableLayout layoutFor(engine::Size window, bool landscape, engine::Size card = kCard) {
    return TableLayout(TableMetrics{window, card, 0.8f, landscape});
}

void expectAt(engine::Vec2 actual, engine::Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

}  // namespace

// With a card of 100 x 140 the numbers can be checked by hand: in portrait row 0 hangs 60 units
// and 1.5 cards below the top, centred; each row starts 51 units further left (half a slot of
// 102) and 56 lower (0.4 h); stock and waste lie one slot either side of the middle, 60 units
// and a card height under it; the draw button one card right of the stock and 1.2 cards below.
TEST(TableLayoutTest, ThePhoneLayoutsPutEveryPileWhereTheNumbersSay) {
    struct Case {
        bool landscape;
        engine::Size window;
        engine::Vec2 topCard, bottomLeft, bottomRight, stock, waste, drawButton;
    };
    const Case cases[] = {
        {false, {720, 1280}, {360, 1010}, {54, 674}, {666, 674}, {258, 440}, {462, 440}, {358, 272}},
        // Turned: the pyramid round a third of the width (426.67 - 20), 0.7 cards under the
        // margin; stock and waste 1.5 and 3.5 cards right of 0.6 W on the middle line.
        {true, {1280, 720}, {406.667f, 562}, {100.667f, 226}, {712.667f, 226}, {918, 360}, {1118, 360}, {1018, 192}},
    };
    for (const Case& c : cases) {
        const TableLayout layout = layoutFor(c.window, c.landscape, {100, 140});
        const std::string name = c.landscape ? "landscape" : "portrait";
        expectAt(layout.pyramid(0, 0).position, c.topCard, name + " row 0");
        expectAt(layout.pyramid(6, 0).position, c.bottomLeft, name + " row 6, first place");
        expectAt(layout.pyramid(6, 6).position, c.bottomRight, name + " row 6, last place");
        expectAt(layout.stock(0).position, c.stock, name + " stock");
        expectAt(layout.stock(23).position, c.stock, name + " stock top");
        expectAt(layout.waste(5).position, c.waste, name + " waste");
        expectAt(layout.drawButton(), c.drawButton, name + " draw button");
        EXPECT_FLOAT_EQ(layout.pyramid(3, 1).scale, 0.8f);
        EXPECT_FLOAT_EQ(layout.waste(0).scale, 0.8f);
    }
    // The fan of a turn of three: 0.3 card widths apart, the last card where the group is.
    const TableLayout layout = layoutFor({720, 1280}, false, {100, 140});
    expectAt(layout.fanOffset(0, 3), {-60, 0}, "first of three");
    expectAt(layout.fanOffset(2, 3), {0, 0}, "last of three");
    expectAt(layout.rightFlyOffEnd(), {720, -1000}, "the partner's fly-off");
}

class TableLayoutShapesTest : public ::testing::TestWithParam<Shape> {};

// Every card inside the window and under the head labels; the stock and the waste clear of the
// pyramid and of each other; the draw button below the stock and inside the window.
TEST_P(TableLayoutShapesTest, EveryCardLiesInsideTheWindowAndThePilesKeepClearOfThePyramid) {
    const engine::Size window = windowFor(GetParam());
    const TableLayout layout = layoutFor(window, GetParam().landscape);
    const engine::Rect win{0, 0, window.width, window.height};
    const engine::Rect stock = layout.cardBox(layout.stock(0).position);
    const engine::Rect waste = layout.cardBox(layout.waste(0).position);
    const float labelsBottom = window.height - 30 - 24;
    for (int r = 0; r < 7; ++r) {
        for (int a = 0; a <= r; ++a) {
            const engine::Rect card = layout.cardBox(layout.pyramid(r, a).position);
            const std::string what = "row " + std::to_string(r) + " place " + std::to_string(a) + " " + describe(card);
            EXPECT_TRUE(liesInside(card, win)) << what;
            EXPECT_LE(card.getMaxY(), labelsBottom) << what << " under the head labels";
            EXPECT_FALSE(overlaps(card, stock)) << what << " and the stock";
            EXPECT_FALSE(overlaps(card, waste)) << what << " and the waste";
        }
    }
    EXPECT_TRUE(liesInside(stock, win)) << describe(stock);
    EXPECT_TRUE(liesInside(waste, win)) << describe(waste);
    EXPECT_FALSE(overlaps(stock, waste));
    const engine::Vec2 draw = layout.drawButton();
    EXPECT_LT(draw.y, stock.origin.y) << "the draw button stands under the stock";
    EXPECT_GT(draw.y, 0);
    EXPECT_LT(draw.x, window.width);
}

// The picture follows the rule: a card lies centred under the gap between the two cards it
// covers and overlaps both, the cards of one row stand apart, and a lower row is drawn over the
// row above; within the stock and the waste the top card is drawn over the rest.
TEST_P(TableLayoutShapesTest, EachCardCoversTheTwoAboveItAndIsDrawnOverThem) {
    const engine::Size window = windowFor(GetParam());
    const TableLayout layout = layoutFor(window, GetParam().landscape);
    for (int r = 0; r + 1 < 7; ++r) {
        for (int a = 0; a <= r + 1; ++a) {
            const CardPlacement below = layout.pyramid(r + 1, a);
            const std::string what = "row " + std::to_string(r + 1) + " place " + std::to_string(a);
            for (const int above : {a - 1, a}) {
                if (above < 0 || above > r) continue;
                const CardPlacement covered = layout.pyramid(r, above);
                EXPECT_TRUE(overlaps(layout.cardBox(below.position), layout.cardBox(covered.position))) << what;
                EXPECT_GT(below.z, covered.z) << what;
            }
            if (a >= 1 && a <= r) {
                const float gap = (layout.pyramid(r, a - 1).position.x + layout.pyramid(r, a).position.x) / 2;
                EXPECT_NEAR(below.position.x, gap, 1e-3) << what;
            }
            if (a >= 1) {
                const engine::Rect left = layout.cardBox(layout.pyramid(r + 1, a - 1).position);
                EXPECT_FALSE(overlaps(layout.cardBox(below.position), left)) << what << " and its left neighbour";
            }
        }
    }
    for (int depth = 0; depth + 1 < 24; ++depth) {
        EXPECT_GT(layout.stock(depth + 1).z, layout.stock(depth).z);
        EXPECT_GT(layout.waste(depth + 1).z, layout.waste(depth).z);
    }
    EXPECT_LT(layout.waste(23).z, TableLayout::kTopCardZ) << "hint lights and flights stand above every card";
    EXPECT_LT(layout.stock(23).z, layout.waste(0).z);
    EXPECT_LT(layout.pyramid(6, 6).z, TableLayout::kSiteZ);
}

// A point on a card hits it, a point just outside misses: the hit test is the visible card.
TEST(TableLayoutTest, AHitIsAPointOnTheVisibleCard) {
    const TableLayout layout = layoutFor({720, 1280}, false, {100, 140});
    const engine::Vec2 centre{200, 300};
    const std::pair<engine::Vec2, bool> cases[] = {
        {{200, 300}, true}, {{150, 230}, true}, {{250, 370}, true},
        {{149, 300}, false}, {{251, 300}, false}, {{200, 229}, false}, {{200, 371}, false},
    };
    for (const auto& [point, hit] : cases)
        EXPECT_EQ(layout.cardContains(centre, point), hit) << point.x << "," << point.y;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TableLayoutShapesTest, ::testing::ValuesIn(shapes()),
                         [](const ::testing::TestParamInfo<Shape>& info) { return nameOf(info.param); });

namespace {

const TableLayout kPortrait(TableMetrics{{720, 1280}, kCard, 1, false});
constexpr engine::Size kNotice{660, 210};
constexpr float kFloor = 120;    // the bottom menu's top
constexpr float kCeiling = 1200;  // the head band's foot

engine::Rect noticeBox(engine::Vec2 at) {
    return {at.x - kNotice.width / 2, at.y - kNotice.height / 2, kNotice.width, kNotice.height};
}

}  // namespace

// Wherever there is room, a notice stands inside the window and the band between the menu and
// the head labels, on nothing that must stay in sight.
TEST(TableLayoutNoticeTest, ANoticeFindsTheRoomThatHidesNothing) {
    struct Case {
        const char* name;
        std::vector<engine::Rect> inSight;
    };
    const Case cases[] = {
        {"nothing to keep in sight", {}},
        {"a card at the band's middle", {{310, 590, 100, 140}}},
        {"a full-width row at the middle", {{0, 560, 720, 200}}},
        {"everything but a strip under the head band", {{0, 0, 720, 980}}},
        {"everything but a strip over the menu", {{0, 340, 720, 940}}},
        {"cards left and right of a gap", {{0, 300, 30, 900}, {690, 300, 30, 900}, {0, 120, 720, 180}}},
    };
    const engine::Rect band{0, kFloor, 720, kCeiling - kFloor};
    for (const Case& c : cases) {
        const engine::Vec2 at = kPortrait.noticeSpot(kNotice, kFloor, kCeiling, c.inSight);
        const engine::Rect box = noticeBox(at);
        EXPECT_TRUE(liesInside(box, band)) << c.name << ": " << describe(box);
        for (const engine::Rect& kept : c.inSight)
            EXPECT_FALSE(overlaps(box, kept)) << c.name << ": " << describe(box) << " over " << describe(kept);
    }
}

// With nothing in the way a notice stands at the middle of the band; where every place hides
// something it takes the one that hides the least.
TEST(TableLayoutNoticeTest, ANoticeStandsNearTheMiddleAndElseHidesTheLeast) {
    const engine::Vec2 free = kPortrait.noticeSpot(kNotice, kFloor, kCeiling, {});
    EXPECT_NEAR(free.x, 360, 0.5f);
    EXPECT_NEAR(free.y, (kFloor + kCeiling) / 2, 0.5f);

    // The left half is covered all the way up; a card stands on the right at the middle. The
    // notice cannot clear the left half, so it leans right as far as the window lets it and
    // steps off the card.
    const engine::Rect leftHalf{0, 0, 360, 1280};
    const engine::Rect card{560, 590, 100, 140};
    const engine::Vec2 at = kPortrait.noticeSpot(kNotice, kFloor, kCeiling, {leftHalf, card});
    const engine::Rect box = noticeBox(at);
    EXPECT_GT(at.x, 360 + TableLayout::kNoticeStep);
    EXPECT_LE(box.getMaxX(), 720.0f);
    EXPECT_FALSE(overlaps(box, card)) << describe(box);
}
