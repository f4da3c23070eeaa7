#include "game/DealCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "game/Dealer.h"
#include "game/GameRandom.h"
#include "game/Pyramid.h"
#include "game/PyramidSolverTrials.h"
#include "game/SavedGame.h"
#include "game/StockAndWaste.h"

namespace {

constexpr int kRanks = 13;
constexpr int kSuits = 4;
constexpr int kDeckSize = kRanks * kSuits;
constexpr int kRadix = 32;
constexpr int kDigits = DealCode::kLength - 1;  // the last letter is the check
// The check is a weighted sum modulo a prime below the radix. No weight is a multiple of it,
// so a single changed letter always changes the sum (unless it turns 0 into Z or back), and
// neighbouring weights differ by one, so swapping two letters next to each other does too.
constexpr int kCheckModulus = 31;
constexpr int kCheckWeights = 30;

// Place of a card in the deck order of the dealer: Ace of spades, Ace of hearts, ..., King of
// diamonds; -1 for anything that is not a card.
int deckIndex(const Card& card) {
    const int suit = static_cast<int>(card.color);
    if (card.number < 1 || card.number > kRanks || suit < 0 || suit >= kSuits) return -1;
    return (card.number - 1) * kSuits + suit;
}

Card cardAt(int index) { return Card(index / kSuits + 1, static_cast<CardColor>(index % kSuits), false, 0); }

// A card as the dealer lays it: face down, at its place in its row (-1 in the stock).
Card dealt(const Card& card, int areaId) { return Card(card.number, card.color, false, areaId); }

// The place in its row of the pyramid card at index i of the deal (rows from the top).
int placeInRow(int i) {
    int row = 0;
    while ((row + 1) * (row + 2) / 2 <= i) ++row;
    return i - row * (row + 1) / 2;
}

// An unsigned number of 256 bits, enough for 2 x 52! (about 2^227), with the few operations
// the code needs: multiply and add a small number, divide by a small number.
class WideNumber {
public:
    void mulAdd(uint32_t factor, uint32_t addend) {
        uint64_t carry = addend;
        for (uint32_t& limb : limbs_) {
            const uint64_t value = uint64_t{limb} * factor + carry;
            limb = static_cast<uint32_t>(value);
            carry = value >> 32;
        }
        overflow_ = overflow_ || carry != 0;
    }
    // Divides in place and returns the remainder.
    uint32_t divide(uint32_t divisor) {
        uint64_t rest = 0;
        for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
            const uint64_t value = (rest << 32) | *it;
            *it = static_cast<uint32_t>(value / divisor);
            rest = value % divisor;
        }
        return static_cast<uint32_t>(rest);
    }
    [[nodiscard]] bool isZero() const {
        for (uint32_t limb : limbs_)
            if (limb != 0) return false;
        return !overflow_;
    }

private:
    std::array<uint32_t, 8> limbs_{};
    bool overflow_ = false;
};

int letterValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const char* at = c != '\0' ? std::strchr(DealCode::kAlphabet, c) : nullptr;
    return at != nullptr ? static_cast<int>(at - DealCode::kAlphabet) : -1;
}

int checkOf(const std::array<int, kDigits>& digits) {
    int sum = 0;
    for (int i = 0; i < kDigits; ++i) sum += digits[static_cast<size_t>(i)] * (i % kCheckWeights + 1);
    return sum % kCheckModulus;
}

// The deck in play order: the pyramid row by row, then the stock from its top.
std::vector<Card> playOrder(const DealDeck& deal) {
    std::vector<Card> deck = deal.pyramid;
    deck.insert(deck.end(), deal.stock.begin(), deal.stock.end());
    return deck;
}

}  // namespace

std::optional<DealDeck> DealDeck::fromAreas(const Pyramid& pyramid, const StockAndWaste& hand,
                                            bool drawThree) {
    DealDeck deal;
    deal.drawThree = drawThree;
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        const CardPile row = pyramid[r];
        if (row.size() != r + 1) return std::nullopt;
        for (int place = 0; place <= r; ++place) {
            const Card* found = nullptr;
            for (const Card& card : row.cards)
                if (card.area_id == place) found = &card;
            if (found == nullptr) return std::nullopt;
            deal.pyramid.push_back(dealt(*found, place));
        }
    }
    if (!hand.getOpenQueue().isEmpty()) return std::nullopt;
    const CardPile stock = hand.getClosedQueue();
    for (auto it = stock.cards.rbegin(); it != stock.cards.rend(); ++it) deal.stock.push_back(dealt(*it, -1));
    if (!deal.isWholeDeck()) return std::nullopt;
    return deal;
}

void DealDeck::toAreas(Pyramid& pyramid, StockAndWaste& hand) const {
    pyramid.clear();
    size_t next = 0;
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        CardPile row;
        for (int place = 0; place <= r && next < this->pyramid.size(); ++place, ++next)
            row.pushBack(dealt(this->pyramid[next], place));
        pyramid.initQueue(r, row);
    }
    CardPile closed;
    for (auto it = stock.rbegin(); it != stock.rend(); ++it) closed.pushBack(dealt(*it, -1));
    hand.init(closed, CardPile());
}

DealDeck DealDeck::shuffled(uint64_t seed, bool drawThree) {
    std::vector<Card> deck = StockTrials::fullDeck();
    GameRandom(seed).shuffle(deck);
    return {{deck.begin(), deck.begin() + kPyramidSize}, {deck.begin() + kPyramidSize, deck.end()}, drawThree};
}

bool DealDeck::isWholeDeck() const {
    if (pyramid.size() != kPyramidSize || stock.size() != kStockSize) return false;
    std::array<bool, kDeckSize> seen{};
    for (const Card& card : playOrder(*this)) {
        const int index = deckIndex(card);
        if (index < 0 || seen[static_cast<size_t>(index)]) return false;
        seen[static_cast<size_t>(index)] = true;
    }
    return true;
}

std::string DealCode::encode(const DealDeck& deal) {
    if (!deal.isWholeDeck()) return "";
    // The deck's order as a number: each card's place among the cards not yet dealt, in the
    // mixed radix 52, 51, ..., 1; then the draw mode as the lowest binary digit.
    std::vector<int> left;
    for (int i = 0; i < kDeckSize; ++i) left.push_back(i);
    WideNumber number;
    int remaining = kDeckSize;
    for (const Card& card : playOrder(deal)) {
        const auto at = std::find(left.begin(), left.end(), deckIndex(card));
        number.mulAdd(static_cast<uint32_t>(remaining--), static_cast<uint32_t>(at - left.begin()));
        left.erase(at);
    }
    number.mulAdd(2, deal.drawThree ? 1 : 0);

    std::array<int, kDigits> digits{};
    for (int i = kDigits - 1; i >= 0; --i)
        digits[static_cast<size_t>(i)] = static_cast<int>(number.divide(kRadix));
    std::string code;
    for (int digit : digits) code += kAlphabet[digit];
    code += kAlphabet[checkOf(digits)];
    return code;
}

std::string DealCode::grouped(const std::string& code) {
    std::string out;
    for (size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % kGroupSize == 0) out += ' ';
        out += code[i];
    }
    return out;
}

DealCode::DecodeResult DealCode::decode(const std::string& typed) {
    std::string code;
    for (const char c : typed)
        if (c != ' ' && c != '-' && c != '\n' && c != '\r' && c != '\t') code += c;
    DecodeResult result;
    if (code.size() != static_cast<size_t>(kLength)) {
        result.error = "a deal code has " + std::to_string(kLength) + " letters and digits, this one has " +
                       std::to_string(code.size());
        return result;
    }
    std::array<int, kDigits> digits{};
    for (int i = 0; i < kLength; ++i) {
        const int value = letterValue(code[static_cast<size_t>(i)]);
        if (value < 0) {
            result.error = "'" + std::string(1, code[static_cast<size_t>(i)]) + "' (place " +
                           std::to_string(i + 1) +
                           ") is not used in deal codes: they hold the digits and the letters A to Z"
                           " without I, L, O and U";
            return result;
        }
        if (i < kDigits)
            digits[static_cast<size_t>(i)] = value;
        else if (value != checkOf(digits)) {
            result.error = "the deal code is mistyped: its last letter does not match the others";
            return result;
        }
    }
    WideNumber number;
    for (int digit : digits) number.mulAdd(kRadix, static_cast<uint32_t>(digit));
    result.deal.drawThree = number.divide(2) == 1;
    std::array<int, kDeckSize> places{};
    for (int i = kDeckSize - 1; i >= 0; --i)
        places[static_cast<size_t>(i)] =
            static_cast<int>(number.divide(static_cast<uint32_t>(kDeckSize - i)));
    if (!number.isZero()) {
        result.error = "the deal code names no deal: it is mistyped";
        return result;
    }
    std::vector<int> left;
    for (int i = 0; i < kDeckSize; ++i) left.push_back(i);
    for (int i = 0; i < kDeckSize; ++i) {
        const auto at = left.begin() + places[static_cast<size_t>(i)];
        if (i < DealDeck::kPyramidSize)
            result.deal.pyramid.push_back(dealt(cardAt(*at), placeInRow(i)));
        else
            result.deal.stock.push_back(dealt(cardAt(*at), -1));
        left.erase(at);
    }
    result.ok = true;
    return result;
}

std::string DealCode::ofLastDeal(bool drawThree) {
    const std::string text = Dealer::replayText();
    Pyramid place;
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        place.initQueue(r, CardPile(SavedGame::cardsUnder(text, "place_" + std::to_string(r + 1))));
    StockAndWaste hand;
    hand.init(CardPile(SavedGame::cardsUnder(text, "hand_closed")),
              CardPile(SavedGame::cardsUnder(text, "hand_open")));
    const std::optional<DealDeck> deal = DealDeck::fromAreas(place, hand, drawThree);
    return deal ? encode(*deal) : std::string();
}
