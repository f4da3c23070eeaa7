/*
 * Formats one card as a line of JSON, with the suit as its number and the flag as 0 or 1.
 */
#include "game/Card.h"

#include <cstdio>

std::string cardToSaveLine(const Card& card, bool open) {
    char line[96];
    std::snprintf(line, sizeof line, "{\"area_id\":%d,\"number\":%d,\"color\":%d,\"isOpen\":%d}",
                  card.area_id, card.number, static_cast<int>(card.color), open ? 1 : 0);
    return line;
}
