// Hints, undo, scoring and the win: the table side of the rules in src/game.

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/CardArea.h"
#include "game/ScoreRules.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "game/TipManager.h"
#include "game/UndoManager.h"
#include "game/UndoRules.h"
#include "host/AdjustEventRule.h"
#include "host/ClientCtrl.h"
#include "host/LevelReport.h"
#include "host/UMengSDKCtrl.h"
#include "screen/STLabelBMFont.h"
#include "screen/SoundCtrl.h"
#include "table/CardSprite.h"
#include "table/GameLayer.h"
#include "table/TableSolver.h"
#include "table/TransportCardQueue.h"
#include "table/UIHandCardArea.h"
#include "table/UIPlaceCardArea.h"

namespace {

constexpr const char* kTipFrameFile = "Pic/Box_TipLight.png";
constexpr const char* kUndoSound = "sound/undo.mp3";
// The frame round the draw button, against the button's size.
constexpr float kDrawTipWidth = 1.1f;
constexpr float kDrawTipHeight = 1.3f;
// The frame over a hint's partner, in card sizes.
constexpr float kTargetFrameWidth = 1.25f;
constexpr float kTargetFrameHeight = 1.27f;
// A pulsing frame fades in and out this many times, a second each way.
constexpr unsigned kTipPulses = 5;
constexpr float kTipFadeDuration = 1.0f;
// The manual hint's flight: a short wait, the flight, a short wait.
constexpr float kTipWait = 0.05f;
constexpr float kTipFlight = 0.4f;
constexpr float kUndoFlight = 0.2f;
// Where the two cards of a pair flew off to: the moved card lower left, its partner lower right.
constexpr float kLeftFlyOffY = -100;
constexpr float kRightFlyOffY = -1000;

engine::RefPtr<engine::Action> pulses(std::function<void()> then) {
    auto pulse = engine::Sequence::create(engine::FadeIn::create(kTipFadeDuration),
                                          engine::FadeOut::create(kTipFadeDuration));
    return engine::Sequence::create(engine::Repeat::create(pulse, kTipPulses),
                                    engine::CallFunc::create(std::move(then)));
}

bool isTurnRecord(const UndoInfo& info) {
    return info.reopen == 0 && info.resArea == HAND_CLOSED && info.destArea == HAND_OPEN;
}

bool isRecycleRecord(const UndoInfo& info) {
    return info.reopen == 0 && info.resArea == HAND_OPEN && info.destArea == HAND_CLOSED;
}

}  // namespace

// --- hints

void GameLayer::newTip(bool manual) {
    if (!isReadyAndIdle() || game_.isWin()) return;
    if (placeArea_ == nullptr || handArea_ == nullptr) return;
    // A step of the winning line when the solver knows one; the plain hint otherwise.
    const TipInfo tip = solver_ != nullptr ? solver_->hintFor(game_) : game_.hint();
    if (TipManager::isInvalidTipInfo(tip)) return;
    if (manual) {
        newTipWithManual(tip);
    } else {
        newTipWithAuto(tip);
    }
}

void GameLayer::newTipWithManual(const TipInfo& tip) {
    UMengSDKCtrl::reportEventParam("ClickTipButton");
    if (tip.resArea == TipInfo::kTurnStock) {
        addDrawButtonTip();
        return;
    }
    Card card;
    engine::Vec2 from;
    if (tip.resArea == HAND_CLOSED) {
        card = game_.hand().getTheLastCardOfClosedQue();
        from = handArea_->getClosedAreaPosition();
    } else if (tip.resArea == HAND_OPEN) {
        card = game_.hand().getTheLastCardOfOpenQue();
        from = handArea_->getOpenAreaLastCardPosition();
    } else {
        card = game_.place()[tip.resQueIndex][tip.resCardIndex];
        from = placeArea_->getCardWorldPosition(tip.resCardIndex, tip.resQueIndex);
    }
    if (card.isInvalidCard()) return;
    card.isOpen = true;

    auto group =
        TransportCardQueue::create(CardQueue({card}), static_cast<CardArea>(tip.resArea), tip.resQueIndex);
    if (!group) return;
    group->setCanMove(true);
    group->setDestArea(static_cast<CardArea>(tip.destArea));
    group->setDestQueIndex(tip.destQueIndex);
    if (tip.destArea == PLACE) {
        group->setDestCardSprite(placeArea_->getCardSpriteAt(tip.destQueIndex, tip.destCardIndex));
    }
    group->setPosition(convertToNodeSpace(from));

    engine::Vec2 target = from;
    if (tip.destArea == HAND_OPEN) {
        target = handArea_->getNextPositionOfOpenQue();
    } else if (tip.destArea == PLACE) {
        target = placeArea_->getDestPosition(tip.destQueIndex, tip.destCardIndex);
    } else if (tip.destArea == HAND_CLOSED) {
        target = handArea_->getNextPositionOfClosedQue();
    }
    target = convertToNodeSpace(target);
    const engine::Size cardSize = CardSprite::getCardSize();
    if (!card.isKing()) {
        auto frame = engine::NineSliceSprite::create(kTipFrameFile);
        if (frame) {
            frame->setContentSize({cardSize.width * kTargetFrameWidth, cardSize.height * kTargetFrameHeight});
            frame->setPosition(target);
            tipTarget_ = frame.get();
            addChild(frame, kTipTargetZ);
        }
        target.y -= cardSize.height / 2;
    }

    group->addTipLightAfterIndex(0);
    tipGroup_ = group.get();
    addChild(group, kFlightZ);
    flights_.add(FlightTracker::Kind::Hint, {group.get()});
    group->runAction(engine::Sequence::create(
        engine::DelayTime::create(kTipWait), engine::MoveTo::create(kTipFlight, target),
        engine::DelayTime::create(kTipWait), engine::CallFunc::create([this] { tipOverCallFunc(); })));
}

void GameLayer::tipOverCallFunc() {
    if (tipGroup_ == nullptr) return;
    tipGroup_->removeFromParent();
    tipGroup_ = nullptr;
    if (tipTarget_ != nullptr) tipTarget_->removeFromParent();
    tipTarget_ = nullptr;
}

void GameLayer::newTipWithAuto(const TipInfo& tip) {
    switch (tip.resArea) {
        case HAND_CLOSED:
            handArea_->addClosedAreaTip();
            break;
        case HAND_OPEN:
            handArea_->addOpenAreaTip();
            break;
        case PLACE:
            placeArea_->addTipLightAt(tip.resQueIndex, tip.resCardIndex);
            break;
        case TipInfo::kTurnStock:
            addDrawButtonTip();
            break;
        default:
            break;
    }
}

void GameLayer::addDrawButtonTip() {
    if (drawButton_ == nullptr) return;
    removeDrawButtonTip();
    auto frame = engine::NineSliceSprite::create(kTipFrameFile);
    if (!frame) return;
    const engine::Size button = drawButton_->getContentSize();
    frame->setContentSize({button.width * kDrawTipWidth, button.height * kDrawTipHeight});
    frame->setPosition(button.width / 2, button.height / 2);
    frame->setOpacity(0);
    drawButtonTip_ = frame.get();
    drawButton_->addChild(frame, kFlightZ);
    frame->runAction(pulses([this] { removeTip(); }));
}

void GameLayer::removeDrawButtonTip() {
    if (drawButtonTip_ != nullptr) drawButtonTip_->removeFromParent();
    drawButtonTip_ = nullptr;
}

void GameLayer::removeTip() {
    removeDrawButtonTip();
    if (tipTarget_ != nullptr) tipTarget_->removeFromParent();
    tipTarget_ = nullptr;
    if (handArea_ != nullptr) {
        handArea_->removeClosedAreaTip();
        handArea_->removeOpenAreaTip();
    }
    if (placeArea_ != nullptr) placeArea_->removeAllTipLight();
}

void GameLayer::updateAutoTipTime(float dt) {
    if (autoTip_.update(dt) && isReadyAndIdle()) newTip(false);
}

void GameLayer::autoMove() {
    if (!picked_) return;
    // The model chooses the partner of a tapped card.
    pickedPartner_ = game_.tapPartner(pickedSpot());
    transportMove(engine::Vec2{0, 0});
}

// --- undo

void GameLayer::undo() {
    const GameChange change = game_.undo();
    if (!change) return;
    UMengSDKCtrl::reportEventParam("ClickUndoButton");
    if (placeArea_ != nullptr) placeArea_->removeAllTipLight();
    autoTip_.reset();
    updateMovesLabel();
    for (size_t k = 0; k < change.undone.size(); ++k) {
        changeScoreByUndoInfo(change.undone[k]);
        flyBack(change.undone[k], change.restored[k], k == 0);
    }
    // A pair's two cards fly back together; one sound for the whole press.
    SoundCtrl::playSound(kUndoSound);
}

void GameLayer::flyBack(const UndoInfo& info, const UndoRestore& restore, bool first) {
    if (placeArea_ == nullptr || handArea_ == nullptr) return;
    if (restore.area == COLLECT || restore.cards.empty()) {
        engine::Log::debug("GameLayer::undo, record of area %d puts nothing back", info.resArea);
        return;
    }
    // A removed card comes back from where it flew off: the moved card from the lower left, its
    // partner from the lower right; it lands in its own place.
    std::vector<Card> cards = restore.cards;
    const engine::Vec2 flyOffEnd =
        first ? engine::Vec2{0, kLeftFlyOffY} : engine::Vec2{winSize().width, kRightFlyOffY};
    engine::Vec2 from = flyOffEnd;
    engine::Vec2 to = handArea_->getOpenAreaLastCardPosition();
    if (isTurnRecord(info)) {
        handArea_->removeTheLastNumCardsOfOpenQue(info.cardNum);
        // The stock takes them back reversed (addCardsAtClosedArea), so they travel in the
        // order they lay on the waste.
        std::reverse(cards.begin(), cards.end());
        from = handArea_->getOpenAreaLastCardPosition();
        to = handArea_->getClosedAreaPosition();
    } else if (isRecycleRecord(info)) {
        handArea_->removeTheLastNumCardsOfClosedQue(info.cardNum);
        for (Card& c : cards) c.isOpen = true;
        from = handArea_->getClosedAreaPosition();
    } else if (restore.area == HAND_CLOSED) {
        to = handArea_->getClosedAreaPosition();
    } else if (restore.area == PLACE) {
        to = placeArea_->getSlotWorldPosition(restore.row, cards.front().area_id);
    }

    auto group =
        TransportCardQueue::create(CardQueue(cards), static_cast<CardArea>(restore.area), restore.row);
    if (!group) return;
    group->setPosition(convertToNodeSpace(from));
    group->setName(kUndoFlightName);
    addChild(group, kFlightZ);
    flights_.add(FlightTracker::Kind::Undo, {group.get()});
    group->runAction(engine::Sequence::create(
        engine::MoveTo::create(kUndoFlight, convertToNodeSpace(to)),
        engine::CallFunc::create([this](engine::Node* node) { undoOverCallFunc(node); })));
}

void GameLayer::undoOverCallFunc(engine::Node* node) {
    auto* group = dynamic_cast<TransportCardQueue*>(node);
    if (group == nullptr) return;
    const CardQueue cards = group->getQueData();
    switch (group->getResArea()) {
        case PLACE:
            if (placeArea_ != nullptr) placeArea_->addCardsAtIndex(cards, group->getResQueIndex());
            break;
        case HAND_OPEN:
            if (handArea_ != nullptr) handArea_->addCardsAtOpenArea(cards);
            break;
        case HAND_CLOSED:
            if (handArea_ != nullptr) handArea_->addCardsAtClosedArea(cards);
            break;
        default:
            break;
    }
    group->removeFromParent();
}

// --- scoring and the labels

// The model has taken the record's points off already; the label follows.
void GameLayer::changeScoreByUndoInfo(const UndoInfo&) { updateScoreLabel(); }

int GameLayer::changeScoreWhenMoveSuccess(CardSprite* moved) {
    if (moved == nullptr) return 0;
    // The points the rule gives the sprite's move on the model's position; the model scored it
    // when it made the move.
    const CardMove move{moved->getResArea(), moved->getResQueIndex(), moved->getDestArea(),
                        moved->getDestQueIndex()};
    return ScoreRules::pointsOf(move, game_.place());
}

std::string GameLayer::convertToTimeStyle(int seconds) { return GameClock::convertToTimeStyle(seconds); }

// --- the win

void GameLayer::win() {
    const int score = game_.score();
    const int moves = game_.moves();
    const int time = game_.clock().time();
    LevelReport::reportWin(challengeDayIndex());
    ClientCtrl* client = ClientCtrl::share();
    client->submitScore(score);
    client->submitMoves(moves);
    client->submitTime(time);
    game_.clock().stop();
    tipOverCallFunc();
    phase_ = TableState::Won;
    inputOn_ = true;

    // The recorder clears the undo stack, counts the day's win, runs the attribution check,
    // fills the win board, stores the statistics, the challenge month's best and the challenge
    // date's solution, in that order.
    // The fanfare follows the attribution check, before the day's best can change.
    winRecorder_.setAttributionCheck([this, score](int wins) {
        judgeAdjustEvent(wins, AdjustFacts::onDeviceClock(enterCount_));
        // The best score is still the one before this win here.
        const int best = engine::SettingsStore::share()->getInt(
            StatisticsKeys::key(SettingsKeys::kBestScoreOfWin, game_.rules()), 0);
        SoundCtrl::playSound(score > best ? WinRecorder::kNewRecordSound : WinRecorder::kVictorySound);
    });
    winRecorder_.setShowWinBoard([this](const WinBoardData& data) {
        winBoardData_ = data;
        // The win board takes its numbers from this message and reads them when it is made.
        engine::MessageBus::share()->post("msgWinBoardData", reinterpret_cast<intptr_t>(&winBoardData_));
        engine::MessageBus::share()->post("msgShowOptionBoard", kWinBoardKind);
    });
    // The win's statistics and records and the emptied table are one action: a crash leaves
    // the won table with its win still to count, or the win counted, never a mixture.
    engine::SettingsStore::Transaction action(engine::SettingsStore::share());
    winRecorder_.setRules(game_.rules());
    winRecorder_.recordWin(score, moves, time);

    // The stock and the waste leave the table with the win; the empty game is saved.
    game_.finishWin();
    if (handArea_ != nullptr) handArea_->clear();
    if (handArea_ != nullptr) handArea_->setVisible(false);
    showDrawButton(false);
}
