/*
 * Shows the numbers and the deal code of a won game and leads on to a new deal, an invitation or
 * the challenge calendar. The numbers arrive through the static setData before the board is built
 * and outlive it, so a rebuilt board shows the same game. Whether the game is a challenge is read
 * from the settings each time, and decides the main button's caption and action. An opening with
 * effect also reports the win, drops the layout in and may later ask for a rating.
 */
#include "results/WinBoard.h"

#include <cstdlib>

#include "bridge/MessageNames.h"
#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/NineSliceSprite.h"
#include "game/ChallengeRecords.h"
#include "game/DealCode.h"
#include "game/GameNumber.h"
#include "game/SettingsKeys.h"
#include "game/StatisticsKeys.h"
#include "host/Analytics.h"
#include "host/HostServices.h"
#include "results/InviteFriendBoard.h"
#include "results/StatisticsValues.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"
#include "screen/ScreenMetrics.h"

namespace {

// Beside the copy button (portrait) the code wraps at this width; the caption keeps inside it.
constexpr float kCopiedDealCodeWidth = 450;
// The caption may take up to 85 percent of the copy button's width.
constexpr float kCopyCaptionShare = 0.85f;

constexpr const char* kOnlineGroup = "in_app_opts";

void placeText(engine::Node* root, const char* name, const std::string& text) {
    LayoutHelper::updateFntTextToLabel(
        root, name, text, LayoutHelper::kNoValue, engine::TextHAlignment::Left, LayoutHelper::kNoTextColor,
        LayoutHelper::kNoValue, LayoutHelper::kNoShadow, LayoutHelper::kNoValue, LayoutHelper::kNoValue);
}

std::string capitals(const std::string& text) { return FontLabel::convertAllLetterToCapital(text); }

engine::SettingsStore& store() { return *engine::SettingsStore::share(); }

}  // namespace

void WinBoard::setData(int moves, int time, int score, int todayBest, int record) {
    m_moves = moves;
    m_time = time;
    m_score = score;
    m_todayBest = todayBest;
    m_record = record;
    // Clears the mark of an earlier game, so plain numbers never bring up the calendar on closing.
    m_firstChallengeSolution = false;
}

void WinBoard::setData(const WinBoardData& data) {
    setData(data.moves, data.time, data.score, data.todayBest, data.record);
    // Has to come after the call above, which sets this flag to false.
    m_firstChallengeSolution = data.firstChallengeSolution;
}

engine::RefPtr<WinBoard> WinBoard::create(bool withEffect) {
    auto board = engine::makeRef<WinBoard>();
    if (!board->init(withEffect)) return nullptr;
    return board;
}

bool WinBoard::init(bool withEffect) {
    if (!BaseBoard::init(WIN)) return false;
    loadLayout(kLayoutName);
    handleButtons();
    // A rebuild passes false and skips this, so one win is counted once however often the screen
    // turns.
    if (withEffect) {
        Analytics::reportEventParam(isChallengeGame() ? "WinNumDailyChallenge" : "WinNumNewGame");
    }
    updateLanguage();
    // The picture from initBg is only hidden, so background_ stays valid; what the player sees is
    // the loaded layout.
    if (background_ != nullptr) background_->setVisible(false);
    hideBaseHead();
    if (withEffect) {
        dropIn();
        // The rating question waits for kRatePromptDelay and belongs to a real opening only; a
        // rebuilt board does not ask again.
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
    // Starts one window height above its resting place at 0, 0; the easing carries it slightly
    // past that point and back.
    root_->setPosition(0, CLDWinSize().height);
    root_->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(BoardStack::kSlideInTime, {0, 0})),
        engine::DelayTime::create(kAppearPause)));
}

void WinBoard::handleButtons() {
    LayoutHelper::registerButton(root_, "ButtonInvite", [this](engine::Ref*, engine::TouchEventType type) {
        onButton(type, &WinBoard::invite);
    });
    LayoutHelper::registerButton(root_, "ButtonNewGame", [this](engine::Ref*, engine::TouchEventType type) {
        onButton(type, &WinBoard::goOn);
    });
    LayoutHelper::registerButton(root_, "BtnCopyCode", [this](engine::Ref*, engine::TouchEventType type) {
        onButton(type, &WinBoard::copyCode);
    });
}

void WinBoard::copyCode() {
    const std::string text = GameNumber::shareTextOfLastDeal(store().getBool(SettingsKeys::kIsDraw3, false));
    // The caption changes only once the clipboard has taken the text. It turns back to the copy
    // caption the next time updateDealCode runs.
    if (!text.empty() && HostServices::share()->copyToClipboard(text))
        placeCopyCaption(LangKeys::kCopied);
}

void WinBoard::placeCopyCaption(const char* key) {
    const engine::Node* button = LayoutHelper::seekNodeByName(root_, "BtnCopyCode");
    // The caption is measured against the button, so a layout without the copy button gets no
    // caption.
    if (button == nullptr) return;
    LayoutHelper::updateFntTextToFit(root_, "TextCopyCode", capitals(Language::shared()->getValue(key)),
                                     button->getContentSize().width * kCopyCaptionShare);
}

void WinBoard::onButton(engine::TouchEventType type, void (WinBoard::*action)()) {
    // Acts when the touch ends and not when it begins, and ignores a board that is already
    // leaving, so a second tap cannot deal twice.
    if (type == engine::TouchEventType::Ended && !isClosing()) (this->*action)();
}

// After a challenge the button just closes, and removeSelfCallFunc decides whether the calendar
// follows. Any other game goes straight on to a new deal.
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
    Analytics::reportEventParam("ClickWinBoardNewGameButton");
}

void WinBoard::invite() {
    // Set before the message is posted, so the invitation board already finds where it was opened
    // from.
    InviteFriendBoard::setResString("WinBoard");
    engine::MessageBus::share()->post(Msg::kShowOptionBoard, INVITE_FRIEND);
}

void WinBoard::updateLanguage() {
    Language* lang = Language::shared();
    engine::Node* plate = LayoutHelper::seekNodeByName(root_, "ImgTitleBg");
    const float titleWidth =
        plate != nullptr ? plate->getContentSize().width - kTitleMargin : LayoutHelper::kNoValue;
    LayoutHelper::updateFntTextToLabel(root_, "TextTitle", capitals(lang->getValue("GAME SCORE")), titleWidth,
                                       engine::TextHAlignment::Center, LayoutHelper::kNoTextColor,
                                       LayoutHelper::kNoValue, LayoutHelper::kNoShadow, kTitleMinScale,
                                       kTitleMaxScale);
    placeText(root_, "TextInvite", capitals(lang->getValue("Invite Button")));
    placeText(root_, "TextNewGame", capitals(lang->getValue(isChallengeGame() ? "OK" : "NEW GAME")));
    updateContentKey();
    updateContentValue();
    updateDealCode();
}

// Works out the text first and then picks one of three layouts: no code hides both the text and
// the copy button, a layout with the copy button wraps the text at a fixed width, and one without
// it shrinks the text to fit kDealCodeWidth.
void WinBoard::updateDealCode() {
    // The code of the deal just won, so the player can pass it on or play it again.
    const std::string code = DealCode::ofLastDeal(store().getBool(SettingsKeys::kIsDraw3, false));
    // A deal from a game number shows the number first: it is what a player types.
    std::string text;
    // The number gets a line of its own above the code; a deal without a number shows the code
    // line alone.
    if (const std::optional<GameNumber> number = GameNumber::ofLastDeal())
        text = Language::shared()->getValue(LangKeys::kGameNumber) + ": " + number->text() + "\n";
    text += Language::shared()->getValue(LangKeys::kDealCode) + ": " + DealCode::grouped(code);
    if (code.empty()) {
        LayoutHelper::setChildVisible(root_, "TextDealCode", false);
        LayoutHelper::setChildVisible(root_, "BtnCopyCode", false);
    } else if (LayoutHelper::seekNodeByName(root_, "BtnCopyCode") != nullptr) {
        // Beside its copy button the code wraps at its own size instead of shrinking.
        const engine::Node* placeholder = LayoutHelper::seekNodeByName(root_, "TextDealCode");
        // Passing on the placeholder's own scale is what keeps the text at its size while it wraps
        // at 450.
        const float scale = placeholder != nullptr ? placeholder->getScaleY() : LayoutHelper::kNoValue;
        LayoutHelper::updateFntTextToLabel(root_, "TextDealCode", text, kCopiedDealCodeWidth,
                                           engine::TextHAlignment::Center, LayoutHelper::kNoTextColor, scale,
                                           LayoutHelper::kNoShadow, LayoutHelper::kNoValue,
                                           LayoutHelper::kNoValue);
        placeCopyCaption(LangKeys::kCopy);
    } else {
        LayoutHelper::updateFntTextToFit(root_, "TextDealCode", text, kDealCodeWidth);
    }
}

void WinBoard::updateContentKey() {
    Language* lang = Language::shared();
    placeText(root_, "TextMoves", lang->getValue("moves"));
    placeText(root_, "TextTime", lang->getValue("time"));
    placeText(root_, "TextScore", lang->getValue("score"));
    placeText(root_, "TextTodayBest", lang->getValue("Today Best :"));
    placeText(root_, "TextRecord", lang->getValue("Record :"));
}

void WinBoard::updateContentValue() {
    placeText(root_, "ValueMoves", std::to_string(m_moves));
    // A time of 0 or less shows as "-:-", as on the statistics board.
    placeText(root_, "ValueTime", StatisticsValues::timeText(m_time));
    placeText(root_, "ValueScore", std::to_string(m_score));
    placeText(root_, "ValueTodayBest", std::to_string(m_todayBest));
    placeText(root_, "ValueRecord", std::to_string(m_record));
}

// Picks the rating board from the two online settings, or none.
std::optional<BoardKind> WinBoard::ratePromptBoard(int wins, const std::string& ratePop,
                                                   const std::string& ratePopType) {
    const int n = Analytics::configInt(ratePop);
    // The count must match exactly: with a setting of 5 the fifth win asks, while the fourth and
    // the sixth do not. Zero or a negative number turns the question off.
    if (n <= 0 || wins != n) return std::nullopt;
    if (ratePopType == "1") return RATE;
    if (ratePopType == "2") return OTHER_RATE;
    return std::nullopt;
}

void WinBoard::tryToShowRateBoard() {
    // A player marked as having rated is never asked again, and the online settings are not even
    // looked up.
    if (store().getBool(SettingsKeys::kHasAlreadyRateUs, false)) return;
    engine::Log::debug("WinBoard::tryToShowRateBoard, enter");
    const int wins = StatisticsKeys::total(SettingsKeys::kTotalWinNum);
    const std::string config = Analytics::getUMengOnlineConfig(kOnlineGroup);
    const std::string ratePop = Analytics::parseUMengOnlineConfig(config, "rate_pop");
    engine::Log::debug("WinBoard::tryToShowRateBoard, ratecfgStr:%s, value:%s", config.c_str(),
                       ratePop.c_str());
    const std::string ratePopType = Analytics::parseUMengOnlineConfig(config, "rate_pop_type");
    if (const auto board = ratePromptBoard(wins, ratePop, ratePopType)) {
        engine::MessageBus::share()->post(Msg::kShowOptionBoard, *board);
    }
}

void WinBoard::closeEffect() { slideDownAndRemove(); }

// Read from the store on every call and not kept, so the answer follows the setting even while the
// board is open.
bool WinBoard::isChallengeGame() { return store().getBool(SettingsKeys::kCurrentGameIsChallenge, false); }

void WinBoard::removeSelfCallFunc() {
    // Read before the board goes: removing it may be its end.
    const bool celebrate = isChallengeGame() && m_firstChallengeSolution;
    BaseBoard::removeSelfCallFunc();
    if (celebrate) celebrateChallengeSolution();
}

void WinBoard::celebrateChallengeSolution() {
    // Once: a board rebuilt after a turn, or closed again, does not reopen the calendar.
    m_firstChallengeSolution = false;
    // Set before the calendar is asked for, so the mark is already there when that board is built.
    ChallengeRecords::share()->setJustNowSuccess(true);
    engine::MessageBus::share()->post(Msg::kShowOptionBoard, DAILY_CHALLENGE);
}
