// The table's state at the edges of its animations: a touch taken away, a win while something
// else still moves, the device turned during a flight, a kill in the middle of a move. Each
// case is one the table once got wrong.

#include <gtest/gtest.h>

#include "TableSceneFixture.h"
#include "engine/platform/MessageBus.h"
#include "table/TableBottomMenu.h"

using namespace table_test;
namespace keys = SettingsKeys;

namespace {

constexpr int kSwitchFrames = 13;  // the 0.2 s of the orientation switch, and a frame

// Row 5 9♠@1 K♦@4 (both covered), row 6 4♥@1 6♣@2 7♦@3 Q♠@5; stock 2♣ 10♥ A♦, waste 5♠ 3♥.
Pyramid middlePyramid() {
    return pyramidOf({{},
                      {},
                      {},
                      {},
                      {},
                      {at(9, Spades, 1), at(13, Diamonds, 4)},
                      {at(4, Hearts, 1), at(6, Clubs, 2), at(7, Diamonds, 3), at(12, Spades, 5)}});
}
StockAndWaste middleHand() {
    return handOf({hand(2, Clubs), hand(10, Hearts), hand(1, Diamonds)}, {hand(5, Spades), hand(3, Hearts)});
}

// The last pair of a game: 5♦@0 8♣@1 in row 6; stock 4♣ 9♥, waste 6♥.
Pyramid lastPairPyramid() {
    return pyramidOf({{}, {}, {}, {}, {}, {}, {at(5, Diamonds, 0), at(8, Clubs, 1)}});
}
StockAndWaste lastPairHand() { return handOf({hand(4, Clubs), hand(9, Hearts)}, {hand(6, Hearts)}); }

// A bottom menu that only records what the table asks of it.
class RecordingMenu : public engine::Node, public TableBottomMenu {
public:
    void switchShowAndHide() override {}
    void setHandType(bool leftHand) override { handTypes.push_back(leftHand); }
    void addPlayEffect() override {}
    void stopPlayEffect() override {}
    std::vector<bool> handTypes;
};

}  // namespace

class TableSceneStateTest : public TableSceneTest {
protected:
    TableScene& startWith(const Pyramid& place, const StockAndWaste& hand, int score = 0, int moves = 0) {
        saveGame(place, hand, score, moves, 0);
        TableScene& layer = startTable();
        step(1);
        return layer;
    }
    TableScene& restartWith(const Pyramid& place, const StockAndWaste& hand, int score = 0, int moves = 0) {
        saveGame(place, hand, score, moves, 0);
        TableScene& layer = restartTable();
        step(1);
        return layer;
    }
    void switchTo(bool portrait) {
        setHostPortrait(portrait);
        engine::MessageBus::share()->post("msgSwitchScreen", portrait ? 1 : 0);
    }
    void cancel(engine::Vec2 p) { engine::Director::share()->getTouchDispatcher()->touchCancelled(0, p); }
    // Cards still drawn as carried by the finger.
    int strayGroups() {
        int n = 0;
        for (const auto& child : table().getChildren())
            n += dynamic_cast<CardSprite*>(child.get()) && child->getLocalZOrder() == TableView::kCarriedZ
                     ? 1
                     : 0;
        return n;
    }
    // Counts the win boards made.
    int* countWinBoards() {
        BoardStack::share()->setBoardFactory(WIN, [this](bool) {
            ++winBoards_;
            return engine::RefPtr<BaseBoard>();
        });
        return &winBoards_;
    }
    int winBoards_ = 0;
};

// The desktop program cancels touches when its window loses focus with the mouse held.
TEST_F(TableSceneStateTest, ACancelledTouchPutsTheCardBackAndTheTableGoesOn) {
    for (const bool dragged : {false, true}) {
        SCOPED_TRACE(dragged ? "dragged" : "held");
        TableScene& layer = restartWith(middlePyramid(), middleHand());
        const engine::Vec2 six = cardAt(6, 2);
        press(six);
        if (dragged) moveTo(six + engine::Vec2{0, -60});
        CardSprite* source = spriteAt(6, 2);
        cancel(six);
        EXPECT_TRUE(source->isVisible());
        EXPECT_EQ(source->getPosition(), six) << "back at its place";
        EXPECT_TRUE(layer.getHeldSpot().isNone());
        EXPECT_EQ(strayGroups(), 0);
        EXPECT_EQ(layer.getState(), TableState::Idle);
        EXPECT_TRUE(layer.isTouchEnabled());
        EXPECT_EQ(layer.getMoves(), 0) << "no move";
        // The table takes the next tap: 6♣ pairs with 7♦.
        tap(six);
        step(kSettle);
        EXPECT_EQ(layer.getMoves(), 1);
        EXPECT_EQ(game().place()[6].size(), 2);
    }
}

TEST_F(TableSceneStateTest, WinningWhileTheFingerGoesForAnotherCardStillOpensTheWinBoard) {
    const int* boards = countWinBoards();
    TableScene& layer = startWith(lastPairPyramid(), lastPairHand());
    drag(cardAt(6, 0), cardAt(6, 1));
    step(12);  // the pair flies off
    // The finger goes for the waste card while the last pair flies off.
    press(waste());
    moveTo(waste() + engine::Vec2{0, 80});
    step(kSettle);
    release(waste() + engine::Vec2{0, 80});
    step(2);
    EXPECT_EQ(*boards, 1) << "the win board is made";
    EXPECT_EQ(layer.getState(), TableState::Won);
    EXPECT_TRUE((game().hand().getClosedQueue().isEmpty() && game().hand().getOpenQueue().isEmpty()));
}

TEST_F(TableSceneStateTest, NoStockTurnLandsAfterTheWinAndTheStreakLives) {
    countWinBoards();
    store().setInt(keys::kWinStreakNum, 2);
    TableScene& layer = startWith(lastPairPyramid(), lastPairHand());
    drag(cardAt(6, 0), cardAt(6, 1));
    step(30);  // late in the fly-off
    tapDraw();
    step(kSettle);
    EXPECT_EQ(winBoards_, 1);
    EXPECT_TRUE((game().hand().getClosedQueue().isEmpty() && game().hand().getOpenQueue().isEmpty()));
    EXPECT_TRUE(savedPile("hand_open").empty());
    EXPECT_TRUE(savedPile("hand_closed").empty());
    EXPECT_EQ(UndoStack::share()->getCount(), 0);
    EXPECT_EQ(layer.getMoves(), 1);
    EXPECT_EQ(store().getInt(keys::kWinStreakNum, 0), 3);
    engine::MessageBus::share()->post("msgNewGame");
    EXPECT_EQ(store().getInt(keys::kWinStreakNum, 0), 3) << "the won game was finished";
}

struct KingCase {
    const char* name;
    bool onWaste;
    bool apexThere;
};

TEST_F(TableSceneStateTest, AKingOnTheWasteOrStockLeavesAloneForNothingWhateverTheApex) {
    const KingCase cases[] = {
        {"waste, apex gone", true, false},
        {"waste, apex there", true, true},
        {"stock, apex gone", false, false},
        {"stock, apex there", false, true},
    };
    for (const KingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Card>> rows(7);
        if (c.apexThere) rows[0] = {at(2, Spades, 0)};
        rows[6] = {at(5, Diamonds, 0)};
        const StockAndWaste cards = c.onWaste ? handOf({hand(3, Clubs)}, {hand(13, Hearts)})
                                              : handOf({hand(3, Clubs), hand(13, Hearts)}, {});
        TableScene& layer = restartWith(pyramidOf(rows), cards, 20, 4);
        takeSounds();
        tap(c.onWaste ? waste() : stock());
        step(kSettle);
        EXPECT_FALSE(heard("sound/card_error-wav.mp3"));
        EXPECT_EQ(layer.getScore(), 20) << "a lone King earns nothing";
        EXPECT_EQ(layer.getMoves(), 5);
        const StockAndWaste shown = game().hand();
        EXPECT_EQ(shown.getOpenQueue().size() + shown.getClosedQueue().size(), 1);
        EXPECT_EQ(ranks(savedPile(c.onWaste ? "hand_open" : "hand_closed")),
                  ranks(c.onWaste ? std::vector<Card>{} : std::vector<Card>{hand(3, Clubs)}));
    }
}

// Only the deal keeps input off; an undo flight or a stock turn never does. Whatever flies when
// the device turns ends at the new layout's places, and the table is idle again.
TEST_F(TableSceneStateTest, TurningTheDeviceMidFlightEndsEveryCardAtItsNewPlace) {
    const struct {
        const char* name;
        std::function<void()> start;
        bool blocksInput;
    } flights[] = {
        {"deal", [] { engine::MessageBus::share()->post("msgNewGame"); }, true},
        {"undo",
         [this] {
             tapDraw();
             step(kSettle);
             engine::MessageBus::share()->post("msgUndoForGame");
         },
         false},
        {"turn", [this] { tapDraw(); }, false},
    };
    for (const auto& f : flights) {
        SCOPED_TRACE(f.name);
        TableScene& layer = restartWith(middlePyramid(), middleHand());
        f.start();
        step(2);
        EXPECT_EQ(layer.isTouchEnabled(), !f.blocksInput);
        ASSERT_TRUE(view().anyFlying());
        switchTo(false);
        int frames = 0;
        while ((!layer.isTouchEnabled() || view().anyFlying()) && frames < kDealFrames + kSwitchFrames) {
            // Whenever input is off the cards it protects are still moving.
            if (!layer.isTouchEnabled()) {
                ASSERT_EQ(layer.getState(), TableState::Dealing) << frames;
            }
            step(1);
            ++frames;
        }
        step(kSwitchFrames);
        EXPECT_TRUE(layer.isTouchEnabled()) << "on again once the flight has ended";
        EXPECT_EQ(layer.getState(), TableState::Idle);
        ASSERT_EQ(Orientation::share()->getScreenType(), ScreenType::Landscape);
        const TableLayout landscape = TableLayout::current();
        for (int r = 0; r < 7; ++r)
            for (int i = 0; i < game().place()[r].size(); ++i)
                EXPECT_EQ(
                    view().spriteAt(CardSpot::pyramid(r, i))->getPosition(),
                    landscape.pyramid(r, game().place()[r].cards[static_cast<size_t>(i)].area_id).position);
        if (stockTop() != nullptr) {
            EXPECT_EQ(stockTop()->getPosition(), landscape.stockSpot());
        }
        if (wasteTop() != nullptr) {
            EXPECT_EQ(wasteTop()->getPosition(), landscape.wasteSpot());
        }
        switchTo(true);
        step(kSwitchFrames);
    }
}

// The play board waits for a manual hint to end; an undo, like every move, is taken at once and
// the hint's copy goes.
TEST_F(TableSceneStateTest, ThePlayBoardWaitsForAManualHintAnUndoEndsIt) {
    int playBoards = 0;
    TableScene::setPlayBoardFactory([&playBoards](bool) {
        ++playBoards;
        return engine::Node::create();
    });
    TableScene& layer = startWith(middlePyramid(), middleHand());
    tapDraw();
    step(kSettle);
    const int moves = layer.getMoves();
    engine::MessageBus::share()->post("msgTipForGame");
    ASSERT_TRUE(layer.isManualTipPlaying());
    EXPECT_EQ(layer.getState(), TableState::Hinting);
    engine::MessageBus::share()->post("msgShowPlayBoard");
    EXPECT_EQ(playBoards, 0);
    engine::MessageBus::share()->post("msgUndoForGame");
    EXPECT_EQ(layer.getMoves(), moves + 1) << "the undo is taken";
    EXPECT_FALSE(layer.isManualTipPlaying()) << "the hint's copy went with it";
    step(kSettle);
    engine::MessageBus::share()->post("msgShowPlayBoard");
    EXPECT_EQ(playBoards, 1);
}

TEST_F(TableSceneStateTest, TurningTheDeviceWhileACardIsPressedLeavesNoStrayCard) {
    TableScene& layer = startWith(middlePyramid(), middleHand());
    const engine::Vec2 six = cardAt(6, 2);
    press(six);
    ASSERT_EQ(layer.getState(), TableState::Holding);
    switchTo(false);
    EXPECT_TRUE(layer.getHeldSpot().isNone());
    EXPECT_EQ(strayGroups(), 0);
    release(six);
    step(kSwitchFrames);
    EXPECT_EQ(strayGroups(), 0);
    EXPECT_EQ(layer.getMoves(), 0);
    EXPECT_TRUE(spriteAt(6, 2)->isVisible());
    EXPECT_TRUE(layer.isTouchEnabled());
}

// A kill in the middle of a pair's fly-off: the restart resumes the position the score belongs to.
TEST_F(TableSceneStateTest, AKillDuringAFlyOffResumesThePositionWithItsNumbers) {
    startWith(middlePyramid(), middleHand(), 20, 7);
    drag(cardAt(6, 5), stock());  // Q♠ with A♦: 10 points
    step(15);                     // arrived, flying off
    TableScene& resumed = restartTable();
    step(1);
    EXPECT_EQ(resumed.getScore(), 30);
    EXPECT_EQ(resumed.getMoves(), 8);
    EXPECT_EQ(savedPyramidCount(), 5);
    EXPECT_EQ(game().place().cardCount(), 5) << "the pair is gone: it cannot score again";
    EXPECT_EQ(stockTop()->getCardInfo(), hand(10, Hearts));
}

TEST_F(TableSceneStateTest, TheLeftHandSwitchMirrorsTheBottomMenuAtOnce) {
    RecordingMenu* menu = nullptr;
    TableScene::setBottomMenuFactory([&menu](bool) {
        auto made = engine::makeRef<RecordingMenu>();
        menu = made.get();
        return engine::RefPtr<engine::Node>(made);
    });
    startWith(middlePyramid(), middleHand());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->handTypes, std::vector<bool>{false});
    store().setBool(keys::kIsLeftHand, true);
    engine::MessageBus::share()->post("msgSwitchHandType", 1);
    EXPECT_EQ(menu->handTypes, (std::vector<bool>{false, true}));
    engine::MessageBus::share()->post("msgSwitchHandType", 0);
    EXPECT_EQ(menu->handTypes.back(), false);
}

// Keyboard play and tools name a move by its cards' places; it flies as a tap does.
TEST_F(TableSceneStateTest, AMoveNamedByItsPlacesFliesAsATapDoes) {
    TableScene& layer = startWith(middlePyramid(), middleHand());
    takeSounds();
    EXPECT_FALSE(layer.play(CardSpot::pyramid(6, 0), CardSpot::pyramid(6, 1))) << "4 and 6 do not pair";
    EXPECT_TRUE(heard("sound/card_error-wav.mp3"));
    EXPECT_EQ(layer.getMoves(), 0);
    ASSERT_TRUE(layer.play(CardSpot::pyramid(6, 3), CardSpot::stockTop()));  // Q♠ with A♦
    EXPECT_EQ(layer.getScore(), 10);
    EXPECT_EQ(layer.getState(), TableState::Flying);
    step(kSettle);
    EXPECT_EQ(layer.getState(), TableState::Idle);
    EXPECT_EQ(game().place()[6].size(), 3);
    EXPECT_EQ(stockTop()->getCardInfo(), hand(10, Hearts));
}

// The app stopped while the last pair flew off: the saved pyramid is empty, the win not yet
// recorded. The restart records it once.
TEST_F(TableSceneStateTest, AKillDuringTheLastFlyOffStillRecordsTheWinOnTheRestart) {
    countWinBoards();
    store().setInt(keys::kTotalWinNum, 4);
    startWith(lastPairPyramid(), lastPairHand(), 30, 9);
    drag(cardAt(6, 0), cardAt(6, 1));
    step(15);
    ASSERT_EQ(store().getInt(keys::kTotalWinNum, 0), 4) << "not recorded yet";
    TableScene& resumed = restartTable();
    step(2);
    EXPECT_EQ(store().getInt(keys::kTotalWinNum, 0), 5);
    EXPECT_EQ(winBoards_, 1);
    EXPECT_EQ(resumed.getState(), TableState::Won);
    EXPECT_EQ(resumed.getMoves(), 10);
    EXPECT_TRUE(savedPile("hand_closed").empty());
    step(kSettle);
    EXPECT_EQ(store().getInt(keys::kTotalWinNum, 0), 5) << "once";
}
