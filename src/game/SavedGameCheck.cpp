#include "game/SavedGameCheck.h"

#include <array>

namespace SavedGameCheck {

namespace {

constexpr int kRanks = 13;
constexpr int kSuits = 4;

}  // namespace

// Why a restored position cannot come from any game, or an empty text when it can. Every card
// must be a real card that appears once (so there are at most 52), and each pyramid row must
// hold at most row + 1 cards whose places lie in 0..row, each place once. The places need not
// increase: undo lays a card back at the end of its row, and the row is saved in that order.
std::string whyImpossible(const Pyramid& place, const StockAndWaste& hand) {
    std::array<bool, kRanks * kSuits> seen{};
    auto checkCard = [&seen](const Card& c) -> std::string {
        if (c.number < 1 || c.number > kRanks) return "rank " + std::to_string(c.number);
        const int suit = static_cast<int>(c.color);
        if (suit < 0 || suit >= kSuits) return "suit " + std::to_string(suit);
        bool& was = seen[static_cast<size_t>((c.number - 1) * kSuits + suit)];
        if (was) return "card " + std::to_string(suit) + "-" + std::to_string(c.number) + " twice";
        was = true;
        return "";
    };
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        const CardPile row = place[r];
        if (row.size() > r + 1) return "row " + std::to_string(r + 1) + " too long";
        std::array<bool, Pyramid::kRowCount> placeTaken{};
        for (const Card& c : row.cards) {
            if (c.area_id < 0 || c.area_id > r || placeTaken[static_cast<size_t>(c.area_id)])
                return "place " + std::to_string(c.area_id) + " in row " + std::to_string(r + 1);
            placeTaken[static_cast<size_t>(c.area_id)] = true;
            if (std::string why = checkCard(c); !why.empty()) return why;
        }
    }
    for (const CardPile& pile : {hand.getClosedQueue(), hand.getOpenQueue()})
        for (const Card& c : pile.cards)
            if (std::string why = checkCard(c); !why.empty()) return why;
    return "";
}

}  // namespace SavedGameCheck
