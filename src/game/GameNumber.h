#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/DealCode.h"
#include "game/GameRules.h"

struct GameNumberRead;

// A deal named by a short number a player can type and pass on: the seed the portable
// generator shuffles the deck with and the rules it is played by, as at most 12 digits, the
// last of which checks the others (a mistyped digit or two neighbours swapped are caught). The
// same number deals the same game under the same rules on every machine. Deals from elsewhere
// keep the 47-letter deal code (DealCode).
struct GameNumber {
    static constexpr int kMaxDigits = 12;
    static constexpr uint32_t kMaxSeed = 0x7fff'ffff;  // seeds 0 .. 2^31 - 1 (stored as an int)

    uint32_t seed = 0;
    GameRules rules;

    // The digits, without leading zeros.
    [[nodiscard]] std::string text() const;
    // The deal: the whole deck shuffled with the seed, 28 cards to the pyramid, 24 to the stock.
    [[nodiscard]] DealDeck deal() const;

    using ParseResult = GameNumberRead;
    // Reads what the player typed; spaces and dashes between the digits are ignored.
    static ParseResult parse(std::string_view typed);

    // The number as one value (seed and rules), as "msgPlayGameNumber" carries it, and back.
    [[nodiscard]] int64_t packed() const;
    static std::optional<GameNumber> unpack(int64_t value);
    // Posted with packed() to deal the game of a number on the table.
    static constexpr const char* kPlayMessage = "msgPlayGameNumber";

    // Kept with the deal on the table when it was dealt from this number (the store's
    // kLastGameNumber): the boards show it and copy it, Ctrl+C on the table copies it.
    void keepAsLastDeal() const;
    // The number of the deal on the table, if it was dealt from one: the kept number counts
    // only while the replay deal is still its deal, so any other deal since forgets it.
    static std::optional<GameNumber> ofLastDeal();
    // What a player passes on for the deal on the table: its number, else its deal code in
    // groups; "" when the table has no fresh deal.
    static std::string shareTextOfLastDeal(bool drawThree);
    static constexpr const char* kLastGameNumber = "strgLastGameNumber";

    bool operator==(const GameNumber& other) const = default;
};

// What reading a typed game number gave.
struct GameNumberRead {
    std::optional<GameNumber> number;
    std::string error;  // one line for the player when the number is refused
};
