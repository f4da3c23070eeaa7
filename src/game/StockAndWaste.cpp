#include "game/StockAndWaste.h"

void StockAndWaste::init(const CardPile& closed, const CardPile& open) {
    closed_.cards = closed.cards;
    open_.cards = open.cards;
}

void StockAndWaste::clear() {
    closed_.clear();
    open_.clear();
}

std::string StockAndWaste::cardsText() const {
    // The stock is always written face down and the waste face up, whatever the cards say.
    return "    \"hand_closed\": [\n" + closed_.convertToString(false) + "    ],\n" +
           "    \"hand_open\": [\n" + open_.convertToString(true) + "    ],\n";
}
