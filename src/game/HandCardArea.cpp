#include "game/HandCardArea.h"

void HandCardArea::init(const CardQueue& closed, const CardQueue& open) {
    closed_.cards = closed.cards;
    open_.cards = open.cards;
}

void HandCardArea::clear() {
    closed_.clear();
    open_.clear();
}

std::string HandCardArea::bakAllCards() const {
    // The stock is always written face down and the waste face up, whatever the cards say.
    return "    \"hand_closed\": [\n" + closed_.convertToString(false) + "    ],\n" +
           "    \"hand_open\": [\n" + open_.convertToString(true) + "    ],\n";
}
