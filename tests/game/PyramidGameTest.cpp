/*
 * Plays small hand-built deals and one full deal through PyramidGame and checks moves, scoring,
 * undo, the clock, the stored record and the hints. A typical test builds the piles from card
 * text, makes moves by CardSpot, then reads piles and counts back. The persistence tests put a
 * WatchedStore under the game through persisting, play, read the record with SavedGame and hand it
 * to a second game's begin. A spot's index counts the cards present in its row, not their places,
 * so indices shift as cards leave and later moves in a test depend on earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "HandBuiltPosition.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/CardArea.h"
#include "game/Dealer.h"
#include "game/PyramidGame.h"
#include "game/SavedGame.h"
#include "game/SavedGameFile.h"
#include "game/SettingsKeys.h"
#include "platform/TempDir.h"

using handbuilt::hand;
using handbuilt::pyramid;
using handbuilt::text;

namespace {

// Card text runs from the bottom of a pile to its top, so the last card named is the playable one:
// "2S 3S" has the Three on top. An empty pile gives empty text.
std::string stock(const PyramidGame& d) { return text(d.hand().getClosedQueue()); }
std::string waste(const PyramidGame& d) { return text(d.hand().getOpenQueue()); }

}  // namespace

TEST(PyramidGameTest, TurningThreeFromAStockOfTwoMovesBothAndTheNextTurnRecycles) {
    // Cards go over one at a time, so their order flips: from 2S 3S the Three goes first, then the
    // Two, and the waste reads 9D 3S 2S. The stock runs out after two cards, which still makes one
    // full move.
    PyramidGame driver(pyramid({}), hand("2S 3S", "9D"), {.rules = GameRules(true)});
    ASSERT_TRUE(driver.turnStock());
    EXPECT_EQ(stock(driver), "");
    EXPECT_EQ(waste(driver), "9D 3S 2S");
    // With the stock empty the turn lifts the whole waste back in reverse, so the 9D, until now at
    // the bottom, ends on top. It must be open there because the stock's top card can be played
    // without being turned.
    ASSERT_TRUE(driver.turnStock());
    EXPECT_EQ(stock(driver), "2S 3S 9D");
    EXPECT_TRUE(driver.hand().getClosedQueue().getTheLastCard().isOpen);
    EXPECT_EQ(driver.moves(), 2);
    EXPECT_EQ(driver.score(), 0);
}

TEST(PyramidGameTest, TurnWithNothingToTurnIsNoMove) {
    PyramidGame driver(pyramid({"", "", "", "", "", "", "5S"}), hand("", ""));
    // Move count, clock and undo stack are all checked, since a turn that succeeds touches each of
    // them and a refused one must leave no trace.
    EXPECT_FALSE(driver.turnStock());
    EXPECT_EQ(driver.moves(), 0);
    EXPECT_FALSE(driver.clock().isStarted());
    EXPECT_EQ(driver.undoStack().getCount(), 0);
}

TEST(PyramidGameTest, ATurnAPairAKingAndAnUndoEachStartTheClock) {
    PyramidGame driver(pyramid({"", "", "", "", "", "", "5S KD 8H"}), hand("2S", ""));
    // The moves run in this order on one game. The pair takes 5S and 8H at indices 0 and 2, which
    // brings the King from index 1 to index 0 for the next step, and undo then has a move to take
    // back.
    const std::pair<const char*, std::function<GameChange(PyramidGame&)>> moves[] = {
        {"turn", [](PyramidGame& d) { return d.turnStock(); }},
        {"pair",
         [](PyramidGame& d) { return d.removePair(CardSpot::pyramid(6, 0), CardSpot::pyramid(6, 2)); }},
        {"king", [](PyramidGame& d) { return d.removeKing(CardSpot::pyramid(6, 0)); }},
        {"undo", [](PyramidGame& d) { return d.undo(); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        // Without this stop the clock would still run from the step before, and only the first
        // move would be tested.
        driver.clock().stop();  // as a won or reset game leaves it
        ASSERT_TRUE(static_cast<bool>(move(driver)));
        EXPECT_TRUE(driver.clock().isStarted());
    }
}

struct IllegalMoveCase {
    const char* name;
    CardSpot moved;
    CardSpot partner;  // the moved card itself to try it as a King alone
};

class IllegalMoveTest : public testing::TestWithParam<IllegalMoveCase> {};

TEST_P(IllegalMoveTest, ChangesNothing) {
    // Row 5's Eight lies under row 6's Five; the King of row 5 is covered too.
    const auto place = pyramid({"", "", "", "", "AH", "8H -- -- KS", "5S 7C -- KD 3D"});
    // A card at place p is covered by places p and p + 1 of the row below: the 8H at place 0 lies
    // under 5S and 7C, the KS at place 3 under KD and 3D. Each -- leaves a place empty so that
    // later cards keep theirs.
    PyramidGame driver(place, hand("2C 6D", ""));
    const IllegalMoveCase& c = GetParam();
    // Equal spots stand for a lone removal and go to removeKing; different spots go to removePair.
    // A refused call must leave the cards, the move count and the undo stack as they were dealt.
    const bool alone =
        c.moved.area == c.partner.area && c.moved.row == c.partner.row && c.moved.index == c.partner.index;
    EXPECT_FALSE(alone ? driver.removeKing(c.moved) : driver.removePair(c.moved, c.partner));
    EXPECT_EQ(driver.place().cardCount(), place.cardCount());
    EXPECT_EQ(stock(driver), "2C 6D");
    EXPECT_EQ(driver.moves(), 0);
    EXPECT_EQ(driver.undoStack().getCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IllegalMoveTest,
    testing::Values(
        IllegalMoveCase{"FiveWithTheEightItCovers", CardSpot::pyramid(6, 0), CardSpot::pyramid(5, 0)},
        IllegalMoveCase{"RanksNotAddingToThirteen", CardSpot::pyramid(6, 0), CardSpot::pyramid(6, 1)},
        IllegalMoveCase{"PartnerWithAnEmptyWaste", CardSpot::pyramid(6, 0), CardSpot::wasteTop()},
        IllegalMoveCase{"CardNotThere", CardSpot::pyramid(6, 7), CardSpot::pyramid(6, 0)},
        IllegalMoveCase{"CoveredKingAlone", CardSpot::pyramid(5, 1), CardSpot::pyramid(5, 1)},
        IllegalMoveCase{"CardThatIsNoKingAlone", CardSpot::pyramid(6, 4), CardSpot::pyramid(6, 4)},
        IllegalMoveCase{"StockTopWithItself", CardSpot::stockTop(), CardSpot::stockTop()},
        IllegalMoveCase{"CoveredAceWithTheStock", CardSpot::pyramid(4, 0), CardSpot::stockTop()}),
    [](const testing::TestParamInfo<IllegalMoveCase>& info) { return std::string(info.param.name); });

TEST(PyramidGameTest, PairInOneRowRemovesBothCardsWhicheverIsMoved) {
    // Indices move when a card leaves the row. Taking the 5S at 0 first brings the 8H from 2 to 1,
    // and a second removal at the stale index 2 would miss it, so both orders are tried and the 2C
    // between them must remain.
    PyramidGame leftFirst(pyramid({"", "", "", "", "", "", "5S 2C 8H"}), hand("", ""));
    ASSERT_TRUE(leftFirst.removePair(CardSpot::pyramid(6, 0), CardSpot::pyramid(6, 2)));
    EXPECT_EQ(text(leftFirst.place()[6]), "2C");
    PyramidGame rightFirst(pyramid({"", "", "", "", "", "", "5S 2C 8H"}), hand("", ""));
    ASSERT_TRUE(rightFirst.removePair(CardSpot::pyramid(6, 2), CardSpot::pyramid(6, 0)));
    EXPECT_EQ(text(rightFirst.place()[6]), "2C");
}

// A row need not lie in the order of its places (a trail of the version before snapshots laid
// undone cards at the end of their row): a card is found by its place.
TEST(PyramidGameTest, PyramidCardIsFoundByItsPlaceWhateverTheOrderOfItsRow) {
    Pyramid place;
    // The last argument of each card is its place. The pile runs 2C, 5S, 8H while the places run
    // 2, 0, 1, so index and place differ for all three cards.
    place.initQueue(6, CardPile({Card(2, Clubs, true, 2), Card(5, Spades, true, 0), Card(8, Hearts, true, 1)}));
    PyramidGame driver(place, hand("", ""));
    EXPECT_EQ(driver.pyramidSpot(6, 0).index, 1);
    EXPECT_EQ(driver.pyramidSpot(6, 1).index, 2);
    EXPECT_EQ(driver.pyramidSpot(6, 2).index, 0);
    // Place 5 holds no card and there is no row 9; both lookups answer with index -1.
    EXPECT_EQ(driver.pyramidSpot(6, 5).index, -1);
    EXPECT_EQ(driver.pyramidSpot(9, 0).index, -1);
    ASSERT_TRUE(driver.removePair(driver.pyramidSpot(6, 0), driver.pyramidSpot(6, 1)));
    EXPECT_EQ(text(driver.place()[6]), "2C");
    // Undo puts the row back as it lay, in that order.
    ASSERT_TRUE(driver.undo());
    EXPECT_EQ(text(driver.place()[6]), "2C 5S 8H");
}

TEST(PyramidGameTest, StockCardBelowAPairedTopBecomesPlayable) {
    PyramidGame driver(pyramid({"", "", "", "", "", "", "5S"}), hand("2C 8D", ""));
    // 8D and 5S make 13, which empties the pyramid. The 2C left in the stock does not stop the
    // win, but it has to be turned face up, as it is now the top card.
    ASSERT_TRUE(driver.removePair(CardSpot::stockTop(), CardSpot::pyramid(6, 0)));
    EXPECT_TRUE(driver.hand().getClosedQueue().getTheLastCard().isOpen);
    EXPECT_TRUE(driver.isWin());
}

// An in-memory store that tells whether every write came inside a transaction, and counts the
// transactions that wrote.
class WatchedStore : public engine::SettingsStore {
public:
    // Reads and writes go straight to the inner store, so a value can be read back as soon as it
    // is set, before the transaction ends. Each setter calls note first; one added without that
    // call would escape both counters.
    bool getBool(const std::string& key, bool d) const override { return inner_->getBool(key, d); }
    int getInt(const std::string& key, int d) const override { return inner_->getInt(key, d); }
    void setBool(const std::string& key, bool v) override {
        note();
        inner_->setBool(key, v);
    }
    void setInt(const std::string& key, int v) override {
        note();
        inner_->setInt(key, v);
    }
    std::optional<std::string> getText(const std::string& key) const override { return inner_->getText(key); }
    void setText(const std::string& key, const std::string& v) override {
        note();
        inner_->setText(key, v);
    }

    int loneWrites = 0;  // writes outside any transaction
    int commits = 0;     // outermost commits that wrote something
    bool wroteInThis = false;

protected:
    void commitTransaction() override {
        // A commit with no write in it is not counted, so a test can expect exactly one more
        // commit for an action. The flag is cleared either way for the next transaction.
        if (wroteInThis) ++commits;
        wroteInThis = false;
    }

private:
    void note() {
        // A write is judged when it happens. Inside a transaction it only marks that transaction,
        // and the commit counts once however many keys were set; outside one it is counted
        // straight away.
        if (inTransaction())
            wroteInThis = true;
        else
            ++loneWrites;
    }
    std::unique_ptr<engine::SettingsStore> inner_ = engine::SettingsStore::makeInMemory();
};

// A game that keeps its record in store.
PyramidGame persisting(const Pyramid& place, const StockAndWaste& hand, engine::SettingsStore* store) {
    // The function given to keepIn holds the raw pointer, so the store has to outlive the game.
    // The tests declare the store before the game, and locals are destroyed in reverse order.
    PyramidGame game(place, hand, PyramidGame::Options{.rules = GameRules(), .persist = true});
    game.keepIn([store] { return store; });
    return game;
}

TEST(PyramidGameTest, EveryActionWritesItsWholeRecordInOneTransaction) {
    WatchedStore store;
    // The steps depend on each other: 8H with 5S leaves KD at index 0, the King leaves only the
    // 9C, two turns empty the stock of two cards, so the third turn recycles, and undo takes the
    // recycle back.
    PyramidGame game = persisting(pyramid({"", "", "", "", "", "", "5S KD 9C"}), hand("4D JC", "8H"), &store);
    const std::pair<const char*, std::function<GameChange(PyramidGame&)>> actions[] = {
        {"pair", [](PyramidGame& g) { return g.removePair(CardSpot::wasteTop(), CardSpot::pyramid(6, 0)); }},
        {"king", [](PyramidGame& g) { return g.removeKing(CardSpot::pyramid(6, 0)); }},
        {"turn", [](PyramidGame& g) { return g.turnStock(); }},
        {"turn", [](PyramidGame& g) { return g.turnStock(); }},
        {"recycle", [](PyramidGame& g) { return g.turnStock(); }},
        {"undo", [](PyramidGame& g) { return g.undo(); }},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        // Counting from here for each step makes a missing or a second commit show up under the
        // name of the action that caused it.
        const int before = store.commits;
        ASSERT_TRUE(static_cast<bool>(action(game)));
        EXPECT_EQ(store.commits, before + 1);
        EXPECT_EQ(store.loneWrites, 0);
        // The record holds the position and the numbers as they now stand.
        const std::optional<SavedGame> saved = SavedGame::read(store.getText(SavedGame::kKey).value_or(""));
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->place.cardsText(), game.place().cardsText());
        EXPECT_EQ(saved->hand.cardsText(), game.hand().cardsText());
        EXPECT_EQ(saved->score, game.score());
        EXPECT_EQ(saved->moves, game.moves());
        // An undo rewrites the record as well, so the stored trail has to shrink together with the
        // stack in memory.
        EXPECT_EQ(saved->undo.size(), static_cast<size_t>(game.undoStack().getCount()));
        // The separate number keys are written beside the record. The default of -1 cannot match a
        // score or move count here, so a key that was not written fails the check.
        EXPECT_EQ(store.getInt(SettingsKeys::kScoreOfLastGame, -1), game.score());
        EXPECT_EQ(store.getInt(SettingsKeys::kMovesOfLastGame, -1), game.moves());
    }
}

TEST(PyramidGameTest, AResumedGameGoesOnWithItsNumbersAndCanUndoWhatWasPlayedBeforeTheRestart) {
    WatchedStore store;
    PyramidGame played =
        persisting(pyramid({"", "", "", "", "", "", "5S QS 9C"}), hand("AD JC", "8H"), &store);
    // 8H goes with 5S, a turn moves JC to the waste, then AD goes with QS, which has slid to index
    // 0. The trail thus covers both removals and a turn.
    ASSERT_TRUE(played.removePair(CardSpot::wasteTop(), CardSpot::pyramid(6, 0)));
    ASSERT_TRUE(played.turnStock());
    ASSERT_TRUE(played.removePair(CardSpot::stockTop(), CardSpot::pyramid(6, 0)));
    // The 1.5 seconds read as 1, since time gives whole seconds. Ticks alone do not reach the
    // store, so the time gets there through save.
    played.clock().update(1.5f);
    played.save();  // the program leaves

    const std::optional<SavedGame> saved = SavedGame::read(store.getText(SavedGame::kKey).value_or(""));
    ASSERT_TRUE(saved.has_value());
    PyramidGame resumed = persisting(Pyramid(), StockAndWaste(), &store);
    // begin is given only the piles. Score, moves, time and undo trail come from the store, so it
    // has to run before the undos below write to that same store.
    resumed.begin(saved->place, saved->hand, true);
    EXPECT_EQ(resumed.score(), played.score());
    EXPECT_EQ(resumed.moves(), played.moves());
    EXPECT_EQ(resumed.clock().time(), 1);
    // Both games take back the same moves to the same positions.
    while (played.undoStack().getCount() > 0) {
        ASSERT_TRUE(played.undo());
        ASSERT_TRUE(resumed.undo());
        EXPECT_EQ(resumed.place().cardsText(), played.place().cardsText());
        EXPECT_EQ(resumed.hand().cardsText(), played.hand().cardsText());
        EXPECT_EQ(resumed.score(), played.score());
    }
    EXPECT_FALSE(resumed.undo());
}

// A trail that cannot be this game's past, or cannot be read, is dropped with one line in the
// log; the position and its numbers resume all the same.
TEST(PyramidGameTest, ADamagedUndoTrailIsDroppedWithOneLineAndTheGameResumes) {
    WatchedStore store;
    PyramidGame played = persisting(pyramid({"", "", "", "", "", "", "5S 9C 3H"}), hand("4D", "8H"), &store);
    // 8H with 5S earns 10 and leaves 9C 3H on the table, with one snapshot of the position before
    // the pair.
    ASSERT_TRUE(played.removePair(CardSpot::wasteTop(), CardSpot::pyramid(6, 0)));
    const std::string good = store.getText(SavedGame::kKey).value_or("");
    std::optional<SavedGame> lacking = SavedGame::read(good);
    ASSERT_TRUE(lacking.has_value());
    ASSERT_EQ(lacking->undo.size(), 1u);
    // The snapshot lacks a card that is on the table now: no position this game came from.
    lacking->undo[0].place.removeCardsAt(6, 2);
    // Changes the first separator after the trail's key and nothing before it, so the damage falls
    // on the trail. If no separator were found, replace would throw for a position past the end.
    std::string unreadable = good;
    unreadable.replace(unreadable.find("|", unreadable.find("\"undo_trail\"")), 1, "#");
    // A trail of the older form bringing back the Three of Hearts, which is on the table.
    std::string oldForm = good;
    const std::string::size_type trail = oldForm.find("\"undo_trail\"");
    // Cuts from the key through the first closing bracket after it and puts the old key with its
    // list there. The + 1 takes in the bracket itself; without it the record would hold one
    // bracket too many.
    oldForm.replace(trail, oldForm.find(']', trail) + 1 - trail, "\"undo\": [[3,6,3,6,1,2,3,1,1,0,1]]");
    const std::pair<const char*, std::string> damaged[] = {
        {"a snapshot that lacks a card on the table", lacking->write()},
        {"a snapshot that cannot be read", unreadable},
        {"an old trail that cannot be taken back", oldForm},
    };
    for (const auto& [name, record] : damaged) {
        SCOPED_TRACE(name);
        store.setText(SavedGame::kKey, record);
        std::vector<std::string> lines;
        // The sink fills lines, which is gone at the end of this pass, so the former sink is put
        // back right after begin. A later log line would otherwise write to a destroyed vector.
        const engine::Log::Sink previous =
            engine::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
        PyramidGame resumed = persisting(Pyramid(), StockAndWaste(), &store);
        // The current piles in lacking are as played; only its snapshot was altered. The score and
        // the trail come from the record just put in the store.
        resumed.begin(lacking->place, lacking->hand, true);
        engine::Log::setSink(previous);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("undo trail") != std::string::npos; }),
                  1);
        EXPECT_EQ(resumed.undoStack().getCount(), 0);
        EXPECT_EQ(resumed.score(), 10);
        EXPECT_EQ(resumed.place().cardsText(), played.place().cardsText());
        EXPECT_FALSE(resumed.undo());
        // The 4D on the stock makes 13 with the 9C, now at index 0.
        EXPECT_TRUE(resumed.removePair(CardSpot::stockTop(), CardSpot::pyramid(6, 0))) << "the game goes on";
    }
}

// A game saved by the version before snapshots: its trail of records resumes as snapshots, and
// undo takes it back through the very positions the game passed, with their scores.
TEST(PyramidGameTest, AGameSavedWithTheOldTrailOfRecordsResumesWithItsUndo) {
    const Pyramid deal = pyramid({"", "", "", "", "", "", "5S QS 9C"});
    const StockAndWaste stockAndWaste = hand("AD JC", "8H");
    PyramidGame live(deal, stockAndWaste);
    // passed[k] and scores[k] hold the state after k moves, starting with the deal. The state
    // after the third move is not kept, since undo starts from it.
    std::vector<SolverPosition> passed{live.position()};
    std::vector<int> scores{0};
    ASSERT_TRUE(live.removePair(CardSpot::wasteTop(), CardSpot::pyramid(6, 0)));
    passed.push_back(live.position());
    scores.push_back(live.score());
    ASSERT_TRUE(live.turnStock());
    passed.push_back(live.position());
    scores.push_back(live.score());
    ASSERT_TRUE(live.removePair(CardSpot::stockTop(), CardSpot::pyramid(6, 0)));
    // The record as that version wrote it after these three moves.
    const std::string old = "{\n" + live.hand().cardsText() + live.place().cardsText() +
                            "    ,\n    \"score\": 20, \"moves\": 3, \"time\": 4,\n"
                            "    \"rules\": {\"code\": " + std::to_string(GameRules().code()) +
                            ", \"recycles\": 0},\n    \"win_pending\": 0,\n    \"undo\": ["
                            "[3,6,3,6,1,0,5,0,1,5,1],[2,0,3,6,2,-1,8,1,1,5,1],"
                            "[1,0,2,0,1,-1,11,2,1,0,0],"
                            "[3,6,3,6,1,1,12,0,1,5,1],[1,0,3,6,2,-1,1,3,1,5,1]]\n}";
    WatchedStore store;
    store.setText(SavedGame::kKey, old);
    const std::optional<SavedGame> saved = SavedGame::read(old);
    ASSERT_TRUE(saved.has_value());
    PyramidGame resumed = persisting(Pyramid(), StockAndWaste(), &store);
    resumed.begin(saved->place, saved->hand, true);
    // The old trail lists five records for three moves, but undo works by the move, so three steps
    // are expected.
    ASSERT_EQ(resumed.undoStack().getCount(), 3);
    // Undoing the third move leads back to the state after two, so k runs 2, 1, 0.
    for (int k = 2; k >= 0; --k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(resumed.undo());
        const SolverPosition now = resumed.position();
        const SolverPosition& then = passed[static_cast<size_t>(k)];
        EXPECT_EQ(now.stock, then.stock);
        EXPECT_EQ(now.waste, then.waste);
        // That version laid an undone card at the end of its row: the places are what count.
        for (int r = 0; r < SolverPosition::kRowCount; ++r) {
            // Place and rank go into one number: a Five at place 0 gives 5, a Queen at place 1
            // gives 112. Ranks stay below 100, so two different combinations cannot share a
            // number, and sorting then removes the order within the row.
            std::vector<int> placesNow, placesThen;
            for (const Card& c : now.rows[static_cast<size_t>(r)]) placesNow.push_back(c.area_id * 100 + c.number);
            for (const Card& c : then.rows[static_cast<size_t>(r)]) placesThen.push_back(c.area_id * 100 + c.number);
            std::sort(placesNow.begin(), placesNow.end());
            std::sort(placesThen.begin(), placesThen.end());
            EXPECT_EQ(placesNow, placesThen) << "row " << r;
        }
        EXPECT_EQ(resumed.score(), scores[static_cast<size_t>(k)]);
    }
    EXPECT_FALSE(resumed.undo());
    // Saved again, the trail is in snapshots.
    EXPECT_EQ(store.getText(SavedGame::kKey).value_or("").find("\"undo\": ["), std::string::npos);
}

TEST(PyramidGameTest, AGameOfAnOlderVersionResumesWithTheNumbersOfTheStoresKeys) {
    WatchedStore store;
    // This record holds cards alone, with no score, moves, time or trail, so the three numbers can
    // only come from the separate keys set next.
    store.setText(SavedGame::kKey, "{\n" + hand("4D", "").cardsText() +
                                       pyramid({"", "", "", "", "", "", "9C"}).cardsText() + "\n}");
    store.setInt(SettingsKeys::kScoreOfLastGame, 35);
    store.setInt(SettingsKeys::kMovesOfLastGame, 12);
    store.setInt(SettingsKeys::kTimeOfLastGame, 64);
    PyramidGame resumed = persisting(Pyramid(), StockAndWaste(), &store);
    resumed.begin(pyramid({"", "", "", "", "", "", "9C"}), hand("4D", ""), true);
    EXPECT_EQ(resumed.score(), 35);
    EXPECT_EQ(resumed.moves(), 12);
    EXPECT_EQ(resumed.clock().time(), 64);
    // A new game starts from zero.
    resumed.begin(pyramid({"", "", "", "", "", "", "9C"}), hand("4D", ""), false);
    EXPECT_EQ(resumed.score(), 0);
    // The 12 from before has to be overwritten in the store as well, not just in memory; a missing
    // key would give -1 here, not 0.
    EXPECT_EQ(store.getInt(SettingsKeys::kMovesOfLastGame, -1), 0);
}

TEST(PyramidGameTest, ClearingThePyramidLeavesAWinToCountUntilTheWinIsFinished) {
    WatchedStore store;
    PyramidGame game = persisting(pyramid({"", "", "", "", "", "", "KS"}), hand("", ""), &store);
    // Reads the stored record afresh on each call, so the checks see what was written and not the
    // flag in memory.
    const auto pendingInRecord = [&store] {
        return SavedGame::read(store.getText(SavedGame::kKey).value_or("")).value_or(SavedGame{}).winPending;
    };
    // Taking the last King empties the pyramid, yet the win stays pending in memory and in the
    // store until finishWin, so a restart between the two still finds it.
    ASSERT_TRUE(game.removeKing(CardSpot::pyramid(6, 0)));
    EXPECT_TRUE(game.winPending());
    EXPECT_TRUE(pendingInRecord());
    game.finishWin();
    EXPECT_FALSE(game.winPending());
    EXPECT_FALSE(pendingInRecord());
}

TEST(PyramidGameTest, ThePlayClockIsStoredWithActionsNotWithEverySecond) {
    WatchedStore store;
    PyramidGame game = persisting(pyramid({"", "", "", "", "", "", "5S 9C"}), hand("4D", "8H"), &store);
    // The turn starts the clock. The commits are noted after it, so that only the ticking is
    // measured.
    ASSERT_TRUE(game.turnStock());
    const int commits = store.commits;
    // 600 frames of a sixtieth of a second make the 10 seconds expected below.
    for (int i = 0; i < 600; ++i) game.clock().update(1.0f / 60);
    EXPECT_EQ(game.clock().time(), 10);
    EXPECT_EQ(store.commits, commits);
    game.save();
    EXPECT_EQ(store.getInt(SettingsKeys::kTimeOfLastGame, 0), 10);
}

// A King leaves alone from wherever it is exposed and earns nothing; the pyramid's apex has
// nothing to do with it.
TEST(PyramidGameTest, AKingOnTheWasteOrTheStockLeavesAloneForNoPoints) {
    for (const CardSpot spot : {CardSpot::wasteTop(), CardSpot::stockTop()}) {
        // The 5S stays on the pyramid, so taking a King here is not a win. Both piles hold one
        // King, so either spot has one to tap.
        PyramidGame game(pyramid({"", "", "", "", "", "", "5S"}), hand("KD", "KH"));
        // A King's partner is its own spot, which tells it apart from the none that stands for a
        // refused tap.
        EXPECT_EQ(game.tapPartner(spot).area, spot.area);
        const GameChange change = game.tap(spot);
        ASSERT_EQ(change.kind, GameChange::King) << spot.area;
        EXPECT_EQ(change.points, 0);
        EXPECT_EQ(game.score(), 0);
        // The King earns nothing but still counts as a move and enters removed, and undo takes it
        // out of there again.
        EXPECT_EQ(game.moves(), 1);
        EXPECT_EQ(game.removed().size(), 1u);
        ASSERT_TRUE(game.undo());
        EXPECT_TRUE(game.removed().empty());
        EXPECT_EQ(game.hand().getClosedQueue().size() + game.hand().getOpenQueue().size(), 2);
    }
}

struct TapCase {
    const char* name;
    // Rows run from the apex down. Strings left out of the list stay empty, as in the case that
    // has no pyramid cards at all.
    std::array<std::string, Pyramid::kRowCount> rows;
    const char* stock;
    const char* waste;
    CardSpot tapped;
    CardSpot partner;  // none: refused
};

// A tap takes the first exposed partner from the bottom row up, then the waste, then the stock.
TEST(PyramidGameTest, ATapChoosesItsPartnerInTheTablesOrder) {
    // In the second case the 8D lies under the tapped 5S itself, so the 8C on the waste is taken.
    // In the third both Eights fit and the waste comes first. In the last, 5 and 7 make only 12.
    const TapCase cases[] = {
        {"bottom row first",
         {"", "", "", "", "", "8D", "5S 8H"},
         "",
         "",
         CardSpot::pyramid(6, 0),
         CardSpot::pyramid(6, 1)},
        {"a covered partner is skipped",
         {"", "", "", "", "", "8D -- --", "5S -- 3C"},
         "",
         "8C",
         CardSpot::pyramid(6, 0),
         CardSpot::wasteTop()},
        {"the waste before the stock",
         {"", "", "", "", "", "", "5S"},
         "8C",
         "8H",
         CardSpot::pyramid(6, 0),
         CardSpot::wasteTop()},
        {"the stock with the waste", {}, "9C", "4H", CardSpot::wasteTop(), CardSpot::stockTop()},
        {"a covered card pairs with nothing",
         {"", "", "", "", "", "5S", "2C 3C"},
         "",
         "8H",
         CardSpot::pyramid(5, 0),
         CardSpot::none()},
        {"no partner", {"", "", "", "", "", "", "5S"}, "", "7H", CardSpot::pyramid(6, 0), CardSpot::none()},
    };
    for (const TapCase& c : cases) {
        PyramidGame game(pyramid(c.rows), hand(c.stock, c.waste));
        // Asked before the tap, because a tap that succeeds changes the table.
        const CardSpot partner = game.tapPartner(c.tapped);
        EXPECT_TRUE(partner.sameAs(c.partner)) << c.name << ": got area " << partner.area << " row "
                                               << partner.row << " index " << partner.index;
        EXPECT_EQ(static_cast<bool>(game.tap(c.tapped)), !c.partner.isNone()) << c.name;
    }
}

TEST(PyramidGameTest, ADropPairsOnlyWithTheCardUnderTheFinger) {
    // Both red Eights fit the 5S, and the drop on index 2 has to give the 8D there, not the 8H
    // before it. King and Five make 18, so that drop gives none.
    PyramidGame game(pyramid({"", "", "", "", "", "", "5S 8H 8D KC"}), hand("", "8C"));
    EXPECT_TRUE(
        game.dropPartner(CardSpot::pyramid(6, 0), CardSpot::pyramid(6, 2)).sameAs(CardSpot::pyramid(6, 2)));
    EXPECT_TRUE(game.dropPartner(CardSpot::pyramid(6, 0), CardSpot::wasteTop()).sameAs(CardSpot::wasteTop()));
    EXPECT_TRUE(game.dropPartner(CardSpot::pyramid(6, 0), CardSpot::pyramid(6, 3)).isNone());
    EXPECT_TRUE(game.dropPartner(CardSpot::pyramid(6, 3), CardSpot::pyramid(6, 3)).isNone())
        << "a King is not dropped on itself; it leaves with a tap";
}

// A full deal built by hand: every row but the top pairs within itself, and the top Queen waits
// for the Ace of Diamonds under the stock's top card.
class WinningDealTest : public testing::Test {
protected:
    // The pyramid takes 28 cards and the stock the other 24. The stock ends in AD 5H, so the Ace
    // is one turn away.
    WinningDealTest()
        : driver(pyramid({"QS", "6H 7S", "5D 8C KC", "3H TS 4C 9D", "AH QH 2S JC KD", "4S 9H 5C 8D 6C 7D",
                          "AC QC 2D JD 3S TH KH"}),
                 hand("AS 5S 6S 8S 9S JS KS 2H 4H 7H 8H JH 3D 4D 6D TD QD 2C 3C 7C 9C TC AD 5H", "")) {}

    // Removes the two leftmost cards of a row, pairs times, then a King left at its start.
    void clearRow(int row, int pairs, bool king) {
        // Indices 0 and 1 serve for each pass because the rest of the row slides left. An ASSERT
        // that fails here leaves only this helper, not the test that called it.
        for (int i = 0; i < pairs; ++i) {
            ASSERT_TRUE(driver.removePair(CardSpot::pyramid(row, 0), CardSpot::pyramid(row, 1))) << row;
        }
        if (king) {
            ASSERT_TRUE(driver.removeKing(CardSpot::pyramid(row, 0))) << row;
        }
        EXPECT_TRUE(driver.place()[row].isEmpty()) << row;
    }

    PyramidGame driver;
};

TEST_F(WinningDealTest, HandBuiltWinningSequenceEmptiesThePyramid) {
    ASSERT_EQ(driver.place().cardCount(), 28);
    // Rows go from the bottom up, since each one covers the row above it. Row 6 loses AC QC, 2D JD
    // and 3S TH, then the KH.
    clearRow(6, 3, true);
    ASSERT_TRUE(driver.undo());  // the King comes back
    ASSERT_TRUE(driver.removeKing(CardSpot::pyramid(6, 0)));
    clearRow(5, 3, false);
    clearRow(4, 2, true);
    clearRow(3, 2, false);
    clearRow(2, 1, true);
    clearRow(1, 1, false);
    // 5H and QS make 17, so the pair is refused. One turn moves the 5H to the waste and brings up
    // the AD, which makes 13 with the Queen.
    EXPECT_FALSE(driver.removePair(CardSpot::stockTop(), CardSpot::pyramid(0, 0)));
    ASSERT_TRUE(driver.turnStock());
    ASSERT_TRUE(driver.removePair(CardSpot::stockTop(), CardSpot::pyramid(0, 0)));
    EXPECT_TRUE(driver.isWin());
    EXPECT_EQ(driver.score(), 10);  // pairs within a row earn nothing
    // Fifteen removals clear rows 6 to 1, and the turn and the last pair make 17. The undo counts
    // as a move and so does taking the King again, which gives 19; the refused pair does not
    // count.
    EXPECT_EQ(driver.moves(), 19);
    EXPECT_EQ(stock(driver).substr(stock(driver).size() - 5), "9C TC");
}

TEST_F(WinningDealTest, FollowingTheHintsWinsThisDeal) {
    int steps = 0;
    // The limit of 100 ends the loop should the hints go round in circles.
    while (!driver.isWin() && steps < 100) {
        ASSERT_TRUE(driver.apply(driver.hint())) << steps;
        ++steps;
    }
    EXPECT_TRUE(driver.isWin());
    // Seventeen is the length of the hand-played sequence without its undo and the repeated King.
    EXPECT_EQ(steps, 17);
}
