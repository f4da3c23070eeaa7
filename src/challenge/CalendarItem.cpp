/*
 * Draws one calendar day from stacked pictures and decides how it looks by comparing its date with
 * the challenge clock and the solved records. Creation builds the children, scales them to the
 * cell and then sets their visibility in one pass. A tap posts the day on the message bus, where
 * the calendar picks it up and clears the other frames. The date is fixed for the cell's life;
 * another month means new cells.
 */
#include "challenge/CalendarItem.h"

#include <string>

#include "bridge/MessageNames.h"
#include "challenge/Calendar.h"
#include "engine/core/Actions.h"
#include "engine/platform/MessageBus.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/ChallengeClock.h"
#include "game/ChallengeRecords.h"
#include "host/Analytics.h"
#include "screen/FontLabel.h"

namespace {

// Read again at each call, so the date tests follow the clock if the day changes while a cell is
// alive.
CalendarDate today() { return ChallengeClock::share()->getCurrentDate(); }

// Orders dates without regard to month lengths: enough to tell before from after.
long dateKey(int year, int month, int day) { return (static_cast<long>(year) * 13 + month) * 32 + day; }

}  // namespace

engine::RefPtr<CalendarItem> CalendarItem::create(int year, int month, int day, float cellSize) {
    auto item = engine::makeRef<CalendarItem>();
    if (!item->init(year, month, day, cellSize)) return nullptr;
    return item;
}

bool CalendarItem::init(int year, int month, int day, float cellSize) {
    if (!Node::init()) return false;
    year_ = year;
    month_ = month;
    day_ = day;

    auto button = engine::Button::create(kBackgroundFile);
    auto todayBg = engine::Sprite::create(kTodayFile);
    auto frame = engine::Sprite::create(kSelectFrameFile);
    // These three are required, and later code uses them without a null check. The label and the
    // crown below may be missing, so their uses are guarded.
    if (!button || !todayBg || !frame) return false;
    button->addTouchEventListener([this](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) select();
    });
    todayBg->setVisible(false);
    frame->setVisible(false);
    button_ = button.get();
    todayBg_ = todayBg.get();
    selectFrame_ = frame.get();
    addChild(button, 0);
    addChild(todayBg, 0);
    addChild(frame, 0);

    const float frameWidth = frame->getContentSize().width;
    // The selection frame sets the scale for all the pictures: a frame 100 wide in a cell of 50
    // gives 0.5. A frame without width falls back to 1 instead of dividing by zero.
    scale_ = frameWidth > 0 ? cellSize / frameWidth : 1;
    button_->setScale(scale_);
    todayBg_->setScale(scale_);
    selectFrame_->setScale(scale_);

    auto label = FontLabel::createWithBMFont(kDayFont, std::to_string(day), false, false);
    if (label) {
        label->setScale(kDayLabelScale);
        label->setPosition(kDayLabelPosition);
        label->setColor({255, 255, 255});
        dayLabel_ = label.get();
        addChild(label, kDayLabelZ);
    }

    // The picture is chosen once here; a change of best day shows when the calendar rebuilds its
    // cells.
    auto crown = engine::Sprite::create(getCrownPicName());
    if (crown) {
        crown->setAnchorPoint({0.5f, 0.5f});
        crown->setScale(scale_);
        crown_ = crown.get();
        addChild(crown, kCrownZ);
    }
    // Comes last because it switches the children created above.
    refreshStatus();
    return true;
}

std::string CalendarItem::getCrownPicName() const {
    const int bestDay = ChallengeRecords::share()->getBestDayOfMon(year_, month_);
    return day_ == bestDay ? kBestCrownFile : kCrownFile;
}

// The message goes out before the frame is shown, because the calendar's handler unselects every
// cell, this one included. With a bus that delivers at once, the reverse order would leave the
// chosen day without its frame.
void CalendarItem::select() {
    engine::MessageBus::share()->post(Msg::kSelectCalendarDay, day_);
    selectFrame_->setVisible(true);
    if (isToday()) return;
    if (isYesterday()) {
        Analytics::reportEventParam("ClickYesterdayButton");
    } else if (isTheDayBeforeYesterday()) {
        Analytics::reportEventParam("ClickTheDayBeforeYesterdayButton");
    } else {
        Analytics::reportEventParam("ClickBeforeYesterdayBeforeButton");
    }
}

void CalendarItem::unselect() { selectFrame_->setVisible(false); }

void CalendarItem::refreshStatus() {
    const bool solved = ChallengeRecords::share()->isChallengeSuccess(year_, month_, day_);
    if (solved) {
        if (crown_) crown_->setVisible(true);
        hideDayLabel();
    } else {
        hideCrown();
    }
    // Checked after the solved state so that it overrides it: a future day keeps only its
    // recoloured number.
    if (isAfterToday()) {
        button_->setVisible(false);
        hideCrown();
        selectFrame_->setVisible(false);
        if (dayLabel_) dayLabel_->setColor(kFutureDayColor);
    }
    if (isToday() && !solved) addTodayGlow();
}

void CalendarItem::addTodayGlow() {
    todayBg_->setVisible(true);
    // One halo per cell, however often the status is refreshed.
    if (halo_) return;
    auto halo = engine::Sprite::create(kTodayFile);
    if (!halo) return;
    halo->setOpacity(kHaloOpacity);
    halo->setScale(scale_);
    const float scale = scale_;
    engine::Sprite* sprite = halo.get();
    // ScaleTo takes its duration first, so the scale factor also sets the pace: at 0.5 the halo
    // grows to 1.0 in half a second, snaps back and starts again.
    halo->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(scale, 2 * scale),
                                 engine::CallFunc::create([sprite, scale] { sprite->setScale(scale); }))));
    halo_ = sprite;
    addChild(halo, kHaloZ);
}

// Makes the crown visible again, since Calendar::addSuccessEffect hid it before the pause, and
// ends at the cell's normal scale.
void CalendarItem::showSuccessEffect() {
    if (!crown_) return;
    crown_->setVisible(true);
    crown_->setScale(kCrownEntranceScale);
    crown_->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kCrownEntranceTime, scale_),
                                                     kCrownEntrancePeriod));
}

bool CalendarItem::isDate(int year, int month, int day) const {
    return year_ == year && month_ == month && day_ == day;
}

bool CalendarItem::isToday() const {
    const CalendarDate now = today();
    return isDate(now.year, now.month, now.day);
}

// Asks about the clock's day, whatever date this cell has.
bool CalendarItem::isTodaySuccess() const {
    const CalendarDate now = today();
    return ChallengeRecords::share()->isChallengeSuccess(now.year, now.month, now.day);
}

// Compares full dates, since the day before the 1st lies in another month, perhaps another year.
bool CalendarItem::isYesterday() const {
    const CalendarDate yesterday = ChallengeClock::getBeforeDate(today());
    return isDate(yesterday.year, yesterday.month, yesterday.day);
}

bool CalendarItem::isTheDayBeforeYesterday() const {
    const CalendarDate before = ChallengeClock::getBeforeDate(ChallengeClock::getBeforeDate(today()));
    return isDate(before.year, before.month, before.day);
}

// The keys keep date order across month ends: 31 January 2024 gives 842047 and 1 February 2024
// gives 842049.
bool CalendarItem::isAfterToday() const {
    const CalendarDate now = today();
    return dateKey(year_, month_, day_) > dateKey(now.year, now.month, now.day);
}

void CalendarItem::hideCrown() {
    if (crown_) crown_->setVisible(false);
}

void CalendarItem::showDayLabel() {
    if (dayLabel_) dayLabel_->setVisible(true);
}

void CalendarItem::hideDayLabel() {
    if (dayLabel_) dayLabel_->setVisible(false);
}

// Unscaled; multiply by getCrownScale for the size within the cell.
engine::Size CalendarItem::getSize() const { return selectFrame_->getContentSize(); }
