/*
 * Shows one month as a grid of day cells laid on placeholder positions read from a layout, and
 * tracks which day is selected. Setup reads the grid once; after that, each month change drops the
 * cells and builds new ones, then picks a default day. A selection travels over the message bus: a
 * cell posts its day, and the handler here stores it, clears the cells' frames and rewrites the
 * date label. The arrows step the month and run the same rebuild. Month length and today's date
 * come from the challenge clock, solved days from the challenge records.
 */
#include "challenge/Calendar.h"

#include <algorithm>
#include <array>
#include <string>

#include "bridge/MessageNames.h"
#include "bridge/ScreenShape.h"
#include "challenge/CalendarItem.h"
#include "engine/core/Actions.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBus.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "game/ChallengeClock.h"
#include "game/ChallengeRecords.h"
#include "screen/DateText.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "screen/LayoutHelper.h"

namespace {

// The cell is the smaller of a seventh of these shares of the calendar's width and height.
constexpr float kCellWidthShare = 0.9f;
constexpr float kCellHeightShare = 0.8f * 0.95f;

// Paired by index with kWeekPlaceholders, Sunday first, so both arrays must keep the same order.
constexpr std::array<const char*, 7> kWeekKeys = {"Sun.", "Mon.", "Tues.", "Wed.", "Thur.", "Fri.", "Sat."};
constexpr std::array<const char*, 7> kWeekPlaceholders = {"TextSun", "TextMon", "TextTue", "TextWed",
                                                          "TextThu", "TextFri", "TextSat"};

void label(engine::Node* root, const char* name, const std::string& text) {
    LayoutHelper::updateFntTextToLabel(
        root, name, text, LayoutHelper::kNoValue, engine::TextHAlignment::Left, LayoutHelper::kNoTextColor,
        LayoutHelper::kNoValue, LayoutHelper::kNoShadow, LayoutHelper::kNoValue, LayoutHelper::kNoValue);
}

}  // namespace

engine::RefPtr<Calendar> Calendar::create(int year, int month, int day) {
    auto calendar = engine::makeRef<Calendar>();
    if (!calendar->init(year, month, day)) return nullptr;
    return calendar;
}

// The bus holds a handler that captures this, so it has to go before the calendar does.
Calendar::~Calendar() { engine::MessageBus::share()->removeAllObservers(this); }

// The order matters: refresh needs the positions, cell size and scale that readGrid stores, and
// its default selection posts a message that the observer added here should receive.
bool Calendar::init(int year, int month, int day) {
    if (!Node::init()) return false;
    year_ = year;
    month_ = std::clamp(month, 1, 12);
    initialDay_ = day;
    setContentSize(getCalendarSize());

    const std::string file =
        ScreenShape::isPortrait() ? "uiforms/port/Calendar_port.csb" : "uiforms/land/Calendar_land.csb";
    if (auto root = engine::LayoutLoader::createNode(file)) {
        root->setPosition(0, 0);
        root_ = root.get();
        addChild(root);
    }
    LayoutHelper::setChildVisible(root_, "Bg", false);
    LayoutHelper::registerButton(root_, "BtnPre", [this](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) stepMonth(-1);
    });
    LayoutHelper::registerButton(root_, "BtnNext", [this](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) stepMonth(+1);
    });
    readGrid();
    engine::MessageBus::share()->addObserver(this, Msg::kSelectCalendarDay,
                                             [this](intptr_t object) { onSelectCalendarDay(object); });
    refresh();
    writeWeekHeadings();
    return true;
}

void Calendar::readGrid() {
    const engine::Size size = getCalendarSize();
    // At the default 500 by 440, the width gives 0.9 * 500 / 7 = 64.3 and the height 0.76 * 440 /
    // 7 = 47.8, so cells are 47.8 wide.
    cellSize_ = std::min(kCellWidthShare * size.width / kColumns, kCellHeightShare * size.height / kColumns);
    grid_.clear();
    for (int i = 1; i <= kGridCells; ++i) {
        engine::Node* cell = LayoutHelper::seekNodeByName(root_, "Item" + std::to_string(i));
        if (cell == nullptr) continue;
        // The first placeholder's scale stands for the whole grid; refresh applies it to each
        // cell.
        if (i == 1) itemScale_ = cell->getScaleX();
        // Placeholders only lend their positions, so they stay hidden behind the real cells.
        cell->setVisible(false);
        grid_.push_back(cell->getPosition());
    }
}

void Calendar::refresh() {
    engine::Node* parent = root_ != nullptr ? root_ : this;
    // The parent node owns the cells and items_ keeps plain pointers, so the list is cleared
    // together with the removal.
    for (CalendarItem* item : items_) parent->removeChild(item);
    items_.clear();

    selectDay_ = getTheLastNotSuccessDayOfMon(year_, month_);
    const int first = getWeekDayOfDate(year_, month_, 1);
    const int days = getTotalDayOfMonth(year_, month_);
    for (int day = 1; day <= days; ++day) {
        auto item = CalendarItem::create(year_, month_, day, cellSize_);
        if (!item) continue;
        item->setScale(itemScale_);
        // Slots count from zero with Sunday first: in a month starting on Wednesday (first = 3),
        // day 1 takes slot 3, which is Item4. The fullest case, 31 days from a Saturday, ends at
        // slot 36 of 42.
        const size_t slot = static_cast<size_t>(first + day - 1);
        if (slot < grid_.size()) {
            item->setPosition(grid_[slot]);
        } else {
            engine::Log::debug("[calendar] no placeholder Item%zu for day %d", slot + 1, day);
        }
        item->setTag(day);
        parent->addChild(item);
        items_.push_back(item.get());
        // Takes the same path as a tap, so the message also reaches other observers of the
        // selection.
        if (day == selectDay_) item->select();
    }
    updateDateLabel();
    updateArrows();
}

void Calendar::onSelectCalendarDay(intptr_t day) {
    // Days outside the shown month are ignored, leaving the selection as it was.
    if (day < 1 || day > getTotalDayOfMonth(year_, month_)) return;
    selectDay_ = static_cast<int>(day);
    // This clears the newly chosen cell too; CalendarItem::select shows its frame after posting.
    for (CalendarItem* item : items_) item->unselect();
    updateDateLabel();
}

// Handles one wrap, enough for steps of a single month: January - 1 gives 0, which becomes
// December of the year before.
void Calendar::stepMonth(int delta) {
    month_ += delta;
    if (month_ < 1) {
        month_ = 12;
        --year_;
    } else if (month_ > 12) {
        month_ = 1;
        ++year_;
    }
    refresh();
}

// Looks up the challenge day in the shown month, so the calendar must already show the challenge's
// month. The crown is hidden first so that it can spring in after the pause.
void Calendar::addSuccessEffect() {
    const int day = ChallengeRecords::share()->getChallengeDay();
    if (day < 1 || day > static_cast<int>(items_.size())) return;
    CalendarItem* item = items_[static_cast<size_t>(day - 1)];
    item->hideCrown();
    item->runAction(
        engine::Sequence::create(engine::DelayTime::create(kSuccessCrownDelay),
                                 engine::CallFunc::create([item] { item->showSuccessEffect(); })));
}

void Calendar::writeWeekHeadings() {
    Language* lang = Language::shared();
    for (size_t i = 0; i < kWeekKeys.size(); ++i)
        label(root_, kWeekPlaceholders[i], lang->getValue(kWeekKeys[i]));
}

void Calendar::updateDateLabel() { label(root_, "TextDate", DateText::of(month_, selectDay_)); }

bool Calendar::showsCurrentMonthOrLater() const {
    const CalendarDate today = ChallengeClock::share()->getCurrentDate();
    return year_ > today.year || (year_ == today.year && month_ >= today.month);
}

// Exactly one arrow is left on: back in the clock's month or later, forward in an earlier month.
void Calendar::updateArrows() {
    LayoutHelper::setChildVisible(root_, "BtnPre", true);
    LayoutHelper::setChildVisible(root_, "BtnNext", true);
    LayoutHelper::setChildVisible(root_, showsCurrentMonthOrLater() ? "BtnNext" : "BtnPre", false);
}

int Calendar::getTotalDayOfMonth(int year, int month) {
    return ChallengeClock::getTotalDayOfMonth(year, month);
}

int Calendar::getWeekDayOfDate(int year, int month, int) {
    month = std::clamp(month, 1, 12);
    // Sakamoto's rule for the Gregorian calendar: the same answer as the local calendar gives for
    // the 1st at 10:00, in any time zone.
    static constexpr std::array<int, 12> kOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the previous year, which puts the leap day at the end. For
    // March 2024 the sum is 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
    const int y = month < 3 ? year - 1 : year;
    const int weekDay = (y + y / 4 - y / 100 + y / 400 + kOffsets[static_cast<size_t>(month - 1)] + 1) % 7;
    // The remainder takes the sign of the sum in C++, so a negative one is moved into 0 to 6.
    return weekDay < 0 ? weekDay + 7 : weekDay;
}

int Calendar::getTheLastNotSuccessDayOfMon(int year, int month) {
    const CalendarDate today = ChallengeClock::share()->getCurrentDate();
    const int start =
        (today.year == year && today.month == month) ? today.day : getTotalDayOfMonth(year, month);
    ChallengeRecords* records = ChallengeRecords::share();
    for (int day = start; day >= 1; --day) {
        if (!records->isChallengeSuccess(year, month, day)) return day;
    }
    return start;
}
