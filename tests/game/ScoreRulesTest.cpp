/*
 * Pins the points and move counts of the game, partly by playing hand-built positions through
 * PyramidGame and partly by calling ScoreRules directly. Each parameterised case sets up rows,
 * stock and waste, makes a single move and reads the score. In these cases a pair that uses the
 * stock or waste earns ten and a King alone nothing, while a pair within the pyramid depends on
 * its rows. The plain tests cover single card moves, the comparison of two rows, and restoring and
 * resetting the numbers.
 */
#include <gtest/gtest.h>

#include "HandBuiltPosition.h"
#include "engine/platform/SettingsStore.h"
#include "game/CardArea.h"
#include "game/PyramidGame.h"
#include "game/ScoreRules.h"
#include "game/SettingsKeys.h"

using handbuilt::hand;
using handbuilt::pyramid;

struct PairScoreCase {
    const char* name;
    // One text per row, the top row first; "--" marks a place whose card is gone. Spots count only
    // the cards left: in "-- -- 8H -- 7C" index 0 is the Eight and index 1 the Seven.
    std::array<std::string, Pyramid::kRowCount> rows;
    const char* stock;
    const char* waste;
    CardSpot moved;
    CardSpot partner;  // the moved card itself for a King alone
    int expected;
};

class PairScoreTest : public testing::TestWithParam<PairScoreCase> {};

TEST_P(PairScoreTest, MoveEarnsWhatTheRuleGives) {
    const PairScoreCase& c = GetParam();
    PyramidGame driver(pyramid(c.rows), hand(c.stock, c.waste));
    // The kind of move follows from the spots: when both name the same area, row and index, the
    // case is a King played with removeKing, otherwise a pair.
    const bool alone =
        c.moved.area == c.partner.area && c.moved.row == c.partner.row && c.moved.index == c.partner.index;
    // The move must be accepted before the score is read; a refused one would leave 0 points and
    // let the cases that expect nothing pass.
    ASSERT_TRUE(alone ? driver.removeKing(c.moved) : driver.removePair(c.moved, c.partner));
    EXPECT_EQ(driver.score(), c.expected);
    // A move that earns nothing still counts, so this is 1 in the cases expecting 0 as well.
    EXPECT_EQ(driver.moves(), 1);
}

// Two of the cases across rows differ by a single card. Once the Five and the Eight are gone, the
// rows end in 7H and 7C, one red and one black, for ten points, or in 7S and 7C, both black, for
// none. When the pair empties row 6 there is no last card to compare, and it earns ten. The
// closing lambda turns each name into part of the test's name, so names must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Scoring, PairScoreTest,
    testing::Values(PairScoreCase{"PairInsideOneRowEarnsNothing",
                                  {"", "", "", "", "", "", "5S 8H 2C"},
                                  "",
                                  "",
                                  CardSpot::pyramid(6, 0),
                                  CardSpot::pyramid(6, 1),
                                  0},
                    PairScoreCase{"PairAcrossRowsEarnsTen",
                                  {"", "", "", "", "", "-- -- 8H -- 7C", "7H 5D"},
                                  "",
                                  "",
                                  CardSpot::pyramid(6, 1),
                                  CardSpot::pyramid(5, 0),
                                  10},
                    // With the Five gone row 6 ends in the Seven of Spades and row 5 in the Seven of Clubs.
                    PairScoreCase{"PairAcrossRowsEndingInAlikeEqualRanksEarnsNothing",
                                  {"", "", "", "", "", "-- -- 8H -- 7C", "7S 5D"},
                                  "",
                                  "",
                                  CardSpot::pyramid(6, 1),
                                  CardSpot::pyramid(5, 0),
                                  0},
                    PairScoreCase{"PairEmptyingOneOfTheRowsEarnsTen",
                                  {"", "", "", "", "", "-- -- 8H", "5D"},
                                  "",
                                  "",
                                  CardSpot::pyramid(6, 0),
                                  CardSpot::pyramid(5, 0),
                                  10},
                    PairScoreCase{"PyramidCardWithTheWasteTopEarnsTen",
                                  {"", "", "", "", "", "", "5S"},
                                  "",
                                  "8H",
                                  CardSpot::pyramid(6, 0),
                                  CardSpot::wasteTop(),
                                  10},
                    PairScoreCase{"QueenFromTheWasteWithAPyramidAceEarnsTen",
                                  {"", "", "", "", "", "", "AS"},
                                  "",
                                  "QH",
                                  CardSpot::wasteTop(),
                                  CardSpot::pyramid(6, 0),
                                  10},
                    PairScoreCase{"StockTopWithWasteTopEarnsTen",
                                  {"", "", "", "", "", "", "5S"},
                                  "4C",
                                  "9H",
                                  CardSpot::stockTop(),
                                  CardSpot::wasteTop(),
                                  10},
                    PairScoreCase{"LoneKingInThePyramidEarnsNothing",
                                  {"", "", "", "", "", "", "4D KS"},
                                  "",
                                  "",
                                  CardSpot::pyramid(6, 1),
                                  CardSpot::pyramid(6, 1),
                                  0},
                    PairScoreCase{"LastKingOfTheBottomRowEarnsNothing",
                                  {"", "", "", "", "", "", "KS"},
                                  "",
                                  "",
                                  CardSpot::pyramid(6, 0),
                                  CardSpot::pyramid(6, 0),
                                  0},
                    // A King alone earns nothing, wherever it was exposed.
                    PairScoreCase{"LoneKingFromTheWasteEarnsNothing",
                                  {"", "", "", "", "", "", "5S"},
                                  "",
                                  "KH",
                                  CardSpot::wasteTop(),
                                  CardSpot::wasteTop(),
                                  0}),
    [](const testing::TestParamInfo<PairScoreCase>& info) { return std::string(info.param.name); });

TEST(ScoreRulesTest, MoveInsideTheCollectAreaEarnsNothing) {
    // pointsOf rates one card's move from area to area. From the waste to the pyramid that is 5,
    // while the pair cases above read 10 for a whole move of the game.
    EXPECT_EQ(ScoreRules::pointsOf(CardMove{COLLECT, 0, COLLECT, 0}, Pyramid()), 0);
    EXPECT_EQ(ScoreRules::pointsOf(CardMove{HAND_OPEN, 0, PLACE, 3}, Pyramid()), 5);
}

TEST(ScoreRulesTest, RowsOutOfRangeOrBothEmptyAreNotAnEffectiveMove) {
    // Only row 6 holds a card. Valid rows run from 0 to 6, so 7 and -1 lie just outside on either
    // side.
    const auto place = pyramid({"", "", "", "", "", "", "5S"});
    EXPECT_FALSE(ScoreRules::isMoveEffectly(place, 6, 7));
    EXPECT_FALSE(ScoreRules::isMoveEffectly(place, -1, 6));
    // Rows 4 and 5 are both empty, so there is nothing to compare.
    EXPECT_FALSE(ScoreRules::isMoveEffectly(place, 4, 5));
    // One empty row is enough for an effective move as long as the other still holds a card.
    EXPECT_TRUE(ScoreRules::isMoveEffectly(place, 5, 6));
}

TEST(ScoreRulesTest, AResumedScorerGoesOnWithItsNumbersAndANewGameStartsFromZero) {
    ScoreRules scoring;
    scoring.restore(35, 12);
    // Counting and scoring are separate calls: this one takes the moves from 12 to 13. The next
    // adds 5 to the restored 35, making 40, returns only the 5 it added and leaves the moves
    // alone.
    scoring.countMove();
    EXPECT_EQ(scoring.changeScoreWhenMoveSuccess(CardMove{HAND_OPEN, 0, PLACE, 6}, Pyramid()), 5);
    EXPECT_EQ(scoring.score(), 40);
    EXPECT_EQ(scoring.moves(), 13);
    // Clears the restored numbers too, so a new game does not inherit those of the resumed one.
    scoring.reset();
    EXPECT_EQ(scoring.score(), 0);
    EXPECT_EQ(scoring.moves(), 0);
}
