#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Card.h"

class Pyramid;
class StockAndWaste;

// One deal as it was dealt: the whole deck in order and the draw mode it is played in.
struct DealDeck {
    static constexpr int kPyramidSize = 28;
    static constexpr int kStockSize = 24;

    std::vector<Card> pyramid;  // 28 cards, row by row from the top, left to right
    std::vector<Card> stock;    // 24 cards, top of the stock first (the order they are drawn)
    bool drawThree = false;

    // The deal on the model's areas while it is still fresh: seven full rows, 24 cards in the
    // stock and an empty waste; nothing once a card has moved.
    static std::optional<DealDeck> fromAreas(const Pyramid& pyramid, const StockAndWaste& hand,
                                             bool drawThree);
    // The areas as the dealer leaves them: every card face down, the stock with its top last.
    void toAreas(Pyramid& pyramid, StockAndWaste& hand) const;
    // The whole deck in the order the portable generator shuffles it for `seed`: one seed names
    // one deal on every machine (the tests, the benchmarks and the solver tool deal so).
    static DealDeck shuffled(uint64_t seed, bool drawThree = false);

    // 52 different real cards, 28 in the pyramid and 24 in the stock.
    [[nodiscard]] bool isWholeDeck() const;
    bool operator==(const DealDeck& other) const = default;
};

// A deal written as a short code a player can pass on: 46 letters and digits that number the
// deck's order and the draw mode, and a 47th that checks the others, so that a mistyped letter
// or two letters swapped are caught instead of dealing another game. The letters are the
// digits and the capitals without I, L, O and U, which are easily misread; small letters are
// read as capitals. The same code always gives the same deal.
namespace DealCode {

inline constexpr int kLength = 47;
inline constexpr const char* kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The code of a deal; empty when the deck is not 52 different cards (28 + 24).
std::string encode(const DealDeck& deal);

struct DecodeResult {
    bool ok = false;
    DealDeck deal;
    std::string error;  // one line for the player when the code is refused
};

// The code of the last fresh deal (the deal of the game on the table: a new game, a winning
// deal, a daily deal, or the deal a replay plays again), kept in the replay file; empty when
// there is none or it holds no whole deck.
std::string ofLastDeal(bool drawThree);

// Reads a code exactly: its length, every letter and the check letter must be right, and the
// number must name a deal. Spaces, hyphens and line breaks between the letters are passed over,
// so a code copied in its groups reads back.
DecodeResult decode(const std::string& code);

// The code in groups of kGroupSize letters parted by spaces, as it is shown to be read aloud or
// copied by hand ("15SYT AX0R2 ...").
inline constexpr int kGroupSize = 5;
std::string grouped(const std::string& code);

}  // namespace DealCode
