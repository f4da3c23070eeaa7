// Hints, undo and the win: the table side of the rules in src/game.

#include <algorithm>

#include "bridge/BoardKind.h"
#include "bridge/MessageNames.h"
#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/CardArea.h"
#include "game/Hinter.h"
#include "game/ScoreRules.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "game/UndoStack.h"
#include "host/AdjustEventRule.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "host/LevelReport.h"
#include "screen/FontLabel.h"
#include "screen/SoundSwitch.h"
#include "table/CardSprite.h"
#include "table/TableScene.h"
#include "table/TableSolver.h"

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

engine::RefPtr<engine::Action> pulses(std::function<void()> then) {
    auto pulse = engine::Sequence::create(engine::FadeIn::create(kTipFadeDuration),
                                          engine::FadeOut::create(kTipFadeDuration));
    return engine::Sequence::create(engine::Repeat::create(pulse, kTipPulses),
                                    engine::CallFunc::create(std::move(then)));
}

}  // namespace

// --- hints

void TableScene::newTip(bool manual) {
    // A manual hint is taken while cards fly, like a move; the automatic one waits for rest.
    if (!isTouchEnabled() || isManualTipPlaying() || game_.isWin() || !hasCards()) return;
    // A step of the winning line when the solver knows one; the plain hint otherwise.
    const Hint tip = solver_ != nullptr ? solver_->hintFor(game_) : game_.hint();
    if (Hinter::isInvalidTipInfo(tip)) return;
    if (manual) {
        newTipWithManual(tip);
    } else if (tip.resArea == Hint::kTurnStock) {
        addDrawButtonTip();
    } else {
        view_.showHint(CardSpot{tip.resArea, tip.resQueIndex, tip.resCardIndex});
    }
}

void TableScene::newTipWithManual(const Hint& tip) {
    Analytics::reportEventParam("ClickTipButton");
    if (tip.resArea == Hint::kTurnStock) {
        addDrawButtonTip();
        return;
    }
    const CardSpot source{tip.resArea, tip.resQueIndex, tip.resCardIndex};
    const CardSpot partner{tip.destArea, tip.destQueIndex, tip.destCardIndex};
    Card card = game_.exposedCardAt(source);
    if (card.isInvalidCard()) return;
    card.isOpen = true;
    // A lit copy of the card flies onto its partner (half a card below it) and is gone.
    auto group = engine::Node::create();
    if (auto glow = engine::Sprite::create(TableView::kGlowFile)) {
        glow->setScale(TableView::kCardGlowScale * CardSprite::getCardScale());
        group->addChild(glow, 1);
    }
    if (auto copy = CardSprite::create(card)) group->addChild(copy, 2);
    const engine::Vec2 from = view_.placeOf(source).position;
    // A King is its own partner: it lights where it lies.
    engine::Vec2 target = card.isKing() || partner.isNone() ? from : view_.placeOf(partner).position;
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
    group->setPosition(from);
    tipGroup_ = group.get();
    addChild(group, kFlightZ);
    auto flight = engine::Sequence::create(
        engine::DelayTime::create(kTipWait), engine::MoveTo::create(kTipFlight, target),
        engine::DelayTime::create(kTipWait), engine::CallFunc::create([this] { tipOverCallFunc(); }));
    flight->setTag(TableView::kFlightTag);
    group->runAction(flight);
    flights_.add(FlightTracker::Kind::Hint, {group.get()});
}

void TableScene::tipOverCallFunc() {
    if (tipGroup_ != nullptr) tipGroup_->removeFromParent();
    tipGroup_ = nullptr;
    if (tipTarget_ != nullptr) tipTarget_->removeFromParent();
    tipTarget_ = nullptr;
}

void TableScene::addDrawButtonTip() {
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

void TableScene::removeDrawButtonTip() {
    if (drawButtonTip_ != nullptr) drawButtonTip_->removeFromParent();
    drawButtonTip_ = nullptr;
}

void TableScene::removeTip() {
    removeDrawButtonTip();
    if (tipTarget_ != nullptr) tipTarget_->removeFromParent();
    tipTarget_ = nullptr;
    view_.removeHint();
}

void TableScene::updateAutoTipTime(float dt) {
    if (autoTip_.update(dt) && isReadyAndIdle()) newTip(false);
}

// --- undo

void TableScene::undo() {
    const GameChange change = game_.undo();
    if (!change) return;
    Analytics::reportEventParam("ClickUndoButton");
    removeTip();
    tipOverCallFunc();
    autoTip_.reset();
    updateMovesLabel();
    updateScoreLabel();
    flights_.add(FlightTracker::Kind::Undo, view_.animate(change));
    // A pair's two cards fly back together; one sound for the whole press.
    SoundSwitch::playSound(kUndoSound);
}

// --- the win

void TableScene::win() {
    const int score = game_.score();
    const int moves = game_.moves();
    const int time = game_.clock().time();
    LevelReport::reportWin(challengeDayIndex());
    HostServices* client = HostServices::share();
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
        SoundSwitch::playSound(score > best ? WinRecorder::kNewRecordSound : WinRecorder::kVictorySound);
    });
    winRecorder_.setShowWinBoard([this](const WinBoardData& data) {
        winBoardData_ = data;
        // The win board takes its numbers from this message and reads them when it is made.
        engine::MessageBus::share()->post(Msg::kWinBoardData, reinterpret_cast<intptr_t>(&winBoardData_));
        engine::MessageBus::share()->post(Msg::kShowOptionBoard, WIN);
    });
    // The win's statistics and records and the emptied table are one action: a crash leaves
    // the won table with its win still to count, or the win counted, never a mixture.
    engine::SettingsStore::Transaction action(engine::SettingsStore::share());
    winRecorder_.setRules(game_.rules());
    winRecorder_.recordWin(score, moves, time);

    // The stock and the waste leave the table with the win; the empty game is saved.
    game_.finishWin();
    view_.show(game_);
    showDrawButton(false);
}
