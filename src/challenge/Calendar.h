#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

class CalendarItem;

// The month calendar of the daily challenge board: a grid of day cells (Sunday first, six rows)
// laid on the placeholders of its layout, the month's name with the selected day, the week day
// headings, and arrows between the challenge clock's month and the month before it. Each
// refresh selects the newest unsolved day that is not in the future. The shown month is
// class-wide: every calendar and the board read it.
class Calendar : public engine::Node {
public:
    static constexpr float kWidth = 500;
    static constexpr float kHeight = 440;
    static constexpr int kGridCells = 42;
    static constexpr int kColumns = 7;
    // Delay before a just-solved day's crown springs in.
    static constexpr float kSuccessCrownDelay = 4.0f;

    // Loads uiforms/port/Calendar_port.csb or uiforms/land/Calendar_land.csb. Null when the
    // node cannot be set up; a missing layout leaves an empty calendar (one log line).
    static engine::RefPtr<Calendar> create(int year, int month, int day);
    ~Calendar() override;

    using engine::Node::init;
    virtual bool init(int year, int month, int day);
    [[nodiscard]] virtual engine::Size getCalendarSize() const { return {kWidth, kHeight}; }
    [[nodiscard]] virtual int getSelectDay() const { return selectDay_; }

    // The month shown.
    [[nodiscard]] int getCurYear() const { return year_; }
    [[nodiscard]] int getCurMonth() const { return month_; }

    // Rebuilds the cells of the shown month, selects its default day, updates label and arrows.
    void refresh();
    // The crown of the challenge day springs in again, after a pause (a first solution).
    void addSuccessEffect();
    // Steps the shown month back (-1) or forward (+1) and refreshes.
    void stepMonth(int delta);

    [[nodiscard]] static int getTotalDayOfMonth(int year, int month);
    // 0 = Sunday: the week day of the 1st of that month (the day does not change the answer).
    [[nodiscard]] static int getWeekDayOfDate(int year, int month, int day);
    // The newest unsolved day from the month's last day (or from today in the challenge clock's
    // month) down to the 1st; the starting day when all of them are solved.
    [[nodiscard]] static int getTheLastNotSuccessDayOfMon(int year, int month);

    [[nodiscard]] const std::vector<CalendarItem*>& getItems() const { return items_; }
    [[nodiscard]] float getCellSize() const { return cellSize_; }
    [[nodiscard]] engine::Node* getRootNode() const { return root_; }
    [[nodiscard]] const std::vector<engine::Vec2>& getGrid() const { return grid_; }

private:
    int year_ = 2016;
    int month_ = 1;
    void onSelectCalendarDay(intptr_t day);
    void readGrid();
    void writeWeekHeadings();
    void updateDateLabel();
    void updateArrows();
    // Whether the shown month is the challenge clock's month or later.
    [[nodiscard]] bool showsCurrentMonthOrLater() const;

    int selectDay_ = 1;
    int initialDay_ = 1;
    engine::Node* root_ = nullptr;
    float cellSize_ = 0;
    float itemScale_ = 1;
    std::vector<engine::Vec2> grid_;
    std::vector<CalendarItem*> items_;
};
