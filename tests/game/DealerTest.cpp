/*
 * Runs the dealer through each way a game can start (new game, winning deal, daily challenge,
 * replay, resumed game) and compares the piles, the counters in the settings store and the replay
 * text with expectations built here. A test first writes the settings and seeds the shared
 * generator, then deals, since the dealer reads both while it works. Several tests repeat the
 * dealer's random draws through orderedDeck and drawFrom, so they depend on how many values are
 * drawn and in what order. Resumed games are read from commonBak.json in the writable folder,
 * while replays come from the settings store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "HandBuiltPosition.h"
#include "game/CalendarDate.h"
#include "game/DealCode.h"
#include "game/DealFixture.h"
#include "game/DealTable.h"
#include "game/Dealer.h"
#include "game/PyramidGame.h"
#include "game/PyramidSolver.h"
#include "game/SettingsKeys.h"

using testing_support::cardsOf;
using testing_support::dealStringOf;
using testing_support::LogCapture;
using testing_support::readWholeFile;
using testing_support::TempDir;
using testing_support::writeWholeFile;

namespace {

namespace keys = SettingsKeys;

// The saved-game layout written out independently of the model's writers.
std::string entryText(const std::string& key, const std::vector<Card>& cards, int open, bool last) {
    // An empty pile still gets its key and brackets, "[" and "]" on separate lines, as the collect
    // piles of a fresh deal show.
    std::string text = "    \"" + key + "\": [\n";
    for (size_t i = 0; i < cards.size(); ++i) {
        char line[128];
        // The fixed text takes 49 characters and four ints at most 44 more, so 128 is enough. The
        // open flag comes from the caller and not from the card.
        std::snprintf(line, sizeof line, "        {\"area_id\":%d,\"number\":%d,\"color\":%d,\"isOpen\":%d}",
                      cards[i].area_id, cards[i].number, static_cast<int>(cards[i].color), open);
        text += line;
        text += i + 1 < cards.size() ? ",\n" : "\n";
    }
    return text + (last ? "    ]\n" : "    ],\n");
}

std::string expectedReplayFile(const Dealer& m) {
    std::string text = "{\n";
    // The text is compared as a whole, so the order of the keys counts: four empty collect piles,
    // the stock, the waste, then the rows. Row cards are written with isOpen 1 even when they lie
    // face down on the table.
    for (int i = 1; i <= 4; ++i) text += entryText("collect_" + std::to_string(i), {}, 1, false);
    text += entryText("hand_closed", m.getHandCardArea().getClosedQueue().cards, 0, false);
    text += entryText("hand_open", m.getHandCardArea().getOpenQueue().cards, 1, false);
    for (int r = 0; r < 7; ++r)
        text += entryText("place_" + std::to_string(r + 1), m.getPlaceCardArea()[r].cards, 1, r == 6);
    // The last entry already ends its line, so a blank line stands before the closing brace.
    return text + "\n}";
}

// The running game as the table saves it: hand, then pyramid.
std::string commonFileOf(const Pyramid& place, const StockAndWaste& hand) {
    // Unlike expectedReplayFile this uses the model's own writers, so resuming from it tests that
    // the reader and the writers agree.
    return "{\n" + hand.cardsText() + place.cardsText() + "\n}";
}

// Both bounds are included. The tests ask for 0 to 9, the first games, or 10 to 1009, the game
// deals. Texts are compared, so an entry that copies another matches as well.
bool isTableEntry(const Pyramid& place, int first, int last) {
    const std::string deal = dealStringOf(place);
    for (int k = first; k <= last; ++k)
        if (DealTable::entry(k) == deal) return true;
    return false;
}

// Checks what holds for each kind of fresh deal: 28 cards in the pyramid, 24 in the stock, an
// empty waste and no card left over. Whether a row's last card is face up differs between kinds,
// so it is not checked here. A failed ASSERT leaves this helper but not the test that called it.
void expectFreshDeal(const Dealer& m) {
    EXPECT_TRUE(m.remainingDeck().empty());
    const Pyramid place = m.getPlaceCardArea();
    const StockAndWaste hand = m.getHandCardArea();
    for (int r = 0; r < 7; ++r) {
        // Has to be an ASSERT, because the loop below indexes the row up to r.
        ASSERT_EQ(place[r].size(), r + 1) << "row " << r;
        for (int i = 0; i <= r; ++i) EXPECT_EQ(place[r][i].area_id, i);
    }
    ASSERT_EQ(hand.getClosedQueue().size(), 24);
    for (const Card& c : hand.getClosedQueue().cards) {
        EXPECT_EQ(c.area_id, -1);
        EXPECT_FALSE(c.isOpen);
    }
    EXPECT_TRUE(hand.getOpenQueue().isEmpty());
    const auto cards = cardsOf(place, hand);
    EXPECT_EQ(cards.size(), 52u);
    // The multiset keeps repeats and the set drops them, so 52 in both means that the whole deck
    // is there, each card once.
    const std::set<std::pair<int, int>> distinct(cards.begin(), cards.end());
    EXPECT_EQ(distinct.size(), 52u);
}

// Under the rules the deal was made for.
bool solverWins(const Dealer& m) {
    // Any verdict other than Winnable counts as false, so a position the solver could not decide
    // fails as well as a lost one.
    PyramidSolver solver(m.rules().solverRules());
    return solver.solve(m.getPlaceCardArea(), m.getHandCardArea()).verdict == SolverVerdict::Winnable;
}

using DealerTest = testing_support::DealFixture;

// The player's real settings database in a fresh writable folder.
class DealerOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The writable path has to change before the store is opened, because the database is
        // opened in that folder. The old path and the old store are kept for TearDown.
        previousPath_ = engine::FileSystem::share()->writablePath();
        engine::FileSystem::share()->setWritablePath(dir_.path());
        previousStore_ =
            engine::SettingsStore::replaceShared(engine::SettingsStore::openInWritableDirectory());
    }
    void TearDown() override {
        // Putting the old store back first lets go of the database while its folder still exists;
        // dir_ is destroyed only after TearDown.
        engine::SettingsStore::replaceShared(std::move(previousStore_));
        engine::FileSystem::share()->setWritablePath(previousPath_);
    }
    TempDir dir_;

private:
    std::string previousPath_;
    std::unique_ptr<engine::SettingsStore> previousStore_;
};

TEST_F(DealerOnDisk, AWinningDealOnAFreshInstallIsAFirstGamesDealRecordedInTheStore) {
    GameRandom::seedShared(1);
    Dealer manager;
    manager.setInitGameType(INIT_WIN_DEAL);
    manager.init();

    // An ASSERT, since the next comparison reads element 0.
    ASSERT_EQ(manager.usedFirstGames().size(), 1u);
    const Pyramid place = manager.getPlaceCardArea();
    EXPECT_EQ(dealStringOf(place), DealTable::entry(manager.usedFirstGames()[0]));
    for (int r = 0; r < 7; ++r)
        for (int i = 0; i <= r; ++i) EXPECT_EQ(place[r][i].isOpen, i == r) << "row " << r << " card " << i;
    expectFreshDeal(manager);
    EXPECT_EQ(Dealer::replayText(), expectedReplayFile(manager));

    // Reopening the database shows what the deal counted.
    engine::SettingsStore::replaceShared(engine::SettingsStore::openInWritableDirectory());
    // The values now come from the newly opened store, so the dealer must have written them
    // through to the database. Each default differs from the expected value, so a missing key
    // fails too.
    EXPECT_EQ(engine::SettingsStore::share()->getInt(keys::kNewGameNum, 0), 1);
    EXPECT_EQ(engine::SettingsStore::share()->getInt(keys::kTotalPlayNum, 0), 1);
    EXPECT_FALSE(engine::SettingsStore::share()->getBool(keys::kCurrentGameIsChallenge, true));
}

// One kind of fresh deal with the counters expected after it; name also becomes the suffix of the
// test's name.
struct FreshKind {
    const char* name;
    InitGameType type;
    int newGamesBefore;
    int newGamesAfter;
    int challengesAfter;
    bool challenge;
};

class EveryFreshDeal : public testing_support::DealFixture,
                       public ::testing::WithParamInterface<FreshKind> {};

TEST_P(EveryFreshDeal, UsesAll52CardsCountsItselfAndSavesTheDealForReplay) {
    const FreshKind& kind = GetParam();
    // The challenge flag starts as the opposite of what is expected, so the test passes only if
    // the deal writes it. The total starts at 10 and has to reach 11 for each kind.
    store()->setInt(keys::kNewGameNum, kind.newGamesBefore);
    store()->setInt(keys::kTotalPlayNum, 10);
    store()->setBool(keys::kCurrentGameIsChallenge, !kind.challenge);
    const Dealer& m = deal(kind.type);
    expectFreshDeal(m);
    EXPECT_EQ(store()->getInt(keys::kTotalPlayNum, 0), 11);
    EXPECT_EQ(store()->getInt(keys::kNewGameNum, 0), kind.newGamesAfter);
    EXPECT_EQ(store()->getInt(keys::kDailyChallengeNum, 0), kind.challengesAfter);
    EXPECT_EQ(store()->getBool(keys::kCurrentGameIsChallenge, !kind.challenge), kind.challenge);
    EXPECT_EQ(Dealer::replayText(), expectedReplayFile(m));
}

// A count of 2 is the last that still gives a first game, and 7 lies well past that. A challenge
// leaves the new-game count at 7 and raises its own counter to 1. The names must be unique and
// made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Kinds, EveryFreshDeal,
                         ::testing::Values(FreshKind{"FirstNewGame", INIT_NEW_GAME, 0, 1, 0, false},
                                           FreshKind{"ThirdNewGame", INIT_NEW_GAME, 2, 3, 0, false},
                                           FreshKind{"LaterNewGame", INIT_NEW_GAME, 7, 8, 0, false},
                                           FreshKind{"FirstWinningDeal", INIT_WIN_DEAL, 0, 1, 0, false},
                                           FreshKind{"LaterWinningDeal", INIT_WIN_DEAL, 7, 8, 0, false},
                                           FreshKind{"DailyChallenge", INIT_CHALLENGE, 7, 7, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list of used entries has to outlive clear(), which the fixture calls before each deal;
// otherwise an entry could come up twice.
TEST_F(DealerTest, FirstGamesNeverRepeatAnEntryWithinOneRun) {
    std::set<int> entries;
    for (int game = 0; game < Dealer::kFirstGamesCount; ++game) {
        // Keeps the count at 0, 1 or 2, so each of the ten deals counts as a first game although
        // dealing raises the counter.
        store()->setInt(keys::kNewGameNum, game % 3);
        deal(game % 2 ? INIT_WIN_DEAL : INIT_NEW_GAME);
        // The newest entry is at the back of the list.
        const int k = manager_.usedFirstGames().back();
        EXPECT_EQ(dealStringOf(manager_.getPlaceCardArea()), DealTable::entry(k));
        entries.insert(k);
    }
    EXPECT_EQ(entries.size(), 10u);
    // With all ten used the draw starts over instead of searching for ever.
    store()->setInt(keys::kNewGameNum, 0);
    deal(INIT_NEW_GAME);
    EXPECT_TRUE(isTableEntry(manager_.getPlaceCardArea(), 0, 9));
}

// Each rate gets 60 new games from the same seed, so the outcome is repeatable and the ranges need
// not allow for chance failures. A game comes from the table when its draw of 0..99 is not above
// the rate: at "50" that is 51 draws in 100, or about 31 of 60 games, and at 0 it is one in 100.
TEST_F(DealerTest, TheWinningRateDecidesHowManyNewGamesComeFromTheTable) {
    const struct {
        const char* rate;
        int minTable, maxTable;  // of 60 new games
    } cases[] = {
        {"99", 60, 60},  // a draw of 0..99 is at most 99: always the table
        {"", 0, 6},      // absent: 1 percent
        {"100", 0, 6},   // outside 1..99 counts as 0
        {"-5", 0, 6},   {"junk", 0, 6}, {"50", 18, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        configureWinningRate(c.rate);
        GameRandom::seedShared(99);
        int fromTable = 0;
        for (int game = 0; game < 60; ++game) {
            // With 3 games counted the first games are over, so the rate decides.
            store()->setInt(keys::kNewGameNum, 3);
            deal(INIT_NEW_GAME);
            if (isTableEntry(manager_.getPlaceCardArea(), 10, 1009)) ++fromTable;
        }
        EXPECT_GE(fromTable, c.minTable);
        EXPECT_LE(fromTable, c.maxTable);
    }
}

// With no rate set, a new game would come from the table about once in 100 deals. Five out of five
// shows that a winning deal does not depend on the rate.
TEST_F(DealerTest, ALaterWinningDealAlwaysComesFromTheTable) {
    configureWinningRate("");
    for (int game = 0; game < 5; ++game) {
        store()->setInt(keys::kNewGameNum, 3);
        deal(INIT_WIN_DEAL);
        EXPECT_TRUE(isTableEntry(manager_.getPlaceCardArea(), 10, 1009));
    }
}

TEST_F(DealerTest, AChallengeDealsThePyramidOfItsDatesSlot) {
    // The slot is added to 10, the first game deal: 5 March 2017 falls in slot 67 and so deals
    // entry 77, and 31 December 2016 falls in slot 0.
    const struct {
        int year, month, day, entry;
    } cases[] = {{2017, 3, 5, 10 + 67}, {2016, 12, 31, 10}, {2019, 9, 6, 10 + 998}, {2020, 1, 1, 10 + 118}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        // The dealer takes the challenge's date from these three settings, so they have to be
        // written before the deal.
        store()->setInt(keys::kLastChallengeYear, c.year);
        store()->setInt(keys::kLastChallengeMonth, c.month);
        store()->setInt(keys::kLastChallengeDay, c.day);
        deal(INIT_CHALLENGE);
        EXPECT_EQ(dealStringOf(manager_.getPlaceCardArea()), DealTable::entry(c.entry));
    }
}

TEST_F(DealerTest, WinningDealsAreGivenAStockThatCanBeWonInTheChosenDrawMode) {
    // Entries 0 and 10 are the two fixed example deals, which nobody has proven winnable.
    const std::string unproven[] = {DealTable::entry(0), DealTable::entry(10)};
    int checked = 0;
    // Two draw modes with nine deals each make 18. Games 2, 5 and 8 are challenges, and the first
    // three start with a new-game count of 0 so that the winning deals among them are first games.
    for (const bool drawThree : {false, true}) {
        store()->setBool(keys::kIsDraw3, drawThree);
        for (int game = 0; game < 9; ++game) {
            SCOPED_TRACE(testing::Message() << (drawThree ? "draw three, game " : "draw one, game ") << game);
            store()->setInt(keys::kNewGameNum, game < 3 ? 0 : 5);
            store()->setInt(keys::kLastChallengeDay, game + 1);
            deal(game % 3 == 2 ? INIT_CHALLENGE : INIT_WIN_DEAL);
            const std::string pyramid = dealStringOf(manager_.getPlaceCardArea());
            // The text is compared and not an index, because the first example deal also stands in
            // the table as entry 943.
            if (pyramid == unproven[0] || pyramid == unproven[1]) continue;
            // A challenge is dealt under the default rules whatever the draw setting says; a
            // winning deal follows the setting.
            EXPECT_EQ(manager_.rules(), game % 3 == 2 ? GameRules() : GameRules(drawThree));
            EXPECT_TRUE(solverWins(manager_));
            ++checked;
        }
    }
    // Keeps the skipped pyramids from emptying the test: at least 12 of the 18 deals must have
    // gone through the solver.
    EXPECT_GE(checked, 12);
}

// The full deck in the order dealing starts from: Aces of the four suits, then Twos, ...
std::vector<Card> orderedDeck() {
    std::vector<Card> deck;
    // Card 0 is the Ace of suit 0, card 5 the Two of suit 1 and card 51 the King of suit 3.
    for (int i = 0; i < 52; ++i) deck.emplace_back(i / 4 + 1, static_cast<CardColor>(i % 4), false, 0);
    return deck;
}

// n cards out of deck, each taken at index (next value mod cards left).
std::vector<Card> drawFrom(std::vector<Card>& deck, size_t n) {
    // Uses one generator value per card. Erasing keeps the remaining cards in order, which later
    // indexes depend on: index 0 twice on a full deck takes the Ace of suit 0 and then the Ace of
    // suit 1. Filling the gap with the last card would give other deals from the same seed.
    std::vector<Card> drawn;
    while (drawn.size() < n && !deck.empty()) {
        const auto at = deck.begin() + GameRandom::shared().below(static_cast<int>(deck.size()));
        drawn.push_back(*at);
        deck.erase(at);
    }
    return drawn;
}

// A stock the dealing rule draws from the cards a pyramid leaves.
CardPile stockDrawnAfter(const Pyramid& pyramid) {
    // The deck is rebuilt on each call, so a second stock comes from the same 24 cards in the same
    // order and differs only through the generator's next values. Removing the pyramid's cards
    // depends on Card equality going by rank and suit, as their places and open flags differ from
    // the deck's.
    std::vector<Card> deck = orderedDeck();
    for (int r = 0; r < 7; ++r)
        for (const Card& c : pyramid[r].cards) deck.erase(std::find(deck.begin(), deck.end(), c));
    return CardPile(drawFrom(deck, 24));
}

SolverVerdict checkedVerdict(const Pyramid& pyramid, const CardPile& stock, const GameRules& rules) {
    // The limits must match the dealer's own check. A search that stopped at another point could
    // reach another verdict, and the expected stock would then drift from the dealt one.
    PyramidSolver solver(rules.solverRules(), SolverLimits{Dealer::kStockCheckStates, 0, 18});
    StockAndWaste hand;
    hand.init(stock, CardPile());
    return solver.solve(pyramid, hand).verdict;
}

// Three cards a turn and one recycle: many stocks of a table pyramid lose, most win. (A daily
// challenge is dealt under the default rules, where the stock's order decides nothing.)
TEST_F(DealerTest, AWinningDealsStockThatCannotBeWonIsDealtAgainFromTheSameCards) {
    // The rules have to be chosen before dealing, since the dealer judges its stocks by them.
    const GameRules rules(true, 1);
    rules.choose();
    store()->setInt(keys::kNewGameNum, 5);
    int kept = 0;
    int redealt = 0;
    // Stops as soon as both outcomes have been seen twice; 40 seeds are the upper bound.
    for (unsigned seed = 1; seed <= 40 && (kept < 2 || redealt < 2); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // The generator is seeded with the same value again after the deal, so that the test can
        // walk through the values the dealer has just used.
        GameRandom::seedShared(seed);
        deal(INIT_WIN_DEAL);
        const Pyramid pyramid = manager_.getPlaceCardArea();

        // The first stock stands when it can be won; otherwise the next ones are drawn with the
        // same generator until one can (after the draws of the winning rate and the table entry).
        GameRandom::seedShared(seed);
        (void)GameRandom::shared().below(100);
        (void)GameRandom::shared().below(DealTable::kGameDeals);
        CardPile expected = stockDrawnAfter(pyramid);
        int stocks = 1;
        // Each rejected stock uses up 24 values, so the loop must reject the same stocks as the
        // dealer to stay in step with it.
        while (checkedVerdict(pyramid, expected, rules) != SolverVerdict::Winnable &&
               stocks < Dealer::kMaxStockDeals) {
            expected = stockDrawnAfter(pyramid);
            ++stocks;
        }
        if (checkedVerdict(pyramid, expected, rules) != SolverVerdict::Winnable) continue;  // another pyramid
        // The order counts as well as the cards: a stock drawn at the wrong point of the sequence
        // fails here.
        ASSERT_EQ(manager_.getHandCardArea().getClosedQueue().cards, expected.cards);
        (stocks == 1 ? kept : redealt) += 1;
    }
    // Without these two checks the test could pass having seen just one of the two outcomes.
    EXPECT_GE(kept, 2);
    EXPECT_GE(redealt, 2);
}

TEST_F(DealerTest, ARandomPyramidAndItsStockTakeEachCardAtTheNextRandomIndex) {
    int checked = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        GameRandom::seedShared(seed);
        // This draw is also the one the dealer makes first for the winning rate. Its value has to
        // be used up even when it does not lead to the table, or the card draws below would start
        // one value too early.
        if (GameRandom::shared().below(100) == 0) continue;  // this seed deals from the table
        // The pyramid and the stock come out of one deck: 28 draws leave 24 cards, and the stock
        // takes those.
        std::vector<Card> deck = orderedDeck();
        const std::vector<Card> pyramid = drawFrom(deck, 28);  // row by row, left to right
        const std::vector<Card> stock = drawFrom(deck, 24);    // bottom of the stock first

        store()->setInt(keys::kNewGameNum, 3);
        // Starts the sequence again, because the expectation above has already used its values.
        GameRandom::seedShared(seed);
        deal(INIT_NEW_GAME);
        // Runs on across the rows, as pyramid is one flat list: row 3 starts at index 6, after 1 +
        // 2 + 3 cards.
        size_t next = 0;
        for (int r = 0; r < 7; ++r) {
            const CardPile row = manager_.getPlaceCardArea()[r];
            ASSERT_EQ(row.size(), r + 1);
            for (int i = 0; i <= r; ++i, ++next) {
                EXPECT_EQ(row[i], pyramid[next]);
                EXPECT_EQ(row[i].area_id, i);
                // Here the last card of a row is face down too, unlike in a winning deal.
                EXPECT_FALSE(row[i].isOpen);
            }
        }
        EXPECT_EQ(manager_.getHandCardArea().getClosedQueue().cards, stock);
        ++checked;
    }
    // At most one of the six seeds may fall out by dealing from the table.
    EXPECT_GE(checked, 5);
}

TEST_F(DealerTest, TheSameSeedDealsTheSameGame) {
    // The count rises with each deal but stays past the first games, so the three deals follow the
    // same path.
    store()->setInt(keys::kNewGameNum, 5);
    GameRandom::seedShared(7);
    deal(INIT_NEW_GAME);
    const std::string first = Dealer::replayText();
    GameRandom::seedShared(7);
    deal(INIT_NEW_GAME);
    EXPECT_EQ(Dealer::replayText(), first);
    // A different seed must give a different game; otherwise a dealer that ignored the generator
    // would pass.
    GameRandom::seedShared(8);
    deal(INIT_NEW_GAME);
    EXPECT_NE(Dealer::replayText(), first);
}

TEST_F(DealerTest, AReplayDealsTheLastFreshDealAgainAndKeepsTheChallengeFlag) {
    deal(INIT_CHALLENGE);
    const Pyramid place = manager_.getPlaceCardArea();
    const CardPile stock = manager_.getHandCardArea().getClosedQueue();
    const std::string replayFile = Dealer::replayText();
    // Taken after the challenge was dealt, so the replay alone has to account for the one extra
    // game.
    const int played = store()->getInt(keys::kTotalPlayNum, 0);

    deal(INIT_REPLAY);
    for (int r = 0; r < 7; ++r) {
        ASSERT_EQ(manager_.getPlaceCardArea()[r].cards, place[r].cards);
        // Checked apart from the comparison above, because Card equality leaves out the open flag.
        EXPECT_TRUE(manager_.getPlaceCardArea()[r].getTheLastCard().isOpen);
    }
    EXPECT_EQ(manager_.getHandCardArea().getClosedQueue().cards, stock.cards);
    EXPECT_TRUE(manager_.getHandCardArea().getOpenQueue().isEmpty());
    EXPECT_TRUE(store()->getBool(keys::kCurrentGameIsChallenge, false));
    EXPECT_EQ(store()->getInt(keys::kTotalPlayNum, 0), played + 1);
    // A replayed challenge adds to the total but is not a second daily challenge, so this stays at
    // 1.
    EXPECT_EQ(store()->getInt(keys::kDailyChallengeNum, 0), 1);
    EXPECT_EQ(Dealer::replayText(), replayFile);
}

// A replay reads the rows in order and gives up at the first one it cannot use. The rows before it
// and the stock are kept, while the later rows stay empty even though the file still holds them.
TEST_F(DealerTest, TheReplayReaderStopsAtTheFirstMissingOrEmptyRow) {
    deal(INIT_NEW_GAME);
    const Pyramid place = manager_.getPlaceCardArea();
    const std::string file = Dealer::replayText();
    // Key place_3 is row 2 here, since the keys count from 1. Everything from its line up to that
    // of place_4 is swapped for the damaged text.
    const size_t from = file.find("    \"place_3\"");
    const size_t to = file.find("    \"place_4\"");
    ASSERT_NE(from, std::string::npos);
    const struct {
        const char* name;
        std::string row3;
    } damages[] = {
        {"missing", ""},
        {"empty", "    \"place_3\": [\n    ],\n"},
        {"not a list", "    \"place_3\": 3,\n"},
        {"renamed", "    \"place_x\": [\n    ],\n"},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        // Each damaged text is built from the intact copy, so one damage does not carry over into
        // the next.
        store()->setText(Dealer::kReplayFile, file.substr(0, from) + d.row3 + file.substr(to));
        deal(INIT_REPLAY);
        const Pyramid replayed = manager_.getPlaceCardArea();
        EXPECT_EQ(replayed[0].cards, place[0].cards);
        EXPECT_EQ(replayed[1].cards, place[1].cards);
        for (int r = 2; r < 7; ++r) EXPECT_TRUE(replayed[r].isEmpty()) << "row " << r;
        EXPECT_EQ(manager_.getHandCardArea().getClosedQueue().size(), 24);
    }
}

TEST_F(DealerTest, ResumingNothingGivesAnEmptyTableAndCountsNoGame) {
    store()->setInt(keys::kTotalPlayNum, 4);
    // The first pass resumes from an empty object and the second from no file at all.
    for (const char* text : std::initializer_list<const char*>{"{}", nullptr}) {
        SCOPED_TRACE(text ? text : "no file");
        if (text) writeWholeFile(dir_.file("commonBak.json"), text);
        LogCapture log;
        deal(INIT_COMMON);
        EXPECT_TRUE(manager_.getPlaceCardArea().isEmpty());
        EXPECT_FALSE(manager_.getHandCardArea().canFlip());
        EXPECT_TRUE(manager_.getHandCardArea().getOpenQueue().isEmpty());
        // Neither case is a fault, so nothing is logged, in contrast to a file that is refused.
        EXPECT_TRUE(log.lines().empty());
        // Without this the second pass would find the file of the first and not test a missing
        // one.
        std::remove(dir_.file("commonBak.json").c_str());
    }
    EXPECT_EQ(store()->getInt(keys::kTotalPlayNum, 0), 4);
}

// A game in progress: the waste holds three cards, row 6 lost its first two cards and row 2
// is empty (rows after an empty row are still read).
struct SavedGame {
    Pyramid place;
    StockAndWaste hand;
};

// Builds the position from the dealer's current deal by copying its piles, so the dealer itself is
// left as it was.
SavedGame gameInProgress(Dealer& m) {
    SavedGame game{m.getPlaceCardArea(), m.getHandCardArea()};
    CardPile stock = game.hand.getClosedQueue();
    CardPile waste;
    // Three of the 24 stock cards move to the waste, face up and with place -1, as they belong to
    // no row.
    for (const Card& c : stock.removeLastCardByNum(3)) waste.pushBack(Card(c.number, c.color, true, -1));
    stock.openTheLastCard();  // the table shows the top of the stock face up
    game.hand.init(stock, waste);
    game.place.removeCardsAt(6, 0);
    game.place.removeCardsAt(6, 0);
    game.place.initQueue(2, CardPile());
    return game;
}

TEST_F(DealerTest, ResumingASavedGameRestoresEveryPile) {
    deal(INIT_NEW_GAME);
    const SavedGame saved = gameInProgress(manager_);
    writeWholeFile(dir_.file("commonBak.json"), commonFileOf(saved.place, saved.hand));
    // Read after the first deal, which did count; resuming must leave this number alone.
    const int played = store()->getInt(keys::kTotalPlayNum, 0);

    deal(INIT_COMMON);
    for (int r = 0; r < 7; ++r) {
        const CardPile row = manager_.getPlaceCardArea()[r];
        ASSERT_EQ(row.cards, saved.place[r].cards) << "row " << r;
        // Places are compared on their own, because Card equality does not cover them and a row
        // that has lost cards no longer has its places equal to its positions.
        for (int i = 0; i < row.size(); ++i) EXPECT_EQ(row[i].area_id, saved.place[r][i].area_id);
    }
    const CardPile stock = manager_.getHandCardArea().getClosedQueue();
    EXPECT_EQ(stock.cards, saved.hand.getClosedQueue().cards);
    EXPECT_FALSE(stock.getTheLastCard().isOpen);  // comes back face down
    EXPECT_EQ(manager_.getHandCardArea().getOpenQueue().cards, saved.hand.getOpenQueue().cards);
    EXPECT_EQ(store()->getInt(keys::kTotalPlayNum, 0), played);
}

TEST_F(DealerTest, AnIllegalSavedGameResumesAsAnEmptyTableWithItsReasonAndIsKeptAside) {
    // A legal stock of one card, rank 5 of suit 0, that goes into each file. The case "card twice"
    // repeats this card in the pyramid.
    const std::string rest =
        "\"hand_closed\":[{\"area_id\":-1,\"number\":5,\"color\":0,\"isOpen\":0}],\"hand_open\":[]";
    auto card = [](int area, int number, int color) {
        return "{\"area_id\":" + std::to_string(area) + ",\"number\":" + std::to_string(number) +
               ",\"color\":" + std::to_string(color) + ",\"isOpen\":1}";
    };
    const struct {
        const char* name;
        std::string rows;
    } cases[] = {
        {"rank above 13", "\"place_1\":[" + card(0, 14, 0) + "]"},
        {"rank 0", "\"place_1\":[" + card(0, 0, 0) + "]"},
        {"suit 4", "\"place_2\":[" + card(0, 3, 4) + "]"},
        {"negative suit", "\"place_2\":[" + card(1, 3, -1) + "]"},
        {"card twice", "\"place_7\":[" + card(3, 5, 0) + "]"},
        {"row too long", "\"place_1\":[" + card(0, 1, 0) + "," + card(0, 2, 0) + "]"},
        {"place outside its row", "\"place_2\":[" + card(2, 1, 0) + "]"},
        {"negative place", "\"place_3\":[" + card(-1, 1, 0) + "]"},
        {"place twice", "\"place_4\":[" + card(1, 1, 0) + "," + card(1, 2, 0) + "]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because the dealer moves a refused file away.
        writeWholeFile(dir_.file("commonBak.json"), "{" + rest + "," + c.rows + "}");
        LogCapture log;
        deal(INIT_COMMON);
        EXPECT_TRUE(manager_.getPlaceCardArea().isEmpty());
        EXPECT_FALSE(manager_.getHandCardArea().canFlip());
        EXPECT_EQ(log.lines().size(), 2u);  // why it is refused, and where it was kept
        EXPECT_FALSE(std::filesystem::exists(dir_.file("commonBak.json")));
    }
    // The same file without the fault resumes.
    writeWholeFile(dir_.file("commonBak.json"),
                   "{" + rest + ",\"place_4\":[" + card(1, 1, 0) + "," + card(3, 2, 0) + "]}");
    // Shows that the refusals came from the faults and not from the rest of the file. Places 1 and
    // 3 alone in row 3 are legal, as a game in progress has gaps.
    deal(INIT_COMMON);
    EXPECT_EQ(manager_.getPlaceCardArea().cardCount(), 2);
    EXPECT_EQ(manager_.getHandCardArea().getClosedQueue().size(), 1);
}

// Undo of an older version laid a card back at the end of its row, so a saved row may list its
// places out of order; such a game is one the player really had and must come back whole.
TEST_F(DealerTest, AGameSavedAfterAnUndoInThePyramidResumesWhole) {
    // Row 5 holds a single card, and row 6 is laid down in the order of the list below, so places
    // 0 and 3 come last.
    Pyramid place = handbuilt::pyramid({"", "", "", "", "", "QH", ""});
    std::vector<Card> row6;
    const std::pair<const char*, int> laid[] = {{"2C", 1}, {"3C", 2}, {"4C", 4}, {"6C", 5},
                                                {"7C", 6}, {"5S", 0}, {"KS", 3}};
    for (const auto& [name, at] : laid) row6.push_back(handbuilt::card(name, at));
    place.initQueue(6, CardPile(row6));
    PyramidGame driver(place, handbuilt::hand("9D TD", "JD 8D"));
    // Makes sure that the game kept the order of laying and did not sort the row by place; a
    // sorted row would leave nothing to test.
    ASSERT_EQ(handbuilt::text(driver.place()[6]), "2C 3C 4C 6C 7C 5S KS");
    writeWholeFile(dir_.file("commonBak.json"), commonFileOf(driver.place(), driver.hand()));

    deal(INIT_COMMON);
    for (int r = 0; r < 7; ++r) {
        const CardPile row = manager_.getPlaceCardArea()[r];
        ASSERT_EQ(row.cards, driver.place()[r].cards) << "row " << r;
        // The place has to travel with its card: the Five of Spades is sixth in the row but lies
        // at place 0.
        for (int i = 0; i < row.size(); ++i) EXPECT_EQ(row[i].area_id, driver.place()[r][i].area_id);
    }
    EXPECT_EQ(manager_.getHandCardArea().getClosedQueue().cards, driver.hand().getClosedQueue().cards);
    EXPECT_EQ(manager_.getHandCardArea().getOpenQueue().cards, driver.hand().getOpenQueue().cards);
}

}  // namespace

TEST_F(DealerTest, ASeedDealsTheSameCardsOnEveryPlatform) {
    // The deal codes these seeds gave when the portable generator came in; every build (gcc,
    // libc++, 64-bit ARM, WebAssembly) must deal the same cards.
    struct Case {
        unsigned seed;
        const char* winningRate;  // "" for none: the pyramid is dealt at random
        const char* code;
    };
    const Case cases[] = {
        {1, "", "130698WT4HYWA5JQK1Y59NZE7QT7QDYW7CPBC3J11E3R2WM"},
        {2, "99", "0YFT1WZQHHHNZTZ4VDSM1Y3QC6408JZYDKRBBTV68V0Q7RC"},  // a pyramid of the deal table
    };
    // Past the first games, so the rate in each case decides where the pyramid comes from.
    store()->setInt(keys::kNewGameNum, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        configureWinningRate(c.winningRate);
        // Seeding comes right before the deal, so that the dealer's first draw is the first value
        // of the seed. One more or one fewer draw anywhere in dealing shifts the cards and changes
        // the code.
        GameRandom::seedShared(c.seed);
        deal(INIT_NEW_GAME);
        const auto dealt =
            DealDeck::fromAreas(manager_.getPlaceCardArea(), manager_.getHandCardArea(), false);
        // An ASSERT, because the result is dereferenced next and holds nothing when the piles give
        // no deck.
        ASSERT_TRUE(dealt);
        EXPECT_EQ(DealCode::encode(*dealt), c.code);
    }
}
