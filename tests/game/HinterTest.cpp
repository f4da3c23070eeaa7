/*
 * Checks which move Hinter suggests for small hand-built positions, and in what order: cards of
 * the pyramid among themselves first, then the top of the waste, then the top of the stock, and
 * last turning or recycling the stock. Positions go through tipFor(), and the Hint that comes back
 * is compared whole, with area, row and index for both cards. Where there is no move, the hint is
 * an invalid one.
 */
#include <gtest/gtest.h>

#include "HandBuiltPosition.h"
#include "game/CardArea.h"
#include "game/Hinter.h"

using handbuilt::hand;
using handbuilt::pyramid;

namespace {

Hint tipFor(Pyramid place, StockAndWaste stockAndWaste) {
    // Hinter is given addresses, so collect and the by-value parameters have to stay alive until
    // newTip() has returned.
    RemovedCards collect;
    Hinter tips = Hinter::create(&collect, &stockAndWaste, &place);
    return tips.newTip();
}

}  // namespace

TEST(HinterTest, TwoExposedQueensAndOneAceHintTheFirstQueenFromTheBottomLeft) {
    // Row 6 holds both Queens, the Ace sits free in row 4 (row 5 is empty below it).
    const auto place = pyramid({"", "", "", "", "-- -- AS", "", "5C QH 5D QC"});
    // The Ace has area_id 2 but is the only card left in its row, hence index 0; QH is the second
    // card of row 6, hence 1.
    EXPECT_EQ(tipFor(place, hand("", "")), (Hint{PLACE, 6, 1, PLACE, 4, 0}));
}

TEST(HinterTest, PartnerInTheLowestRowWinsAndIsNamedByItsIndex) {
    // Two free Aces: row 5 (at area_id 5, the row's second card) beats row 3.
    const auto place = pyramid({"", "", "", "AH", "", "2C -- -- -- -- AD", "-- QS"});
    EXPECT_EQ(tipFor(place, hand("", "")), (Hint{PLACE, 6, 0, PLACE, 5, 1}));
}

TEST(HinterTest, CoveredCardIsNeverOfferedEvenWithAnExposedPartner) {
    // The Queen of row 5 lies under the Five of row 6; the Ace beside it is free.
    const auto place = pyramid({"", "", "", "", "", "QH -- -- AS", "-- 5S"});
    EXPECT_TRUE(Hinter::isInvalidTipInfo(tipFor(place, hand("", ""))));
}

TEST(HinterTest, FreeKingInThePyramidIsItsOwnPartner) {
    const auto place = pyramid({"", "", "", "", "", "", "-- -- KS 4D"});
    EXPECT_EQ(tipFor(place, hand("", "")), (Hint{PLACE, 6, 0, PLACE, 6, 0}));
}

TEST(HinterTest, PyramidPairComesBeforeAnyMoveOfTheStockOrWaste) {
    // 5 + 8 make 13, so this pair has to win over the Kings on top of the stock and the waste.
    const auto place = pyramid({"", "", "", "", "", "", "5S 8H"});
    EXPECT_EQ(tipFor(place, hand("KC", "KD")), (Hint{PLACE, 6, 0, PLACE, 6, 1}));
}

struct HandTipCase {
    const char* name;
    const char* stock;  // bottom first
    const char* waste;  // bottom first
    Hint expected;
};

class HinterHandTest : public testing::TestWithParam<HandTipCase> {};

TEST_P(HinterHandTest, FollowsTheSearchOrderOverStockAndWaste) {
    // A lone Five in row 6: only an Eight pairs with it.
    const auto place = pyramid({"", "", "", "", "", "", "-- 5S"});
    const HandTipCase& c = GetParam();
    EXPECT_EQ(tipFor(place, hand(c.stock, c.waste)), c.expected);
}

// In the fifth case 4D and 9H add up to 13, yet the expected hint is to turn the stock. The
// lambda's names become part of the test names, so they must be unique and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    SearchOrder, HinterHandTest,
    testing::Values(
        HandTipCase{"WasteTopPairsBeforeStockTop", "8C", "2D 8H", {HAND_OPEN, 0, -1, PLACE, 6, 0}},
        HandTipCase{
            "KingOnTheWasteIsHintedBeforeAStockPair", "8D", "KH", {HAND_OPEN, 0, -1, HAND_OPEN, -1, -1}},
        HandTipCase{"StockTopPairsWhenTheWasteCannot", "3C 8D", "4H", {HAND_CLOSED, 0, -1, PLACE, 6, 0}},
        HandTipCase{"KingOnTheStockLeavesAlone", "KS", "4H", {HAND_CLOSED, 0, -1, HAND_CLOSED, -1, -1}},
        HandTipCase{
            "WasteTopWithStockTopIsNeverHinted", "9C 4D", "9H", {Hint::kTurnStock, 0, 0, HAND_OPEN, 0, 0}},
        HandTipCase{
            "RecycleHintWhenOnlyTheWasteHoldsCards", "", "3H 4D", {Hint::kTurnStock, 0, 0, HAND_OPEN, 0, 0}},
        HandTipCase{"NoMoveLeftIsTheInvalidHint", "", "", {}}),
    [](const testing::TestParamInfo<HandTipCase>& info) { return std::string(info.param.name); });

TEST(HinterTest, WithoutAreasEveryHintIsInvalid) {
    Hinter tips = Hinter::create(nullptr, nullptr, nullptr);
    EXPECT_TRUE(Hinter::isInvalidTipInfo(tips.newTip()));
}

// The first and fourth fields decide: one non-zero area makes the hint valid, even with every row
// and index 0.
TEST(HinterTest, OnlyBothAreasZeroMakeAHintInvalid) {
    EXPECT_TRUE(Hinter::isInvalidTipInfo(Hint{}));
    EXPECT_FALSE(Hinter::isInvalidTipInfo(Hint{0, 0, 0, HAND_OPEN, 0, 0}));
    EXPECT_FALSE(Hinter::isInvalidTipInfo(Hint{PLACE, 0, 0, 0, 0, 0}));
}
