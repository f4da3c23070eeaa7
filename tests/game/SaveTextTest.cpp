/*
 * Pins the exact text that piles, the hand, the pyramid and the removed cards write for a saved
 * game. Each area writes its own named lists, and the caller joins them between braces, so commas
 * and line breaks must fit where one area's text meets the next.
 */
#include <gtest/gtest.h>

#include "game/Pyramid.h"
#include "game/RemovedCards.h"
#include "game/StockAndWaste.h"

namespace {

// The argument overrides each card's own flag: the closed Ace is written with isOpen 1. Commas
// stand only between cards, and an empty pile gives no text at all.
TEST(SaveTextTest, PileLinesForceTheOpenFlag) {
    CardPile q(std::vector<Card>{Card(1, Hearts, false, -1), Card(13, Diamonds, true, -1)});
    EXPECT_EQ(q.convertToString(true),
              "        {\"area_id\":-1,\"number\":1,\"color\":1,\"isOpen\":1},\n"
              "        {\"area_id\":-1,\"number\":13,\"color\":3,\"isOpen\":1}\n");
    EXPECT_EQ(CardPile().convertToString(true), "");
}

TEST(SaveTextTest, HandWritesStockClosedAndWasteOpen) {
    StockAndWaste hand;
    // The first pile is the stock and the second the waste. The 7 goes in open yet is written with
    // isOpen 0, because the list decides the flag.
    hand.init(CardPile(std::vector<Card>{Card(7, Clubs, true, -1)}), CardPile());
    EXPECT_EQ(hand.cardsText(),
              "    \"hand_closed\": [\n"
              "        {\"area_id\":-1,\"number\":7,\"color\":2,\"isOpen\":0}\n"
              "    ],\n"
              "    \"hand_open\": [\n"
              "    ],\n");
}

// Rows 0 to 6 become place_1 to place_7, and empty rows still get a list. The hand's text ends in
// a comma and the pyramid's does not, so the hand must come first and the pyramid last.
TEST(SaveTextTest, WholeRunningGameFileIsByteExact) {
    Pyramid place;
    place.initQueue(0, CardPile(std::vector<Card>{Card(5, Spades, false, 0)}));
    place.initQueue(6, CardPile(std::vector<Card>{Card(2, Hearts, true, 3), Card(11, Clubs, true, 6)}));
    StockAndWaste hand;
    hand.init(CardPile(), CardPile(std::vector<Card>{Card(12, Diamonds, true, -1)}));
    const std::string file = "{\n" + hand.cardsText() + place.cardsText() + "\n}";
    EXPECT_EQ(file,
              "{\n"
              "    \"hand_closed\": [\n"
              "    ],\n"
              "    \"hand_open\": [\n"
              "        {\"area_id\":-1,\"number\":12,\"color\":3,\"isOpen\":1}\n"
              "    ],\n"
              "    \"place_1\": [\n"
              "        {\"area_id\":0,\"number\":5,\"color\":0,\"isOpen\":1}\n"
              "    ],\n"
              "    \"place_2\": [\n    ],\n"
              "    \"place_3\": [\n    ],\n"
              "    \"place_4\": [\n    ],\n"
              "    \"place_5\": [\n    ],\n"
              "    \"place_6\": [\n    ],\n"
              "    \"place_7\": [\n"
              "        {\"area_id\":3,\"number\":2,\"color\":1,\"isOpen\":1},\n"
              "        {\"area_id\":6,\"number\":11,\"color\":2,\"isOpen\":1}\n"
              "    ]\n"
              "\n}");
}

// The last list ends in a comma too, so this text can't close the object.
TEST(SaveTextTest, CollectAreaWritesFourEmptyLists) {
    EXPECT_EQ(RemovedCards().cardsText(),
              "    \"collect_1\": [\n    ],\n"
              "    \"collect_2\": [\n    ],\n"
              "    \"collect_3\": [\n    ],\n"
              "    \"collect_4\": [\n    ],\n");
}

}  // namespace
