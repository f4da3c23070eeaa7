#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine
class FontLabel;

// One day cell of the calendar, for a day of the month the calendar shows: a touch area on the
// cell background, the day number, a crown on a solved day (the best day's crown on the
// month's best day), a glowing background on today while today is unsolved, and a frame while
// it is selected. Days after today show only their number and cannot be touched. "Today" is the
// challenge clock's day.
class CalendarItem : public engine::Node {
public:
    static constexpr const char* kBackgroundFile = "Pic/UI-Daliy-bg.png";
    static constexpr const char* kTodayFile = "Pic/UI-Daliy-bg2.png";
    static constexpr const char* kSelectFrameFile = "Pic/UI-Daliy-Done-bg.png";
    static constexpr const char* kCrownFile = "Pic/UI-Icon-Crown-lv2-x128.png";
    static constexpr const char* kBestCrownFile = "Pic/UI-Icon-Crown-lv3-x128.png";
    static constexpr const char* kDayFont = "EurostileBold.fnt";
    static constexpr float kDayLabelScale = 0.4f;
    static constexpr engine::Vec2 kDayLabelPosition{-1.2f, 0};
    static constexpr engine::Color3B kFutureDayColor{4, 57, 95};
    static constexpr int kDayLabelZ = 5;
    static constexpr int kCrownZ = 10;
    static constexpr int kHaloZ = -1;
    static constexpr uint8_t kHaloOpacity = 50;
    // The crown's entrance after a first solution: from this scale, with this spring.
    static constexpr float kCrownEntranceScale = 0.1f;
    static constexpr float kCrownEntranceTime = 1.0f;
    static constexpr float kCrownEntrancePeriod = 0.3f;

    // Null when the cell's pictures cannot be read.
    static engine::RefPtr<CalendarItem> create(int year, int month, int day, float cellSize);

    using engine::Node::init;
    virtual bool init(int year, int month, int day, float cellSize);
    // The crown's picture: the best day's crown on the month's best day.
    [[nodiscard]] virtual std::string getCrownPicName() const;

    // Posts "msgSelectCalendarDay" with the day (the calendar then unselects every cell), shows
    // this cell's frame and reports a past day's selection.
    void select();
    void unselect();
    // Crown, future look and today's glow from the records and the challenge clock.
    void refreshStatus();
    // The crown springs in from small to its size.
    void showSuccessEffect();

    [[nodiscard]] bool isToday() const;
    // Today's challenge is solved.
    [[nodiscard]] bool isTodaySuccess() const;
    [[nodiscard]] bool isYesterday() const;
    [[nodiscard]] bool isTheDayBeforeYesterday() const;
    [[nodiscard]] bool isAfterToday() const;

    void hideCrown();
    void showDayLabel();
    void hideDayLabel();
    // The cell's scale factor: cell size over the selection frame's width.
    [[nodiscard]] float getCrownScale() const { return scale_; }
    // The selection frame picture's own size.
    [[nodiscard]] engine::Size getSize() const;

    [[nodiscard]] int getDay() const { return day_; }
    [[nodiscard]] engine::Button* getButton() const { return button_; }
    [[nodiscard]] engine::Sprite* getTodayBackground() const { return todayBg_; }
    [[nodiscard]] engine::Sprite* getSelectFrame() const { return selectFrame_; }
    [[nodiscard]] engine::Sprite* getCrown() const { return crown_; }
    [[nodiscard]] FontLabel* getDayLabel() const { return dayLabel_; }
    // The glow behind today's cell; null on other days.
    [[nodiscard]] engine::Sprite* getHalo() const { return halo_; }

private:
    // The date of this cell in the shown month.
    [[nodiscard]] bool isDate(int year, int month, int day) const;
    void addTodayGlow();

    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    float scale_ = 1;
    engine::Button* button_ = nullptr;
    engine::Sprite* todayBg_ = nullptr;
    engine::Sprite* selectFrame_ = nullptr;
    engine::Sprite* crown_ = nullptr;
    engine::Sprite* halo_ = nullptr;
    FontLabel* dayLabel_ = nullptr;
};
