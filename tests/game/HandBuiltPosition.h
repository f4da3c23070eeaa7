#pragma once

// Positions written as text for the game tests: "QH" is the Queen of Hearts, "TS" the Ten of
// Spades; ranks A 2-9 T J Q K, suits S H C D. A pyramid row is a list of tokens by area_id,
// "--" where the card has gone.

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "game/Card.h"
#include "game/Pyramid.h"
#include "game/StockAndWaste.h"

namespace handbuilt {

inline Card card(const std::string& text, int areaId = -1) {
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "SHCD";
    const auto rank = ranks.find(text.at(0));
    const auto suit = suits.find(text.at(1));
    if (rank == std::string::npos || suit == std::string::npos) return Card();
    return Card(static_cast<int>(rank) + 1, static_cast<CardColor>(suit), true, areaId);
}

inline std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Row r holds rows[r]'s tokens at area_id 0, 1, ...; rows not given are empty.
inline Pyramid pyramid(const std::array<std::string, Pyramid::kRowCount>& rows) {
    Pyramid area;
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        std::vector<Card> row;
        const auto list = tokens(rows[static_cast<size_t>(r)]);
        for (size_t a = 0; a < list.size(); ++a)
            if (list[a] != "--") row.push_back(card(list[a], static_cast<int>(a)));
        area.initQueue(r, CardPile(row));
    }
    return area;
}

// Piles listed bottom first. Stock cards lie face down but for the top; waste cards face up.
inline StockAndWaste hand(const std::string& stock, const std::string& waste) {
    CardPile closed;
    for (const auto& t : tokens(stock)) closed.pushBack(card(t));
    closed.closeAllCard();
    closed.openTheLastCard();
    CardPile open;
    for (const auto& t : tokens(waste)) open.pushBack(card(t));
    StockAndWaste area;
    area.init(closed, open);
    return area;
}

// The cards of a pile as text, bottom first: "2S 3S".
inline std::string text(const std::vector<Card>& cards) {
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "SHCD";
    std::string out;
    for (const Card& c : cards) {
        if (!out.empty()) out += ' ';
        if (c.isInvalidCard()) {
            out += "??";
            continue;
        }
        out += ranks.at(static_cast<size_t>(c.number - 1));
        out += suits.at(static_cast<size_t>(c.color));
    }
    return out;
}

inline std::string text(const CardPile& pile) { return text(pile.cards); }

}  // namespace handbuilt
