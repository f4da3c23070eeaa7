/*
 * Checks which places of a pyramid count as uncovered, which row offers a partner to a moving
 * card, and how rows take removals and bad indexes. Each test fills a fresh area through the
 * helper and then queries it. Place i of a row lies under places i and i + 1 of the next row,
 * matched by area_id and not by position in the pile.
 */
#include <gtest/gtest.h>

#include "game/Pyramid.h"

namespace {

// Builds a pyramid from rows of (number, area_id); rows not given stay empty.
Pyramid pyramid(const std::vector<std::vector<std::pair<int, int>>>& rows) {
    Pyramid area;
    for (size_t r = 0; r < rows.size(); ++r) {
        CardPile q;
        for (auto [number, areaId] : rows[r]) q.pushBack(Card(number, Clubs, true, areaId));
        area.initQueue(static_cast<int>(r), q);
    }
    return area;
}

TEST(PyramidTest, BottomRowIsAlwaysExposed) {
    // Place 2 of row 5 lies under the cards at 2 and 3 of row 6, while place 0 would need 0 or 1
    // there, so it is free although it holds no card.
    Pyramid area = pyramid({{}, {}, {}, {}, {}, {{4, 2}}, {{6, 2}, {8, 3}}});
    EXPECT_TRUE(area.canPlaceTheCard(6, 0));
    EXPECT_TRUE(area.canPlaceTheCard(6, 99));
    EXPECT_FALSE(area.canPlaceTheCard(5, 2));
    EXPECT_TRUE(area.canPlaceTheCard(5, 0));
    EXPECT_FALSE(area.canPlaceTheCard(-1, 0));
}

// A moving card with area_id -1 comes from outside the pyramid and passes 0 as fromRow; an
// expectedRow of -1 means no partner.
struct PartnerCase {
    const char* name;
    std::vector<std::vector<std::pair<int, int>>> rows;
    Card moving;
    int fromRow;
    int expectedRow;
};

TEST(PyramidTest, TryToPlaceTheCardPrefersTheLowestExposedPartner) {
    // Rows are tried from the bottom up, and only the first matching card of a row counts: in the
    // second case the Ace at place 0 is covered, so the free one at place 3 is not found.
    const std::vector<PartnerCase> cases = {
        {"CoveredAceInRow3IsPassedForExposedAceInRow2",
         {{}, {}, {{1, 1}}, {{1, 0}}, {{5, 0}, {5, 1}}},
         Card(12, Hearts, true, -1),
         0,
         2},
        {"RowWhoseFirstAceIsCoveredIsSkippedEvenWithAFreeAceLater",
         {{}, {}, {}, {{1, 0}, {1, 3}}, {{5, 0}}, {}, {}},
         Card(12, Hearts, true, -1),
         0,
         -1},
        {"BottomRowWins", {{}, {}, {}, {}, {{1, 0}}, {}, {{1, 3}}}, Card(12, Hearts, true, -1), 0, 6},
        {"ExposedKingOnItsOwnRowIsItsOwnPartner",
         {{}, {}, {}, {}, {{13, 2}}, {{4, 0}}},
         Card(13, Spades, true, 2),
         4,
         4},
        {"KingFromTheWasteFindsNoPartner",
         {{{13, 0}}, {}, {}, {}, {{13, 2}}},
         Card(13, Spades, true, -1),
         0,
         -1},
    };
    for (auto c : cases) {
        Pyramid area = pyramid(c.rows);
        EXPECT_EQ(area.tryToPlaceTheCard(c.moving, c.fromRow), c.expectedRow) << c.name;
    }
}

TEST(PyramidTest, BadRowIndexesAreTolerated) {
    Pyramid area = pyramid({{{3, 0}}});
    EXPECT_TRUE(area.removeCardsAt(7, 0).empty());
    EXPECT_TRUE(area.removeCardsAt(-1, 0).empty());
    EXPECT_EQ(area.cardCount(), 1);
    EXPECT_EQ(area.searchTheCardAt(Card(3, Clubs, true, 0), 9), -1);
    EXPECT_TRUE(area[7].isEmpty());
    EXPECT_TRUE(area.getAllOpenCardsAt(-2).empty());
    // A card added to a row that does not exist is dropped, so the count stays 1.
    area.addCardsAt(8, {Card(4, Clubs, true, 0)});
    EXPECT_EQ(area.cardCount(), 1);
}

TEST(PyramidTest, RemovingACardKeepsTheOthersInOrder) {
    Pyramid area = pyramid({{}, {{2, 0}, {9, 1}}});
    std::vector<Card> removed = area.removeCardsAt(1, 0);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].number, 2);
    EXPECT_EQ(area[1].size(), 1);
    EXPECT_EQ(area[1][0].area_id, 1);
    // The 9 moves up to index 0 but keeps area_id 1; the search finds it despite another open flag
    // and area_id.
    EXPECT_EQ(area.searchTheCardAt(Card(9, Clubs, false, 5), 1), 0);
}

}  // namespace
