#pragma once

#include <string>

// A suit, stored as an int; the red suits are exactly the odd values.
enum CardColor : int {
    Spades = 0,
    Hearts = 1,
    Clubs = 2,
    Diamonds = 3,
};

// One playing card: a plain value copied everywhere. The field names are the keys of the
// saved-game files. The invalid card (number 0, every field zero) stands for "no card".
struct Card {
    int area_id = 0;  // place in its pyramid row, 0-based from the left; -1 in stock and waste
    int number = 0;   // rank 1..13 (1 Ace, 11 Jack, 12 Queen, 13 King); 0 is the invalid card
    CardColor color = Spades;
    bool isOpen = false;  // face up

    static constexpr int kKing = 13;
    static constexpr int kPairSum = 13;

    Card() = default;
    Card(int number, CardColor color, bool isOpen, int area_id)
        : area_id(area_id), number(number), color(color), isOpen(isOpen) {}

    [[nodiscard]] bool isInvalidCard() const { return number == 0; }
    [[nodiscard]] bool isKing() const { return number == kKing; }
    [[nodiscard]] bool isRed() const { return (static_cast<int>(color) & 1) != 0; }
    // Both black or both red.
    [[nodiscard]] bool isColorAlike(const Card& other) const { return isRed() == other.isRed(); }
    // Two cards pair when their ranks add up to 13.
    [[nodiscard]] bool pairsWith(const Card& other) const { return number + other.number == kPairSum; }

    // Rank and suit only: the Five of Hearts in the stock equals the one in the pyramid.
    bool operator==(const Card& other) const { return number == other.number && color == other.color; }
};

// The saved-game line of one card, {"area_id":A,"number":N,"color":C,"isOpen":O}, with the open
// flag written as given rather than the card's own.
std::string cardToSaveLine(const Card& card, bool open);
