// Each game is counted once, whichever way it starts; a streak ends only with a game the player
// played in and left unfinished.
#include <filesystem>
#include <functional>

#include "TableSceneFixture.h"
#include "game/DealCode.h"
#include "game/PyramidSolverTrials.h"

namespace {

using namespace table_test;
namespace keys = SettingsKeys;

void post(const char* name) { engine::MessageBus::share()->post(name, 0); }

class GameCountTest : public TableSceneTest {
protected:
    // A fresh data folder: no store values, no saved game of an older version; and no table
    // left running from the case before (it would hear this one's messages).
    void freshFolder() {
        engine::Director::share()->reset();
        scene_.reset();
        layer_ = nullptr;
        makeWindow();
        engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
        for (const char* file : {"commonBak.json", "commonBak.prev.json", "replayBak.json"})
            std::filesystem::remove(dataDir_.file(file));
    }
    static DealDeck coded() {
        GameRandom random(5);
        std::vector<Card> deck = StockTrials::fullDeck();
        random.shuffle(deck);
        return DealDeck{{deck.begin(), deck.begin() + 28}, {deck.begin() + 28, deck.end()}, false};
    }
    // A game one King from its end, resumed and won with one tap.
    void winOneGame() {
        saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(13, Diamonds, 0)}}),
                 handOf({hand(10, Clubs), hand(3, Diamonds)}, {hand(2, Hearts)}));
        restartTable();
        step(1);
        tap(cardAt(6, 0));
        step(kSettle);
    }
};

TEST_F(GameCountTest, EachWayOfStartingCountsTheGameOnce) {
    const struct {
        const char* name;
        std::function<void()> start;
        int played;      // games played after the start
        int launches;
    } cases[] = {
        {"first start", [this] { startTable(); }, 1, 1},
        {"first start with a deal code",
         [this] {
             TableScene::holdFirstDeal(true);
             startTable().startDealOfCode(coded());
         },
         1, 1},
        {"second start resumes",
         [this] {
             startTable();
             step(kDealFrames);
             restartTable();
         },
         1, 2},
        {"a replay",
         [this] {
             startTable();
             step(kDealFrames);
             post("msgReplayGame");
         },
         2, 1},
        {"a new game",
         [this] {
             startTable();
             step(kDealFrames);
             post("msgNewGame");
         },
         2, 1},
        {"a daily challenge",
         [this] {
             startTable();
             step(kDealFrames);
             post("msgDailyChallengeGameStart");
         },
         2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshFolder();
        c.start();
        step(kDealFrames);
        EXPECT_EQ(store().getInt(keys::kTotalPlayNum, 0), c.played);
        EXPECT_EQ(store().getInt(keys::kEnterGameNum, 0), c.launches);
        ASSERT_NE(layer_, nullptr);
        EXPECT_FALSE(layer_->getGame().place().isEmpty()) << "a game is on the table";
    }
    TableScene::holdFirstDeal(false);
}

TEST_F(GameCountTest, AStreakEndsWithAGameLeftUnderWayNotWithAnUntouchedDeal) {
    const struct {
        const char* name;
        bool playOneMove;  // in the deal between the two wins
        int streak;        // after the second win
    } cases[] = {
        {"untouched deal left", false, 2},
        {"played deal left", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().setInt(keys::kWinStreakNum, 0);
        winOneGame();
        ASSERT_EQ(store().getInt(keys::kWinStreakNum, 0), 1);
        const int played = store().getInt(keys::kTotalPlayNum, 0);
        post("msgNewGame");  // as leaving the win board deals one
        step(kDealFrames);
        if (c.playOneMove) {
            tapDraw();
            step(kSettle);
        }
        post("msgDailyChallengeGameStart");
        step(kDealFrames);
        EXPECT_EQ(store().getInt(keys::kTotalPlayNum, 0), played + 2) << "the deal left counts as played";
        winOneGame();
        EXPECT_EQ(store().getInt(keys::kWinStreakNum, 0), c.streak);
    }
}

}  // namespace
