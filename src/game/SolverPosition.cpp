/*
 * Turns the table or a deal list into the plain position the solver works on, and writes
 * positions' faults and moves as text. The two builders copy cards without checking them;
 * problem() is the check, and an empty text from it means the position can be used. Throughout, a
 * pile's last element is its top card, and a pyramid card is identified by its row and area_id,
 * not by its index in the row's vector.
 */
#include "game/SolverPosition.h"

#include <cstdio>

#include "game/Pyramid.h"
#include "game/StockAndWaste.h"

// The piles are copied in their own order, top card last. Nothing here sets recyclesUsed, so it
// stays 0 and a caller counting recycles has to fill it in afterwards.
SolverPosition SolverPosition::fromAreas(const Pyramid& pyramid, const StockAndWaste& hand) {
    SolverPosition position;
    for (int r = 0; r < kRowCount; ++r) position.rows[static_cast<size_t>(r)] = pyramid.getAllOpenCardsAt(r);
    position.stock = hand.getClosedQueue().cards;
    position.waste = hand.getOpenQueue().cards;
    return position;
}

SolverPosition SolverPosition::fromDeal(const std::vector<Card>& pyramid,
                                        const std::vector<Card>& stockTopFirst) {
    SolverPosition position;
    size_t next = 0;
    for (int r = 0; r < kRowCount; ++r) {
        // Row r takes r + 1 cards, so row 2 gets list entries 3 to 5 with area_id 0 to 2. A short
        // list leaves the remaining places empty, and entries past the 28th are ignored.
        for (int i = 0; i <= r && next < pyramid.size(); ++i, ++next) {
            Card card = pyramid[next];
            card.area_id = i;
            position.rows[static_cast<size_t>(r)].push_back(card);
        }
    }
    // The list starts with the first card drawn while the vector ends with it, hence the reversal.
    position.stock.assign(stockTopFirst.rbegin(), stockTopFirst.rend());
    for (auto& card : position.stock) card.area_id = -1;
    return position;
}

bool SolverPosition::samePosition(const SolverPosition& other) const {
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].size() != other.rows[r].size()) return false;
        // Cards are compared index by index, so the same cards stored in another order within a
        // row make the positions differ.
        for (size_t i = 0; i < rows[r].size(); ++i)
            if (!(rows[r][i] == other.rows[r][i]) || rows[r][i].area_id != other.rows[r][i].area_id)
                return false;
    }
    return stock == other.stock && waste == other.waste && recyclesUsed == other.recyclesUsed;
}

int SolverPosition::pyramidCount() const {
    int count = 0;
    for (const auto& row : rows) count += static_cast<int>(row.size());
    return count;
}

namespace {

bool validCard(const Card& card) {
    return card.number >= 1 && card.number <= Card::kKing && card.color >= Spades && card.color <= Diamonds;
}

// Needs a card that passed validCard, or the result could fall outside the 52 marks. Rank 12 with
// color 2 gives 11 * 4 + 2 = 46.
int cardIndex(const Card& card) { return (card.number - 1) * 4 + static_cast<int>(card.color); }

}  // namespace

// Reports only the first fault met, going through the rows, then the combined pile size, then the
// piles. The marks are shared by all of them, so a card lying both in the pyramid and in the waste
// is found too.
std::string SolverPosition::problem() const {
    std::array<bool, 52> seen{};
    auto check = [&seen](const Card& card) -> std::string {
        if (!validCard(card))
            return "a card with rank " + std::to_string(card.number) + " and suit " +
                   std::to_string(static_cast<int>(card.color));
        bool& mark = seen[static_cast<size_t>(cardIndex(card))];
        if (mark) return cardText(card) + " appears twice";
        mark = true;
        return {};
    };
    for (int r = 0; r < kRowCount; ++r) {
        unsigned places = 0;
        for (const auto& card : rows[static_cast<size_t>(r)]) {
            // This range check has to come before the shifts below, since shifting by a negative
            // or too large area_id is undefined. Places 0 and 2 of a row set the mask to binary
            // 101.
            if (card.area_id < 0 || card.area_id > r) {
                return "row " + std::to_string(r) + " has a card at place " + std::to_string(card.area_id);
            }
            if (places & (1u << card.area_id)) {
                return "row " + std::to_string(r) + " has two cards at place " + std::to_string(card.area_id);
            }
            places |= 1u << card.area_id;
            if (auto why = check(card); !why.empty()) return why;
        }
    }
    if (stock.size() + waste.size() > static_cast<size_t>(kStockSize)) {
        return "stock and waste hold more than " + std::to_string(kStockSize) + " cards";
    }
    for (const auto* pile : {&stock, &waste}) {
        for (const auto& card : *pile) {
            if (auto why = check(card); !why.empty()) return why;
        }
    }
    return {};
}

bool SolverMove::operator==(const SolverMove& other) const {
    auto same = [](const SolverCardPlace& a, const SolverCardPlace& b) {
        return a.area == b.area && a.row == b.row && a.area_id == b.area_id && a.card == b.card;
    };
    if (kind != other.kind) return false;
    // Places left over in a turn or recycle do not count, nor does the second place of a King.
    if (kind == Turn || kind == Recycle) return true;
    return same(first, other.first) && (kind == King || same(second, other.second));
}

std::string cardText(const Card& card) {
    // The question mark fills index 0, so a rank indexes the text directly: 1 is A, 10 is T.
    static constexpr char kRanks[] = "?A23456789TJQK";
    static constexpr char kSuits[] = "shcd";
    if (!validCard(card)) return "??";
    return {kRanks[card.number], kSuits[card.color]};
}

namespace {

std::string placeText(const SolverCardPlace& place) {
    std::string text = cardText(place.card);
    switch (place.area) {
        case HAND_CLOSED:
            return text + " (stock)";
        case HAND_OPEN:
            return text + " (waste)";
        default: {
            // Two ints of at most 11 characters each, the 15 fixed ones and the terminator need 38
            // bytes, so nothing is cut.
            char where[48];
            std::snprintf(where, sizeof where, " (row %d, place %d)", place.row, place.area_id);
            return text + where;
        }
    }
}

}  // namespace

std::string moveText(const SolverMove& move) {
    switch (move.kind) {
        case SolverMove::Pair:
            return "pair " + placeText(move.first) + " + " + placeText(move.second);
        case SolverMove::King:
            return "king " + placeText(move.first);
        case SolverMove::Turn:
            return "turn";
        case SolverMove::Recycle:
            return "recycle";
    }
    // Reached only when kind holds a value outside the enum.
    return {};
}
