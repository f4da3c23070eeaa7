#pragma once

#include <string>
#include <vector>

#include "game/Card.h"

// Parses deal strings: the 28 pyramid cards row by row, top row first, each card the token
// "suit-rank" followed by a space, each row closed by "|". Plain functions: parsing keeps no
// state.
namespace DealStrings {

// The text of row n: the characters between the n-th and the (n+1)-th "|" (row 0 is the text
// before the first "|"). Empty for an empty deal or a row past the last "|".
[[nodiscard]] std::string getQueInfo(const std::string& deal, int n);
// The cards of one row's text, area_id counting the tokens from 0; tokens of two characters
// or fewer are skipped and tokens that give the invalid card are dropped.
[[nodiscard]] std::vector<Card> parseQueInfo(const std::string& row);
// One "suit-rank" token as a face-down card at areaId; the invalid card for a token of two
// characters or fewer. Characters other than digits and the first "-" are ignored.
[[nodiscard]] Card parseToCard(const std::string& piece, int areaId);
// parseQueInfo(getQueInfo(deal, n)).
[[nodiscard]] std::vector<Card> getCardsOfPlaceQue(const std::string& deal, int n);

}  // namespace DealStrings
