/*
 * Pins the text written for saved cards against literal strings, byte for byte, so a change in
 * spacing, key order or commas fails here. A queue yields one line for each card, the hand and
 * pyramid areas wrap such lines in named lists, and the running-game test joins both areas inside
 * braces.
 */
#include <gtest/gtest.h>

#include "game/CollectCardArea.h"
#include "game/HandCardArea.h"
#include "game/PlaceCardArea.h"

namespace {

TEST(SaveTextTest, PileLinesForceTheOpenFlag) {
    // The Ace of Hearts is closed in memory, yet passing true writes isOpen 1 for it: the argument
    // overrides the card's own flag.
    CardQueue q(std::vector<Card>{Card(1, Hearts, false, -1), Card(13, Diamonds, true, -1)});
    EXPECT_EQ(q.convertToString(true),
              "        {\"area_id\":-1,\"number\":1,\"color\":1,\"isOpen\":1},\n"
              "        {\"area_id\":-1,\"number\":13,\"color\":3,\"isOpen\":1}\n");
    EXPECT_EQ(CardQueue().convertToString(true), "");
}

TEST(SaveTextTest, HandWritesStockClosedAndWasteOpen) {
    HandCardArea hand;
    // The first queue is the stock and the second the waste. The Seven is open in memory but comes
    // out as 0 because it lies in the stock.
    hand.init(CardQueue(std::vector<Card>{Card(7, Clubs, true, -1)}), CardQueue());
    EXPECT_EQ(hand.bakAllCards(),
              "    \"hand_closed\": [\n"
              "        {\"area_id\":-1,\"number\":7,\"color\":2,\"isOpen\":0}\n"
              "    ],\n"
              "    \"hand_open\": [\n"
              "    ],\n");
}

TEST(SaveTextTest, WholeRunningGameFileIsByteExact) {
    PlaceCardArea place;
    // Rows count from 0 in code and from 1 in the file, so row 0 becomes place_1 and row 6
    // place_7.
    place.initQueue(0, CardQueue(std::vector<Card>{Card(5, Spades, false, 0)}));
    place.initQueue(6, CardQueue(std::vector<Card>{Card(2, Hearts, true, 3), Card(11, Clubs, true, 6)}));
    HandCardArea hand;
    hand.init(CardQueue(), CardQueue(std::vector<Card>{Card(12, Diamonds, true, -1)}));
    // The hand must come first: its text ends with a comma, while the last pyramid list has none
    // before the closing brace.
    const std::string file = "{\n" + hand.bakAllCards() + place.bakAllCards() + "\n}";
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

// Here even the fourth list ends with a comma, so this text needs another list after it to form
// valid JSON.
TEST(SaveTextTest, CollectAreaWritesFourEmptyLists) {
    EXPECT_EQ(CollectCardArea().bakAllCards(),
              "    \"collect_1\": [\n    ],\n"
              "    \"collect_2\": [\n    ],\n"
              "    \"collect_3\": [\n    ],\n"
              "    \"collect_4\": [\n    ],\n");
}

}  // namespace
