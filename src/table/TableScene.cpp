#include "table/TableScene.h"

#include "bridge/BoardKind.h"
#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "game/ChallengeClock.h"
#include "game/ChallengeRecords.h"
#include "game/DealCode.h"
#include "game/GameNumber.h"
#include "game/SavedGameFile.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "game/UndoStack.h"
#include "host/AdPolicy.h"
#include "host/HostServices.h"
#include "host/Analytics.h"
#include "host/LevelReport.h"
#include "host/NetTime.h"
#include "host/Reminders.h"
#include "screen/BaseBoard.h"
#include "screen/BoardStack.h"
#include "screen/Orientation.h"
#include "screen/ScreenMetrics.h"
#include "screen/Themes.h"
#include "table/CardSprite.h"
#include "table/RecycleCount.h"
#include "table/SaveNotice.h"
#include "table/TableSolver.h"

namespace keys = SettingsKeys;

namespace {

// The orientation switch and the theme announcement wait this long before acting.
constexpr float kLayoutSwitchDelay = 0.2f;
// While the solver works on a question the host looks for its answer this often.
constexpr double kSolverAnswerPoll = 0.05;
constexpr float kNewThemeBoardDelay = 0.2f;
// The back button is handled this long after it was pressed.
constexpr float kBackButtonDelay = 0.1f;
// The interstitial is tried this long after a game has been dealt.
constexpr float kGameAdsDelay = 0.3f;

engine::SettingsStore* store() { return engine::SettingsStore::share(); }

void post(const char* name, intptr_t object = 0) { engine::MessageBus::share()->post(name, object); }

// Runs fn on the layer after a delay, as an action, so that it happens between frames.
void runAfter(engine::Node* node, float delay, std::function<void()> fn) {
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))));
}

}  // namespace

engine::RefPtr<engine::Scene> TableScene::createScene() {
    auto scene = engine::Scene::create();
    auto layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

engine::RefPtr<TableScene> TableScene::create() {
    auto layer = engine::makeRef<TableScene>();
    if (!layer->init()) return nullptr;
    return layer;
}

TableScene::TableScene()
    : game_(Pyramid(), StockAndWaste(),
            PyramidGame::Options{.rules = GameRules(), .persist = true, .sharedUndo = true}),
      winRecorder_([] { return engine::SettingsStore::share(); }, WinRecorder::deviceToday,
                   UndoStack::share()) {
    // The record lives in the settings store, with a copy in the old file beside it.
    game_.keepIn(
        [] { return engine::SettingsStore::share(); },
        [](const std::string& record) { SavedGameFile::share()->write(record, Dealer::kCommonFile, "w"); });
    addObservers();
}

TableScene::~TableScene() {
    engine::MessageBus::share()->removeAllObservers(this);
    game_.saveClock();  // the clock has run on since the last action
}

void TableScene::addObservers() {
    auto* bus = engine::MessageBus::share();
    const std::pair<const char*, void (TableScene::*)(intptr_t)> table[] = {
        {Msg::kSetGameLayerTouchEnable, &TableScene::msgSetTouchEnableCallBack},
        {Msg::kShowPlayBoard, &TableScene::msgShowPlayBoardCallBack},
        {Msg::kNewGame, &TableScene::msgNewGameCallBack},
        {Msg::kWinDealGame, &TableScene::msgWinDealCallBack},
        {Msg::kReplayGame, &TableScene::msgReplayCallBack},
        {Msg::kHintForGame, &TableScene::msgTipCallBack},
        {Msg::kUndoForGame, &TableScene::msgUndoCallBack},
        {Msg::kShowOptionBoard, &TableScene::msgShowOptionBoardCallBack},
        {Msg::kShowOptionBoardWithoutEffect, &TableScene::msgShowOptionBoardWithOutEffectCallBack},
        {Msg::kUpdateGameLayer, &TableScene::msgUpdateUICallBack},
        {Msg::kSwitchScreen, &TableScene::msgSwitchScreen},
        {Msg::kSwitchHandType, &TableScene::msgSwitchHandTypeCallBack},
        {Msg::kDailyChallengeGameStart, &TableScene::msgDailyChallengeGameCallBack},
        {Msg::kConnectNetwork, &TableScene::msgConnectNetworkShowDailyChallengeCallBack},
        {Msg::kUpdateLanguage, &TableScene::msgUpdateLanguageCallBack},
        {Msg::kGameEnterBackground, &TableScene::msgGameEnterBackGroundCallBack},
        {Msg::kExitGame, &TableScene::msgExitGameCallBack},
        {Msg::kClickAndroidReturnButton, &TableScene::msgClickAndroidReturnButtonCallBack},
        {Msg::kChangeToNewTheme, &TableScene::msgChangeToNewThemeCallBack},
        {Msg::kShowNewThemeBoardDaily, &TableScene::msgShowNewThemeBoardCallBack},
        {GameNumber::kPlayMessage, &TableScene::msgPlayGameNumberCallBack},
    };
    for (const auto& [name, handler] : table) {
        bus->addObserver(this, name,
                         [this, handler = handler](intptr_t object) { (this->*handler)(object); });
    }
}

bool TableScene::init() {
    Orientation::share();
    engine::Log::debug("GameLayer, beginInit");
    if (!Layer::init()) return false;
    // The count of starts, the resumed game and a first start's deal are one action: a start
    // cut short stores none of them, and the next start is the first again.
    engine::SettingsStore::Transaction action(store());
    CardSprite::setCardScaleAndSize();

    phase_ = TableState::Idle;
    inputOn_ = true;
    winDue_ = false;
    autoTip_.reset();
    backReady_ = true;

    enterCount_ = keys::counterPlus(keys::readCounter(keys::kEnterGameNum), 1);
    store()->setInt(keys::kEnterGameNum, enterCount_);
    leftHand_ = store()->getBool(keys::kIsLeftHand, false);

    cardManager_.setInitGameType(INIT_COMMON);
    cardManager_.init();
    // The saved game resumes with the score, moves and time stored with it.
    game_.begin(cardManager_.getPlaceCardArea(), cardManager_.getHandCardArea(), true);
    // An empty pyramid beside a stock or waste: the app stopped while the last pair flew off,
    // before the win was recorded. It is recorded now.
    winDue_ = game_.isWin() && (game_.winPending() || isGameUnfinished());

    engine::Log::debug("GameLayer, midinit");
    if (auto solver = TableSolver::create()) {
        solver_ = solver.get();
        solver_->setNoticePlacer([this](engine::Size notice) { return noticeSpot(notice); });
        addChild(solver, kSolverZ);
    }
    if (auto count = RecycleCount::create()) {
        recycleCount_ = count.get();
        addChild(count, kRecycleCountZ);
    }
    initGameBg();
    view_.show(game_);
    initHeadLabel();
    addTouchListener();
    initBottomMenu();

    if (!ScreenShape::isPortrait()) {
        removeTouchListener();
        // Until then the table stands in the portrait layout inside a landscape window, which
        // would show jumbled; it is shown by the layout switch.
        setVisible(false);
        runAfter(this, kLayoutSwitchDelay, [this] { setLandscapeStatusDelay(); });
    }

    initDrawButton();
    tryToShowInvitePlayDailyBoard();
    Reminders::share()->tryToPostDailyChallenge();
    Reminders::share()->tryToPostThreeDaysLeave();
    scheduleUpdate();

    if (Themes::share()->getFindNewTheme()) post(Msg::kShowOptionBoard, NEW_THEME_TIP);
    if (game_.hand().getClosedQueue().isEmpty() && game_.hand().getOpenQueue().isEmpty())
        showDrawButton(false);
    // A first start deals a winning game, unless a saved game was resumed: a settings store
    // that had to be made afresh must never cost the player the game on the table. A later
    // start that finds the won game saved empty deals a new one: the player never comes back to
    // an empty table.
    // A win still to count is counted first; the win board deals the next game.
    if (enterCount_ == 1 && cardManager_.getPlaceCardArea().isEmpty() && !firstDealHeld()) {
        post(Msg::kWinDealGame);
    } else if (!winDue_ && !isGameUnfinished() && StatisticsKeys::total(keys::kTotalPlayNum) > 0) {
        post(Msg::kNewGame);
    }
    return true;
}

void TableScene::startGame(InitGameType type) {
    engine::Log::debug("xxxxGamelayerreporetend");
    // Leaving the old game, counting the new one and storing its deal are one action.
    engine::SettingsStore::Transaction action(store());
    kind_ = type;
    LevelReport::reportLevelLeft(type, challengeDayIndex(), game_.place().isEmpty());
    if (leavesAGameUnderWay()) store()->setInt(StatisticsKeys::key(keys::kWinStreakNum, game_.rules()), 0);
    resetGame();
    cardManager_.setInitGameType(type);
    cardManager_.init();
    game_.setRules(cardManager_.rules());
    game_.begin(cardManager_.getPlaceCardArea(), cardManager_.getHandCardArea(), false);
    dealAndShow();
    LevelReport::reportLevelStarted(type, challengeDayIndex());
    AdPolicy::tryToPreGameAds();
    runAfter(this, kGameAdsDelay, [] { AdPolicy::tryToShowGameAds(); });
}

bool& TableScene::firstDealHeld() {
    static bool held = false;
    return held;
}

void TableScene::holdFirstDeal(bool hold) { firstDealHeld() = hold; }

void TableScene::startGameNumber(const GameNumber& number) {
    startDeal(number.deal(), number.rules);
    number.keepAsLastDeal();
}

bool TableScene::copyDealToClipboard() const {
    const std::string text = GameNumber::shareTextOfLastDeal(store()->getBool(keys::kIsDraw3, false));
    return !text.empty() && HostServices::share()->copyToClipboard(text);
}

void TableScene::startDealOfCode(const DealDeck& deal) { startDeal(deal, GameRules(deal.drawThree)); }

void TableScene::startDeal(const DealDeck& deal, const GameRules& rules) {
    firstDealHeld() = false;
    engine::SettingsStore::Transaction action(store());
    LevelReport::reportLevelLeft(INIT_NEW_GAME, challengeDayIndex(), game_.place().isEmpty());
    if (leavesAGameUnderWay()) store()->setInt(StatisticsKeys::key(keys::kWinStreakNum, game_.rules()), 0);
    resetGame();
    kind_ = INIT_NEW_GAME;
    store()->setBool(keys::kIsDraw3, deal.drawThree);
    cardManager_.initDeal(deal, rules);
    game_.setRules(cardManager_.rules());
    game_.begin(cardManager_.getPlaceCardArea(), cardManager_.getHandCardArea(), false);
    dealAndShow();
    LevelReport::reportLevelStarted(INIT_NEW_GAME, challengeDayIndex());
    post(TableSolver::kOptionsChanged);  // the sign decides in the code's draw mode
}

void TableScene::dealAndShow() {
    view_.show(game_);
    if (auto* menu = dynamic_cast<TableBottomMenu*>(bottomMenu_)) menu->stopPlayEffect();
    initHeadLabel();
    addDealCardEffect();
    showDrawButton(true);
}

void TableScene::msgNewGameCallBack(intptr_t) { startGame(INIT_NEW_GAME); }

void TableScene::msgPlayGameNumberCallBack(intptr_t object) {
    if (const std::optional<GameNumber> number = GameNumber::unpack(static_cast<int64_t>(object)))
        startGameNumber(*number);
}

void TableScene::msgWinDealCallBack(intptr_t) { startGame(INIT_WIN_DEAL); }

void TableScene::msgDailyChallengeGameCallBack(intptr_t) { startGame(INIT_CHALLENGE); }

void TableScene::msgReplayCallBack(intptr_t) {
    if (StatisticsKeys::total(keys::kTotalPlayNum) == 0) return;
    Analytics::reportEventParam("ClickReplayButton");
    engine::SettingsStore::Transaction action(store());
    resetGame();
    kind_ = INIT_REPLAY;
    cardManager_.setInitGameType(INIT_REPLAY);
    cardManager_.init();
    game_.setRules(cardManager_.rules());
    game_.begin(cardManager_.getPlaceCardArea(), cardManager_.getHandCardArea(), false);
    dealAndShow();
    AdPolicy::tryToPreGameAds();
    runAfter(this, kGameAdsDelay, [] { AdPolicy::tryToShowGameAds(); });
}

void TableScene::resetGame() {
    abandonMovesUnderWay();
    UndoStack::share()->clear();
    view_.clear();
    removeHeadLabels();
    if (solver_ != nullptr) solver_->forget();
    cardManager_.clear();
    // An empty table with the numbers at 0 until the next deal is set up.
    game_.begin(Pyramid(), StockAndWaste(), false);
    autoTip_.reset();
    phase_ = TableState::Idle;
}

bool TableScene::hasCards() const { return !game_.place().isEmpty() || isGameUnfinished(); }

bool TableScene::leavesAGameUnderWay() const { return isGameUnfinished() && game_.moves() > 0; }

bool TableScene::isGameUnfinished() const {
    const StockAndWaste& hand = game_.hand();
    return !game_.place().isEmpty() || hand.canFlip() || hand.canShuffle();
}

int TableScene::challengeDayIndex() {
    const auto* daily = ChallengeRecords::share();
    return daily->convertDataToIndex(daily->getChallengeYear(), daily->getChallengeMonth(),
                                     daily->getChallengeDay());
}

// --- turning the stock

void TableScene::btnDrawCallFunc(engine::Ref*) {
    if (!isTouchEnabled()) return;
    removeTip();
    turnStock();
}

// --- the per-frame update

void TableScene::update(float dt) {
    SaveNotice::showIfRaised(*this, [this](engine::Size notice) { return noticeSpot(notice); });
    if (game_.clock().update(dt)) updateTimeLabel();
    updateAutoTipTime(dt);
    // The host may rest until the clock's next second or the idle hint is due.
    auto* director = engine::Director::share();
    if (game_.clock().isStarted()) director->requestFrameWithin(1.0 - game_.clock().partOfSecond());
    if (store()->getBool(keys::kIsAutoHint, true))
        director->requestFrameWithin(AutoTipTimer::kIdleSeconds - autoTip_.idleSeconds());
    winIfCleared();
    dealWhenWinBoardLeft();
    if (recycleCount_ != nullptr) recycleCount_->follow(game_, hasCards() && !game_.isWin());
    if (solver_ != nullptr) {
        solver_->follow(game_, isReadyAndIdle() && !game_.isWin());
        // The sign and the notice stand above the draw button, but never above a board.
        const bool covered = getState() == TableState::Boarded || getChildByTag(kPlayBoardTag) != nullptr;
        if (solver_->isVisible() == covered) solver_->setVisible(!covered);
        if (solver_->isWaitingForAnswer()) director->requestFrameWithin(kSolverAnswerPoll);
    }
}

// The won table waits for its board. Once the win board and whatever opened over it have all
// closed without a new game being chosen (the board's close, Esc or Back, the go-on of a
// challenge), the player is never left at an empty table: a new game of the kind just won
// follows. A winning deal is followed by a winning deal; anything else (a new game, a replay,
// a daily challenge, a resumed game) by a new game.
void TableScene::dealWhenWinBoardLeft() {
    if (phase_ != TableState::Won) {
        winBoardShown_ = false;
        return;
    }
    if (const BaseBoard* top = BoardStack::share()->getTheLastBoard()) {
        if (top->getOptionBoardType() == WIN) winBoardShown_ = true;
        return;
    }
    if (!winBoardShown_ || getChildByTag(kPlayBoardTag) != nullptr) return;
    winBoardShown_ = false;
    startGame(kind_ == INIT_WIN_DEAL ? INIT_WIN_DEAL : INIT_NEW_GAME);
}

// --- messages

void TableScene::msgSetTouchEnableCallBack(intptr_t object) {
    inputOn_ = object != 0;
    game_.save();
}

void TableScene::msgShowPlayBoardCallBack(intptr_t) {
    if (!isReadyAndIdle()) return;
    engine::Log::debug("GameLayer, showPlayBoard");
    showPlayBoard(true);
}

void TableScene::msgTipCallBack(intptr_t) {
    autoTip_.reset();
    newTip(true);
}

void TableScene::msgUndoCallBack(intptr_t) {
    // Taken while cards still fly, like every other move; not while a card is held.
    if (isTouchEnabled()) undo();
}

void TableScene::msgShowOptionBoardCallBack(intptr_t object) {
    engine::Log::debug("msgShowOptionBoardCallBack~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
    // No board while the table is busy: input off (a deal, a turn, an undo flight), a card
    // held, or a move flying onto its partner or off the table. The win board is asked for
    // only once the table is at rest.
    if (!acceptsBoard()) {
        engine::Log::debug("GameLayer, option board %d dropped: the table is busy", static_cast<int>(object));
        return;
    }
    BoardStack::share()->openBoard(object, true, this);
}

void TableScene::msgShowOptionBoardWithOutEffectCallBack(intptr_t object) {
    // The boards rebuilt after the device turned: no busy check, they were open already.
    BoardStack::share()->openBoard(object, false, this);
}

void TableScene::msgUpdateUICallBack(intptr_t) {
    initGameBg();
    view_.updateCards();
}

void TableScene::msgSwitchHandTypeCallBack(intptr_t object) {
    // The table itself does not move; the bottom menu mirrors at once.
    leftHand_ = object != 0;
    if (auto* menu = dynamic_cast<TableBottomMenu*>(bottomMenu_)) menu->setHandType(leftHand_);
}

void TableScene::tryToShowInvitePlayDailyBoard() {
    if (Reminders::share()->countStartAndIsInviteDue()) post(Msg::kShowOptionBoard, INVITE_DAILY_CHALLENGE);
}

// --- the daily challenge: the time first

void TableScene::msgConnectNetworkShowDailyChallengeCallBack(intptr_t) {
    if (NetTime::usesDeviceClock()) {
        ChallengeClock::share()->init();
        post(Msg::kShowOptionBoard, DAILY_CHALLENGE);
        return;
    }
    // The table stays dark and takes no touch until the service has answered.
    addSeparateTouch();
    auto net = NetTime::create();
    if (!net) {
        onNetFailComplete(nullptr);
        return;
    }
    net->setPosition(CLDWinCenter());
    NetTime* request = net.get();
    addChild(net, kNetTimeZ);
    request->requestNetTime(this, &TableScene::onNetSuccessComplete, &TableScene::onNetFailComplete);
}

void TableScene::onNetSuccessComplete(NetTime* net) {
    ChallengeClock::share()->setCurrentTime(net->getTime());
    post(Msg::kShowOptionBoard, DAILY_CHALLENGE);
    net->removeFromParent();
    removeSeparateTouch();
}

void TableScene::onNetFailComplete(NetTime* net) {
    post(Msg::kShowOptionBoard, NETWORK_FAIL);
    if (net != nullptr) net->removeFromParent();
    removeSeparateTouch();
}

void TableScene::msgGameEnterBackGroundCallBack(intptr_t) {
    game_.saveClock();  // the time played so far
    if (isGameUnfinished()) scheduleComeBackReminder();
}

void TableScene::msgChangeToNewThemeCallBack(intptr_t) { useNewTheme(); }

void TableScene::useNewTheme() {
    Themes* skins = Themes::share();
    // A name the catalogue does not know gives -1, which the selection ignores.
    skins->selectGameBg(skins->getGameBgIdByGameBgName(skins->getNewGameBgName()));
    skins->selectCardBack(skins->getCardBgIdByGameBgName(skins->getNewCardBackName()));
    post(Msg::kUpdateGameLayer);
}

void TableScene::msgShowNewThemeBoardCallBack(intptr_t) {
    runAfter(this, kNewThemeBoardDelay, [] { post(Msg::kShowOptionBoard, NEW_THEME_TIP); });
}

void TableScene::scheduleComeBackReminder() { Reminders::share()->tryToPostNoWin(); }

// --- back button and exit

void TableScene::msgClickAndroidReturnButtonCallBack(intptr_t) {
    if (!backReady_) return;
    backReady_ = false;
    runAfter(this, kBackButtonDelay, [this] { clickAndroidReturnButtonDelayCallFunc(); });
}

void TableScene::clickAndroidReturnButtonDelayCallFunc() {
    if (!tryToRemoveOptionBoard() && !tryToRemovePlayBoard()) {
        AdPolicy::showExitBoard();
        Analytics::reportEventParam("AdsOnExitGame");
        if (isGameUnfinished()) scheduleComeBackReminder();
    }
    backReady_ = true;
}

bool TableScene::tryToRemoveOptionBoard() {
    BaseBoard* board = BoardStack::share()->getTheLastBoard();
    if (board == nullptr) return false;
    board->menuDoneCallBack(nullptr);
    return true;
}

void TableScene::msgExitGameCallBack(intptr_t) {
    game_.saveClock();  // the time played so far
    if (isGameUnfinished()) scheduleComeBackReminder();
    engine::Director::share()->end();
    Analytics::umengEnd();
}
