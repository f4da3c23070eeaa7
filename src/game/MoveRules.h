#pragma once

#include "game/Card.h"
#include "game/CardSpot.h"
#include "game/Pyramid.h"
#include "game/StockAndWaste.h"

// Which cards may leave the table together, asked of a position: the game model plays its
// moves by these rules, and the on-screen areas ask the same questions of their copies.
// Two exposed cards pair when their ranks add up to 13; an exposed King leaves alone, from the
// pyramid, the stock or the waste alike. The tops of the stock and the waste are exposed.
namespace MoveRules {

// The card at a spot when it is there and exposed; the invalid card otherwise.
[[nodiscard]] Card exposedCardAt(const Pyramid& place, const StockAndWaste& hand, const CardSpot& spot);
// Whether the card at areaId of a pyramid row is exposed (the bottom row always is). A card with
// no place in the pyramid (area_id -1: the stock, the waste) is never covered.
[[nodiscard]] bool isExposed(const Pyramid& place, int row, int areaId);
// Whether two cards pair.
[[nodiscard]] bool pairs(const Card& a, const Card& b);
// Whether the cards at two spots may leave together; a spot with itself means a King alone.
[[nodiscard]] bool canRemove(const Pyramid& place, const StockAndWaste& hand, const CardSpot& moved,
                             const CardSpot& partner);
// A card carried onto the card at target (the card under the finger): target when the two
// pair, none otherwise. A King dropped anywhere is refused: it leaves alone with a tap.
[[nodiscard]] CardSpot dropPartner(const Pyramid& place, const StockAndWaste& hand, const CardSpot& moved,
                                   const CardSpot& target);
// A tapped card's partner: an exposed King is its own; otherwise the first exposed card that
// pairs with it from the bottom row up, left to right in each row, then the top of the waste,
// then the top of the stock. None for a covered card or when nothing pairs.
[[nodiscard]] CardSpot tapPartner(const Pyramid& place, const StockAndWaste& hand, const CardSpot& moved);
// The drop test of one pyramid row for a card carried there from `from`: with an index, only
// the card at that index (the card under the finger) can be its partner; with index -1 (a tap)
// the first exposed card of the row that pairs is. An exposed King finds itself on a tap: on
// its own row, or on any row when it comes from the stock or the waste. The partner's spot
// (the King's own spot for itself), or none; a covered moving card finds nothing.
[[nodiscard]] CardSpot rowPartner(const Pyramid& place, const Card& moving, const CardSpot& from, int row,
                                  int index);
// The first exposed card of a row that pairs with the card (none when there is none).
[[nodiscard]] CardSpot partnerInRow(const Pyramid& place, const Card& card, int row);

}  // namespace MoveRules
