#pragma once

#include <string>

// Picks a winnable deal from the built-in deal table.
namespace WinnableDeals {

// The deal string of table entry 10 + (random mod 1000).
[[nodiscard]] std::string getNewGameInfo();

}  // namespace WinnableDeals
