/*
 * Draws a random deal string, skipping the table's first kFirstGames entries.
 */
#include "game/WinnableDeals.h"

#include "game/DealTable.h"
#include "game/GameRandom.h"

std::string WinnableDeals::getNewGameInfo() {
    return DealTable::entry(DealTable::kFirstGames + GameRandom::shared().below(DealTable::kGameDeals));
}
