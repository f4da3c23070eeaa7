// Hints, undo, scoring and the win: the table side of the rules in src/game.

#include <algorithm>

#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/CardArea.h"
#include "game/SettingsKeys.h"
#include "game/UndoManager.h"
#include "game/UndoRules.h"
#include "host/AdjustEventRule.h"
#include "host/ClientCtrl.h"
#include "host/LevelReport.h"
#include "host/UMengSDKCtrl.h"
#include "options/STLabelBMFont.h"
#include "options/SoundCtrl.h"
#include "results/WinBoard.h"
#include "table/CardSprite.h"
#include "table/GameLayer.h"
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

void GameLayer::refreshTipAreas() {
    tipPlace_.clear();
    tipHand_.clear();
    if (placeArea_ != nullptr) {
        placeArea_->syncData();
        tipPlace_ = placeArea_->getAreaData();
    }
    if (handArea_ != nullptr) {
        handArea_->syncData();
        tipHand_ = handArea_->getAreaData();
    }
}

void GameLayer::newTip(bool manual) {
    if (!isReadyAndIdle() || cardsInFlight_ > 0 || manualTipPlaying_) return;
    if (placeArea_ == nullptr || handArea_ == nullptr) return;
    refreshTipAreas();
    const TipInfo tip = tipManager_.newTip();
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
        card = handArea_->getAreaData().getTheLastCardOfClosedQue();
        from = handArea_->getClosedAreaPosition();
    } else if (tip.resArea == HAND_OPEN) {
        card = handArea_->getAreaData().getTheLastCardOfOpenQue();
        from = handArea_->getOpenAreaLastCardPosition();
    } else {
        card = placeArea_->getCardsAt(tip.resQueIndex, tip.resCardIndex);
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
    manualTipPlaying_ = true;
    group->runAction(engine::Sequence::create(
        engine::DelayTime::create(kTipWait), engine::MoveTo::create(kTipFlight, target),
        engine::DelayTime::create(kTipWait), engine::CallFunc::create([this] { tipOverCallFunc(); })));
}

void GameLayer::tipOverCallFunc() {
    if (!manualTipPlaying_) return;
    manualTipPlaying_ = false;
    if (tipGroup_ != nullptr) tipGroup_->removeFromParent();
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

void GameLayer::updateAutoTipTime() {
    if (autoTip_.update() && isReadyAndIdle() && cardsInFlight_ == 0 && !manualTipPlaying_) newTip(false);
}

void GameLayer::autoMove() {
    TransportCardQueue* group = picked_.get();
    if (group == nullptr) return;
    group->setDestArea(group->getResArea());
    group->setDestQueIndex(group->getResQueIndex());
    const int row = placeArea_ != nullptr ? placeArea_->canPlaceTheCard(group) : -1;
    if (row >= 0) {
        group->setDestArea(PLACE);
        group->setDestQueIndex(row);
        group->setCanMove(true);
    } else {
        // A covered pyramid card pairs with nothing, not even the top of the stock or waste.
        const bool free = group->getResArea() != PLACE ||
                          (placeArea_ != nullptr && placeArea_->canPlaceTheCardWithQueIdx(group));
        group->setCanMove(free && handArea_ != nullptr && handArea_->canPlaceTheCard(group));
    }
    transportMove(engine::Vec2{0, 0});
}

// --- undo

void GameLayer::undo() {
    const UndoInfo info = UndoManager::share()->pop();
    if (UndoManager::isInvalidUndoInfo(info)) return;
    UMengSDKCtrl::reportEventParam("ClickUndoButton");
    if (placeArea_ != nullptr) placeArea_->removeAllTipLight();
    autoTip_.reset();
    countMove();
    changeScoreByUndoInfo(info);
    flyBack(info);
    // The moved card of a pair takes its partner back with it, both flying at once. A turn of
    // two cards carries cardNum 2 as well, but it is no pair (reopen 0) and stands alone.
    if (info.cardNum == UndoInfo::kChainedPair && info.reopen == 1) {
        undo();
    } else {
        SoundCtrl::playSound(kUndoSound);
    }
}

void GameLayer::flyBack(const UndoInfo& info) {
    if (placeArea_ == nullptr || handArea_ == nullptr) return;
    // Which cards go back, in which order and face, is the model's rule; it is worked out on
    // copies of the areas as they stand.
    placeArea_->syncData();
    handArea_->syncData();
    PlaceCardArea place = placeArea_->getAreaData();
    HandCardArea hand = handArea_->getAreaData();
    const UndoRestore restore = UndoRules::restore(info, place, hand);
    if (restore.area == COLLECT || restore.cards.empty()) {
        engine::Log::debug("GameLayer::undo, record of area %d puts nothing back", info.resArea);
        return;
    }

    std::vector<Card> cards = restore.cards;
    engine::Vec2 from{info.flyOffPoint.x, info.flyOffPoint.y};
    engine::Vec2 to{info.returnPoint.x, info.returnPoint.y};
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
        to = handArea_->getOpenAreaLastCardPosition();
    } else if (info.resArea == HAND_CLOSED) {
        to = handArea_->getClosedAreaPosition();
    } else if (info.resArea == HAND_OPEN) {
        to = handArea_->getOpenAreaLastCardPosition();
    }

    auto group =
        TransportCardQueue::create(CardQueue(cards), static_cast<CardArea>(restore.area), restore.row);
    if (!group) return;
    group->setPosition(convertToNodeSpace(from));
    group->setName(kUndoFlightName);
    addChild(group, kFlightZ);
    touchEnabled_ = false;
    group->runAction(engine::Sequence::create(
        engine::MoveTo::create(kUndoFlight, convertToNodeSpace(to)),
        engine::CallFunc::create([this](engine::Node* node) { undoOverCallFunc(node); })));
}

void GameLayer::undoOverCallFunc(engine::Node* node) {
    touchEnabled_ = true;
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
    bakAllCards();
    group->removeFromParent();
}

// --- scoring and the labels

void GameLayer::changeScoreByUndoInfo(const UndoInfo& info) {
    scoring_.changeScoreByUndoInfo(info);
    updateScoreLabel();
}

PlaceCardArea GameLayer::scoringBoard(CardSprite* moved) const {
    PlaceCardArea board;
    if (placeArea_ == nullptr) return board;
    for (int r = 0; r < PlaceCardArea::kRowCount; ++r) {
        if (const UIPlaceCardQueue* row = placeArea_->getQue(r)) board.initQueue(r, row->getQueData());
    }
    CardSprite* partner = moved->getDestCardSprite();
    const int row = moved->getDestQueIndex();
    if (partner == nullptr || partner == moved || moved->getDestArea() != PLACE ||
        board.row(row) == nullptr) {
        return board;
    }
    // The partner has already left its row view; the rule judges the row with it in place.
    CardQueue cards = board[row];
    const Card card = partner->getCardInfo();
    auto at = std::find_if(cards.cards.begin(), cards.cards.end(),
                           [&](const Card& c) { return c.area_id > card.area_id; });
    cards.cards.insert(at, card);
    board.initQueue(row, cards);
    return board;
}

int GameLayer::changeScoreWhenMoveSuccess(CardSprite* moved) {
    if (moved == nullptr) return 0;
    const CardMove move{moved->getResArea(), moved->getResQueIndex(), moved->getDestArea(),
                        moved->getDestQueIndex()};
    const int points = scoring_.changeScoreWhenMoveSuccess(move, scoringBoard(moved));
    if (points != 0) updateScoreLabel();
    return points;
}

std::string GameLayer::convertToTimeStyle(int seconds) { return GameClock::convertToTimeStyle(seconds); }

// --- the win

void GameLayer::win() {
    const int score = scoring_.score();
    const int moves = scoring_.moves();
    const int time = clock_.time();
    LevelReport::reportWin(challengeDayIndex());
    ClientCtrl* client = ClientCtrl::share();
    client->submitScore(score);
    client->submitMoves(moves);
    client->submitTime(time);
    clock_.stop();
    manualTipPlaying_ = false;
    touchEnabled_ = true;

    // The recorder clears the undo stack, counts the day's win, runs the attribution check,
    // fills the win board, stores the statistics, the challenge month's best and the challenge
    // date's solution, in that order.
    // The fanfare follows the attribution check, before the day's best can change.
    winRecorder_.setAttributionCheck([this, score](int wins) {
        judgeAdjustEvent(wins, AdjustFacts::onDeviceClock(enterCount_));
        // The best score is still the one before this win here.
        const int best = engine::SettingsStore::share()->getInt(SettingsKeys::kBestScoreOfWin, 0);
        SoundCtrl::playSound(score > best ? WinRecorder::kNewRecordSound : WinRecorder::kVictorySound);
    });
    winRecorder_.setShowWinBoard([this](const WinBoardData& data) {
        winBoardData_ = data;
        WinBoard::setData(data);  // the board reads its numbers when it is made
        engine::MessageBus::share()->post("msgShowOptionBoard", kWinBoardKind);
    });
    winRecorder_.recordWin(score, moves, time);

    if (handArea_ != nullptr) handArea_->clear();
    bakAllCards();
    if (handArea_ != nullptr) handArea_->setVisible(false);
    showDrawButton(false);
}
