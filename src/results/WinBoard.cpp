#include "results/WinBoard.h"

#include <cstdlib>

#include "bridge/MessageNames.h"
#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/NineSliceSprite.h"
#include "game/DailyChallengeManage.h"
#include "game/DealCode.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "host/ClientCtrl.h"
#include "host/UMengSDKCtrl.h"
#include "results/InviteFriendBoard.h"
#include "results/StatisticsValues.h"
#include "screen/CSBHelper.h"
#include "screen/LangKeys.h"
#include "screen/OptionBoardManager.h"
#include "screen/STLabelBMFont.h"
#include "screen/STLang.h"
#include "screen/ScreenMetrics.h"

namespace {

// Beside the copy button (portrait) the code wraps at this width; the caption keeps inside it.
constexpr float kCopiedDealCodeWidth = 450;
constexpr float kCopyCaptionShare = 0.85f;

constexpr const char* kOnlineGroup = "in_app_opts";

void placeText(engine::Node* root, const char* name, const std::string& text) {
    CSBHelper::updateFntTextToLabel(root, name, text, CSBHelper::kNoValue, engine::TextHAlignment::Left,
                                    CSBHelper::kNoTextColor, CSBHelper::kNoValue, CSBHelper::kNoShadow,
                                    CSBHelper::kNoValue, CSBHelper::kNoValue);
}

std::string capitals(const std::string& text) { return STLabelBMFont::convertAllLetterToCapital(text); }

engine::SettingsStore& store() { return *engine::SettingsStore::share(); }

}  // namespace

void WinBoard::setData(int moves, int time, int score, int todayBest, int record) {
    m_moves = moves;
    m_time = time;
    m_score = score;
    m_todayBest = todayBest;
    m_record = record;
    m_firstChallengeSolution = false;
}

void WinBoard::setData(const WinBoardData& data) {
    setData(data.moves, data.time, data.score, data.todayBest, data.record);
    m_firstChallengeSolution = data.firstChallengeSolution;
}

engine::RefPtr<WinBoard> WinBoard::create(bool withEffect) {
    auto board = engine::makeRef<WinBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

bool WinBoard::init(bool withEffect) {
    if (!OptionBaseBoard::init(WIN)) return false;
    loadLayout(kLayoutName);
    handleButtons();
    if (withEffect) {
        UMengSDKCtrl::reportEventParam(isChallengeGame() ? "WinNumDailyChallenge" : "WinNumNewGame");
    }
    updateLanguage();
    if (background_ != nullptr) background_->setVisible(false);
    hideBaseHead();
    if (withEffect) {
        dropIn();
        scheduleOnce([this](float) { tryToShowRateBoard(); }, kRatePromptDelay, kRatePromptKey);
    }
    return true;
}

void WinBoard::initBg() {
    auto background = engine::NineSliceSprite::create(kBackgroundFile, kBackgroundSize);
    if (!background) return;
    background_ = background.get();
    addChild(background, 0);
}

void WinBoard::dropIn() {
    if (root_ == nullptr) return;
    root_->setPosition(0, CLDWinSize().height);
    root_->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(OptionBoardManager::kSlideInTime, {0, 0})),
        engine::DelayTime::create(kAppearPause)));
}

void WinBoard::handleButtons() {
    CSBHelper::registerButton(root_, "ButtonInvite", [this](engine::Ref*, engine::TouchEventType type) {
        onButton(type, &WinBoard::invite);
    });
    CSBHelper::registerButton(root_, "ButtonNewGame", [this](engine::Ref*, engine::TouchEventType type) {
        onButton(type, &WinBoard::goOn);
    });
    CSBHelper::registerButton(root_, "BtnCopyCode", [this](engine::Ref*, engine::TouchEventType type) {
        onButton(type, &WinBoard::copyCode);
    });
}

void WinBoard::copyCode() {
    const std::string code = DealCode::ofLastDeal(store().getBool(SettingsKeys::kIsDraw3, false));
    if (!code.empty() && ClientCtrl::share()->copyToClipboard(DealCode::grouped(code)))
        placeCopyCaption(LangKeys::kCopied);
}

void WinBoard::placeCopyCaption(const char* key) {
    const engine::Node* button = CSBHelper::seekNodeByName(root_, "BtnCopyCode");
    if (button == nullptr) return;
    CSBHelper::updateFntTextToFit(root_, "TextCopyCode", capitals(STLang::shared()->getValue(key)),
                                  button->getContentSize().width * kCopyCaptionShare);
}

void WinBoard::onButton(engine::TouchEventType type, void (WinBoard::*action)()) {
    if (type == engine::TouchEventType::Ended && !isClosing()) (this->*action)();
}

void WinBoard::goOn() {
    if (isChallengeGame()) {
        closeEffect();
    } else {
        newGame();
    }
}

void WinBoard::newGame() {
    closeEffect();
    engine::MessageBus::share()->post(Msg::kWinDealGame);
    UMengSDKCtrl::reportEventParam("ClickWinBoardNewGameButton");
}

void WinBoard::invite() {
    InviteFriendBoard::setResString("WinBoard");
    engine::MessageBus::share()->post(Msg::kShowOptionBoard, INVITE_FRIEND);
}

void WinBoard::updateLanguage() {
    STLang* lang = STLang::shared();
    engine::Node* plate = CSBHelper::seekNodeByName(root_, "ImgTitleBg");
    const float titleWidth =
        plate != nullptr ? plate->getContentSize().width - kTitleMargin : CSBHelper::kNoValue;
    CSBHelper::updateFntTextToLabel(root_, "TextTitle", capitals(lang->getValue("GAME SCORE")), titleWidth,
                                    engine::TextHAlignment::Center, CSBHelper::kNoTextColor,
                                    CSBHelper::kNoValue, CSBHelper::kNoShadow, kTitleMinScale,
                                    kTitleMaxScale);
    placeText(root_, "TextInvite", capitals(lang->getValue("Invite Button")));
    placeText(root_, "TextNewGame", capitals(lang->getValue(isChallengeGame() ? "OK" : "NEW GAME")));
    updateContentKey();
    updateContentValue();
    updateDealCode();
}

void WinBoard::updateDealCode() {
    // The code of the deal just won, so the player can pass it on or play it again.
    const std::string code = DealCode::ofLastDeal(store().getBool(SettingsKeys::kIsDraw3, false));
    const std::string text = STLang::shared()->getValue(LangKeys::kDealCode) + ": " + DealCode::grouped(code);
    if (code.empty()) {
        CSBHelper::setChildVisible(root_, "TextDealCode", false);
        CSBHelper::setChildVisible(root_, "BtnCopyCode", false);
    } else if (CSBHelper::seekNodeByName(root_, "BtnCopyCode") != nullptr) {
        // Beside its copy button the code wraps at its own size instead of shrinking.
        const engine::Node* placeholder = CSBHelper::seekNodeByName(root_, "TextDealCode");
        const float scale = placeholder != nullptr ? placeholder->getScaleY() : CSBHelper::kNoValue;
        CSBHelper::updateFntTextToLabel(root_, "TextDealCode", text, kCopiedDealCodeWidth,
                                        engine::TextHAlignment::Center, CSBHelper::kNoTextColor, scale,
                                        CSBHelper::kNoShadow, CSBHelper::kNoValue, CSBHelper::kNoValue);
        placeCopyCaption(LangKeys::kCopy);
    } else {
        CSBHelper::updateFntTextToFit(root_, "TextDealCode", text, kDealCodeWidth);
    }
}

void WinBoard::updateContentKey() {
    STLang* lang = STLang::shared();
    placeText(root_, "TextMoves", lang->getValue("moves"));
    placeText(root_, "TextTime", lang->getValue("time"));
    placeText(root_, "TextScore", lang->getValue("score"));
    placeText(root_, "TextTodayBest", lang->getValue("Today Best :"));
    placeText(root_, "TextRecord", lang->getValue("Record :"));
}

void WinBoard::updateContentValue() {
    placeText(root_, "ValueMoves", std::to_string(m_moves));
    placeText(root_, "ValueTime", StatisticsValues::timeText(m_time));
    placeText(root_, "ValueScore", std::to_string(m_score));
    placeText(root_, "ValueTodayBest", std::to_string(m_todayBest));
    placeText(root_, "ValueRecord", std::to_string(m_record));
}

std::optional<OptionBoardType> WinBoard::ratePromptBoard(int wins, const std::string& ratePop,
                                                         const std::string& ratePopType) {
    const int n = UMengSDKCtrl::configInt(ratePop);
    if (n <= 0 || wins != n) return std::nullopt;
    if (ratePopType == "1") return RATE;
    if (ratePopType == "2") return OTHER_RATE;
    return std::nullopt;
}

void WinBoard::tryToShowRateBoard() {
    if (store().getBool(SettingsKeys::kHasAlreadyRateUs, false)) return;
    engine::Log::debug("WinBoard::tryToShowRateBoard, enter");
    const int wins = StatisticsKeys::total(SettingsKeys::kTotalWinNum);
    const std::string config = UMengSDKCtrl::getUMengOnlineConfig(kOnlineGroup);
    const std::string ratePop = UMengSDKCtrl::parseUMengOnlineConfig(config, "rate_pop");
    engine::Log::debug("WinBoard::tryToShowRateBoard, ratecfgStr:%s, value:%s", config.c_str(),
                       ratePop.c_str());
    const std::string ratePopType = UMengSDKCtrl::parseUMengOnlineConfig(config, "rate_pop_type");
    if (const auto board = ratePromptBoard(wins, ratePop, ratePopType)) {
        engine::MessageBus::share()->post(Msg::kShowOptionBoard, *board);
    }
}

void WinBoard::closeEffect() { slideDownAndRemove(); }

bool WinBoard::isChallengeGame() { return store().getBool(SettingsKeys::kCurrentGameIsChallenge, false); }

void WinBoard::removeSelfCallFunc() {
    // Read before the board goes: removing it may be its end.
    const bool celebrate = isChallengeGame() && m_firstChallengeSolution;
    OptionBaseBoard::removeSelfCallFunc();
    if (celebrate) celebrateChallengeSolution();
}

void WinBoard::celebrateChallengeSolution() {
    // Once: a board rebuilt after a turn, or closed again, does not reopen the calendar.
    m_firstChallengeSolution = false;
    DailyChallengeManage::share()->setJustNowSuccess(true);
    engine::MessageBus::share()->post(Msg::kShowOptionBoard, DAILY_CHALLENGE);
}
