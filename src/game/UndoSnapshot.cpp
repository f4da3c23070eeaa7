/*
 * Matches a stored table against the present one, and turns a stored table into a line of text and
 * back. Both comparisons use the same index: a real card has a key from 0 to 51, and an array by
 * key tells which pile holds it. The text has a header of three numbers, then one section a pile,
 * and writer and reader must keep the same order: stock, waste, pyramid rows. Equality of
 * snapshots compares these texts, so a field missing from the text would not count there either.
 */
#include "game/UndoSnapshot.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "game/CardArea.h"

namespace {

constexpr int kSuits = 4;
constexpr int kDeck = 52;
// A rank's place here is the card number less 1, both in writing and in reading, so reordering it
// would change what text written before means.
constexpr const char* kRanks = "A23456789TJQK";
constexpr const char* kOpenSuits = "SHCD";    // face up
constexpr const char* kClosedSuits = "shcd";  // face down
constexpr int kMaxPlace = 9;                  // one digit a place

// Where a card lies: its pile and, within it, its index.
struct Spot {
    int area = 0;  // 0: not on the table
    int row = 0;
    int index = 0;
};

// Number 1 with color 0 gives 0, and number 13 with color 3 gives 12 * 4 + 3 = 51, the last slot.
// Callers test isReal() first, since another card could index outside the arrays.
int keyOf(const Card& c) { return (c.number - 1) * kSuits + static_cast<int>(c.color); }
bool isReal(const Card& c) { return c.number >= 1 && c.number <= Card::kKing && c.color >= 0 && c.color < kSuits; }

// A card that is found nowhere keeps area 0. Should a card lie in two piles, the one marked last
// wins.
std::array<Spot, kDeck> spotsOf(const Pyramid& place, const StockAndWaste& hand) {
    std::array<Spot, kDeck> spots{};
    const auto mark = [&spots](const std::vector<Card>& cards, int area, int row) {
        for (size_t i = 0; i < cards.size(); ++i)
            if (isReal(cards[i])) spots[static_cast<size_t>(keyOf(cards[i]))] = Spot{area, row, static_cast<int>(i)};
    };
    for (int r = 0; r < Pyramid::kRowCount; ++r) mark(place[r].cards, PLACE, r);
    mark(hand.getClosedQueue().cards, HAND_CLOSED, 0);
    mark(hand.getOpenQueue().cards, HAND_OPEN, 0);
    return spots;
}

// The spot must be on the table: area 0 would fall through to a pyramid row.
std::vector<Card> pileOf(const Pyramid& place, const StockAndWaste& hand, const Spot& at) {
    if (at.area == HAND_CLOSED) return hand.getClosedQueue().cards;
    if (at.area == HAND_OPEN) return hand.getOpenQueue().cards;
    return place[at.row].cards;
}

void appendPile(std::string& text, const std::vector<Card>& cards) {
    text += '|';
    for (const Card& c : cards) {
        const bool known = isReal(c) && c.area_id >= -1 && c.area_id <= kMaxPlace;
        text += known ? kRanks[c.number - 1] : '?';
        text += known ? (c.isOpen ? kOpenSuits : kClosedSuits)[c.color] : '?';
        text += c.area_id < 0 ? '-' : static_cast<char>('0' + std::clamp(c.area_id, 0, kMaxPlace));
    }
}

// Empty text is a valid empty pile; nullopt means malformed text.
std::optional<std::vector<Card>> pileFrom(const std::string& text) {
    if (text.size() % 3 != 0) return std::nullopt;
    std::vector<Card> cards;
    for (size_t i = 0; i < text.size(); i += 3) {
        // strchr() also finds the closing '\0' of the string it searches, hence the separate tests
        // for '\0' below: without them such a character would pass as rank 14.
        const char* rank = std::strchr(kRanks, text[i]);
        const char* open = std::strchr(kOpenSuits, text[i + 1]);
        const char* closed = std::strchr(kClosedSuits, text[i + 1]);
        const char at = text[i + 2];
        if (rank == nullptr || text[i] == '\0' || (open == nullptr && closed == nullptr) || text[i + 1] == '\0')
            return std::nullopt;
        if (at != '-' && (at < '0' || at > '0' + kMaxPlace)) return std::nullopt;
        // "Th-" reads as number 10, color 1, face down, area_id -1: the case of the suit letter
        // carries the face.
        const int suit = static_cast<int>(open != nullptr ? open - kOpenSuits : closed - kClosedSuits);
        cards.emplace_back(static_cast<int>(rank - kRanks) + 1, static_cast<CardColor>(suit), open != nullptr,
                           at == '-' ? -1 : at - '0');
    }
    return cards;
}

// Empty parts are kept, since an empty pile must still hold its position: "a||b" gives three
// parts.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts{""};
    for (const char c : text) {
        if (c == by)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

}  // namespace

std::vector<UndoRestore> UndoSnapshot::restoredOver(const Pyramid& placeNow, const StockAndWaste& handNow,
                                                    const std::vector<Card>& removedNow) const {
    const std::array<Spot, kDeck> before = spotsOf(place, hand);
    const std::array<Spot, kDeck> now = spotsOf(placeNow, handNow);
    const auto cardAt = [&](const Spot& at) { return pileOf(place, hand, at)[static_cast<size_t>(at.index)]; };
    std::vector<UndoRestore> restored;
    std::array<bool, kDeck> done{};
    // Reports a card that lay on the snapshot's table and is off the table now. The done flag
    // keeps the sweep over all keys from reporting a card of removedNow a second time.
    const auto comeBack = [&](int key) {
        const Spot& at = before[static_cast<size_t>(key)];
        if (done[static_cast<size_t>(key)] || at.area == 0 || now[static_cast<size_t>(key)].area != 0) return;
        done[static_cast<size_t>(key)] = true;
        restored.push_back({at.area, at.row, {cardAt(at)}});
    };
    for (const Card& c : removedNow)
        if (isReal(c)) comeBack(keyOf(c));
    // Catches returning cards that removedNow does not name, in key order.
    for (int key = 0; key < kDeck; ++key) comeBack(key);
    // Turned or recycled cards: those that lie on the other pile of the stock and the waste now.
    for (const int area : {HAND_CLOSED, HAND_OPEN}) {
        UndoRestore moved{area, 0, {}};
        for (const Card& c : area == HAND_CLOSED ? hand.getClosedQueue().cards : hand.getOpenQueue().cards) {
            if (!isReal(c)) continue;
            const Spot& was = now[static_cast<size_t>(keyOf(c))];
            // Area 0 is left out because comeBack() has already reported those cards. The rest
            // keep the order of the snapshot's pile.
            if (was.area != 0 && was.area != area) moved.cards.push_back(c);
        }
        if (!moved.cards.empty()) restored.push_back(std::move(moved));
    }
    return restored;
}

// The test goes one way only: cards the snapshot has and the present table lacks are expected, as
// moves remove them.
bool UndoSnapshot::holdsEveryCardOf(const Pyramid& placeNow, const StockAndWaste& handNow) const {
    const std::array<Spot, kDeck> before = spotsOf(place, hand);
    const std::array<Spot, kDeck> now = spotsOf(placeNow, handNow);
    for (int key = 0; key < kDeck; ++key)
        if (now[static_cast<size_t>(key)].area != 0 && before[static_cast<size_t>(key)].area == 0) return false;
    return true;
}

std::string UndoSnapshot::text() const {
    // A score of 120, one recycle and two steps start the line with "120 1 2".
    std::string line = std::to_string(score) + ' ' + std::to_string(recyclesUsed) + ' ' + std::to_string(steps);
    appendPile(line, hand.getClosedQueue().cards);
    appendPile(line, hand.getOpenQueue().cards);
    for (int r = 0; r < Pyramid::kRowCount; ++r) appendPile(line, place[r].cards);
    return line;
}

std::optional<UndoSnapshot> UndoSnapshot::fromText(const std::string& text) {
    const std::vector<std::string> parts = split(text, '|');
    // The header, the stock and the waste make three parts, and each pyramid row adds one.
    if (parts.size() != 2 + Pyramid::kRowCount + 1) return std::nullopt;
    UndoSnapshot snapshot;
    char rest = '\0';
    // The trailing %c must find nothing: "120 1 2x" converts four items and is refused, and so is
    // a header with fewer than three numbers.
    if (std::sscanf(parts[0].c_str(), "%d %d %d%c", &snapshot.score, &snapshot.recyclesUsed, &snapshot.steps,
                    &rest) != 3 ||
        snapshot.recyclesUsed < 0 || snapshot.steps < 1 || snapshot.steps > 2)
        return std::nullopt;
    std::vector<std::vector<Card>> piles;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::optional<std::vector<Card>> pile = pileFrom(parts[i]);
        if (!pile) return std::nullopt;
        piles.push_back(std::move(*pile));
    }
    snapshot.hand.init(CardPile(piles[0]), CardPile(piles[1]));
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        snapshot.place.initQueue(r, CardPile(piles[static_cast<size_t>(r) + 2]));
    return snapshot;
}
