/*
 * Draws one of kGameDeals consecutive deal-table entries, starting at kFirstGames, at random; the
 * shared instance is never deleted.
 */
#include "game/NewGameManager.h"

#include "game/DealTable.h"
#include "game/GameRandom.h"

NewGameManager* NewGameManager::share() {
    static NewGameManager* manager = new NewGameManager();
    return manager;
}

std::string NewGameManager::getNewGameInfo() const {
    return DealTable::entry(DealTable::kFirstGames + GameRandom::shared().below(DealTable::kGameDeals));
}
