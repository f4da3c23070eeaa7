#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/GameRules.h"
#include "game/InitGameType.h"
#include "game/Pyramid.h"
#include "game/RemovedCards.h"
#include "game/StockAndWaste.h"

// Sets up the cards of every game: a new deal, a table deal, a daily challenge, a replay of
// the last fresh deal, or the running game saved when the app was last closed. The game table
// builds its on-screen areas from copies of the areas dealt here.
struct DealDeck;
class PyramidSolver;

class Dealer {
public:
    // The running game's record and the replay deal are kept in the settings store under these
    // names; an older version kept them in files of the same names in the writable directory,
    // read when the store has no record yet.
    static constexpr const char* kCommonFile = "commonBak.json";
    static constexpr const char* kReplayFile = "replayBak.json";
    static constexpr int kDeckSize = 52;
    static constexpr int kStockSize = 24;
    static constexpr int kFirstGamesCount = 10;  // table entries 0..9
    static constexpr int kFirstGamesLimit = 2;   // new games 0, 1 and 2 are first-games deals
    // Stocks dealt at most for one winning deal before the last one is kept.
    static constexpr int kMaxStockDeals = 20;
    // Table pyramids tried at most for one winning deal under a recycle limit.
    static constexpr int kMaxWinDealPyramids = 10;
    // The solver's budget for one stock; a stock it cannot decide within this is dealt again.
    static constexpr int64_t kStockCheckStates = 1'000;
    // What setting up one stock's search costs, counted as states.
    static constexpr int64_t kStockTryStates = 1'000;
    // The whole search of one deal for a winning stock, all its stocks and pyramids together,
    // while the player waits (under 70 ms on the build machine even for three cards a turn
    // without a recycle; bench_dealing): no stock is tried that could end past it. It counts
    // states, not seconds, so a deal depends on its seed alone, never on the machine. When it
    // is spent the deal is kept with the first stock the solver could not decide (it may well
    // be won), else with the last one.
    static constexpr int64_t kStockSearchStates = 400'000;

    Dealer();
    virtual ~Dealer();
    Dealer(const Dealer&) = delete;
    Dealer& operator=(const Dealer&) = delete;

    [[nodiscard]] virtual InitGameType getInitGameType() const { return initGameType_; }
    virtual void setInitGameType(InitGameType type) { initGameType_ = type; }
    [[nodiscard]] virtual RemovedCards getCollectCardArea() const { return collectArea_; }
    [[nodiscard]] virtual Pyramid getPlaceCardArea() const { return placeArea_; }
    [[nodiscard]] virtual StockAndWaste getHandCardArea() const { return handArea_; }

    // Sets up one game of the current type, under the rules the player has chosen; a daily
    // challenge under the default rules, so that every player plays it alike.
    void init();
    // Sets up the deal of a deal code as a fresh game (counted as played, kept for a replay),
    // under the code's draw mode without a recycle limit; the draw mode is the caller's to store.
    void initDeal(const DealDeck& deal);
    // The same for the deal of a game number, under its rules.
    void initDeal(const DealDeck& deal, const GameRules& rules);
    // The rules the last fresh deal was made for (a winning deal is winnable under them); the
    // game table plays the game by them. Meaningless after a resume, whose rules were saved.
    [[nodiscard]] const GameRules& rules() const { return rules_; }
    // Empties the collect area, the hand and the pyramid (the used first-games deals stay).
    void clear();

    // The cards not dealt yet; empty after every fresh deal (the stock takes the last 24).
    [[nodiscard]] const std::vector<Card>& remainingDeck() const { return deck_; }
    // The first-games table entries dealt by this manager, in order.
    [[nodiscard]] const std::vector<int>& usedFirstGames() const { return usedFirstGames_; }

    // The text of the replay deal: the store's record, else an older version's file; "" when
    // there is none.
    [[nodiscard]] static std::string replayText();

private:
    void initEachArea();
    void bakReplayCards();

    void dealFirstGames();
    void dealNewGamePyramid();
    void dealWinDealPyramid();
    void dealPyramidFromString(const std::string& deal, bool openLastOfRow);
    void dealRandomPyramid();
    void dealNewStock();
    // Deals the stock again from the same cards until the solver can win the game under the
    // rules of the deal, at most kMaxStockDeals stocks in all; the pyramid stays.
    // false when none of them could be won and the search still has time for another pyramid.
    bool dealWinnableStock();
    // A table pyramid and a stock winnable under the rules: another pyramid when the stocks of
    // one cannot be won, at most kMaxWinDealPyramids.
    void dealWinDeal();
    // The pyramid rows of the last fresh deal, up to the first missing or empty row, and its
    // stock and waste; init has checked that they are possible.
    void restoreReplay();
    // The running game as it was saved. A save that cannot be read or holds an impossible
    // position is kept aside and the previous good save resumes; without one, an empty table.
    void restoreCommon();
    // The game saved in fileName; false (and an empty table) when it cannot be read or is
    // impossible. A missing file is an empty table.
    bool restoreCommonFrom(const std::string& fileName);
    // The deal saved for replay into place and hand; false (one log line) when it is impossible.
    bool readReplay(Pyramid& place, StockAndWaste& hand) const;

    Card takeFromDeck(int index);
    void removeFromDeck(const Card& card);

    InitGameType initGameType_ = INIT_COMMON;
    int64_t searchStates_ = 0;  // entered by the solver since init() began
    // The stock search's solver, kept from deal to deal (its tables are cleared cheaply, made
    // dearly), remade when the rules change.
    std::unique_ptr<PyramidSolver> solver_;
    GameRules rules_;
    RemovedCards collectArea_;
    Pyramid placeArea_;
    StockAndWaste handArea_;
    std::vector<Card> deck_;
    std::vector<int> usedFirstGames_;
};
