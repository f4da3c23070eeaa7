// The month calendar: its grid on the layout's placeholders, the default selection, the arrows
// between the challenge clock's month and the one before, the look of past, solved, best,
// today's and future days, the selection by touch with its reports, and the crown's entrance
// after a first solution.

#include <string>
#include <vector>

#include "ChallengeBoardFixture.h"
#include "challenge/Calendar.h"
#include "challenge/CalendarItem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "screen/FontLabel.h"

// Drives a month calendar through touches and frame steps and checks the nodes it puts on screen.
// Tests that show a calendar set the challenge date first, and any solved days the first view
// needs, because the selection, crowns and halo follow from both. The calendar then sits on the
// fixture's table, where its cells are reached by day number and its labels by placeholder name.
// Taps go to world positions, and what they cause is read back from the calendar's getters, its
// labels and the recorded host events. Animations move on by stepping a counted number of frames.
class CalendarTest : public ChallengeBoardTest {
protected:
    // A calendar of that month on the table, as the challenge board holds one.
    Calendar* show(int year, int month, int day = 1) {
        // The local handle ends with this method, so the caller's bare pointer relies on the table
        // keeping the calendar. Tests that take the calendar off the table must fetch a new
        // pointer from another call.
        auto calendar = Calendar::create(year, month, day);
        if (!calendar) return nullptr;
        table_->addChild(calendar);
        return calendar.get();
    }
    static CalendarItem* cell(const Calendar& calendar, int day) {
        // Days count from 1 and items from 0, so day 31 is item 30. A day outside the month makes
        // at() throw instead of reading past the end.
        return calendar.getItems().at(static_cast<size_t>(day - 1));
    }
    static engine::Node* child(const Calendar& calendar, const std::string& name) {
        return LayoutHelper::seekNodeByName(calendar.getRootNode(), name);
    }
    static std::string labelText(const Calendar& calendar, const std::string& placeholder) {
        auto* label = dynamic_cast<engine::Label*>(child(calendar, placeholder + LayoutHelper::kLabelSuffix));
        return label != nullptr ? label->getString() : "<none>";
    }
    static void tapCell(const CalendarItem& item) { tap(worldCentre(*item.getButton())); }
};

TEST_F(CalendarTest, BothLayoutsHoldEveryChildTheCalendarUses) {
    std::vector<std::string> names = {"Bg",      "BtnPre",  "BtnNext", "TextDate", "TextSun", "TextMon",
                                      "TextTue", "TextWed", "TextThu", "TextFri",  "TextSat"};
    // The grid has more cells than a month has days, since the first day may fall late in the
    // first week; a 31-day month starting on Saturday reaches Item37.
    for (int i = 1; i <= Calendar::kGridCells; ++i) names.push_back("Item" + std::to_string(i));
    for (const char* file : {"uiforms/port/Calendar_port.csb", "uiforms/land/Calendar_land.csb"}) {
        SCOPED_TRACE(file);
        auto root = engine::LayoutLoader::createNode(file);
        ASSERT_TRUE(root);
        for (const std::string& name : names)
            EXPECT_NE(LayoutHelper::seekNodeByName(root.get(), name), nullptr) << name;
        EXPECT_NE(dynamic_cast<engine::Button*>(LayoutHelper::seekNodeByName(root.get(), "BtnPre")), nullptr);
    }
}

TEST_F(CalendarTest, TheWeekDayIsThatOfTheFirstOfTheMonth) {
    // Week days count from Sunday as 0, so July 2017, which began on a Saturday, gives 6. February
    // 2016 and March 2000 lie on either side of a leap day, and 1900 was no leap year although
    // divisible by four.
    const struct {
        int year, month, weekDay;
    } cases[] = {{2017, 7, 6}, {2017, 1, 0}, {2016, 2, 1}, {2000, 3, 3},
                 {2018, 4, 0}, {2019, 9, 0}, {1900, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        EXPECT_EQ(Calendar::getWeekDayOfDate(c.year, c.month, 1), c.weekDay);
        // The day passed in does not count: the 17th must give the same answer as the 1st.
        EXPECT_EQ(Calendar::getWeekDayOfDate(c.year, c.month, 17), c.weekDay);
        EXPECT_EQ(Calendar::getTotalDayOfMonth(c.year, c.month),
                  ChallengeClock::getTotalDayOfMonth(c.year, c.month));
    }
}

TEST_F(CalendarTest, AMonthStartingOnSaturdayUsesTheSixthRow) {
    setChallengeToday("2017-07-20");
    Calendar* calendar = show(2017, 7);
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->getItems().size(), 31u);
    // The first day's week day shifts the whole month: with 6 for Saturday, day d lies on Item(6 +
    // d). Day 1 takes Item7, the end of the first row, day 2 opens the second row, and day 31
    // takes Item37, two places into the sixth row.
    EXPECT_EQ(cell(*calendar, 1)->getPosition(), child(*calendar, "Item7")->getPosition());
    EXPECT_EQ(cell(*calendar, 2)->getPosition(), child(*calendar, "Item8")->getPosition());
    EXPECT_EQ(cell(*calendar, 31)->getPosition(), child(*calendar, "Item37")->getPosition());
    // The placeholders are hidden and lend the first one's scale to every cell.
    EXPECT_FALSE(child(*calendar, "Item7")->isVisible());
    EXPECT_FALSE(child(*calendar, "Bg")->isVisible());
    EXPECT_FLOAT_EQ(cell(*calendar, 31)->getScaleX(), child(*calendar, "Item1")->getScaleX());
    EXPECT_EQ(cell(*calendar, 31)->getTag(), 31);
    // The cell is the smaller of 0.9 x 500 / 7 and 0.8 x 0.95 x 440 / 7, the frame fits it.
    EXPECT_NEAR(calendar->getCellSize(), 0.8f * 0.95f * 440 / 7, 1e-3);
    // The height decides here: about 47.8 against 64.3 from the width. The crown scale times the
    // item's own width must come back to that size.
    EXPECT_NEAR(cell(*calendar, 1)->getCrownScale() * cell(*calendar, 1)->getSize().width,
                calendar->getCellSize(), 1e-3);
}

TEST_F(CalendarTest, FebruaryHasItsLeapYearLength) {
    setChallengeToday("2017-03-10");
    EXPECT_EQ(show(2016, 2)->getItems().size(), 29u);
    EXPECT_EQ(show(2017, 2)->getItems().size(), 28u);
}

// The search runs backwards from today in the current month, or from the last day in the previous
// one, to the first unsolved day. With the 8th to 10th solved it stops at 7. When nothing is
// unsolved it falls back to the day it started from, 10 or 28.
TEST_F(CalendarTest, TheSelectionIsTheNewestUnsolvedDayThatIsNotInTheFuture) {
    const struct {
        const char* what;
        int month;
        int firstSolved, lastSolved;
        int selected;
    } cases[] = {
        {"today unsolved", 3, 1, 9, 10},
        {"today and two days before solved", 3, 8, 10, 7},
        {"previous month, its last day unsolved", 2, 1, 20, 28},
        {"previous month, the end solved", 2, 25, 28, 24},
        {"previous month, every day solved", 2, 1, 28, 28},
        {"current month, every day up to today solved", 3, 1, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share two months, so solved days left from one row would move the selection
        // expected in the next.
        freshRecords();
        setChallengeToday("2017-03-10");
        solveDays(2017, c.month, c.firstSolved, c.lastSolved);
        // Day 1 is passed in though no row expects it, which shows that the records and the clock
        // decide the selection, not this argument.
        Calendar* calendar = show(2017, c.month, 1);
        EXPECT_EQ(calendar->getSelectDay(), c.selected);
        EXPECT_EQ(Calendar::getTheLastNotSuccessDayOfMon(2017, c.month), c.selected);
        for (CalendarItem* item : calendar->getItems()) {
            EXPECT_EQ(item->getSelectFrame()->isVisible(), item->getDay() == c.selected) << item->getDay();
        }
        calendar->removeFromParent();
    }
}

TEST_F(CalendarTest, TheArrowsStepBetweenTheCurrentAndThePreviousMonth) {
    // A January date makes the step back cross the year as well as the month.
    setChallengeToday("2018-01-15");
    Calendar* calendar = show(2018, 1);
    EXPECT_TRUE(child(*calendar, "BtnPre")->isVisible());
    EXPECT_FALSE(child(*calendar, "BtnNext")->isVisible());

    tapChildOf(*calendar, "BtnPre");
    EXPECT_EQ(calendar->getCurYear(), 2017);
    EXPECT_EQ(calendar->getCurMonth(), 12);
    EXPECT_EQ(calendar->getItems().size(), 31u);
    EXPECT_FALSE(child(*calendar, "BtnPre")->isVisible());
    EXPECT_TRUE(child(*calendar, "BtnNext")->isVisible());
    // The heading carries the selected day, not just the month. No December day is solved, so the
    // selection starts at the month's end; back in January it is today, the 15th.
    EXPECT_EQ(labelText(*calendar, "TextDate"), "December 31");

    tapChildOf(*calendar, "BtnNext");
    EXPECT_EQ(calendar->getCurYear(), 2018);
    EXPECT_EQ(calendar->getCurMonth(), 1);
    EXPECT_EQ(labelText(*calendar, "TextDate"), "January 15");
}

TEST_F(CalendarTest, TheHeadingsAndTheMonthNameComeFromTheLanguage) {
    setChallengeToday("2017-03-05");
    Calendar* calendar = show(2017, 3);
    EXPECT_EQ(labelText(*calendar, "TextDate"), "March 5");
    const char* keys[] = {"Sun.", "Mon.", "Tues.", "Wed.", "Thur.", "Fri.", "Sat."};
    const char* placeholders[] = {"TextSun", "TextMon", "TextTue", "TextWed",
                                  "TextThu", "TextFri", "TextSat"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(labelText(*calendar, placeholders[i]),
                  FontLabel::convertFirstLetterToCapital(Language::shared()->getValue(keys[i])));
    }
}

TEST_F(CalendarTest, EachDayLooksAsItsRecordAndTheChallengeClockSay) {
    setChallengeToday("2017-03-10");
    solveDays(2017, 3, 2, 4);
    // The best day is kept under a key of year and month without a leading zero. It is one of the
    // solved days, so its crown differs from its neighbours' only by the picture.
    store().setInt("Best_Day_2017_3", 3);
    Calendar* calendar = show(2017, 3);

    const CalendarItem& unsolved = *cell(*calendar, 1);
    EXPECT_FALSE(unsolved.getCrown()->isVisible());
    EXPECT_TRUE(unsolved.getDayLabel()->isVisible());
    EXPECT_EQ(unsolved.getDayLabel()->getString(), "1");
    EXPECT_EQ(unsolved.getDayLabel()->getBMFontFilePath(), "EurostileBold.fnt");
    EXPECT_EQ(unsolved.getDayLabel()->getColor(), (engine::Color3B{255, 255, 255}));

    // A solved day shows its crown in place of its number. Day 3 is left out because the best day
    // has a picture of its own.
    for (int day : {2, 4}) {
        EXPECT_TRUE(cell(*calendar, day)->getCrown()->isVisible()) << day;
        EXPECT_FALSE(cell(*calendar, day)->getDayLabel()->isVisible()) << day;
        EXPECT_EQ(cell(*calendar, day)->getCrownPicName(), "Pic/UI-Icon-Crown-lv2-x128.png");
    }
    EXPECT_EQ(cell(*calendar, 3)->getCrownPicName(), "Pic/UI-Icon-Crown-lv3-x128.png");
    EXPECT_TRUE(cell(*calendar, 3)->getCrown()->isVisible());

    const CalendarItem& future = *cell(*calendar, 11);
    // A hidden button is what keeps a future day from being touched; its number stays, in a colour
    // of its own.
    EXPECT_FALSE(future.getButton()->isVisible());
    EXPECT_FALSE(future.getCrown()->isVisible());
    EXPECT_EQ(future.getDayLabel()->getColor(), CalendarItem::kFutureDayColor);
    EXPECT_TRUE(cell(*calendar, 10)->getButton()->isVisible());
}

TEST_F(CalendarTest, OnlyAnUnsolvedTodayGlows) {
    setChallengeToday("2017-03-10");
    Calendar* calendar = show(2017, 3);
    CalendarItem& today = *cell(*calendar, 10);
    EXPECT_TRUE(today.isToday());
    EXPECT_TRUE(today.getTodayBackground()->isVisible());
    ASSERT_NE(today.getHalo(), nullptr);
    EXPECT_EQ(today.getHalo()->getOpacity(), CalendarItem::kHaloOpacity);
    EXPECT_EQ(today.getHalo()->getLocalZOrder(), -1);
    // The cell's scale serves as a time as well as a size: the halo is looked at after s / 2 and
    // again just past s. With s at 0.4, say, it must be above 0.48 at the first look and below
    // 0.52 at the second.
    const float s = today.getCrownScale();
    step(framesFor(s / 2));
    EXPECT_GT(today.getHalo()->getScaleX(), s * 1.2f);  // growing towards twice the cell's scale
    step(framesFor(s / 2) + 1);
    EXPECT_LT(today.getHalo()->getScaleX(), s * 1.3f);  // back to the start and growing again
    for (CalendarItem* item : calendar->getItems()) {
        if (item != &today) {
            EXPECT_EQ(item->getHalo(), nullptr) << item->getDay();
        }
    }

    // The halo belongs to a calendar built while today was unsolved, so the success is recorded
    // first and a new calendar built. The reference to today's cell must not be used after this
    // removal.
    calendar->removeFromParent();
    ChallengeRecords::share()->success(2017, 3, 10);
    Calendar* solved = show(2017, 3);
    EXPECT_EQ(cell(*solved, 10)->getHalo(), nullptr);
    EXPECT_FALSE(cell(*solved, 10)->getTodayBackground()->isVisible());
    EXPECT_TRUE(cell(*solved, 10)->isTodaySuccess());
}

TEST_F(CalendarTest, TouchingADaySelectsItAndReportsHowFarBackItLies) {
    setChallengeToday("2017-03-01");
    Calendar* calendar = show(2017, 3);
    EXPECT_EQ(calendar->getSelectDay(), 1);
    tapChildOf(*calendar, "BtnPre");  // February 2017, the 28th selected by itself
    host_->clearCalls();
    takeMessages();

    // From 1 March the distance is counted across the month's end: the 28th is one day back, the
    // 27th two, and the 3rd falls under the event for anything earlier. The 28th is already
    // selected on arrival, so starting with the 27th makes each tap a real change.
    const struct {
        int day;
        const char* event;
    } cases[] = {{27, "ClickTheDayBeforeYesterdayButton"},
                 {28, "ClickYesterdayButton"},
                 {3, "ClickBeforeYesterdayBeforeButton"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // Clearing here leaves just this tap's event to compare, so a second report would fail as
        // well as a wrong one.
        host_->clearCalls();
        tapCell(*cell(*calendar, c.day));
        EXPECT_EQ(calendar->getSelectDay(), c.day);
        EXPECT_EQ(eventsSent(), std::vector<std::string>{c.event});
        EXPECT_EQ(labelText(*calendar, "TextDate"), "February " + std::to_string(c.day));
        for (CalendarItem* item : calendar->getItems()) {
            EXPECT_EQ(item->getSelectFrame()->isVisible(), item->getDay() == c.day) << item->getDay();
        }
    }

    // Today reports nothing; a future day cannot be touched.
    tapChildOf(*calendar, "BtnNext");
    host_->clearCalls();
    tapCell(*cell(*calendar, 1));
    EXPECT_TRUE(eventsSent().empty());
    // The tap lands where the hidden button lies, and the selection must stay on the 1st.
    tapCell(*cell(*calendar, 2));
    EXPECT_EQ(calendar->getSelectDay(), 1);
}

TEST_F(CalendarTest, AJustSolvedDaysCrownSpringsInAfterAPause) {
    setChallengeToday("2017-03-10");
    ChallengeRecords::share()->success(2017, 3, 8);
    Calendar* calendar = show(2017, 3);
    engine::Sprite* crown = cell(*calendar, 8)->getCrown();
    ASSERT_TRUE(crown->isVisible());

    // A challenge day outside the shown month's cells does nothing.
    for (int day : {0, 32}) {
        ChallengeRecords::share()->setChallengeData(2017, 3, day);
        calendar->addSuccessEffect();
        for (CalendarItem* item : calendar->getItems()) EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(crown->isVisible());
    }

    ChallengeRecords::share()->setChallengeData(2017, 3, 8);
    calendar->addSuccessEffect();
    EXPECT_FALSE(crown->isVisible());
    // One frame short of the pause the crown must still be hidden. The two frames after that end
    // one frame past it, when the crown is visible but has not reached its full scale.
    step(framesFor(Calendar::kSuccessCrownDelay) - 1);
    EXPECT_FALSE(crown->isVisible());
    step(2);
    EXPECT_TRUE(crown->isVisible());
    EXPECT_LT(crown->getScaleX(), cell(*calendar, 8)->getCrownScale());
    // The entrance has already begun, so its full length in further frames is enough to bring the
    // crown to its resting scale.
    step(framesFor(CalendarItem::kCrownEntranceTime));
    EXPECT_FLOAT_EQ(crown->getScaleX(), cell(*calendar, 8)->getCrownScale());
}
