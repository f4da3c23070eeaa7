/*
 * Checks how cards compare, how piles give up and copy their cards, and the two searches of the
 * pyramid: which cards pair with a given one, and whether a card lies free. Numbers that pair add
 * up to 13, and a King (13) goes alone. The pairing searches also leave results in the pile
 * (matchIndexes, matchAreaIds, matchedIndex), so the tests look at that state after a call as well
 * as at the returned value. PyramidRow holds a pile in queue, filled here by assigning one to it.
 */
#include <gtest/gtest.h>

#include "game/CardPile.h"

namespace {

Card card(int number, CardColor color = Spades, int areaId = -1) { return Card(number, color, true, areaId); }

CardPile row(const std::vector<std::pair<int, int>>& numberAndAreaId) {
    CardPile q;
    for (auto [number, areaId] : numberAndAreaId) q.pushBack(card(number, Hearts, areaId));
    return q;
}

TEST(CardTest, EqualityComparesRankAndSuitOnly) {
    // The third argument and the area id differ on purpose: neither takes part in equality, so a
    // search by == finds a card wherever it lies.
    EXPECT_EQ(Card(5, Hearts, false, -1), Card(5, Hearts, true, 3));
    EXPECT_FALSE(Card(5, Hearts, true, 3) == Card(5, Diamonds, true, 3));
    EXPECT_FALSE(Card(5, Hearts, true, 3) == Card(6, Hearts, true, 3));
}

TEST(CardTest, RedSuitsAreTheOddValues) {
    EXPECT_TRUE(card(1, Spades).isColorAlike(card(1, Clubs)));
    EXPECT_TRUE(card(1, Hearts).isColorAlike(card(1, Diamonds)));
    EXPECT_FALSE(card(1, Hearts).isColorAlike(card(1, Clubs)));
    EXPECT_TRUE(Card().isInvalidCard());
}

TEST(CardPileTest, OutOfRangeReadsGiveTheInvalidCard) {
    CardPile q(std::vector<Card>{card(3), card(4)});
    // Reading at -1 or at the size is allowed and gives the invalid card, so callers test the card
    // instead of the index. Taking from an empty pile behaves the same way.
    EXPECT_TRUE(q[-1].isInvalidCard());
    EXPECT_TRUE(q[2].isInvalidCard());
    EXPECT_EQ(q[1].number, 4);
    CardPile empty;
    EXPECT_TRUE(empty.getTheLastCard().isInvalidCard());
    EXPECT_TRUE(empty.removeTheLastCard().isInvalidCard());
    EXPECT_TRUE(empty.removeLastCardByNum(3).empty());
}

TEST(CardPileTest, RemoveLastCardsComeOutTopFirstAndStopWhenEmpty) {
    CardPile q(std::vector<Card>{card(1), card(2)});
    std::vector<Card> removed = q.removeLastCardByNum(3);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].number, 2);
    EXPECT_EQ(removed[1].number, 1);
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(CardPile(std::vector<Card>{card(1)}).removeLastCardByNum(0).empty());
}

TEST(CardPileTest, RemoveCardsAfterIndexTakesExactlyOneCard) {
    CardPile q(std::vector<Card>{card(1), card(2), card(3)});
    // Despite the name, the cards behind the index stay and close up: 1, 2, 3 becomes 1, 3.
    std::vector<Card> removed = q.removeCardsAfterIndex(1);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].number, 2);
    ASSERT_EQ(q.size(), 2);
    EXPECT_EQ(q[0].number, 1);
    EXPECT_EQ(q[1].number, 3);
    // Hands out the card at the index but leaves it in the pile, so the size is still 2.
    EXPECT_EQ(q.hideCardsAfterIndex(1)[0].number, 3);
    EXPECT_EQ(q.size(), 2);
}

TEST(CardPileTest, CopyKeepsBuffersButAssignmentReplacesOnlyCards) {
    CardPile source(std::vector<Card>{card(12), card(1)});
    // The Ace pairs with the Queen in the pile, so the search has something to leave in the
    // buffers before they are compared.
    source.getPlaceCardIndex(card(1), 0, 0, false);
    source.matchedIndex = 4;
    CardPile copy(source);
    EXPECT_EQ(copy.matchIndexes, source.matchIndexes);
    EXPECT_EQ(copy.matchedIndex, 4);

    CardPile assigned;
    assigned.matchedIndex = 9;
    // Assignment brings the cards alone: the 9 set before stays, so search results read after an
    // assignment do not belong to the new cards.
    assigned = source;
    EXPECT_EQ(assigned.size(), 2);
    EXPECT_TRUE(assigned.matchIndexes.empty());
    EXPECT_EQ(assigned.matchedIndex, 9);
}

struct PairingCase {
    const char* name;
    std::vector<std::pair<int, int>> pile;  // number, area_id
    int moving;
    int fromRow;
    int toRow;
    bool skipKing;
    // Not always a position in the pile: a King on its own row gives 7 for a pile of two cards,
    // with no area id beside it.
    std::vector<int> indexes;
    std::vector<int> areaIds;
};

TEST(CardPileTest, PairingSearchOverAPile) {
    const std::vector<PairingCase> cases = {
        {"QueenFindsEveryAce", {{1, 0}, {5, 1}, {1, 2}}, 12, 3, 4, false, {0, 2}, {0, 2}},
        {"SevenPairsOnlyWithSix", {{7, 0}, {6, 1}, {7, 2}}, 7, 2, 3, false, {1}, {1}},
        {"KingOnItsOwnRowRemovesItself", {{4, 0}, {13, 1}}, 13, 5, 5, false, {7}, {}},
        {"KingWithSkipKingFindsNothing", {{4, 0}, {13, 1}}, 13, 5, 5, true, {}, {}},
        {"KingOnAnotherRowFindsNothing", {{4, 0}, {13, 1}}, 13, 4, 5, false, {}, {}},
        {"EmptyPileFindsNothing", {}, 12, 0, 0, false, {}, {}},
    };
    for (const auto& c : cases) {
        CardPile q = row(c.pile);
        EXPECT_EQ(q.getPlaceCardIndex(card(c.moving), c.fromRow, c.toRow, c.skipKing), c.indexes) << c.name;
        EXPECT_EQ(q.matchAreaIds, c.areaIds) << c.name;
    }
}

TEST(CardPileTest, PairingTestAgainstOneCard) {
    CardPile q = row({{1, 0}, {5, 1}});
    EXPECT_EQ(q.getPlaceCardIndex(card(12), 0), std::vector<int>{0});
    EXPECT_EQ(q.matchAreaIds, std::vector<int>{0});
    // Each call starts matchAreaIds anew: the 0 left by the call before is gone after this miss.
    EXPECT_TRUE(q.getPlaceCardIndex(card(12), 1).empty());
    EXPECT_TRUE(q.matchAreaIds.empty());
    // An index beyond the pile is no card at all, not an invalid card a King could pair with.
    EXPECT_TRUE(q.getPlaceCardIndex(card(13), 5).empty());
}

struct CoverageCase {
    std::vector<int> rowBelow;  // area_ids present in the row below
    int areaId;
    bool exposed;
};

TEST(CardPileTest, CoverageByTheTwoOverlappingCardsOfTheRowBelow) {
    // The card at place a lies under places a and a + 1 of the row below. With 2 and 3 present,
    // place 1 is covered by 2, place 2 by both and place 3 by 3, while 0 and 4 are free.
    const std::vector<CoverageCase> cases = {
        {{2, 3}, 1, false}, {{2, 3}, 2, false}, {{2, 3}, 3, false}, {{2, 3}, 0, true}, {{2, 3}, 4, true},
        {{0}, 0, false},    {{0}, 1, true},     {{}, 3, true},      {{5}, -1, true},
    };
    for (const auto& c : cases) {
        CardPile below;
        PyramidRow belowRow;
        // Rank and suit are the same throughout, as area ids alone decide the cover.
        for (int id : c.rowBelow) below.pushBack(card(4, Clubs, id));
        belowRow = below;
        EXPECT_EQ(below.canPlaceTheCard(c.areaId), c.exposed) << "areaId " << c.areaId;
        if (c.areaId >= 0) {
            EXPECT_EQ(belowRow.checkTheCard(c.areaId), c.exposed) << "areaId " << c.areaId;
        }
    }
}

TEST(PyramidRowTest, HintSearchReportsOnlyTheFirstMatchOfARow) {
    PyramidRow r;
    r = row({{3, 0}, {1, 1}, {1, 2}});
    EXPECT_TRUE(r.canPlaceTheCard(card(12), 0, 3));
    // Aces lie at 1 and 2; the search stops at the first. A search that fails puts -1 here.
    EXPECT_EQ(r.queue.matchedIndex, 1);
    EXPECT_FALSE(r.canPlaceTheCard(card(5), 0, 3));
    EXPECT_EQ(r.queue.matchedIndex, -1);
    r.queue.matchedIndex = 2;
    // An invalid card is turned away before matchedIndex is touched, so the 2 stays instead of
    // becoming -1.
    EXPECT_FALSE(r.canPlaceTheCard(Card(), 0, 3));
    EXPECT_EQ(r.queue.matchedIndex, 2);
}

TEST(PyramidRowTest, KingOnItsOwnRowMatchesItselfByAreaId) {
    PyramidRow r;
    r = row({{5, 0}, {13, 1}, {13, 2}});
    // Two Kings lie in the row, and the area id 2 picks the second one. The same King coming from
    // row 3 instead of 4 matches nothing.
    EXPECT_TRUE(r.canPlaceTheCard(card(13, Hearts, 2), 4, 4));
    EXPECT_EQ(r.queue.matchedIndex, 2);
    EXPECT_FALSE(r.canPlaceTheCard(card(13, Hearts, 2), 3, 4));
}

TEST(PyramidRowTest, RowLookups) {
    PyramidRow r;
    r = row({{3, 0}, {9, 1}, {2, 2}});
    EXPECT_EQ(r.searchTheCard(card(9, Hearts)), 1);
    EXPECT_EQ(r.searchTheCard(card(9, Spades)), -1);
    // Gives the cards from the index to the end, here two of three; an index outside the row gives
    // none.
    EXPECT_EQ(r.getCardsAt(1).size(), 2u);
    EXPECT_TRUE(r.getCardsAt(3).empty());
    EXPECT_TRUE(r.getCardsAt(-1).empty());
    r.queue.cards[0].isOpen = false;
    EXPECT_EQ(r.getTheFirstOpenCardIndex(), 1);
    EXPECT_EQ(r.getTheFirstOpenCard().number, 9);
}

}  // namespace
