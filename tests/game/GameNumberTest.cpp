#include <gtest/gtest.h>

#include <string>

#include "game/GameNumber.h"
#include "game/SolverPosition.h"

namespace {

// Game 2027 under Classic: the first row-by-row pyramid cards and the first stock cards, as the
// x86-64 build dealt them.
constexpr const char* kExpected = "Ah 9d 6d Qs 3s 7c 9s | 7s 3h Kh 2h 2s ";

std::vector<GameRules> everyRuleSet() {
    std::vector<GameRules> all;
    for (int code = 0; code < GameRules::kCount; ++code) all.push_back(*GameRules::fromCode(code));
    return all;
}

TEST(GameNumberTest, ANumberRoundTripsItsSeedAndRulesInTwelveDigitsAtMost) {
    for (const uint32_t seed : {0u, 1u, 7u, 123'456'789u, GameNumber::kMaxSeed}) {
        for (const GameRules& rules : everyRuleSet()) {
            const GameNumber number{seed, rules};
            const std::string text = number.text();
            SCOPED_TRACE(text);
            EXPECT_LE(text.size(), static_cast<size_t>(GameNumber::kMaxDigits));
            const GameNumber::ParseResult read = GameNumber::parse(text);
            ASSERT_TRUE(read.number.has_value()) << read.error;
            EXPECT_EQ(*read.number, number);
            EXPECT_TRUE(read.number->deal().isWholeDeck());
            EXPECT_EQ(read.number->deal().drawThree, rules.drawThree());
        }
    }
    // Spaces and dashes a player groups the digits with are ignored.
    const std::string text = GameNumber{987'654, GameRules::expert()}.text();
    EXPECT_EQ(GameNumber::parse(text.substr(0, 3) + " " + text.substr(3, 3) + "-" + text.substr(6)).number,
              (GameNumber{987'654, GameRules::expert()}));
}

// The portable generator deals the same cards for a number on every machine the project builds
// for (the cross-compiled and browser builds run this test too).
TEST(GameNumberTest, ANumberDealsTheSameCardsEverywhere) {
    const GameNumber::ParseResult read = GameNumber::parse(GameNumber{2027, GameRules::classic()}.text());
    ASSERT_TRUE(read.number.has_value());
    const DealDeck deal = read.number->deal();
    std::string first, last;
    for (size_t i = 0; i < 7; ++i) first += cardText(deal.pyramid[i]) + " ";
    for (size_t i = 0; i < 5; ++i) last += cardText(deal.stock[i]) + " ";
    EXPECT_EQ(first + "| " + last, kExpected);
}

TEST(GameNumberTest, AMistypedDigitOrTwoNeighboursSwappedAreRefused) {
    const std::string text = GameNumber{31'415'926, GameRules::classic()}.text();
    for (size_t i = 0; i < text.size(); ++i) {
        for (char d = '0'; d <= '9'; ++d) {
            if (d == text[i]) continue;
            std::string typo = text;
            typo[i] = d;
            EXPECT_FALSE(GameNumber::parse(typo).number.has_value()) << typo;
        }
        if (i + 1 < text.size() && text[i] != text[i + 1]) {
            std::string swapped = text;
            std::swap(swapped[i], swapped[i + 1]);
            const bool nineAndNought = (text[i] == '0' && text[i + 1] == '9') || (text[i] == '9' && text[i + 1] == '0');
            if (!nineAndNought) {
                EXPECT_FALSE(GameNumber::parse(swapped).number.has_value()) << swapped;
            }
        }
    }
}

TEST(GameNumberTest, WhatIsNotANumberGetsOneLine) {
    for (const char* typed : {"", "7", "12a45", "1234567890123", "99999999999999"}) {
        const GameNumber::ParseResult read = GameNumber::parse(typed);
        EXPECT_FALSE(read.number.has_value()) << typed;
        EXPECT_FALSE(read.error.empty()) << typed;
    }
    // Twelve digits with a right check digit but a seed beyond the largest.
    const std::string body = "99999999999";
    for (char check = '0'; check <= '9'; ++check) {
        EXPECT_FALSE(GameNumber::parse(body + check).number.has_value());
    }
}

}  // namespace
