#include "game/Dealer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/ChallengeDeal.h"
#include "game/DealCode.h"
#include "game/DealStrings.h"
#include "game/DealTable.h"
#include "game/GameRandom.h"
#include "game/OnlineConfig.h"
#include "game/PyramidSolver.h"
#include "game/SavedGame.h"
#include "game/SavedGameCheck.h"
#include "game/SavedGameFile.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "game/WinnableDeals.h"

namespace {

namespace keys = SettingsKeys;

constexpr int kPercent = 100;
constexpr int kMinWinningRate = 1;
constexpr int kMaxWinningRate = 99;
constexpr int kSuits = 4;
// Far more than the solver needs to win a dealt game; a smaller table than a full analysis
// uses, since a deal is checked at once while the player waits.
// A stock's search is small: a small table holds it.
constexpr SolverLimits kStockCheckLimits{Dealer::kStockCheckStates, 0, 13};

engine::SettingsStore* store() { return engine::SettingsStore::share(); }

std::string placeKey(int row) { return "place_" + std::to_string(row + 1); }

// Ace of spades, Ace of hearts, Ace of clubs, Ace of diamonds, Two of spades, ... King of diamonds.
std::vector<Card> fullDeck() {
    std::vector<Card> deck;
    deck.reserve(Dealer::kDeckSize);
    for (int i = 0; i < Dealer::kDeckSize; ++i)
        deck.emplace_back(i / kSuits + 1, static_cast<CardColor>(i % kSuits), false, 0);
    return deck;
}

// The decimal value of "winning_rate"; missing, malformed or outside 1..99 reads as 0.
int winningRate() {
    const std::string text = OnlineConfig::value("in_app_opts", "winning_rate");
    if (text.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE) return 0;
    return value >= kMinWinningRate && value <= kMaxWinningRate ? static_cast<int>(value) : 0;
}

}  // namespace

Dealer::Dealer() = default;

Dealer::~Dealer() = default;

void Dealer::init() {
    searchStates_ = 0;
    deck_ = fullDeck();
    rules_ = initGameType_ == INIT_CHALLENGE ? GameRules() : GameRules::chosen();
    if (initGameType_ == INIT_REPLAY) {
        Pyramid place;
        StockAndWaste hand;
        // An impossible replay deal is never played (it would be saved as the running game):
        // it is kept aside and a new game is dealt.
        if (!readReplay(place, hand)) {
            if (const std::optional<std::string> text = store()->getText(kReplayFile)) {
                store()->setText(std::string(kReplayFile) + ".damaged", *text);
                store()->setText(kReplayFile, "");
            } else {
                SavedGameFile::share()->keepAside(kReplayFile);
            }
            initGameType_ = INIT_NEW_GAME;
        }
    }
    initEachArea();
    const InitGameType type = initGameType_;
    if (type == INIT_NEW_GAME || type == INIT_CHALLENGE || type == INIT_WIN_DEAL) {
        bakReplayCards();
        store()->setBool(keys::kCurrentGameIsChallenge, type == INIT_CHALLENGE);
    }
}

void Dealer::initDeal(const DealDeck& deal) { initDeal(deal, GameRules(deal.drawThree)); }

void Dealer::initDeal(const DealDeck& deal, const GameRules& rules) {
    initGameType_ = INIT_NEW_GAME;
    rules_ = rules;
    deck_.clear();
    clear();
    deal.toAreas(placeArea_, handArea_);
    const std::string played = StatisticsKeys::key(keys::kTotalPlayNum, rules_);
    store()->setInt(played, keys::counterPlus(keys::readCounter(played), 1));
    bakReplayCards();
    store()->setBool(keys::kCurrentGameIsChallenge, false);
}

void Dealer::clear() {
    collectArea_.clear();
    handArea_.clear();
    placeArea_.clear();
}

void Dealer::initEachArea() {
    const std::string playedKey = StatisticsKeys::key(keys::kTotalPlayNum, rules_);
    const int played = keys::readCounter(playedKey);
    const int newGames = keys::readCounter(keys::kNewGameNum);
    const int challenges = keys::readCounter(keys::kDailyChallengeNum);
    const InitGameType type = initGameType_;
    if (type != INIT_COMMON) store()->setInt(playedKey, keys::counterPlus(played, 1));

    const bool newDeal = type == INIT_NEW_GAME || type == INIT_WIN_DEAL;
    if (newDeal && newGames <= kFirstGamesLimit) {
        dealFirstGames();
        store()->setInt(keys::kNewGameNum, keys::counterPlus(newGames, 1));
        return;
    }
    switch (type) {
        case INIT_NEW_GAME:
            dealNewGamePyramid();
            dealNewStock();
            break;
        case INIT_WIN_DEAL:
            dealWinDeal();
            break;
        case INIT_CHALLENGE:
            dealPyramidFromString(ChallengeDeal::dealOfDate(ChallengeDeal::playedDate()), false);
            dealWinnableStock();
            break;
        case INIT_REPLAY:
            restoreReplay();
            break;
        case INIT_COMMON:
            restoreCommon();
            break;
        default:
            engine::Log::debug("[deal] no game of kind %d; the table stays empty", static_cast<int>(type));
            break;
    }
    if (newDeal) store()->setInt(keys::kNewGameNum, keys::counterPlus(newGames, 1));
    if (type == INIT_CHALLENGE) store()->setInt(keys::kDailyChallengeNum, keys::counterPlus(challenges, 1));
}

void Dealer::bakReplayCards() {
    const std::string content =
        "{\n" + collectArea_.cardsText() + handArea_.cardsText() + placeArea_.cardsText() + "\n}";
    store()->setText(kReplayFile, content);
}

std::string Dealer::replayText() {
    if (std::optional<std::string> text = store()->getText(kReplayFile)) return *text;
    const SavedGameFile* io = SavedGameFile::share();
    if (!io->holdsDocument(kReplayFile)) return "";
    return engine::FileSystem::share()->readFile(io->pathOf(kReplayFile)).value_or("");
}

void Dealer::dealFirstGames() {
    // Only ten deals exist; once a long run has used all of them the draw starts over rather
    // than searching for an unused one for ever.
    if (usedFirstGames_.size() >= static_cast<size_t>(kFirstGamesCount)) usedFirstGames_.clear();
    int k = 0;
    do {
        k = GameRandom::shared().below(kFirstGamesCount);
    } while (std::find(usedFirstGames_.begin(), usedFirstGames_.end(), k) != usedFirstGames_.end());
    usedFirstGames_.push_back(k);
    dealPyramidFromString(DealTable::entry(k), true);
    if (dealWinnableStock()) return;
    deck_ = fullDeck();
    placeArea_.clear();
    handArea_.clear();
    dealWinDeal();
}

void Dealer::dealNewGamePyramid() {
    const int rate = winningRate();
    if (GameRandom::shared().below(kPercent) <= rate) {
        dealPyramidFromString(WinnableDeals::getNewGameInfo(), false);
    } else {
        dealRandomPyramid();
    }
}

void Dealer::dealWinDealPyramid() {
    // Reads the rate and draws as a new game does, so that both use the generator alike, but
    // always deals from the table.
    (void)winningRate();
    (void)GameRandom::shared().below(kPercent);
    dealPyramidFromString(WinnableDeals::getNewGameInfo(), false);
}

void Dealer::dealWinDeal() {
    dealWinDealPyramid();
    // The table's pyramids are proven for recycles without limit; under a tight limit some
    // have no winnable stock among the first few, and another pyramid is tried.
    for (int pyramids = 1; !dealWinnableStock() && pyramids < kMaxWinDealPyramids; ++pyramids) {
        deck_ = fullDeck();
        placeArea_.clear();
        handArea_.clear();
        dealPyramidFromString(WinnableDeals::getNewGameInfo(), false);
    }
}

void Dealer::dealPyramidFromString(const std::string& deal, bool openLastOfRow) {
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        CardPile row(DealStrings::getCardsOfPlaceQue(deal, r));
        for (int i = 0; i < row.size(); ++i) {
            Card& card = row.cards[static_cast<size_t>(i)];
            removeFromDeck(card);
            card.area_id = i;
            card.isOpen = openLastOfRow && i + 1 == row.size();
        }
        placeArea_.initQueue(r, row);
    }
}

void Dealer::dealRandomPyramid() {
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        CardPile row;
        for (int i = 0; i <= r && !deck_.empty(); ++i) {
            Card card = takeFromDeck(GameRandom::shared().below(static_cast<int>(deck_.size())));
            card.area_id = i;
            card.isOpen = false;
            row.pushBack(card);
        }
        placeArea_.initQueue(r, row);
    }
}

void Dealer::dealNewStock() {
    CardPile stock;
    for (int i = 0; i < kStockSize; ++i) {
        if (deck_.empty()) continue;
        Card card = takeFromDeck(GameRandom::shared().below(static_cast<int>(deck_.size())));
        card.area_id = -1;
        card.isOpen = false;
        stock.pushBack(card);
    }
    handArea_.init(stock, CardPile());
}

bool Dealer::dealWinnableStock() {
    const std::vector<Card> cards = deck_;
    const SolverRules rules = rules_.solverRules();
    if (!solver_ || solver_->rules().drawCount != rules.drawCount ||
        solver_->rules().recycleLimit != rules.recycleLimit)
        solver_ = std::make_unique<PyramidSolver>(rules, kStockCheckLimits);
    PyramidSolver& solver = *solver_;
    std::optional<StockAndWaste> undecided;
    for (int dealt = 1;; ++dealt) {
        dealNewStock();
        const SolverResult result = solver.solve(placeArea_, handArea_);
        // A try costs its setup as well as its states.
        searchStates_ += result.states + kStockTryStates;
        if (result.verdict == SolverVerdict::Winnable) return true;
        if (result.verdict == SolverVerdict::Unknown && !undecided) undecided = handArea_;
        // The player is waiting: no stock is tried that could end past the search's budget.
        if (searchStates_ + kStockCheckStates + kStockTryStates > kStockSearchStates) {
            engine::Log::debug("[deal] no winnable stock found within %lld states; keeping %s",
                               static_cast<long long>(searchStates_),
                               undecided ? "one not decided" : "the last one");
            if (undecided) handArea_ = *undecided;
            return true;
        }
        if (dealt >= kMaxStockDeals) {
            engine::Log::debug("[deal] no winnable stock in %d deals; keeping %s", dealt,
                               undecided ? "one not decided" : "the last one");
            if (undecided) handArea_ = *undecided;
            return false;
        }
        deck_ = cards;
    }
}

bool Dealer::readReplay(Pyramid& place, StockAndWaste& hand) const {
    const std::string text = replayText();
    for (int r = 0; r < Pyramid::kRowCount; ++r) {
        CardPile row(SavedGame::cardsUnder(text, placeKey(r)));
        if (row.isEmpty()) break;
        row.openTheLastCard();
        place.initQueue(r, row);
    }
    hand.init(CardPile(SavedGame::cardsUnder(text, "hand_closed")),
              CardPile(SavedGame::cardsUnder(text, "hand_open")));
    const std::string why = SavedGameCheck::whyImpossible(place, hand);
    if (why.empty()) return true;
    engine::Log::warning("[saves] %s holds no possible deal (%s); dealing a new game instead", kReplayFile,
                         why.c_str());
    return false;
}

void Dealer::restoreReplay() { readReplay(placeArea_, handArea_); }

bool Dealer::restoreCommonFrom(const std::string& fileName) {
    const SavedGameFile* io = SavedGameFile::share();
    if (io->exists(fileName) && !io->holdsDocument(fileName)) {
        engine::Log::warning("[saves] %s cannot be read", fileName.c_str());
        return false;
    }
    for (int r = 0; r < Pyramid::kRowCount; ++r)
        placeArea_.initQueue(r, CardPile(io->readCardByKey(fileName, placeKey(r))));
    handArea_.init(CardPile(io->readCardByKey(fileName, "hand_closed")),
                   CardPile(io->readCardByKey(fileName, "hand_open")));
    if (const std::string why = SavedGameCheck::whyImpossible(placeArea_, handArea_); !why.empty()) {
        engine::Log::warning("[saves] %s holds no possible game (%s)", fileName.c_str(), why.c_str());
        placeArea_.clear();
        handArea_.clear();
        return false;
    }
    // Carried over into the store, numbers and all when the file has them: from here on the
    // store's record is the game.
    if (const std::optional<std::string> text = engine::FileSystem::share()->readFile(io->pathOf(fileName)))
        store()->setText(kCommonFile, *text);
    return true;
}

void Dealer::restoreCommon() {
    if (const std::optional<std::string> text = store()->getText(kCommonFile)) {
        const std::optional<SavedGame> saved = SavedGame::read(*text);
        const std::string why =
            saved ? SavedGameCheck::whyImpossible(saved->place, saved->hand) : "unreadable";
        if (why.empty()) {
            placeArea_ = saved->place;
            handArea_ = saved->hand;
            return;
        }
        // Kept aside before anything is written over it; the table stays empty.
        engine::Log::warning("[saves] the saved game cannot be resumed (%s); it is kept as %s.damaged",
                             why.c_str(), kCommonFile);
        store()->setText(std::string(kCommonFile) + ".damaged", *text);
        return;
    }
    // An older version's files, read once: from the first save on the record is in the store.
    SavedGameFile* io = SavedGameFile::share();
    const bool saved = io->exists(kCommonFile);
    if (saved && restoreCommonFrom(kCommonFile)) return;
    // The running game is damaged or gone: it is kept aside, and the save before it resumes.
    if (saved) io->keepAside(kCommonFile);
    const std::string previous = SavedGameFile::previousName(kCommonFile);
    if (io->exists(previous) && restoreCommonFrom(previous)) {
        engine::Log::warning("[saves] resuming the save before it, %s", previous.c_str());
        return;
    }
}

Card Dealer::takeFromDeck(int index) {
    const auto at = deck_.begin() + index;
    const Card card = *at;
    deck_.erase(at);
    return card;
}

void Dealer::removeFromDeck(const Card& card) {
    const auto at = std::find(deck_.begin(), deck_.end(), card);
    if (at != deck_.end()) deck_.erase(at);
}
