#include "game/WinnableDeals.h"

#include "game/DealTable.h"
#include "game/GameRandom.h"

WinnableDeals* WinnableDeals::share() {
    static WinnableDeals* manager = new WinnableDeals();
    return manager;
}

std::string WinnableDeals::getNewGameInfo() const {
    return DealTable::entry(DealTable::kFirstGames + GameRandom::shared().below(DealTable::kGameDeals));
}
