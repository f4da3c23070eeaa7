#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchListener.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "game/AutoTipTimer.h"
#include "game/Dealer.h"
#include "game/GameClock.h"
#include "game/Hint.h"
#include "game/PyramidGame.h"
#include "game/ScoreRules.h"
#include "game/UndoSnapshot.h"
#include "game/WinRecorder.h"
#include "table/FlightTracker.h"
#include "table/TableBottomMenu.h"
#include "table/TableState.h"
#include "table/TableView.h"

namespace engine {
class Button;
}
class CardSprite;
class NetTime;
class FontLabel;
class TableSolver;
struct GameNumber;
class RecycleCount;
struct DealDeck;

// The layer of the game table scene: input -> model -> view. A touch asks the TableView which card
// it is on, the game model (PyramidGame) whether and how that card moves, and hands the model's
// answer (a GameChange) back to the view, which flies the cards. The layer also deals and restores
// games, records wins and reacts to every named message that concerns the table. What the table
// is doing is one TableState (its own part, plus the flights a FlightTracker follows); every busy
// check reads it. A move is taken while earlier cards still fly: the model decides at once and
// the view carries on from where its sprites are.
//
// Its operations are spread over four files by concern: TableScene.cpp (game flow and messages),
// TableSceneTouch.cpp (touch, drag and the deal), TableScenePlay.cpp (hints, undo and the win) and
// TableSceneLayout.cpp (background, head labels, draw button, orientation).
class TableScene : public engine::Layer {
public:
    // Tags, names and z-orders of the table's children that other code looks up.
    static constexpr int kPlayBoardTag = 1000;
    static constexpr int kSeparateMenuTag = 1111;
    static constexpr int kHourglassTag = 3333;
    static constexpr int kRowClearTagBase = 200001;  // + the row
    static constexpr const char* kMoreGameIconName = "buttonMoreGameIcon";
    static constexpr int kBackgroundZ = 0;
    static constexpr int kBottomMenuZ = 100;

    // A new game table scene with its layer; null when the layer cannot be built.
    static engine::RefPtr<engine::Scene> createScene();
    static engine::RefPtr<TableScene> create();

    // Builds the card manager and registers the observers.
    TableScene();
    ~TableScene() override;
    // Builds the table and resumes the saved game (TableScene.cpp).
    bool init() override;
    // The per-frame update: the play clock, then the idle timer of automatic hints, both by the
    // time the frame lasted.
    void update(float dt) override;

    // Plays a move named by its cards' places, as a tap does (keyboard play, tools): refused
    // with a shake when the table takes no input or the cards do not pair. Whether it was made.
    bool play(const CardSpot& moved, const CardSpot& partner);
    // The draw button: turns the stock, or recycles the waste.
    void btnDrawCallFunc(engine::Ref* sender);
    // Deals the deal of a deal code (`pyramid --deal-code`), in its draw mode, as a new game.
    void startDealOfCode(const DealDeck& deal);
    // The deal of a game number, under its rules (also on "msgPlayGameNumber").
    void startGameNumber(const GameNumber& number);
    // Ctrl+C: puts what a player passes on for the game on the table on the clipboard, its game
    // number, else its deal code in groups; false when there was nothing or it could not.
    bool copyDealToClipboard() const;
    // A deal from outside (a code, a number) as a fresh new game under the rules.
    void startDeal(const DealDeck& deal, const GameRules& rules);
    // A deal code given at start is on its way: a first start then deals no winning game of
    // its own, so the launch counts one game, the coded one. Until startDealOfCode.
    static void holdFirstDeal(bool hold);
    // A hint: the manual one flies a copy of the card onto its partner, the automatic one lights
    // the card.
    void newTip(bool manual);
    // Counts this start of the table and, on the first start of a day, invites the player to
    // the day's challenge.
    void tryToShowInvitePlayDailyBoard();
    // The touch blocker with the hourglass while the network is asked for the time.
    void addSeparateTouch();
    void removeSeparateTouch();

    // The shell's bottom menu: the table asks this factory for one each time it rebuilds it
    // (empty: the table has no cards). Without a factory the table has no bottom menu.
    using BottomMenuFactory = std::function<engine::RefPtr<engine::Node>(bool empty)>;
    static void setBottomMenuFactory(BottomMenuFactory factory);
    // The shell's play board, shown on "msgShowPlayBoard" (with its slide-in) and again after an
    // orientation change (without it); the table adds it with kPlayBoardTag. Without a factory
    // the message only passes the busy checks.
    using PlayBoardFactory = std::function<engine::RefPtr<engine::Node>(bool withEffect)>;
    static void setPlayBoardFactory(PlayBoardFactory factory);
    // How the shell closes its play board with its animation (the back button); true when one
    // was open. Without a closer the board is removed at once.
    using PlayBoardCloser = std::function<bool(engine::Node* table)>;
    static void setPlayBoardCloser(PlayBoardCloser closer);

    // --- what other code and tests read
    [[nodiscard]] const PyramidGame& getGame() const { return game_; }
    [[nodiscard]] const TableView& getView() const { return view_; }
    [[nodiscard]] TableState getState() const;
    [[nodiscard]] const FlightTracker& getFlights() const { return flights_; }
    [[nodiscard]] int getScore() const { return game_.score(); }
    [[nodiscard]] int getMoves() const { return game_.moves(); }
    [[nodiscard]] int getTime() const { return game_.clock().time(); }
    [[nodiscard]] bool isStarted() const { return game_.clock().isStarted(); }
    // The table takes touches, keys and the draw button: not during the deal, not while a card
    // is held, nor while "msgSetGameLayerTouchEnable" holds input off. Flights never block it.
    [[nodiscard]] bool isTouchEnabled() const;
    // No card is held and no removed card is still flying off.
    [[nodiscard]] bool isIdle() const;
    // Removed cards still flying off, one per move, and the card held, if any.
    [[nodiscard]] int getCardsInFlight() const;
    [[nodiscard]] bool isDragging() const { return phase_ == TableState::Dragging; }
    // The card pressed or carried, none when no card is held.
    [[nodiscard]] CardSpot getHeldSpot() const { return held_; }
    [[nodiscard]] bool isManualTipPlaying() const { return flights_.any(FlightTracker::Kind::Hint); }
    [[nodiscard]] bool isBackReady() const { return backReady_; }
    [[nodiscard]] int getEnterCount() const { return enterCount_; }
    [[nodiscard]] double getIdleSeconds() const { return autoTip_.idleSeconds(); }
    [[nodiscard]] const Dealer& getCardManager() const { return cardManager_; }
    [[nodiscard]] const WinBoardData& getWinBoardData() const { return winBoardData_; }
    [[nodiscard]] engine::Sprite* getBackground() const { return background_; }
    [[nodiscard]] FontLabel* getScoreLabel() const { return scoreLabel_; }
    [[nodiscard]] FontLabel* getTimeLabel() const { return timeLabel_; }
    [[nodiscard]] FontLabel* getMovesLabel() const { return movesLabel_; }
    [[nodiscard]] engine::Button* getDrawButton() const { return drawButton_; }
    [[nodiscard]] FontLabel* getDrawLabel() const { return drawLabel_; }
    [[nodiscard]] engine::Node* getBottomMenu() const { return bottomMenu_; }
    // The frame over the card under a carried card; made once, hidden when not needed.
    [[nodiscard]] engine::NineSliceSprite* getTargetBox() const { return targetBox_; }
    // The winnable sign, the dead-end notices and the winning hints.
    [[nodiscard]] TableSolver* getSolver() const { return solver_; }
    // Where a notice of this size stands now: above the bottom menu, under the head band, over
    // none of the playable cards, the stock, the waste or the draw button where it can.
    [[nodiscard]] engine::Vec2 noticeSpot(engine::Size notice) const;
    // The recycles left, shown over the waste under a recycle limit.
    [[nodiscard]] RecycleCount* getRecycleCount() const { return recycleCount_; }

private:
    static constexpr int kNetTimeZ = 10000;  // the network time request while it runs
    static constexpr int kHeadLabelZ = 10;
    static constexpr int kSolverZ = 105;  // the winnable sign and the dead-end notices
    static constexpr int kFlightZ = 100;  // manual hints, the draw button
    static constexpr int kTipTargetZ = 99;
    static constexpr int kRecycleCountZ = 98;  // over the cards, under every board (100)
    static constexpr int kPlayBoardZ = 100;
    static constexpr int kTargetBoxZ = 888;

    // --- messages (TableScene.cpp)
    void addObservers();
    void msgSetTouchEnableCallBack(intptr_t object);
    void msgShowPlayBoardCallBack(intptr_t object);
    void msgNewGameCallBack(intptr_t object);
    void msgPlayGameNumberCallBack(intptr_t object);
    void msgWinDealCallBack(intptr_t object);
    void msgReplayCallBack(intptr_t object);
    void msgTipCallBack(intptr_t object);
    void msgUndoCallBack(intptr_t object);
    void msgShowOptionBoardCallBack(intptr_t object);
    void msgShowOptionBoardWithOutEffectCallBack(intptr_t object);
    void msgUpdateUICallBack(intptr_t object);
    void msgSwitchScreen(intptr_t object);
    void msgSwitchHandTypeCallBack(intptr_t object);
    void msgDailyChallengeGameCallBack(intptr_t object);
    void msgConnectNetworkShowDailyChallengeCallBack(intptr_t object);
    void msgUpdateLanguageCallBack(intptr_t object);
    void msgGameEnterBackGroundCallBack(intptr_t object);
    void msgExitGameCallBack(intptr_t object);
    void msgClickAndroidReturnButtonCallBack(intptr_t object);
    void msgChangeToNewThemeCallBack(intptr_t object);
    void msgShowNewThemeBoardCallBack(intptr_t object);
    // The network time has come: the challenge clock follows it and the challenge board opens.
    void onNetSuccessComplete(NetTime* net);
    // No network time: the network failure board; the challenge clock stays as it was.
    void onNetFailComplete(NetTime* net);
    // The theme the host announced becomes the current backdrop and card back; the table then
    // redraws ("msgUpdateGameLayer").
    void useNewTheme();
    void clickAndroidReturnButtonDelayCallFunc();
    // Closes the top board, if any; whether it did.
    bool tryToRemoveOptionBoard();
    // Closes the play board (the child tagged kPlayBoardTag), if open; whether it did.
    bool tryToRemovePlayBoard();

    // --- game flow (TableScene.cpp)
    // One way a game is set up from the messages: the level reports, the streak, the deal.
    void startGame(InitGameType type);
    // The shared tail of every fresh deal and of a replay: cards, labels, deal, draw button, ads.
    void dealAndShow();
    // Empties the table for the next game: undo stack, cards, head labels, the three numbers.
    void resetGame();
    // A new game once the won game's board has closed without one being chosen.
    void dealWhenWinBoardLeft();
    // The pyramid or the stock and waste still holds cards.
    [[nodiscard]] bool isGameUnfinished() const;
    // Whether starting another game now leaves one the player has played in unfinished: that
    // ends the winning streak; an untouched deal left for another does not.
    [[nodiscard]] bool leavesAGameUnderWay() const;
    static bool& firstDealHeld();
    [[nodiscard]] bool hasCards() const;
    // The day index of the stored daily challenge, for level reports.
    [[nodiscard]] static int challengeDayIndex();
    void scheduleComeBackReminder();
    // Whether the table is ready for the automatic hint and the play board: input on, idle,
    // and no manual hint playing.
    [[nodiscard]] bool isReadyAndIdle() const {
        return isTouchEnabled() && isIdle() && !isManualTipPlaying();
    }
    // Whether a board may open over the table now.
    [[nodiscard]] bool acceptsBoard() const { return isTouchEnabled() && isIdle(); }

    // --- touch, moves and the deal (TableSceneTouch.cpp)
    void addTouchListener();
    void removeTouchListener();
    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    // The system took the touch away (the window lost focus): the card goes back as after a
    // drop on no partner.
    void onTouchCancelled(engine::Touch& touch);
    // The frame over the card a carried card is over, if it is one the card could meet.
    void markTarget(engine::Vec2 point);
    // A held or carried card goes back to its place without a move.
    void putBackHeldCard();
    // What the model answered to a move: the numbers, the flights, the sound; a refused move
    // shakes the card at `source`. `from` is where a dropped card was let go.
    bool showMove(const GameChange& change, const CardSpot& source, const engine::Vec2* from);
    void turnStock();
    // The row-cleared celebration when a pyramid row has just emptied.
    void checkQueCardEmpty(int row);
    void addDealCardEffect();
    void dealCardOverCallFunc();
    // Drops what the game being left still had under way (a held card, flights, the deal).
    void abandonMovesUnderWay();
    // The game has been won by the last move and the table is at rest: the win is recorded.
    void winIfCleared();

    // --- hints, undo, the win (TableScenePlay.cpp)
    void newTipWithManual(const Hint& tip);
    void tipOverCallFunc();
    void removeTip();
    // The idle timer of automatic hints advances by the frame's time; a hint when it is due.
    void updateAutoTipTime(float dt);
    void undo();
    void addDrawButtonTip();
    void removeDrawButtonTip();
    // Records the win and asks for the win board; the day's best and the challenge records are
    // WinRecorder's.
    void win();

    // --- background, labels, draw button, orientation (TableSceneLayout.cpp)
    void initGameBg();
    void fixGameBg();
    void initHeadLabel();
    void initBottomMenu();
    void initDrawButton();
    void setPortraitStatusDelay();
    void setLandscapeStatusDelay();
    // What both layout switches do after the frame and the screen type are set.
    void switchLayout(bool portrait);
    void updateScoreLabel();
    void updateMovesLabel();
    void updateTimeLabel();
    void showDrawButton(bool visible);
    void placeDrawButton();
    [[nodiscard]] std::string scoreText() const;
    [[nodiscard]] std::string timeText() const;
    [[nodiscard]] std::string movesText() const;
    void removeHeadLabels();
    void placeHeadLabels(float scoreX, float timeX, float movesX);
    void reshowPlayBoard();
    void showPlayBoard(bool withEffect);

    Dealer cardManager_;
    // The running game: every move is decided and applied here first; it saves itself.
    PyramidGame game_;
    // The cards on screen, drawn from game_.
    TableView view_{this};
    AutoTipTimer autoTip_;
    WinRecorder winRecorder_;
    WinBoardData winBoardData_;

    engine::Sprite* background_ = nullptr;
    FontLabel* scoreLabel_ = nullptr;
    FontLabel* timeLabel_ = nullptr;
    FontLabel* movesLabel_ = nullptr;
    engine::Button* drawButton_ = nullptr;
    FontLabel* drawLabel_ = nullptr;
    engine::Node* bottomMenu_ = nullptr;
    engine::NineSliceSprite* drawButtonTip_ = nullptr;  // child of the draw button
    engine::NineSliceSprite* tipTarget_ = nullptr;      // manual hint target frame
    engine::Node* tipGroup_ = nullptr;                  // manual hint: a lit copy of the card, flying
    TableSolver* solver_ = nullptr;                     // child at kSolverZ
    RecycleCount* recycleCount_ = nullptr;              // child at kRecycleCountZ

    // The player's part of the table state: Dealing, Idle, Holding, Dragging or Won.
    TableState phase_ = TableState::Idle;
    FlightTracker flights_;
    bool inputOn_ = true;  // "msgSetGameLayerTouchEnable"
    bool winDue_ = false;  // the last move won; the win is recorded once the table is at rest
    bool backReady_ = true;
    int enterCount_ = 0;
    bool leftHand_ = false;
    // The kind of game on the table (a resumed game counts as a new one), and whether the win
    // board has been seen over the won table.
    InitGameType kind_ = INIT_NEW_GAME;
    bool winBoardShown_ = false;

    // Touch state.
    engine::RefPtr<engine::TouchListener> touchListener_;
    engine::Vec2 touchStart_;
    CardSpot held_;  // the card pressed, none when no card is held
    engine::NineSliceSprite* targetBox_ = nullptr;
};
