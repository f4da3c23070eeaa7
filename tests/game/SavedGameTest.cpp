#include <gtest/gtest.h>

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
    game.undo = {UndoRecord::forTurn(1, Card(11, Clubs, false, -1)),
                 UndoRecord::forPartner(PLACE, 6, Card(5, Spades, true, 0), 5),
                 UndoRecord::forMovedCard(HAND_OPEN, 0, PLACE, 6, Card(8, Hearts, true, -1), 5, true)};
    return game;
}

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
    ASSERT_EQ(back->undo.size(), game.undo.size());
    for (size_t i = 0; i < game.undo.size(); ++i) {
        SCOPED_TRACE(i);
        const UndoRecord& a = back->undo[i];
        const UndoRecord& b = game.undo[i];
        EXPECT_EQ(
            std::tie(a.resArea, a.resQueIndex, a.destArea, a.destQueIndex, a.cardNum, a.score, a.reopen),
            std::tie(b.resArea, b.resQueIndex, b.destArea, b.destQueIndex, b.cardNum, b.score, b.reopen));
        EXPECT_EQ(a.card, b.card);
        EXPECT_EQ(a.card.isOpen, b.card.isOpen);
    }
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

TEST(SavedGameTest, ATrailWithOneStrangeRecordIsDroppedWhole) {
    const std::string good = sample().write();
    const std::string::size_type at = good.find("\"undo\": [") + 9;
    const std::pair<const char*, std::string> strange[] = {
        {"too few fields", "[1,2,3],"},
        {"a text", "[1,0,2,0,1,0,5,0,0,0,\"x\"],"},
        {"no cards", "[1,0,2,0,0,0,5,0,0,0,0],"},
    };
    for (const auto& [name, record] : strange) {
        SCOPED_TRACE(name);
        std::string text = good;
        text.insert(at, record);
        const std::optional<SavedGame> back = SavedGame::read(text);
        ASSERT_TRUE(back.has_value()) << "the position itself is still read";
        EXPECT_TRUE(back->undo.empty());
    }
}

}  // namespace
