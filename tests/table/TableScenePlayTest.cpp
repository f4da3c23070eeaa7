// Undo, hints, the win, resuming after a restart, the row-cleared celebration, the deal and the
// touch blocker, all through the real table.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include "TableSceneFixture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MessageBus.h"
#include "engine/render/Menu.h"
#include "results/WinBoard.h"

using namespace table_test;
namespace keys = SettingsKeys;

namespace {

void post(const char* name, intptr_t object = 0) { engine::MessageBus::share()->post(name, object); }

// The position of the play cases:
//   row 4  J♦@2
//   row 5  2♠@0 4♣@4
//   row 6  5♦@0 8♣@1 K♥@3 9♥@6
// Stock 10♣ 3♦ 4♠ (4♠ on top), waste 2♥.
Pyramid playPyramid() {
    return pyramidOf({{},
                      {},
                      {},
                      {},
                      {at(11, Diamonds, 2)},
                      {at(2, Spades, 0), at(4, Clubs, 4)},
                      {at(5, Diamonds, 0), at(8, Clubs, 1), at(13, Hearts, 3), at(9, Hearts, 6)}});
}
StockAndWaste playHand() {
    return handOf({hand(10, Clubs), hand(3, Diamonds), hand(4, Spades)}, {hand(2, Hearts)});
}

// A row as (area_id, rank, suit), left to right.
std::vector<std::tuple<int, int, int>> places(std::vector<Card> cards) {
    std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.area_id < b.area_id; });
    std::vector<std::tuple<int, int, int>> out;
    for (const Card& c : cards) out.emplace_back(c.area_id, c.number, c.color);
    return out;
}

// 12:00 on 15 March 2031, local time.
int64_t middayOf2031March15() {
    std::tm t{};
    t.tm_year = 131;
    t.tm_mon = 2;
    t.tm_mday = 15;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

}  // namespace

class TableScenePlayTest : public TableSceneTest {
protected:
    TableScene& startPlayTable(int score = 0, int moves = 0, int time = 0) {
        saveGame(playPyramid(), playHand(), score, moves, time);
        TableScene& layer = startTable();
        step(1);
        return layer;
    }

    // The whole table as the model sees it: every row by place, the stock and the waste.
    struct Snapshot {
        std::vector<std::vector<std::tuple<int, int, int>>> rows;
        std::vector<std::pair<int, int>> stock;
        std::vector<std::pair<int, int>> waste;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        Snapshot s;
        for (int r = 0; r < 7; ++r) s.rows.push_back(places(game().place()[r].cards));
        s.stock = ranks(game().hand().getClosedQueue().cards);
        s.waste = ranks(game().hand().getOpenQueue().cards);
        return s;
    }
    Snapshot savedSnapshot() {
        Snapshot s;
        for (int r = 1; r <= 7; ++r) s.rows.push_back(places(savedPile("place_" + std::to_string(r))));
        s.stock = ranks(savedPile("hand_closed"));
        s.waste = ranks(savedPile("hand_open"));
        return s;
    }
    void undo() {
        post("msgUndoForGame");
        step(kSettle);
    }
};

// --- undo

struct UndoCase {
    const char* name;
    bool drawThree;
    int scoreTakenBack;  // what the move earned
    int undoMoves;       // moves an undo press counts (2 for a pair)
};

class TableSceneUndoTest : public TableScenePlayTest, public ::testing::WithParamInterface<UndoCase> {
protected:
    // Plays the move the case names.
    void play(const std::string& name) {
        if (name == "turn" || name == "turn three") {
            tapDraw();
        } else if (name == "recycle") {
            for (int i = 0; i < 3; ++i) {
                tapDraw();
                step(kSettle);
            }
            UndoStack::share()->clear();
            before_ = snapshot();
            movesBefore_ = table().getMoves();
            tapDraw();
        } else if (name == "pair across rows") {
            tap(cardAt(5, 4));  // 4♣ + 9♥
        } else if (name == "pair in one row") {
            drag(cardAt(6, 1), cardAt(6, 0));  // 8♣ onto 5♦
        } else if (name == "king") {
            tap(cardAt(6, 3));
        } else if (name == "pair with the waste") {
            drag(cardAt(4, 2), waste());  // J♦ + 2♥
        } else if (name == "pair with the stock") {
            drag(stock(), cardAt(6, 6));  // 4♠ + 9♥
        }
        step(kSettle);
    }
    Snapshot before_;
    int movesBefore_ = 0;
};

TEST_P(TableSceneUndoTest, UndoTakesTheMoveBackWithItsScoreAndCountsAMove) {
    const UndoCase& c = GetParam();
    store().setBool(keys::kIsDraw3, c.drawThree);
    TableScene& layer = startPlayTable(50, 7, 0);
    before_ = snapshot();
    movesBefore_ = layer.getMoves();
    play(c.name);
    ASSERT_NE(snapshot(), before_) << c.name;
    const int scoreAfterMove = layer.getScore();
    EXPECT_EQ(scoreAfterMove - 50, c.scoreTakenBack);
    const int movesAfterMove = layer.getMoves();
    EXPECT_EQ(movesAfterMove, movesBefore_ + 1);

    undo();
    EXPECT_EQ(snapshot(), before_) << c.name;
    EXPECT_EQ(savedSnapshot(), before_) << "saved at the end of the undo flight";
    EXPECT_EQ(layer.getScore(), 50);
    EXPECT_EQ(store().getInt(keys::kScoreOfLastGame, -1), 50);
    EXPECT_EQ(layer.getMoves(), movesAfterMove + c.undoMoves);
    EXPECT_TRUE(layer.isTouchEnabled());
    EXPECT_EQ(UndoStack::share()->getCount(), 0);
    EXPECT_TRUE(heard("sound/undo.mp3"));
    if (game().hand().getClosedQueue().size() > 0) {
        EXPECT_TRUE(stockTop()->getCardInfo().isOpen);
    }
    // Every card the view shows sits where the model says.
    for (int r = 0; r < 7; ++r) {
        for (int i = 0; i < game().place()[r].size(); ++i) {
            const CardSprite* sprite = view().spriteAt(CardSpot::pyramid(r, i));
            EXPECT_EQ(sprite->getPosition(), view().placeOf(CardSpot::pyramid(r, i)).position);
            EXPECT_TRUE(sprite->isVisible());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TableSceneUndoTest,
                         ::testing::Values(UndoCase{"turn", false, 0, 1}, UndoCase{"turn three", true, 0, 1},
                                           UndoCase{"recycle", false, 0, 1},
                                           UndoCase{"pair across rows", false, 10, 2},
                                           UndoCase{"pair in one row", false, 0, 2},
                                           UndoCase{"king", false, 0, 1},
                                           UndoCase{"pair with the waste", false, 10, 2},
                                           UndoCase{"pair with the stock", false, 10, 2}),
                         [](const ::testing::TestParamInfo<UndoCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(TableScenePlayTest, UndoingATwoCardTurnTakesBackThatTurnOnly) {
    // Draw three with two cards left: the turn moves both (cardNum 2), but it is no pair.
    store().setBool(keys::kIsDraw3, true);
    saveGame(playPyramid(), handOf({hand(10, Clubs), hand(3, Diamonds)}, {hand(2, Hearts)}));
    TableScene& layer = startTable();
    step(1);
    tap(cardAt(6, 3));  // the King first
    step(kSettle);
    const Snapshot afterKing = snapshot();
    tapDraw();
    step(kSettle);
    ASSERT_EQ(game().hand().getOpenQueue().size(), 3);
    undo();
    EXPECT_EQ(snapshot(), afterKing) << "the King stays removed";
    EXPECT_EQ(UndoStack::share()->getCount(), 1);
    EXPECT_EQ(layer.getMoves(), 3);
}

TEST_F(TableScenePlayTest, UndoWithNothingToTakeBackDoesNothing) {
    TableScene& layer = startPlayTable(5, 3);
    const Snapshot before = snapshot();
    undo();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(layer.getMoves(), 3);
    EXPECT_FALSE(heard("sound/undo.mp3"));
    EXPECT_TRUE(playerEvents().empty());
}

// Every tap counts: an undo pressed while the King still flies off brings it back from where it
// is, to its place.
TEST_F(TableScenePlayTest, AnUndoWhileTheCardsFlyOffBringsThemBack) {
    TableScene& layer = startPlayTable();
    const engine::Vec2 home = cardAt(6, 3);
    CardSprite* king = spriteAt(6, 3);
    tap(home);
    step(25);  // on its arc
    ASSERT_FALSE(layer.isIdle());
    ASSERT_NE(king->getPosition(), home);
    post("msgUndoForGame");
    EXPECT_GE(indexOf(6, 3), 0) << "the model has it back at once";
    EXPECT_EQ(layer.getState(), TableState::Undoing);
    step(kSettle);
    EXPECT_EQ(UndoStack::share()->getCount(), 0);
    EXPECT_TRUE(king->isVisible());
    EXPECT_EQ(king->getPosition(), home);
    EXPECT_EQ(king->getRotation(), 0);
    EXPECT_TRUE(layer.isIdle());
}

// --- resume

TEST_F(TableScenePlayTest, ARestartInTheMiddleOfAGameResumesTheSameCardsAndNumbers) {
    TableScene& layer = startPlayTable(0, 0, 0);
    tap(cardAt(5, 4));  // a pair earning 10
    step(kSettle);
    tapDraw();
    step(kSettle);
    drag(cardAt(6, 1), cardAt(6, 0));  // 8♣ onto 5♦
    step(kSettle);
    undo();  // both come back to their places in the row, before the King
    ASSERT_EQ(game().place()[6].cards[0].area_id, 0);
    step(150);
    const Snapshot before = snapshot();
    const int score = layer.getScore();
    const int moves = layer.getMoves();
    const int time = layer.getTime();
    ASSERT_GT(time, 3);
    const int records = UndoStack::share()->getCount();
    ASSERT_GT(records, 0);

    TableScene& again = restartTable();
    step(1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(again.getScore(), score);
    EXPECT_EQ(again.getMoves(), moves);
    EXPECT_EQ(again.getTime(), time);
    EXPECT_EQ(again.getEnterCount(), 3) << "the third time the table is built";
    EXPECT_EQ(store().getInt(keys::kEnterGameNum, 0), 3);
    EXPECT_EQ(UndoStack::share()->getCount(), records) << "the undo trail is saved with the game";
    EXPECT_TRUE(stockTop()->getCardInfo().isOpen);
    // And the game goes on from there.
    const int pyramidCards = again.getGame().place().cardCount();
    tap(cardAt(6, 3));
    step(kSettle);
    EXPECT_EQ(again.getMoves(), moves + 1);
    // Undo takes back the new move, then the turn made before the restart.
    undo();
    step(kSettle);
    EXPECT_EQ(again.getGame().place().cardCount(), pyramidCards);
    const int waste = game().hand().getOpenQueue().size();
    ASSERT_GT(waste, 0);
    undo();
    step(kSettle);
    EXPECT_EQ(game().hand().getOpenQueue().size(), waste - 1);
    EXPECT_EQ(again.getGame().hand().getOpenQueue().size(), waste - 1);
}

// --- hints

// The idle hint waits 20 s of elapsed time, not a count of frames: 600 frames at 30 Hz, 1,200
// at 60 Hz, 2,400 at 120 Hz.
TEST_F(TableScenePlayTest, AnIdleTableLightsAHintEveryTwentySecondsAtAnyFrameRate) {
    for (const int fps : {30, 60, 120}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        saveGame(playPyramid(), playHand());
        TableScene& layer = restartTable();
        engine::Director::share()->setAnimationInterval(1.0f / static_cast<float>(fps));
        step(1);
        const int wait = 20 * fps;
        step(wait / 2);
        tap(engine::Vec2{20, 20});  // a touch on the table starts the count again
        step(wait - 1);
        EXPECT_EQ(hintLight(), nullptr);
        step(1);
        EXPECT_NE(hintLight(), nullptr) << "5♦ with 8♣, the first pair from the bottom";
        EXPECT_EQ(layer.getIdleSeconds(), 0);
        EXPECT_TRUE(playerEvents().empty()) << "an automatic hint reports nothing";
        step(wait / 2);  // five blinks of two seconds
        EXPECT_EQ(hintLight(), nullptr);
        step(wait / 2);
        EXPECT_NE(hintLight(), nullptr) << "the next one 20 s after the first";
    }
}

// An automatic hint lights a card; the player then plays that card's partner, so the lit card
// leaves as the partner, not picked up itself.
struct LitPartnerCase {
    const char* name;
    Pyramid pyramid;
    StockAndWaste hand;
    int tapRow, tapPlace;  // the card the player taps
    CardArea litPile;      // where the lit card lies
    friend void PrintTo(const LitPartnerCase& c, std::ostream* os) { *os << c.name; }
};

class TableSceneLitPartnerTest : public TableScenePlayTest,
                                 public ::testing::WithParamInterface<LitPartnerCase> {
protected:
    // The hint light, when it lights a card of that pile.
    engine::Node* lightOf(CardArea pile) {
        engine::Node* light = hintLight();
        if (light == nullptr || light->getChildren().empty()) return nullptr;
        const engine::Vec2 at = light->getChildren().front()->getPosition();
        if (pile == HAND_CLOSED) return at == stock() ? light : nullptr;
        if (pile == HAND_OPEN) return at == waste() ? light : nullptr;
        return at != stock() && at != waste() ? light : nullptr;
    }
};

TEST_P(TableSceneLitPartnerTest, ALitCardThatLeavesAsThePartnerTakesItsLightWithIt) {
    const LitPartnerCase& c = GetParam();
    // The plain hint lights the card named here; with winning hints on, which of the two cards
    // is lit would depend on when the solver's answer comes in from its thread.
    store().setBool(keys::kIsSolverHint, false);
    saveGame(c.pyramid, c.hand);
    startTable();
    step(1200);
    ASSERT_NE(lightOf(c.litPile), nullptr) << "the automatic hint";
    tap(cardAt(c.tapRow, c.tapPlace));
    step(kSettle);
    ASSERT_EQ(table().getMoves(), 1);
    EXPECT_EQ(lightOf(c.litPile), nullptr) << "no light (or copy) left where the card was";
}

INSTANTIATE_TEST_SUITE_P(
    Piles, TableSceneLitPartnerTest,
    ::testing::Values(
        // 9♥ of the bottom row is lit (it pairs with 4♣ above); the player taps 4♣.
        LitPartnerCase{"BottomRow", pyramidOf({{}, {}, {}, {}, {}, {at(4, Clubs, 4)}, {at(9, Hearts, 6)}}),
                       handOf({hand(2, Clubs)}, {}), 5, 4, PLACE},
        // The waste's Q♠ is lit (it pairs with the pyramid's A♥); the player taps A♥.
        LitPartnerCase{"Waste", pyramidOf({{}, {}, {}, {}, {}, {}, {at(1, Hearts, 2)}}),
                       handOf({hand(2, Clubs)}, {hand(5, Spades), hand(12, Spades)}), 6, 2, HAND_OPEN},
        // The stock's Q♠ is lit; the player taps A♥.
        LitPartnerCase{"Stock", pyramidOf({{}, {}, {}, {}, {}, {}, {at(1, Hearts, 2)}}),
                       handOf({hand(2, Clubs), hand(12, Spades)}, {}), 6, 2, HAND_CLOSED}),
    [](const ::testing::TestParamInfo<LitPartnerCase>& info) { return std::string(info.param.name); });

TEST_F(TableScenePlayTest, NoAutomaticHintWhenTheOptionIsOff) {
    store().setBool(keys::kIsAutoHint, false);
    startPlayTable();
    step(2500);
    EXPECT_EQ(hintLight(), nullptr);
}

TEST_F(TableScenePlayTest, AManualHintFliesACopyOfTheCardOntoItsPartner) {
    TableScene& layer = startPlayTable();
    post("msgTipForGame");
    EXPECT_TRUE(layer.isManualTipPlaying());
    EXPECT_EQ(playerEvents(), (std::vector<std::string>{"ClickTipButton"}));
    post("msgTipForGame");  // ignored while the first plays
    EXPECT_EQ(playerEvents().size(), 1u);
    step(31);
    EXPECT_FALSE(layer.isManualTipPlaying());
    // Nothing moved for real.
    EXPECT_EQ(game().place()[6].size(), 4);
    EXPECT_EQ(layer.getMoves(), 0);
    int flying = 0;
    for (const auto& child : layer.getChildren()) flying += TableView::isFlying(child.get()) ? 1 : 0;
    EXPECT_EQ(flying, 0) << "the copy is gone";
}

TEST_F(TableScenePlayTest, WithNoPairLeftTheHintPointsAtTheDrawButton) {
    saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(2, Spades, 0)}}), handOf({hand(4, Clubs)}, {}));
    TableScene& layer = startTable();
    step(1);
    post("msgTipForGame");
    ASSERT_GT(layer.getDrawButton()->getChildrenCount(), 0u);
    step(600);
    EXPECT_EQ(layer.getDrawButton()->getChildrenCount(), 0u) << "five pulses, then gone";
}

// --- the win

// The stock leaves the table with the win: a last pair made with its top card does not turn
// up the face-down card beneath, which would flash its back edge-on for a moment.
TEST_F(TableScenePlayTest, ALastPairFromTheStockTurnsNoCardBeneathIt) {
    saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(5, Diamonds, 0)}}),
             handOf({}, {hand(8, Clubs), hand(8, Spades)}));
    TableScene& layer = startTable();
    step(1);
    tapDraw();  // the waste goes back face down and its top turns up
    step(kSettle);
    ASSERT_EQ(layer.getGame().hand().getClosedQueue().cards.size(), 2u);
    drag(stock(), cardAt(6, 0));
    bool flipped = false;
    for (int frame = 0; frame < 2 * kSettle; ++frame) {
        step(1);
        const CardSprite* top = stockTop();
        flipped = flipped || (top != nullptr && top->isFlipping());
    }
    EXPECT_FALSE(flipped) << "the card under the stock's top turned up at the win";
    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 1);
}

TEST_F(TableScenePlayTest, TheLastPairWinsAndRecordsTheGame) {
    engine::Clock::setFixedTime(middayOf2031March15());
    saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(5, Diamonds, 0), at(8, Clubs, 1)}}),
             handOf({hand(4, Clubs)}, {hand(6, Hearts)}), 40, 30, 200);
    store().setInt(keys::kTotalWinNum, 3);
    store().setInt(keys::kTotalPlayNum, 2);
    store().setInt(keys::kWinStreakNum, 2);
    store().setInt(keys::kBestScoreOfWin, 90);
    store().setInt(keys::kBestTimeOfWin, 150);
    store().setInt(keys::kBestMovesOfWin, 0);
    store().setInt(keys::kCumulativeScoreOfWin, 500);
    std::vector<WinBoardData> told;  // what the win board is told
    engine::MessageBus::share()->addObserver(&told, "msgWinBoardData", [&told](intptr_t object) {
        told.push_back(*reinterpret_cast<const WinBoardData*>(object));
    });
    TableScene& layer = startTable();
    step(1);
    takeMessages();
    drag(cardAt(6, 0), cardAt(6, 1));
    step(5);
    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 0) << "not before the fly-off ends";
    step(kSettle);
    engine::Clock::setFixedTime(std::nullopt);

    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 1);
    EXPECT_EQ(layer.getMoves(), 31);
    EXPECT_EQ(store().getInt(keys::kTotalWinNum, 0), 4);
    EXPECT_EQ(store().getInt(keys::kTotalPlayNum, 0), 4);
    EXPECT_EQ(store().getInt(keys::kWinStreakNum, 0), 3);
    EXPECT_EQ(store().getInt(keys::kBestScoreOfWin, 0), 90);
    EXPECT_EQ(store().getInt(keys::kBestTimeOfWin, 0), 150);
    EXPECT_EQ(store().getInt(keys::kBestMovesOfWin, 0), 31);
    EXPECT_EQ(store().getInt(keys::kCumulativeScoreOfWin, 0), 540);
    EXPECT_EQ(store().getInt("2031315", 0), 1);
    EXPECT_EQ(store().getInt("Best_Score_2031_3_15", 0), 40);
    EXPECT_TRUE(heard("sound/victory-wav.mp3"));
    const WinBoardData board = layer.getWinBoardData();
    EXPECT_EQ(board.moves, 31);
    EXPECT_EQ(board.time, 200);
    EXPECT_EQ(board.score, 40);
    EXPECT_EQ(board.todayBest, 40);
    EXPECT_EQ(board.record, 90);
    // The win board is told the same numbers before it opens.
    engine::MessageBus::share()->removeAllObservers(&told);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].moves, 31);
    EXPECT_EQ(told[0].time, 200);
    EXPECT_EQ(told[0].score, 40);
    EXPECT_EQ(told[0].todayBest, 40);
    EXPECT_EQ(told[0].record, 90);
    const auto leaders = host_->callsTo("submitLeader");
    ASSERT_EQ(leaders.size(), 3u);
    EXPECT_EQ(leaders[0].args.back(), "40");
    EXPECT_EQ(leaders[1].args.back(), "31");
    EXPECT_EQ(leaders[2].args.back(), "200");
    EXPECT_EQ(host_->callsTo("finishLevel").size(), 1u);
    // The stock and waste are emptied and the table is saved empty.
    EXPECT_EQ(savedPyramidCount(), 0);
    EXPECT_TRUE(savedPile("hand_closed").empty());
    EXPECT_TRUE(savedPile("hand_open").empty());
    EXPECT_EQ(stockTop(), nullptr);
    for (const auto& sprite : view().sprites())
        EXPECT_FALSE(sprite->isVisible()) << "every card left with the win";
    EXPECT_FALSE(layer.isStarted());
    step(120);
    EXPECT_EQ(layer.getTime(), 200) << "the clock stops";
    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 1);
}

TEST_F(TableScenePlayTest, TheFanfarePlaysBeforeTheDaysBestTakesTheNewScore) {
    engine::Clock::setFixedTime(middayOf2031March15());
    saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(13, Diamonds, 0)}}), StockAndWaste(), 40, 3, 20);
    store().setInt("Best_Score_2031_3_15", 25);
    store().setInt(keys::kBestScoreOfWin, 30);
    std::vector<std::pair<std::string, int>> heardWithDaysBest;
    engine::AudioEngine::share()->setPlayListener([&heardWithDaysBest](const std::string& file, bool) {
        heardWithDaysBest.emplace_back(file, store().getInt("Best_Score_2031_3_15", 0));
    });
    startTable();
    step(1);
    tap(cardAt(6, 0));
    step(kSettle);
    engine::Clock::setFixedTime(std::nullopt);
    const auto fanfare = std::find_if(heardWithDaysBest.begin(), heardWithDaysBest.end(),
                                      [](const auto& h) { return h.first == "sound/new_record.mp3"; });
    ASSERT_NE(fanfare, heardWithDaysBest.end()) << "40 beats the best winning score of 30";
    EXPECT_EQ(fanfare->second, 25) << "the day's best is raised only after the fanfare";
    EXPECT_EQ(store().getInt("Best_Score_2031_3_15", 0), 40);
}

TEST_F(TableScenePlayTest, TwoPairsFlyingOffAtTheEndWinOnceWithBothCounted) {
    saveGame(pyramidOf({{},
                        {},
                        {},
                        {},
                        {},
                        {},
                        {at(5, Diamonds, 0), at(8, Clubs, 1), at(12, Spades, 4), at(1, Hearts, 5)}}),
             StockAndWaste());
    TableScene& layer = startTable();
    step(1);
    tap(cardAt(6, 0));
    step(2);
    tap(cardAt(6, 4));
    step(kSettle);
    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 1);
    EXPECT_EQ(store().getInt(keys::kTotalWinNum, 0), 1);
    EXPECT_EQ(layer.getWinBoardData().moves, 2);
    EXPECT_EQ(UndoStack::share()->getCount(), 0) << "no record is left from the last pair";
}

TEST_F(TableScenePlayTest, TheNextGameOfTheSameRunCanBeWonToo) {
    saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(13, Diamonds, 0)}}), StockAndWaste());
    // The deal a replay brings back: a King under a pair.
    const Pyramid replay = pyramidOf({{at(13, Clubs, 0)}, {at(6, Hearts, 0), at(7, Spades, 1)}});
    ASSERT_TRUE(SavedGameFile::share()->write(
        "{\n" + StockAndWaste().cardsText() + replay.cardsText() + "\n}", Dealer::kReplayFile, "w"));
    TableScene& layer = startTable();
    step(1);
    tap(cardAt(6, 0));
    step(kSettle);
    ASSERT_EQ(store().getInt(keys::kTotalWinNum, 0), 1);
    post("msgReplayGame");
    step(kDealFrames);
    tap(cardAt(1, 0));
    step(kSettle);
    tap(cardAt(0, 0));
    step(kSettle);
    EXPECT_EQ(store().getInt(keys::kTotalWinNum, 0), 2);
    EXPECT_EQ(countMessages("msgShowOptionBoard", WIN), 2);
    EXPECT_EQ(layer.getWinBoardData().moves, 2);
}

TEST_F(TableScenePlayTest, AWonChallengeRaisesTheMonthsBestWithItsDay) {
    saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(13, Diamonds, 0)}}), StockAndWaste(), 70, 9, 30);
    store().setBool(keys::kCurrentGameIsChallenge, true);
    store().setInt(keys::kLastChallengeYear, 2030);
    store().setInt(keys::kLastChallengeMonth, 7);
    store().setInt(keys::kLastChallengeDay, 12);
    store().setInt("Best_Challenge_Score_Of_2030_7", 60);
    startTable();
    step(1);
    tap(cardAt(6, 0));
    step(kSettle);
    EXPECT_EQ(store().getInt("Best_Challenge_Score_Of_2030_7", 0), 70);
    EXPECT_EQ(store().getInt("Best_Day_2030_7", 0), 12);
}

TEST_F(TableScenePlayTest, AWonChallengeSurvivesAnExitWithTheWinBoardStillOpen) {
    // The store of a real data folder, opened again after the exit as the next start does.
    const std::string settings = dataDir_.file(engine::SettingsStore::kFileName);
    auto memory = engine::SettingsStore::replaceShared(engine::SettingsStore::openFile(settings));
    saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(13, Diamonds, 0)}}), StockAndWaste(), 70, 9, 30);
    store().setBool(keys::kCurrentGameIsChallenge, true);
    store().setInt(keys::kLastChallengeYear, 2030);
    store().setInt(keys::kLastChallengeMonth, 7);
    store().setInt(keys::kLastChallengeDay, 12);
    BoardStack::share()->setBoardFactory(
        WIN, [](bool withEffect) -> engine::RefPtr<BaseBoard> { return WinBoard::create(withEffect); });
    startTable();
    step(1);
    tap(cardAt(6, 0));
    step(kSettle);
    ASSERT_NE(dynamic_cast<WinBoard*>(BoardStack::share()->getTheLastBoard()), nullptr);
    post("msgExitGame");
    ASSERT_TRUE(engine::Director::share()->isEnded());

    engine::SettingsStore::replaceShared(engine::SettingsStore::openFile(settings));
    EXPECT_EQ(store().getInt(keys::kTotalWinNum, 0), 1);
    EXPECT_TRUE(store().getBool("Is_Challenge_Success_2030_7_12", false)) << "the day's crown";
    EXPECT_EQ(store().getInt(keys::kTotalChallengeSuccessNum, 0), 1);
    EXPECT_EQ(store().getInt("Best_Day_2030_7", 0), 12) << "the month's best day, now a solved one";
    EXPECT_EQ(store().getInt("Best_Challenge_Score_Of_2030_7", 0), 70);
    engine::SettingsStore::replaceShared(std::move(memory));
}

TEST_F(TableScenePlayTest, TwoWinsInARowMakeAStreakOfTwoWhicheverWayTheNextGameStarts) {
    for (const char* next : {"msgWinDealGame", "msgNewGame", "msgDailyChallengeGameStart"}) {
        SCOPED_TRACE(next);
        store().setInt(keys::kWinStreakNum, 0);
        for (int win = 1; win <= 2; ++win) {
            // A game one King from its end, resumed, with cards left in the stock and the waste
            // as a won game mostly has; won with one tap.
            saveGame(pyramidOf({{}, {}, {}, {}, {}, {}, {at(13, Diamonds, 0)}}),
                     handOf({hand(10, Clubs), hand(3, Diamonds)}, {hand(2, Hearts)}));
            restartTable();
            step(1);
            tap(cardAt(6, 0));
            step(kSettle);
            ASSERT_EQ(store().getInt(keys::kWinStreakNum, 0), win);
            // The next game starts from the won table, as the win board and the menus start it.
            post(next);
            step(kDealFrames);
            EXPECT_EQ(store().getInt(keys::kWinStreakNum, 0), win) << "a won game is not left unfinished";
        }
    }
}

// --- the row-cleared celebration

TEST_F(TableScenePlayTest, AClearedRowCelebratesOnceThoughBothCardsWereInIt) {
    saveGame(pyramidOf({{at(13, Spades, 0)}, {}, {}, {}, {}, {}, {at(5, Diamonds, 0), at(8, Clubs, 1)}}),
             handOf({hand(2, Clubs)}, {}));
    TableScene& layer = startTable();
    step(1);
    drag(cardAt(6, 0), cardAt(6, 1));
    step(15);  // arrived: the moving card's row is empty
    auto celebrations = [&] {
        int n = 0;
        for (const auto& child : layer.getChildren())
            n += child->getTag() == TableScene::kRowClearTagBase + 6 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(celebrations(), 1);
    step(32);  // the fly-offs end: the same row is checked again, within the second
    EXPECT_EQ(celebrations(), 1);
    step(kSettle);
    EXPECT_EQ(celebrations(), 0) << "gone after its rise";
}

// --- the deal

// The deal flies the cards' own sprites: the 28 of the pyramid and the stock's top card.
TEST_F(TableScenePlayTest, TheDealFlies29CardsAndEndsAfter136Seconds) {
    saveGame(Pyramid(), StockAndWaste());
    store().setInt(keys::kTotalPlayNum, 0);  // nothing played yet: the table starts empty
    TableScene& layer = startTable();
    step(1);
    post("msgNewGame");
    auto flying = [&layer] {
        int n = 0;
        for (const auto& child : layer.getChildren())
            n += dynamic_cast<CardSprite*>(child.get()) && child->isVisible() &&
                 TableView::isFlying(child.get());
        return n;
    };
    EXPECT_EQ(flying(), 29);
    EXPECT_FALSE(layer.isTouchEnabled());
    tap(drawButton());
    EXPECT_EQ(layer.getMoves(), 0) << "no touch during the deal";
    // The first card lands after 0.3 s + 0.3 s and turns up.
    CardSprite* first = view().spriteAt(CardSpot::pyramid(0, 0));
    const engine::Vec2 firstPlace = view().placeOf(CardSpot::pyramid(0, 0)).position;
    step(35);
    EXPECT_NE(first->getPosition(), firstPlace);
    EXPECT_FALSE(first->getCardInfo().isOpen);
    step(2);
    EXPECT_EQ(first->getPosition(), firstPlace);
    EXPECT_TRUE(first->isFlipping()) << "turning up";
    CardSprite* last = view().spriteAt(CardSpot::pyramid(6, 6));
    EXPECT_NEAR(last->getPositionY(), TableView::kDealStartY, 1e-3) << "still waiting below the edge";
    step(81 - 37);
    EXPECT_FALSE(layer.isTouchEnabled());
    step(2);
    EXPECT_TRUE(layer.isTouchEnabled());
    EXPECT_EQ(flying(), 0);
    EXPECT_TRUE(stockTop()->isVisible());
    EXPECT_EQ(game().hand().getClosedQueue().size(), 24);
}

// --- the touch blocker

TEST_F(TableScenePlayTest, TheTouchBlockerTakesEveryTouchUntilRemoved) {
    TableScene& layer = startPlayTable();
    layer.addSeparateTouch();
    ASSERT_NE(layer.getChildByTag(TableScene::kSeparateMenuTag), nullptr);
    ASSERT_NE(layer.getChildByTag(TableScene::kHourglassTag), nullptr);
    tap(cardAt(6, 3));
    step(kSettle);
    EXPECT_NE(indexOf(6, 3), -1) << "the King was not taken";
    EXPECT_GT(layer.getChildByTag(TableScene::kHourglassTag)->getNumberOfRunningActions(), 0u)
        << "the glass turns";
    layer.removeSeparateTouch();
    EXPECT_EQ(layer.getChildByTag(TableScene::kSeparateMenuTag), nullptr);
    EXPECT_EQ(layer.getChildByTag(TableScene::kHourglassTag), nullptr);
    tap(cardAt(6, 3));
    step(kSettle);
    EXPECT_EQ(indexOf(6, 3), -1);
}
