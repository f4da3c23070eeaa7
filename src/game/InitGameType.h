#pragma once

// How the next game is set up (the controller sets it before Dealer::init).
enum InitGameType : int {
    INIT_COMMON = 0,     // resume the saved running game ("commonBak.json")
    INIT_NEW_GAME = 1,   // first-games deal, else a random or a table pyramid; random stock
    INIT_REPLAY = 2,     // the deal of the last fresh game again ("replayBak.json")
    INIT_CHALLENGE = 3,  // the deal of the selected daily-challenge date; random stock
    INIT_WIN_DEAL = 4,   // first-games deal, else a table pyramid; random stock
};
