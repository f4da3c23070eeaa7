#include <gtest/gtest.h>

#include <tuple>

#include "HandBuiltPosition.h"
#include "game/CardArea.h"
#include "game/SavedGame.h"

using handbuilt::hand;
using handbuilt::pyramid;

namespace {

SavedGame sample() {
    SavedGame game;
    game.place = pyramid({"", "", "", "", "", "QS", "5S 9C 3H"});
    game.hand = hand("AD JC", "8H");
    game.hasNumbers = true;
    game.score = 20;
    game.moves = 7;
    game.time = 95;
    game.rulesCode = 5;
    game.recyclesUsed = 1;
    game.winPending = true;
    // Before a turn of the Jack (recycles 1), and before that a pair of 8H with 5S (steps 2).
    game.undo = {UndoSnapshot{pyramid({"", "", "", "", "", "QS", "5S 9C 3H"}), hand("AD 2C", "8H JC"), 10, 0, 2},
                 UndoSnapshot{pyramid({"", "", "", "", "", "QS", "9C 3H"}), hand("AD JC", ""), 20, 1, 1}};
    game.undo[0].place.row(5)->queue.cards[0].isOpen = false;  // a face down card keeps its face
    return game;
}

// The trail as the version before snapshots wrote it: the record of a game that turned the
// Jack of Clubs onto the waste, then paired the Ace of Diamonds on the stock with the Queen of
// Spades (partner first, the moved card chained to it); 10 points.
const char* const kOldTrail =
    R"("undo": [[1,0,2,0,1,-1,11,2,1,0,0],[3,6,3,6,1,1,12,0,1,5,1],[1,0,3,6,2,-1,1,3,1,5,1]])";

TEST(SavedGameTest, ARecordReadsBackAsItWasWritten) {
    const SavedGame game = sample();
    const std::optional<SavedGame> back = SavedGame::read(game.write());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->place.cardsText(), game.place.cardsText());
    EXPECT_EQ(back->hand.cardsText(), game.hand.cardsText());
    EXPECT_TRUE(back->hasNumbers);
    EXPECT_EQ(back->score, 20);
    EXPECT_EQ(back->moves, 7);
    EXPECT_EQ(back->time, 95);
    EXPECT_EQ(back->rulesCode, 5);
    EXPECT_EQ(back->recyclesUsed, 1);
    EXPECT_TRUE(back->winPending);
    EXPECT_FALSE(back->undoDamaged);
    ASSERT_EQ(back->undo.size(), game.undo.size());
    for (size_t i = 0; i < game.undo.size(); ++i) {
        SCOPED_TRACE(i);
        const UndoSnapshot& a = back->undo[i];
        const UndoSnapshot& b = game.undo[i];
        EXPECT_EQ(std::tie(a.score, a.recyclesUsed, a.steps), std::tie(b.score, b.recyclesUsed, b.steps));
        // Every card's place and face, the order of each pile included.
        EXPECT_EQ(a.place.cardsText(), b.place.cardsText());
        EXPECT_EQ(a.hand.cardsText(), b.hand.cardsText());
    }
}

TEST(SavedGameTest, ATrailOfTheVersionBeforeSnapshotsIsReadAsItsRecords) {
    SavedGame game = sample();
    game.undo.clear();
    std::string text = game.write();
    const std::string::size_type at = text.find("\"undo_trail\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find(']', at) + 1 - at, kOldTrail);
    const std::optional<SavedGame> back = SavedGame::read(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->undo.empty());
    EXPECT_FALSE(back->undoDamaged);
    ASSERT_EQ(back->oldUndo.size(), 3u);
    const OldUndoTrail::Record& moved = back->oldUndo[2];
    EXPECT_EQ(std::tie(moved.resArea, moved.destArea, moved.destQueIndex, moved.cardNum, moved.score, moved.reopen),
              std::make_tuple(HAND_CLOSED, PLACE, 6, 2, 5, 1));
    EXPECT_EQ(moved.card, Card(1, Diamonds, true, -1));
}

TEST(SavedGameTest, AnOlderVersionsFileReadsWithoutNumbersAndWithAnEmptyTrail) {
    const SavedGame game = sample();
    const std::string old = "{\n" + game.hand.cardsText() + game.place.cardsText() + "\n}";
    const std::optional<SavedGame> back = SavedGame::read(old);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->hasNumbers);
    EXPECT_TRUE(back->undo.empty());
    EXPECT_FALSE(back->winPending);
    EXPECT_EQ(back->place.cardsText(), game.place.cardsText());
}

TEST(SavedGameTest, WhatNoGameOfOursWritesIsRefused) {
    const std::string good = sample().write();
    std::string padded = good;
    padded.insert(padded.size() - 1, std::string(SavedGame::kMaxBytes, ' '));
    const std::pair<const char*, std::string> refused[] = {
        {"empty", ""},
        {"not json", "these are not the cards"},
        {"a list", "[1, 2, 3]"},
        {"cut off", good.substr(0, good.size() / 2)},
        {"larger than a megabyte", padded},
    };
    for (const auto& [name, text] : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SavedGame::read(text).has_value());
    }
    // The same text within the limit is a game.
    EXPECT_TRUE(SavedGame::read(good).has_value());
}

// A trail with one entry not of our making is dropped whole, and said to be damaged; the
// position itself is still read.
TEST(SavedGameTest, ATrailWithOneStrangeEntryIsDroppedWhole) {
    SavedGame game = sample();
    const std::string good = game.write();
    game.undo.clear();
    std::string oldForm = game.write();
    const std::string::size_type trail = oldForm.find("\"undo_trail\"");
    oldForm.replace(trail, oldForm.find(']', trail) + 1 - trail, kOldTrail);
    struct Case {
        const char* name;
        std::string text;
        std::string after;  // inserted after the first occurrence of this
        std::string entry;
    };
    const Case strange[] = {
        {"old: too few fields", oldForm, "\"undo\": [", "[1,2,3],"},
        {"old: a text", oldForm, "\"undo\": [", "[1,0,2,0,1,0,5,0,0,0,\"x\"],"},
        {"old: no cards", oldForm, "\"undo\": [", "[1,0,2,0,0,0,5,0,0,0,0],"},
        {"a number", good, "\"undo_trail\": [", "7,"},
        {"a pile too few", good, "\"undo_trail\": [", "\"0 0 1|5S-|\","},
        {"a card not a card", good, "\"undo_trail\": [", "\"0 0 1|5X-||||||||\","},
        {"a third step", good, "\"undo_trail\": [", "\"0 0 3|5S-||||||||\","},
        {"the numbers cut", good, "\"undo_trail\": [", "\"0 0|5S-||||||||\","},
    };
    for (const Case& c : strange) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        const std::string::size_type at = text.find(c.after);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + c.after.size(), c.entry);
        const std::optional<SavedGame> back = SavedGame::read(text);
        ASSERT_TRUE(back.has_value()) << "the position itself is still read";
        EXPECT_TRUE(back->undo.empty());
        EXPECT_TRUE(back->oldUndo.empty());
        EXPECT_TRUE(back->undoDamaged);
        EXPECT_EQ(back->score, 20);
    }
    // The same entry made well is read.
    std::string text = good;
    text.insert(text.find("\"undo_trail\": [") + 15, "\"0 0 1|5S-||||||||\",");
    const std::optional<SavedGame> back = SavedGame::read(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->undo.size(), 3u);
}

}  // namespace
