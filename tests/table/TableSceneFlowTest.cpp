// The game table's flow: the first launch, resuming, starting games, the back button, exit and
// the message handlers that only pass busy checks for now.

#include <gtest/gtest.h>

#include <set>

#include "TableSceneFixture.h"
#include "challenge/LoopbackTimeServer.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MessageBus.h"
#include "game/ChallengeClock.h"
#include "game/DealTable.h"
#include "host/NetTime.h"
#include "screen/BaseBoard.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"

using namespace table_test;
namespace keys = SettingsKeys;

namespace {

// Handlers run inside this call: the tests read scores and boards straight after it with no frame
// stepped. Where a handler puts its work off, as the back button does, the test has to step frames
// before it looks. The object carries a board kind, an on/off value or nothing, depending on the
// message.
void post(const char* name, intptr_t object = 0) { engine::MessageBus::share()->post(name, object); }

// A small game in the middle: rows 5 and 6 hold a few cards, a stock and a waste.
//   row 5  9♠@1 K♦@4
//   row 6  4♥@1 6♣@2 7♦@3 Q♠@5
Pyramid middleGamePyramid() {
    // The places leave gaps, so a card's index in its row is not its place: 6♣ stands at place 2
    // but has index 1, because place 0 is empty. Tests therefore name cards by place through
    // cardAt(). The 6♣ and 7♦ of the bottom row add up to 13 and are the pair the tests below send
    // flying.
    return pyramidOf({{},
                      {},
                      {},
                      {},
                      {},
                      {at(9, Spades, 1), at(13, Diamonds, 4)},
                      {at(4, Hearts, 1), at(6, Clubs, 2), at(7, Diamonds, 3), at(12, Spades, 5)}});
}
// Three cards in the stock and two in the waste; the resume test checks these sizes, so a change
// here has to be made there too.
StockAndWaste middleGameHand() {
    return handOf({hand(2, Clubs), hand(10, Hearts), hand(1, Diamonds)}, {hand(5, Spades), hand(3, Hearts)});
}

}  // namespace

class TableSceneFlowTest : public TableSceneTest {};

// No saveGame() comes first, so the store has neither a game nor a count of launches, and the
// table takes the path of a first launch.
TEST_F(TableSceneFlowTest, FirstLaunchDealsAFirstGamesDealAndAsksForTheRulesOnce) {
    TableScene& layer = startTable();
    // The saved game is missing, so the table resumed empty before the winning deal came.
    EXPECT_EQ(layer.getEnterCount(), 1);
    EXPECT_EQ(store().getInt(keys::kEnterGameNum, 0), 1);
    EXPECT_EQ(countMessages("msgWinDealGame", 0), 1);
    EXPECT_EQ(store().getInt(keys::kNewGameNum, 0), 1) << "a first-games deal";
    // The manager notes the index of the table entry it drew. That index is the only link back to
    // the deal's text, since the draw itself is random.
    EXPECT_EQ(layer.getCardManager().usedFirstGames().size(), 1u);
    // The deal the table shows is the first-games table entry that was drawn.
    const int entry = layer.getCardManager().usedFirstGames().front();
    const std::string deal = DealTable::entry(entry);
    EXPECT_FALSE(layer.isTouchEnabled()) << "no touch during the deal";
    // The rules are asked for only after the deal has ended: the count is 0 here and 1 once the
    // deal's frames have been stepped.
    EXPECT_EQ(countMessages("msgShowOptionBoard", HOW_TO_PLAY), 0);

    step(kDealFrames);
    EXPECT_TRUE(layer.isTouchEnabled());
    // The pyramid takes 1 + 2 + ... + 7 = 28 of the 52 cards, which leaves 24 for the stock.
    EXPECT_EQ(game().hand().getClosedQueue().size(), 24);
    EXPECT_TRUE(stockTop()->isVisible());
    EXPECT_TRUE(stockTop()->getCardInfo().isOpen) << "the stock's top turned up after the deal";
    int dealt = 0;
    for (int r = 0; r < 7; ++r) {
        for (int i = 0; i < game().place()[r].size(); ++i) {
            const Card c = game().place()[r].cards[static_cast<size_t>(i)];
            // The entry's text writes a card as suit, dash, rank and a space. The space is part of
            // the search so that rank 1 is not found inside rank 13: "2-1 " does not occur in
            // "2-13 ".
            EXPECT_NE(deal.find(std::to_string(c.color) + "-" + std::to_string(c.number) + " "),
                      std::string::npos);
            const CardSprite* sprite = view().spriteAt(CardSpot::pyramid(r, i));
            EXPECT_TRUE(sprite->isVisible());
            EXPECT_TRUE(sprite->getCardInfo().isOpen);
            // The flight has to end exactly on the layout's place, because touches are aimed at
            // placeOf() and not at the sprite.
            EXPECT_EQ(sprite->getPosition(), view().placeOf(CardSpot::pyramid(r, i)).position);
            ++dealt;
        }
    }
    EXPECT_EQ(dealt, 28);
    EXPECT_EQ(countMessages("msgShowOptionBoard", HOW_TO_PLAY), 1);
    // The default is true, so this passes only if the flag was really written as false. The flag
    // is also what keeps the second deal below from asking for the rules again.
    EXPECT_FALSE(store().getBool(keys::kIsShowHowToPlayBoard, true));
    EXPECT_TRUE(heard("sound/new_deal-wav.mp3"));
    EXPECT_EQ(savedPyramidCount(), 28);
    EXPECT_EQ(savedPile("hand_closed").size(), 24u);

    // The next deal asks for no rules board.
    post("msgNewGame");
    step(kDealFrames);
    EXPECT_EQ(countMessages("msgShowOptionBoard", HOW_TO_PLAY), 1);
}

TEST_F(TableSceneFlowTest, ASecondLaunchResumesTheSavedGameWithItsNumbers) {
    saveGame(middleGamePyramid(), middleGameHand(), 35, 12, 95);
    TableScene& layer = startTable();
    step(1);
    EXPECT_EQ(countMessages("msgWinDealGame", 0), 0);
    // saveGame() records one earlier launch and this start adds its own: 1 + 1 = 2.
    EXPECT_EQ(layer.getEnterCount(), 2);
    EXPECT_EQ(layer.getScore(), 35);
    EXPECT_EQ(layer.getMoves(), 12);
    EXPECT_EQ(layer.getTime(), 95);
    EXPECT_FALSE(layer.isStarted()) << "the clock waits for the first move";
    EXPECT_EQ(ranks(game().place()[6].cards), ranks(middleGamePyramid()[6].cards));
    EXPECT_EQ(game().hand().getClosedQueue().size(), 3);
    EXPECT_EQ(game().hand().getOpenQueue().size(), 2);
    EXPECT_TRUE(stockTop()->getCardInfo().isOpen) << "the stock's top shows";
    EXPECT_EQ(layer.getScoreLabel()->getString(), "Score  35");
    EXPECT_EQ(layer.getMovesLabel()->getString(), "Moves  12");
    // 95 seconds are one minute and 35 seconds.
    EXPECT_EQ(layer.getTimeLabel()->getString(), "Time  01:35");
    // The clock does not run while the game has not started.
    step(120);
    EXPECT_EQ(layer.getTime(), 95);
}

TEST_F(TableSceneFlowTest, StartingAGameWhileOneIsUnfinishedEndsTheWinningStreak) {
    saveGame(middleGamePyramid(), middleGameHand(), 10, 3, 7);
    store().setInt(keys::kWinStreakNum, 4);
    TableScene& layer = startTable();
    post("msgNewGame");
    // The default of -1 tells a streak written as 0 from a key that was never written. The same
    // holds for the two stored numbers below.
    EXPECT_EQ(store().getInt(keys::kWinStreakNum, -1), 0);
    // Read before any frame is stepped: the numbers go back to zero at once, not when the deal has
    // landed.
    EXPECT_EQ(layer.getScore(), 0);
    EXPECT_EQ(layer.getMoves(), 0);
    EXPECT_EQ(layer.getTime(), 0);
    EXPECT_EQ(store().getInt(keys::kScoreOfLastGame, -1), 0);
    EXPECT_EQ(store().getInt(keys::kTimeOfLastGame, -1), 0);
    step(kDealFrames);
    EXPECT_EQ(game().place().cardCount(), 28);
    EXPECT_EQ(table().getScoreLabel()->getString(), "Score  0");
}

// What is under way when a new game is asked for (the desktop's key for a new game works at any
// moment, and so do the host's messages).
enum class UnderWay {
    // The order counts: underWayName() uses the value as an index into its names. A new entry
    // needs its name at the same position there and a place in the list of values that the suite
    // is instantiated with.
    PairFlyingOntoItsPartner,
    PairFlyingOff,
    UndoFlyingBack,
    CardHeld,
    CardDragged,
    StockTurning
};

// Adds the parameter to the flow fixture, so that one test body runs once for each thing that can
// be under way.
class TableSceneNewGameUnderWayTest : public TableSceneFlowTest,
                                      public ::testing::WithParamInterface<UnderWay> {
protected:
    // Brings the table into the middle of the asked action and returns without letting it finish.
    // The frame counts pick the phase, so they depend on the lengths of the flights given in the
    // fixture header; if those change, these have to follow.
    void startUnderWay(UnderWay what) {
        const engine::Vec2 six = cardAt(6, 2);  // 6♣, with 7♦ beside it
        switch (what) {
            case UnderWay::PairFlyingOntoItsPartner:
                tap(six);
                // Three frames are about 0.05 s, well within the flight onto the partner, which
                // takes up to 0.3 s.
                step(3);
                break;
            case UnderWay::PairFlyingOff:
                tap(six);
                // Twenty frames are about 0.33 s: the flight onto the partner (at most 0.3 s) is
                // over and the 0.5 s fly-off has begun.
                step(20);
                break;
            case UnderWay::UndoFlyingBack:
                tap(six);
                // The pair has to be gone completely first, so that there is a finished move to
                // take back; the three frames after the message then stop the cards on their way
                // back.
                step(kSettle);
                post("msgUndoForGame");
                step(3);
                break;
            case UnderWay::CardHeld:
                // Pressed and not released: the finger stays down through the new deal until the
                // test body lets go.
                press(six);
                break;
            case UnderWay::CardDragged:
                press(six);
                // The move follows the press in the same frame, so the card is already off its
                // place when the new game is asked for.
                moveTo(six + engine::Vec2{0, -60});
                break;
            case UnderWay::StockTurning:
                tapDraw();
                step(3);
                break;
        }
    }
};

TEST_P(TableSceneNewGameUnderWayTest, ANewGameStartsCleanWhateverTheLastOneLeftUnderWay) {
    saveGame(middleGamePyramid(), middleGameHand(), 10, 3, 7);
    TableScene& layer = startTable();
    step(1);
    // Taken while the saved game is still on the table, as cardAt() looks the card up in the
    // current game and would later answer for the new deal.
    const engine::Vec2 finger = cardAt(6, 2);
    startUnderWay(GetParam());
    post("msgNewGame");
    step(kDealFrames);
    // Longer than the deal needs, so that a flight or callback left over from the last game would
    // have had time to do its damage before the checks.
    step(kSettle);
    // In the cases without a held finger this is a touch that ends without having begun, and it
    // must change nothing either.
    release(finger);  // a finger still down from before lets go
    step(kSettle);

    EXPECT_EQ(layer.getMoves(), 0);
    EXPECT_EQ(layer.getScore(), 0);
    EXPECT_EQ(UndoStack::share()->getCount(), 0) << "no record of the last game's cards";
    EXPECT_TRUE(layer.isIdle());
    EXPECT_EQ(layer.getCardsInFlight(), 0);
    // Every card of the new deal once, nothing of the last game.
    std::set<std::pair<int, int>> cards;
    // The count and the set are needed together. If one card were doubled and another lost, the
    // count would still be 52 but the set would hold 51.
    int count = 0;
    std::vector<std::string> keys = {"hand_closed", "hand_open"};
    // Saved rows are numbered from 1, while the rows of the game count from 0.
    for (int r = 1; r <= 7; ++r) keys.push_back("place_" + std::to_string(r));
    for (const std::string& key : keys) {
        for (const Card& c : savedPile(key)) {
            cards.emplace(c.number, c.color);
            ++count;
        }
    }
    EXPECT_EQ(count, 52);
    EXPECT_EQ(cards.size(), 52u);
    EXPECT_EQ(game().place().cardCount(), 28);
    // And the table plays on.
    tapDraw();
    step(kSettle);
    EXPECT_EQ(layer.getMoves(), 1);
}

// Gives each case a readable name in the test's output. Google Test wants these names to be unique
// and made of letters, digits and underscores only.
std::string underWayName(const ::testing::TestParamInfo<UnderWay>& info) {
    static const char* const names[] = {"PairFlyingOntoItsPartner",
                                        "PairFlyingOff",
                                        "UndoFlyingBack",
                                        "CardHeld",
                                        "CardDragged",
                                        "StockTurning"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Cases, TableSceneNewGameUnderWayTest,
                         ::testing::Values(UnderWay::PairFlyingOntoItsPartner, UnderWay::PairFlyingOff,
                                           UnderWay::UndoFlyingBack, UnderWay::CardHeld,
                                           UnderWay::CardDragged, UnderWay::StockTurning),
                         underWayName);

// The won game was saved empty: the next start deals over it and the streak goes on.
TEST_F(TableSceneFlowTest, StartingAGameAfterAWinKeepsTheStreak) {
    // saveGame() also raises the number of games played to at least 1. That is why the start deals
    // by itself here, without a message, where the replay test below gets an empty table.
    saveGame(Pyramid(), StockAndWaste());
    store().setInt(keys::kWinStreakNum, 4);
    TableScene& layer = startTable();
    step(kDealFrames);
    EXPECT_EQ(layer.getGame().place().cardCount(), 28);
    EXPECT_EQ(store().getInt(keys::kWinStreakNum, -1), 4);
}

TEST_F(TableSceneFlowTest, ReplayDealsTheLastFreshDealAgainAndIsIgnoredBeforeAnyGame) {
    saveGame(Pyramid(), StockAndWaste());
    // Has to come after saveGame(), which would raise the number to 1 again. With 0 games played
    // the start leaves the table empty, so there is no deal to replay.
    store().setInt(keys::kTotalPlayNum, 0);
    TableScene& layer = startTable();
    post("msgReplayGame");
    EXPECT_TRUE(game().place().isEmpty()) << "nothing to replay yet";
    EXPECT_TRUE(playerEvents().empty());

    post("msgNewGame");
    step(kDealFrames);
    // A copy, because game() gives the live table, which the replay is about to deal anew.
    const Pyramid dealt = game().place();
    const int streak = store().getInt(keys::kWinStreakNum, 0);
    // Turning a card gives the replay something to undo: a counted move and a card out of the
    // stock.
    tapDraw();
    step(kSettle);
    EXPECT_EQ(layer.getMoves(), 1);

    post("msgReplayGame");
    EXPECT_EQ(layer.getMoves(), 0);
    step(kDealFrames);
    // ranks() compares rank and suit in order and leaves out whether a card is face up.
    for (int r = 0; r < 7; ++r) EXPECT_EQ(ranks(game().place()[r].cards), ranks(dealt[r].cards));
    EXPECT_EQ(game().hand().getClosedQueue().size(), 24);
    EXPECT_EQ(game().hand().getOpenQueue().size(), 0);
    EXPECT_TRUE(layer.getDrawButton()->isVisible());
    EXPECT_EQ(store().getInt(keys::kWinStreakNum, 0), streak);
    EXPECT_EQ(host_->callsTo("onEvent").back(),
              (RecordingHost::Call{"onEvent", {"ClickReplayButton", "ClickReplayButton"}}));
}

TEST_F(TableSceneFlowTest, TheBackButtonPressedTwiceQuicklyIsHandledOnce) {
    saveGame(middleGamePyramid(), middleGameHand());
    TableScene& layer = startTable();
    post("msgClickAndroidReturnButton");
    post("msgClickAndroidReturnButton");
    // The first press takes the readiness away and the second finds it gone. It comes back when
    // the delayed handling has run.
    EXPECT_FALSE(layer.isBackReady());
    // Three frames are about 0.05 s and the four that follow bring it to about 0.12 s, just past
    // the delay of 0.1 s. The other tests step 7 frames after a press for the same reason.
    step(3);
    EXPECT_EQ(host_->countOf("showExitBoard"), 0) << "handled after 0.1 s";
    step(4);
    EXPECT_EQ(host_->countOf("showExitBoard"), 1);
    EXPECT_TRUE(layer.isBackReady());
    EXPECT_EQ(playerEvents(), (std::vector<std::string>{"AdsOnExitGame"}));
    // Once handled, the next press is handled again.
    post("msgClickAndroidReturnButton");
    step(7);
    EXPECT_EQ(host_->countOf("showExitBoard"), 2);
}

TEST_F(TableSceneFlowTest, TheBackButtonClosesAnOpenPlayBoardBeforeAskingToExit) {
    saveGame(middleGamePyramid(), middleGameHand());
    // A bare node is enough, as the table finds the board by its tag. The factory is static and
    // outlives the table, so TearDown() takes it out again.
    TableScene::setPlayBoardFactory([](bool) { return engine::Node::create(); });
    TableScene& layer = startTable();
    post("msgShowPlayBoard");
    ASSERT_NE(layer.getChildByTag(TableScene::kPlayBoardTag), nullptr);
    post("msgClickAndroidReturnButton");
    step(7);
    EXPECT_EQ(layer.getChildByTag(TableScene::kPlayBoardTag), nullptr);
    EXPECT_EQ(host_->countOf("showExitBoard"), 0);
}

// --- boards over the table

class TableSceneBoardTest : public TableSceneFlowTest {
protected:
    // Boards of these kinds are plain base boards; `made` lists (kind, withEffect) of each.
    void makeBoardsOf(std::initializer_list<BoardKind> kinds) {
        // Replaces the fixture's factories, which build nothing, so it has to be called before a
        // board is asked for. Kinds not listed still give no board, though their messages are
        // recorded.
        for (BoardKind kind : kinds) {
            BoardStack::share()->setBoardFactory(kind, [this, kind](bool withEffect) {
                made.emplace_back(kind, withEffect);
                auto board = engine::makeRef<BaseBoard>();
                return board->init(kind) ? board : engine::RefPtr<BaseBoard>();
            });
        }
    }
    static BoardStack& boards() { return *BoardStack::share(); }
    // In the order the boards were asked for, rebuilt ones included, so it shows both how often
    // and in what order the factories ran.
    std::vector<std::pair<BoardKind, bool>> made;
};

TEST_F(TableSceneBoardTest, ABoardOpensOnTheTableOnlyWhenNoMoveIsUnderWay) {
    makeBoardsOf({ROOT_OPTION});
    saveGame(middleGamePyramid(), middleGameHand());
    TableScene& layer = startTable();
    step(1);
    tap(cardAt(6, 2));  // 6♣ onto 7♦
    step(3);
    post("msgShowOptionBoard", ROOT_OPTION);
    EXPECT_TRUE(made.empty()) << "dropped while the pair flies";
    step(kSettle);
    // The first request was dropped and not kept for later: after the flight only this second one
    // opens a board, and the list at the end has a single entry.
    post("msgShowOptionBoard", ROOT_OPTION);
    ASSERT_EQ(boards().size(), 1);
    BaseBoard* board = boards().getTheLastBoard();
    EXPECT_EQ(board->getParent(), &layer);
    EXPECT_EQ(board->getLocalZOrder(), BoardStack::kBoardZ);
    EXPECT_EQ(made, (std::vector<std::pair<BoardKind, bool>>{{ROOT_OPTION, true}}));
}

TEST_F(TableSceneBoardTest, TheBackButtonClosesTheTopBoardBeforeAnythingElse) {
    makeBoardsOf({ROOT_OPTION, LANGUAGE_SELECT});
    saveGame(middleGamePyramid(), middleGameHand());
    startTable();
    step(1);
    post("msgShowOptionBoard", ROOT_OPTION);
    post("msgShowOptionBoard", LANGUAGE_SELECT);
    ASSERT_EQ(boards().size(), 2);
    post("msgClickAndroidReturnButton");
    step(7);
    // One press closes one board, the top one; the root board under it needs a press of its own.
    ASSERT_EQ(boards().size(), 1);
    EXPECT_EQ(boards().getTheLastBoard()->getOptionBoardType(), ROOT_OPTION);
    post("msgClickAndroidReturnButton");
    step(7);
    EXPECT_EQ(boards().size(), 0);
    EXPECT_EQ(host_->countOf("showExitBoard"), 0);
    step(kSettle);
    post("msgClickAndroidReturnButton");
    step(7);
    EXPECT_EQ(host_->countOf("showExitBoard"), 1) << "no board left: the exit question";
}

TEST_F(TableSceneBoardTest, TurningTheDeviceRebuildsTheOpenBoardsInTheirOrderWithoutTheirEffect) {
    makeBoardsOf({ROOT_OPTION, LANGUAGE_SELECT});
    saveGame(middleGamePyramid(), middleGameHand());
    TableScene& layer = startTable();
    step(1);
    post("msgShowOptionBoard", ROOT_OPTION);
    post("msgShowOptionBoard", LANGUAGE_SELECT);
    // The host's answer is turned before the message goes out, so that the table finds landscape
    // when it asks.
    setHostPortrait(false);
    post("msgSwitchScreen", 0);
    step(13);
    EXPECT_EQ(
        made,
        (std::vector<std::pair<BoardKind, bool>>{
            {ROOT_OPTION, true}, {LANGUAGE_SELECT, true}, {ROOT_OPTION, false}, {LANGUAGE_SELECT, false}}));
    ASSERT_EQ(boards().size(), 2);
    EXPECT_EQ(boards().getBoards()[0]->getOptionBoardType(), ROOT_OPTION);
    EXPECT_EQ(boards().getBoards()[1]->getOptionBoardType(), LANGUAGE_SELECT);
    int onTable = 0;
    // Counts the nodes and not the stack's list: old boards left on the table would make this 4
    // while the stack still said 2.
    for (const auto& child : layer.getChildren()) onTable += dynamic_cast<BaseBoard*>(child.get()) ? 1 : 0;
    EXPECT_EQ(onTable, 2) << "the old ones are gone";
}

// --- reminders and the daily challenge

TEST_F(TableSceneFlowTest, EachStartOfTheTableSchedulesTheChallengeNoticeOnceADayAndTheComeBackCall) {
    engine::Clock::setFixedTime(1800000000);  // one device day throughout
    saveGame(middleGamePyramid(), middleGameHand());
    startTable();
    EXPECT_EQ(notifications(), (std::vector<std::string>{"10001", "10002"}));
    restartTable();
    // The calls add up over both starts, since nothing clears them. The second start on the same
    // day adds only 10002, the come-back call; 10001, the daily notice, is not repeated.
    EXPECT_EQ(notifications(), (std::vector<std::string>{"10001", "10002", "10002"}));
    engine::Clock::setFixedTime(std::nullopt);
}

TEST_F(TableSceneFlowTest, TheDaysFirstStartInvitesToTheDailyChallengeOnceAGameWasPlayed) {
    engine::Clock::setFixedTime(1800000000);
    saveGame(middleGamePyramid(), middleGameHand());  // a game has been played before
    TableScene& layer = startTable();                 // the table's start offers it
    EXPECT_EQ(countMessages("msgShowOptionBoard", INVITE_DAILY_CHALLENGE), 1);
    // Empties the record, so that the count of 0 below speaks of the second offer alone.
    takeMessages();
    layer.tryToShowInvitePlayDailyBoard();
    EXPECT_EQ(countMessages("msgShowOptionBoard", INVITE_DAILY_CHALLENGE), 0) << "the day's first start only";
    engine::Clock::setFixedTime(std::nullopt);
}

TEST_F(TableSceneFlowTest, LeavingAGameInProgressSchedulesTheUnfinishedGameReminder) {
    const struct {
        const char* name;
        bool unfinished;
        const char* message;  // how the player leaves
        int frames;           // until it is handled
    } cases[] = {
        {"background", true, "msgGameEnterBackGround", 0},
        {"background, nothing played yet", false, "msgGameEnterBackGround", 0},
        {"exit", true, "msgExitGame", 0},
        {"back button", true, "msgClickAndroidReturnButton", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unfinished) {
            saveGame(middleGamePyramid(), middleGameHand());
        } else {
            saveGame(Pyramid(), StockAndWaste());
            // Set after saveGame(), which would make it 1. In the next case saveGame() raises it
            // again, so the cases do not disturb each other.
            store().setInt(keys::kTotalPlayNum, 0);  // nothing played yet: the table stays empty
        }
        restartTable();
        step(1);
        // The start schedules notices of its own; without this they would stand in the list beside
        // the one for leaving.
        host_->clearCalls();
        post(c.message);
        step(c.frames);
        EXPECT_EQ(notifications(),
                  c.unfinished ? std::vector<std::string>{"10003"} : std::vector<std::string>{});
    }
}

TEST_F(TableSceneFlowTest, TheDailyChallengeOpensOnTheTimeTheServiceGivesWithTheTableBlockedMeanwhile) {
    testing_support::HttpMainQueue mainQueue;
    testing_support::LoopbackTimeServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n1500000000");
    struct Case {
        const char* name;
        std::string config;
        BoardKind board;
        // Three different times show where the clock came from: 1800000000 is the device's fixed
        // time, 1500000000 the service's answer, and 1400000000 the value set before each case,
        // which stays when the service cannot be reached.
        int64_t clock;  // the challenge clock afterwards
        // Whether a request goes out at all. Only then do the blocking menu and the hourglass
        // appear.
        bool asks = true;
    };
    std::vector<Case> cases = {
        {"service switched off", "{server_time=0}", DAILY_CHALLENGE, 1800000000, false},
        {"service answers", "{server_addr=" + server.url() + "}", DAILY_CHALLENGE, 1500000000},
        {"service unreachable", "{server_addr=" + testing_support::LoopbackTimeServer::refusingUrl() + "}",
         NETWORK_FAIL, 1400000000},
    };
    // Unless the build names a service of its own (PYRAMID_TIME_SERVICE_URL), there is no
    // address to ask without one from the online configuration.
    if (NetTime::defaultUrl().empty()) {
        cases.push_back({"no configuration", "", DAILY_CHALLENGE, 1800000000, false});
        cases.push_back({"service on but no address", "{server_time=1}", DAILY_CHALLENGE, 1800000000, false});
    }
    engine::Clock::setFixedTime(1800000000);
    saveGame(middleGamePyramid(), middleGameHand());
    TableScene& layer = startTable();
    step(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChallengeClock::share()->setCurrentTime(1400000000);
        host_->setOnlineConfig(NetTime::kConfigGroup, c.config);
        // Drops the board request of the case before; otherwise the wait below would be over at
        // once.
        takeMessages();
        post("msgConnectNetwork");
        EXPECT_EQ(layer.getChildByTag(TableScene::kSeparateMenuTag) != nullptr, c.asks);
        EXPECT_EQ(layer.getChildByTag(TableScene::kHourglassTag) != nullptr, c.asks);
        // Waits for either board, so that a wrong one ends the wait and shows up in the count
        // below instead of running into the time limit.
        ASSERT_TRUE(mainQueue.pumpUntil([&] {
            return countMessages("msgShowOptionBoard", DAILY_CHALLENGE) +
                       countMessages("msgShowOptionBoard", NETWORK_FAIL) >
                   0;
        }));
        EXPECT_EQ(countMessages("msgShowOptionBoard", c.board), 1);
        EXPECT_EQ(ChallengeClock::share()->getCurrentTime(), c.clock);
        EXPECT_EQ(layer.getChildByTag(TableScene::kSeparateMenuTag), nullptr);
        EXPECT_EQ(layer.getChildByTag(TableScene::kHourglassTag), nullptr);
        for (const auto& child : layer.getChildren()) EXPECT_EQ(dynamic_cast<NetTime*>(child.get()), nullptr);
    }
    engine::Clock::setFixedTime(std::nullopt);
}

TEST_F(TableSceneFlowTest, ExitEndsTheMainLoop) {
    saveGame(middleGamePyramid(), middleGameHand());
    startTable();
    post("msgExitGame");
    EXPECT_TRUE(engine::Director::share()->isEnded());
}

TEST_F(TableSceneFlowTest, TheNewThemeAnnouncementAsksForItsBoardAfterAFifthOfASecond) {
    saveGame(middleGamePyramid(), middleGameHand());
    startTable();
    takeMessages();
    post("msgShowNewThemeBoardDaily");
    step(11);
    // Eleven frames are about 0.18 s, just short of the delay; two more make about 0.22 s.
    EXPECT_EQ(countMessages("msgShowOptionBoard", NEW_THEME_TIP), 0);
    step(2);
    EXPECT_EQ(countMessages("msgShowOptionBoard", NEW_THEME_TIP), 1);
}

TEST_F(TableSceneFlowTest, TheTouchMessageSetsInputAndSavesTheGame) {
    saveGame(middleGamePyramid(), middleGameHand());
    TableScene& layer = startTable();
    testing_support::writeWholeFile(dataDir_.file(Dealer::kCommonFile), "{}");
    post("msgSetGameLayerTouchEnable", 0);
    EXPECT_FALSE(layer.isTouchEnabled());
    EXPECT_EQ(savedPyramidCount(), 6) << "saved again";
    post("msgSetGameLayerTouchEnable", 1);
    EXPECT_TRUE(layer.isTouchEnabled());
}

TEST_F(TableSceneFlowTest, TheDrawButtonCaptionAndHeadLabelsFollowTheLanguage) {
    saveGame(middleGamePyramid(), middleGameHand(), 5, 1, 0);
    TableScene& layer = startTable();
    EXPECT_EQ(layer.getDrawLabel()->getString(), "DRAW") << "in capitals like the bottom menu";
    store().setBool(keys::kHasAlreadySelectLanguage, true);
    Language::shared()->selectLanguage(3);  // announces "msgUpdateLanguage" itself
    // Built from the language's own word, two spaces and the saved score of 5, so the test does
    // not depend on the wording of a translation.
    const std::string score =
        FontLabel::convertFirstLetterToCapital(Language::shared()->getValue("score") + "  5");
    EXPECT_EQ(layer.getScoreLabel()->getString(), score);
    const std::string draw = Language::shared()->getValue("draw");
    // Without small letters in the caption the next check would pass even if the label never
    // changed them to capitals.
    ASSERT_NE(draw, FontLabel::convertAllLetterToCapital(draw)) << "a caption with small letters";
    EXPECT_EQ(layer.getDrawLabel()->getString(), FontLabel::convertAllLetterToCapital(draw));
    Language::shared()->selectLanguage(Language::kEnglish);
    EXPECT_EQ(layer.getDrawLabel()->getString(), "DRAW");
}

TEST_F(TableSceneFlowTest, ThePlayBoardWaitsForAnIdleTableAndIsRebuiltWithoutEffectWhenTheDeviceTurns) {
    saveGame(middleGamePyramid(), middleGameHand());
    std::vector<bool> made;  // withEffect of every board asked for
    // The factory holds a reference to the local list, so it must not run after this body has
    // ended. TearDown() removes it before it resets the director.
    TableScene::setPlayBoardFactory([&made](bool withEffect) {
        made.push_back(withEffect);
        return engine::Node::create();
    });
    TableScene& layer = startTable();
    step(1);
    tap(cardAt(6, 2));  // 6♣ with 7♦ fly off
    step(2);
    post("msgShowPlayBoard");
    EXPECT_TRUE(made.empty()) << "dropped while a card flies";
    step(kSettle);
    post("msgShowPlayBoard");
    engine::Node* board = layer.getChildByTag(TableScene::kPlayBoardTag);
    ASSERT_NE(board, nullptr);
    setHostPortrait(false);
    post("msgSwitchScreen", 0);
    step(13);
    EXPECT_NE(layer.getChildByTag(TableScene::kPlayBoardTag), nullptr);
    // Two entries: the dropped request never reached the factory, the opened board came with its
    // effect, and the rebuilt one without.
    EXPECT_EQ(made, (std::vector<bool>{true, false}));
}
