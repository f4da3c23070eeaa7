/*
 * Checks how a deal string is cut into rows and how each piece of a row becomes a card. The tests
 * work from the outside in: getQueInfo gives the text of one row, getCardsOfPlaceQue the cards of
 * that row, parseQueInfo splits a row text at its spaces and parseToCard reads a single piece. The
 * parser reports no errors, so the tests pin what malformed text gives instead: an empty row, a
 * skipped piece or a card of rank 0.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/DealStrings.h"

namespace {

// Row n holds n + 1 pieces, counted from 0, so the seven rows make 28 cards.
const std::string kEntry0 =
    "3-12 |3-7 3-6 |0-12 1-3 1-10 |1-5 0-10 3-2 0-13 |1-6 2-11 1-13 2-3 0-9 |3-11 3-1 2-9 1-2 0-5 0-8 |"
    "2-2 0-4 2-12 2-13 2-1 3-9 3-4 |";

TEST(DealStrings, RowTextsLieBetweenTheBars) {
    EXPECT_EQ(DealStrings::getQueInfo(kEntry0, 0), "3-12 ");
    EXPECT_EQ(DealStrings::getQueInfo(kEntry0, 2), "0-12 1-3 1-10 ");
    EXPECT_EQ(DealStrings::getQueInfo(kEntry0, 6), "2-2 0-4 2-12 2-13 2-1 3-9 3-4 ");
    EXPECT_EQ(DealStrings::getQueInfo(kEntry0, 7), "");
    EXPECT_EQ(DealStrings::getQueInfo("", 0), "");
    EXPECT_EQ(DealStrings::getQueInfo("1-1 2-2", 0), "");  // no closing bar
}

TEST(DealStrings, ADealStringGivesSevenRowsOfDistinctFaceDownCardsInTheirPlaces) {
    // A set drops repeats, so 28 members at the end mean that no card stands twice.
    std::set<std::pair<int, int>> seen;
    for (int n = 0; n < 7; ++n) {
        const std::vector<Card> row = DealStrings::getCardsOfPlaceQue(kEntry0, n);
        ASSERT_EQ(static_cast<int>(row.size()), n + 1) << "row " << n;
        for (int i = 0; i <= n; ++i) {
            EXPECT_EQ(row[static_cast<size_t>(i)].area_id, i);
            EXPECT_FALSE(row[static_cast<size_t>(i)].isOpen);
            seen.insert({row[static_cast<size_t>(i)].number, row[static_cast<size_t>(i)].color});
        }
    }
    EXPECT_EQ(seen.size(), 28u);
    const Card top = DealStrings::getCardsOfPlaceQue(kEntry0, 0)[0];
    EXPECT_EQ(top.number, 12);
    EXPECT_EQ(top.color, Diamonds);
}

TEST(DealStrings, ShortPiecesAreSkippedWithoutCountingAndInvalidCardsCountButAreDropped) {
    // "  " gives empty pieces; "3-0" is a piece of three characters that names no card.
    const std::vector<Card> row = DealStrings::parseQueInfo("  0-12   3-0 1-3 2-1");
    // Four pieces are long enough to count and take places 0 to 3; "3-0" is then dropped, which
    // leaves three cards.
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].number, 12);
    EXPECT_EQ(row[0].area_id, 0);
    EXPECT_EQ(row[1].number, 3);
    EXPECT_EQ(row[1].area_id, 2);  // the dropped "3-0" took place 1
    EXPECT_EQ(row[2].number, 1);   // the text after the last space counts too
    EXPECT_EQ(row[2].color, Clubs);
    EXPECT_EQ(row[2].area_id, 3);
}

TEST(DealStrings, APieceReadsSuitBeforeTheHyphenAndRankAfterIt) {
    struct Case {
        const char* piece;
        int number;
        int color;
    };
    // Digits are gathered on each side of the hyphen and other characters are passed over, so
    // "x3-1y2" gives suit 3 and rank 12. Without a hyphen, or with nothing after it, the rank is
    // 0.
    const Case cases[] = {
        {"2-13", 13, 2},
        {"x3-1y2", 12, 3},
        {"0-1", 1, 0},
        {"12", 0, 0},
        {"", 0, 0},
        {"3-", 0, 0},
        {"1-99999999999999999999", 100000, 1},  // absurdly long digits do not overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        const Card card = DealStrings::parseToCard(c.piece, 4);
        EXPECT_EQ(card.number, c.number);
        // Rank 0 means that the piece names no card, so its other fields are left unchecked.
        if (c.number != 0) {
            EXPECT_EQ(static_cast<int>(card.color), c.color);
            EXPECT_EQ(card.area_id, 4);
            EXPECT_FALSE(card.isOpen);
        }
    }
}

}  // namespace
