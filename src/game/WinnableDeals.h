#pragma once

#include <string>

// Picks a winnable deal from the built-in deal table.
class WinnableDeals {
public:
    static WinnableDeals* share();

    // The deal string of table entry 10 + (random mod 1000).
    [[nodiscard]] std::string getNewGameInfo() const;

private:
    WinnableDeals() = default;
};
