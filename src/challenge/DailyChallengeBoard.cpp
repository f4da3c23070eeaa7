/*
 * Runs the daily challenge board: a calendar beside texts, a progress slider, a trophy marker and
 * a play button that describe the selected day and its month. The calendar owns the month and the
 * selection; this board listens for the selection message and redraws from the calendar and the
 * challenge records. Play stores the selected date in the records, slides the board away and posts
 * the start message after a delay. When a challenge has just been solved, the board opens on that
 * month and plays the winning effects once.
 */
#include "challenge/DailyChallengeBoard.h"

#include <string>

#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "challenge/Calendar.h"
#include "engine/core/Actions.h"
#include "engine/platform/MessageBus.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ChallengeRecords.h"
#include "game/SettingsKeys.h"
#include "host/Analytics.h"
#include "screen/BoardStack.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"
#include "screen/ScreenMetrics.h"

namespace {

namespace keys = SettingsKeys;

constexpr engine::Color3B kWhite{255, 255, 255};

std::string text(const char* key) { return Language::shared()->getValue(key); }

// A text placeholder with the current language's font, optionally in another colour.
void fill(engine::Node* root, const char* name, const std::string& value,
          engine::Color3B color = LayoutHelper::kNoTextColor) {
    LayoutHelper::updateFntTextToLabel(
        root, name, value, LayoutHelper::kNoValue, engine::TextHAlignment::Left, color,
        LayoutHelper::kNoValue, LayoutHelper::kNoShadow, LayoutHelper::kNoValue, LayoutHelper::kNoValue);
}

// Acts on release only, so a press that is still held does nothing. The action is moved into the
// callback, which keeps it for as long as the button does.
void onEnded(engine::Node* root, const char* name, std::function<void()> action) {
    LayoutHelper::registerButton(root, name,
                                 [action = std::move(action)](engine::Ref*, engine::TouchEventType type) {
                                     if (type == engine::TouchEventType::Ended) action();
                                 });
}

}  // namespace

engine::RefPtr<DailyChallengeBoard> DailyChallengeBoard::create(int year, int month, int day,
                                                                bool withEffect) {
    auto board = engine::makeRef<DailyChallengeBoard>();
    if (!board->init(year, month, day, withEffect)) return nullptr;
    return board;
}

// Removes the selection handler, which captures this.
DailyChallengeBoard::~DailyChallengeBoard() { engine::MessageBus::share()->removeAllObservers(this); }

// The steps depend on each other: the layout comes before anything that looks up its nodes, the
// calendar before the success effect and refresh, and fixScreen before appear, which uses the lift
// it computes.
bool DailyChallengeBoard::init(int year, int month, int day, bool withEffect) {
    if (!BaseBoard::init(DAILY_CHALLENGE)) return false;
    loadLayout(kLayoutName);
    LayoutHelper::setChildVisible(root_, "WinEffectNode", false);

    ChallengeRecords* records = ChallengeRecords::share();
    const bool justSolved = records->getJustNowSuccess();
    // The solved challenge's month replaces the requested one, because the calendar's crown effect
    // looks for the challenge day among the cells of the month shown. The calendar still picks its
    // own selected day.
    if (justSolved) {
        year = records->getChallengeYear();
        month = records->getChallengeMonth();
    }
    placeCalendar(year, month, day);
    wireButtons();
    writeTexts();
    LayoutHelper::setCheckBoxSelected(
        root_, "CheckBox",
        engine::SettingsStore::share()->getBool(keys::kIsNotifyChallenge, keys::kDefaultIsNotifyChallenge));
    if (justSolved) {
        // Cleared as soon as it is used, so opening the board again doesn't repeat the effect.
        records->setJustNowSuccess(false);
        playSuccessEffect();
    }
    // Needed once by hand: the calendar chose its default day while it was being created, before
    // this board listened for selections.
    refresh();
    fixScreen();
    if (withEffect) appear();
    hideBaseHead();
    // The refresh reads the day from the calendar, so the calendar's own handler has to store it
    // first; that one was registered earlier, in placeCalendar.
    engine::MessageBus::share()->addObserver(this, Msg::kSelectCalendarDay, [this](intptr_t) { refresh(); });
    return true;
}

void DailyChallengeBoard::placeCalendar(int year, int month, int day) {
    auto calendar = Calendar::create(year, month, day);
    // The board goes on without a calendar; calendar_ stays null and refresh, play and the success
    // effect check for it.
    if (!calendar) return;
    calendar_ = calendar.get();
    engine::Node* placeholder = LayoutHelper::seekNodeByName(root_, "CalendarNode");
    engine::Node* parent = placeholder != nullptr ? placeholder->getParent() : nullptr;
    if (parent == nullptr) {
        addChild(calendar);  // no layout: the calendar still works, at the board's origin
        return;
    }
    // The calendar takes over the placeholder's parent, position and drawing order, so the layout
    // decides where it sits.
    calendar->setPosition(placeholder->getPosition());
    parent->addChild(calendar, placeholder->getLocalZOrder());
    placeholder->setVisible(false);
}

void DailyChallengeBoard::wireButtons() {
    onEnded(root_, "BtnHelp", [] {
        engine::MessageBus::share()->post(Msg::kShowOptionBoard, DAILY_CHALLENGE_HELP);
        Analytics::reportEventParam("ClickDailyChallengeHelpButton");
    });
    onEnded(root_, "ButtonClose", [this] { closeEffect(); });
    onEnded(root_, "BtnPlay", [this] { play(); });
    LayoutHelper::registerCheckBox(root_, "CheckBox", this, &DailyChallengeBoard::checkBoxCallBack);
}

// Writes the texts that don't depend on a day, plus first values for the solved and play texts,
// which refresh replaces according to the selection.
void DailyChallengeBoard::writeTexts() {
    const std::string title = FontLabel::convertAllLetterToCapital(text("daily challenge"));
    engine::Node* titleBg = LayoutHelper::seekNodeByName(root_, "ImgTitleBg");
    // The title is kept within its background less a margin. Without that background there is no
    // width to fit, so the scale limits are left out as well.
    const float maxWidth =
        titleBg != nullptr ? titleBg->getContentSize().width - kTitleMargin : LayoutHelper::kNoValue;
    LayoutHelper::updateFntTextToLabel(root_, "TextTitle", title, maxWidth, engine::TextHAlignment::Left,
                                       LayoutHelper::kNoTextColor, LayoutHelper::kNoValue,
                                       LayoutHelper::kNoShadow,
                                       titleBg != nullptr ? kTitleMinScale : LayoutHelper::kNoValue,
                                       titleBg != nullptr ? kTitleMaxScale : LayoutHelper::kNoValue);
    fill(root_, "TextSolved", FontLabel::convertFirstLetterToCapital(text("solved")));
    fill(root_, "TextPlay", FontLabel::convertAllLetterToCapital(text("play")));
    fill(root_, "TextNotifyInfo", FontLabel::convertFirstLetterToCapital(text("Receive Notification")));
}

// Runs after each selection, including the default one the calendar makes when its month changes,
// so month totals and day state are redrawn together.
void DailyChallengeBoard::refresh() {
    if (calendar_ == nullptr) return;
    const int year = calendar_->getCurYear();
    const int month = calendar_->getCurMonth();
    ChallengeRecords* records = ChallengeRecords::share();
    const int solved = records->getSuccessNumOfMon(year, month);
    const int days = Calendar::getTotalDayOfMonth(year, month);
    const bool daySolved = records->isChallengeSuccess(year, month, calendar_->getSelectDay());

    fill(root_, "TextSolved", FontLabel::convertFirstLetterToCapital(text(daySolved ? "solved" : "unsolved")),
         daySolved ? kWhite : kUnsolvedColor);
    // A missing node and one of another type both give null here, and the slider is then skipped.
    if (auto* slider = dynamic_cast<engine::Slider*>(LayoutHelper::seekNodeByName(root_, "Slider"))) {
        // Whole-number percent, rounded down: 10 solved of 31 days gives 1000 / 31 = 32.
        // Multiplying first matters, since 10 / 31 alone would be 0.
        slider->setPercent(solved * 100 / days);
    }
    fill(root_, "TextLevel3", std::to_string(days));
    LayoutHelper::loadImageViewTexture(root_, "SolvedSign", daySolved ? kSolvedCrown : kUnsolvedCrown);
    updateLevelMarker(solved, days);

    if (auto* button = dynamic_cast<engine::Button*>(LayoutHelper::seekNodeByName(root_, "BtnPlay"))) {
        button->loadTextureNormal(daySolved ? kReplayPicture : kPlayPicture);
        button->loadTexturePressed(daySolved ? kReplayPressedPicture : kPlayPressedPicture);
    }
    fill(root_, "TextPlay", FontLabel::convertAllLetterToCapital(text(daySolved ? "REPLAY" : "play")));
}

// Puts the marker at the highest trophy reached, testing from the top down so that a fully solved
// month gets ImgLevel3.
void DailyChallengeBoard::updateLevelMarker(int solved, int days) {
    engine::Node* marker = LayoutHelper::seekNodeByName(root_, "ImgLevelSelect");
    if (marker == nullptr) return;
    // Hidden first, so that moving to a month below the first trophy doesn't leave the marker from
    // the month before.
    marker->setVisible(false);
    if (solved < ChallengeRecords::kTrophyLevel1Days) return;
    const char* level = solved >= days                                  ? "ImgLevel3"
                        : solved >= ChallengeRecords::kTrophyLevel2Days ? "ImgLevel2"
                                                                        : "ImgLevel1";
    engine::Node* trophy = LayoutHelper::seekNodeByName(root_, level);
    if (trophy == nullptr) return;
    marker->setPosition(trophy->getPositionX(), trophy->getPositionY() - kLevelMarkDrop);
    marker->setVisible(true);
}

// The choice is stored at once, without waiting for the board to close.
void DailyChallengeBoard::checkBoxCallBack(engine::Ref*, engine::CheckBoxEventType type) {
    const bool on = type == engine::CheckBoxEventType::Selected;
    engine::SettingsStore::share()->setBool(keys::kIsNotifyChallenge, on);
    Analytics::reportEventParam(on ? "ReceiveNotifyButtonOn" : "ReceiveNotifyButtonOff");
}

void DailyChallengeBoard::play() {
    // A tap while the board is already closing is ignored, so one opening can't start two games.
    if (isClosing() || calendar_ == nullptr) return;
    closeEffect();
    // The date must be in the records before the start message is posted, as the message doesn't
    // carry it.
    ChallengeRecords::share()->setChallengeData(calendar_->getCurYear(), calendar_->getCurMonth(),
                                                calendar_->getSelectDay());
    // The delay runs as an action on this board while it slides away, so kStartDelay and the
    // length of the closing slide have to be changed with each other in mind.
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelay),
                                       engine::CallFunc::create([this] { startDailyChallengeGame(); })));
}

void DailyChallengeBoard::startDailyChallengeGame() {
    engine::MessageBus::share()->post(Msg::kDailyChallengeGameStart);
    Analytics::reportEventParam("ClickDailyChallengePlayButton");
}

// Shows the effect node above the layout, holds it, fades it and hides it. The calendar's crown
// runs on its own delay, so it works even when the layout lacks the effect node.
void DailyChallengeBoard::playSuccessEffect() {
    if (engine::Node* effect = LayoutHelper::seekNodeByName(root_, "WinEffectNode")) {
        effect->setVisible(true);
        effect->setLocalZOrder(kWinEffectZ);
        // Full opacity first, so the fade has its whole range to run through.
        effect->setOpacity(255);
        effect->runAction(engine::Sequence::create(engine::DelayTime::create(kWinShowTime),
                                                   engine::FadeOut::create(kWinFadeTime),
                                                   engine::Hide::create()));
    }
    if (calendar_ != nullptr) calendar_->addSuccessEffect();
}

void DailyChallengeBoard::fixScreen() {
    BaseBoard::fixScreen();
    // Read after the base class has fitted the board, because everything below undoes this scale.
    const float k = getScaleX();
    const engine::Size win = CLDWinSize();
    engine::Node* backdrop = LayoutHelper::seekNodeByName(root_, "BoardBg");
    if (backdrop != nullptr && k > 0) {
        // Sizes inside the board are multiplied by its scale, so the window is divided by it: with
        // a window 1000 wide and a scale of 0.5, a width of 2000 covers the screen exactly.
        backdrop->setContentSize({win.width / k, win.height / k});
        const engine::Size bg = backdrop->getContentSize();
        if (engine::Node* close = LayoutHelper::seekNodeByName(root_, "ButtonClose")) {
            // Keeps the button 50 units in from the top right corner of the resized backdrop.
            close->setPosition(bg.width - 50, bg.height - 50);
        }
    }
    // The layout keeps its design height; a taller window's extra room goes below it, so the
    // title stays at the top of the screen.
    const float designHeight =
        ScreenShape::isPortrait() ? kPortraitDesignSize.height : kLandscapeDesignSize.height;
    if (root_ != nullptr && k > 0) {
        // Half the spare height, in board units: a window of 1400 with a scaled design height of
        // 1000 at scale 1 lifts the layout by 700 - 500 = 200. A shorter window gives a negative
        // lift.
        layoutLift_ = (win.height * 0.5f - designHeight * k * 0.5f) / k;
        root_->setPositionY(layoutLift_);
    }
}

// Starts one window height above the resting place and drops to layoutLift_, slightly overshooting
// before it settles. Moving to 0 instead would lose the lift set by fixScreen.
void DailyChallengeBoard::appear() {
    if (root_ == nullptr) return;
    root_->setPosition(0, layoutLift_ + CLDWinSize().height);
    root_->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(kAppearTime, {0, layoutLift_})),
        engine::DelayTime::create(kAppearPause)));
}

// Shared by the close button and play, so both leave the same way.
void DailyChallengeBoard::closeEffect() { slideDownAndRemove(); }
