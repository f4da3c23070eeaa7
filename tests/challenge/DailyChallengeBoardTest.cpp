// The daily challenge board: its layout in both orientations, the state of the selected day and
// the month's progress, play, help, close and the reminder switch, the opening after a first
// solution, the fit to tall and wide windows, and pictures of it in both orientations.

#include <string>
#include <vector>

#include "ChallengeBoardFixture.h"
#include "challenge/Calendar.h"
#include "challenge/CalendarItem.h"
#include "challenge/ChallengeBoards.h"
#include "challenge/DailyChallengeBoard.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBMFont.h"
#include "game/SettingsKeys.h"
#include "screen/FontLabel.h"

// Drives the board as a player would, by tapping children found by name in its layout, and reads
// the result from the nodes, the store, the messages and the recorded events. Most tests set the
// challenge clock first, because the board picks its month and day as it opens.
class DailyChallengeBoardTest : public ChallengeBoardTest {
protected:
    void SetUp() override {
        ChallengeBoardTest::SetUp();
        registerChallengeBoards();
        actAsTable();
    }

    // The board as the table opens it: at the default challenge date, sliding in.
    DailyChallengeBoard* openBoard(bool withEffect = true) {
        return dynamic_cast<DailyChallengeBoard*>(open(DAILY_CHALLENGE, withEffect));
    }
    static engine::Node* child(const DailyChallengeBoard& board, const std::string& name) {
        return LayoutHelper::seekNodeByName(board.getRootNode(), name);
    }
    // The text on show is in a label named after the layout's placeholder plus kLabelSuffix, so
    // the placeholder itself is not the node to read for text, colour or scale.
    static engine::Label* label(const DailyChallengeBoard& board, const std::string& placeholder) {
        return dynamic_cast<engine::Label*>(child(board, placeholder + LayoutHelper::kLabelSuffix));
    }
    static std::string labelText(const DailyChallengeBoard& board, const std::string& placeholder) {
        engine::Label* l = label(board, placeholder);
        return l != nullptr ? l->getString() : "<none>";
    }
    // Items are counted from 0 and days from 1, so day 12 is item 11. A day the calendar has no
    // item for makes at() throw instead of reading past the end.
    static void selectDay(const DailyChallengeBoard& board, int day) {
        CalendarItem* item = board.getCalendar()->getItems().at(static_cast<size_t>(day - 1));
        tap(worldCentre(*item->getButton()));
    }
    // Returns -1 if the slider is missing, a value that none of the expected percentages can
    // match.
    static int sliderPercent(const DailyChallengeBoard& board) {
        auto* slider = dynamic_cast<engine::Slider*>(child(board, "Slider"));
        return slider != nullptr ? slider->getPercent() : -1;
    }
    // Lets the board arrive (the framework's slide and the layout's drop).
    static void settle() { step(framesFor(0.7f)); }
};

TEST_F(DailyChallengeBoardTest, BothLayoutsHoldEveryChildOfItsKind) {
    const std::vector<std::string> nodes = {"CalendarNode", "ImgTitleBg",     "ImgLevel1",    "ImgLevel2",
                                            "ImgLevel3",    "ImgLevelSelect", "WinEffectNode"};
    const std::vector<std::string> texts = {"TextTitle", "TextSolved", "TextPlay", "TextNotifyInfo",
                                            "TextLevel3"};
    // The files are loaded without a board around them. Children are looked up by name and cast to
    // a widget type, so a name or a type that differs in one orientation would break the board
    // there alone.
    for (const char* file :
         {"uiforms/port/DailyChallenge_port.csb", "uiforms/land/DailyChallenge_land.csb"}) {
        SCOPED_TRACE(file);
        auto root = engine::LayoutLoader::createNode(file);
        ASSERT_TRUE(root);
        auto seek = [&](const std::string& name) { return LayoutHelper::seekNodeByName(root.get(), name); };
        for (const std::string& name : nodes) EXPECT_NE(seek(name), nullptr) << name;
        for (const std::string& name : texts)
            EXPECT_NE(dynamic_cast<engine::TextBMFont*>(seek(name)), nullptr) << name;
        for (const char* name : {"BtnHelp", "ButtonClose", "BtnPlay"}) {
            EXPECT_NE(dynamic_cast<engine::Button*>(seek(name)), nullptr) << name;
        }
        EXPECT_NE(dynamic_cast<engine::CheckBox*>(seek("CheckBox")), nullptr);
        EXPECT_NE(dynamic_cast<engine::ImageView*>(seek("SolvedSign")), nullptr);
        EXPECT_NE(dynamic_cast<engine::ImageView*>(seek("BoardBg")), nullptr);
        auto* slider = dynamic_cast<engine::Slider*>(seek("Slider"));
        ASSERT_NE(slider, nullptr);
        EXPECT_FALSE(slider->isTouchEnabled()) << "the progress is shown, not set by a finger";
    }
}

TEST_F(DailyChallengeBoardTest, ItOpensOnTheDefaultDateWithTheCalendarInThePlaceholdersStead) {
    setChallengeToday("2017-03-10");
    solveDays(2017, 3, 1, 10);  // the whole month so far: February's last day is the default
    DailyChallengeBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getCalendar(), nullptr);
    EXPECT_EQ(board->getCalendar()->getCurMonth(), 2);
    EXPECT_EQ(board->getCalendar()->getSelectDay(), 28);
    engine::Node* placeholder = child(*board, "CalendarNode");
    // The placeholder stays in the tree, hidden, and lends the calendar its parent, position and
    // drawing order; an edit to the layout therefore moves the calendar with it.
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(board->getCalendar()->getParent(), placeholder->getParent());
    EXPECT_EQ(board->getCalendar()->getPosition(), placeholder->getPosition());
    EXPECT_EQ(board->getCalendar()->getLocalZOrder(), placeholder->getLocalZOrder());
    EXPECT_FALSE(child(*board, "WinEffectNode")->isVisible());
    // The layout brings its own title and close button.
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getTitleLabel()->isVisible());
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    EXPECT_EQ(labelText(*board, "TextTitle"), "DAILY CHALLENGE");
    EXPECT_EQ(labelText(*board, "TextNotifyInfo"), "Receive Notification");
    const float titleScale = label(*board, "TextTitle")->getScaleX();
    EXPECT_GE(titleScale, DailyChallengeBoard::kTitleMinScale);
    EXPECT_LE(titleScale, DailyChallengeBoard::kTitleMaxScale);
}

TEST_F(DailyChallengeBoardTest, TheProgressAndTheTrophyMarkerFollowTheMonthsSolvedDays) {
    // The percentage is cut off, not rounded: 20 of 30 days is 66.7 and shows 66, 10 of 31 is 32.3
    // and shows 32. The marker follows the trophy level instead, so 19 of 28 days shows 67% but is
    // still at the first trophy, one day short of the second.
    const struct {
        int month;
        int solved;
        int percent;
        const char* marked;  // nullptr: no marker
    } cases[] = {
        {6, 9, 30, nullptr},       {6, 10, 33, "ImgLevel1"},  {6, 15, 50, "ImgLevel1"},
        {7, 10, 32, "ImgLevel1"},  {6, 20, 66, "ImgLevel2"},  {6, 29, 96, "ImgLevel2"},
        {6, 30, 100, "ImgLevel3"}, {2, 28, 100, "ImgLevel3"}, {2, 19, 67, "ImgLevel1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "month " << c.month << " with " << c.solved);
        freshRecords();
        // Shown as the month before the challenge clock's: the board opens on the 1st of the
        // next month and steps back.
        setChallengeToday(("2017-" + std::to_string(c.month + 1) + "-1").c_str());
        // The records are filled before the board opens. The 1st of the next month stays unsolved,
        // which is why the board opens there and one step back reaches the month under test.
        solveDays(2017, c.month, 1, c.solved);
        DailyChallengeBoard* board = openBoard(false);
        ASSERT_NE(board, nullptr);
        tapChildOf(*board->getCalendar(), "BtnPre");
        // If the step back had failed, the checks below would read the wrong month, so the row
        // stops here.
        ASSERT_EQ(board->getCalendar()->getCurMonth(), c.month);
        EXPECT_EQ(sliderPercent(*board), c.percent);
        // The third trophy needs the whole month, so its caption is the month's length: 30 for
        // June, 31 for July, 28 for February 2017.
        EXPECT_EQ(labelText(*board, "TextLevel3"),
                  std::to_string(Calendar::getTotalDayOfMonth(2017, c.month)));
        engine::Node* marker = child(*board, "ImgLevelSelect");
        EXPECT_EQ(marker->isVisible(), c.marked != nullptr);
        if (c.marked != nullptr) {
            const engine::Vec2 trophy = child(*board, c.marked)->getPosition();
            // The marker sits 15 units below the point of the trophy it belongs to.
            EXPECT_EQ(marker->getPosition(), (engine::Vec2{trophy.x, trophy.y - 15}));
        }
        board->removeFromParent();
    }
}

TEST_F(DailyChallengeBoardTest, TheSelectedDaysStateShowsInCrownCaptionAndPlayButton) {
    setChallengeToday("2017-03-10");
    // First and last day are the same, so the 4th is the one solved day and the rest of the month
    // is open.
    solveDays(2017, 3, 4, 4);
    DailyChallengeBoard* board = openBoard(false);
    ASSERT_NE(board, nullptr);
    settle();
    auto* play = dynamic_cast<engine::Button*>(child(*board, "BtnPlay"));
    auto* crown = dynamic_cast<engine::ImageView*>(child(*board, "SolvedSign"));

    // Today, unsolved.
    EXPECT_EQ(crown->getFile(), DailyChallengeBoard::kUnsolvedCrown);
    EXPECT_EQ(labelText(*board, "TextSolved"), "Unsolved");
    EXPECT_EQ(label(*board, "TextSolved")->getColor(), DailyChallengeBoard::kUnsolvedColor);
    EXPECT_EQ(play->getNormalFile(), DailyChallengeBoard::kPlayPicture);
    EXPECT_EQ(play->getPressedFile(), DailyChallengeBoard::kPlayPressedPicture);
    EXPECT_EQ(labelText(*board, "TextPlay"), "PLAY");

    // The crown and button pointers were taken before the selection changed; reading the new
    // pictures through them shows that the board updates its widgets in place.
    selectDay(*board, 4);
    EXPECT_EQ(crown->getFile(), DailyChallengeBoard::kSolvedCrown);
    EXPECT_EQ(labelText(*board, "TextSolved"), "Solved");
    EXPECT_EQ(label(*board, "TextSolved")->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(play->getNormalFile(), DailyChallengeBoard::kReplayPicture);
    EXPECT_EQ(play->getPressedFile(), DailyChallengeBoard::kReplayPressedPicture);
    EXPECT_EQ(labelText(*board, "TextPlay"), "REPLAY");

    // Going from a solved day back to an open one must undo the replay state, not just set it
    // once.
    selectDay(*board, 3);
    EXPECT_EQ(labelText(*board, "TextPlay"), "PLAY");
}

TEST_F(DailyChallengeBoardTest, PlayingStoresTheSelectedDateAndStartsTheGameAsTheBoardLeaves) {
    setChallengeToday("2017-03-10");
    solveDays(2017, 3, 4, 4);
    DailyChallengeBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    settle();
    selectDay(*board, 4);  // a solved day: a replay of that date
    // Messages, sounds and host calls from opening and selecting are cleared here, so the lists
    // below hold what the play button causes.
    takeMessages();
    takeSounds();
    host_->clearCalls();
    // The table drops the board when it has left. This reference keeps the object alive, so that
    // its parent can be read and its button tapped afterwards.
    engine::RefPtr<DailyChallengeBoard> held(board);

    tapChildOf(*board, "BtnPlay");
    // The stack and the stored date are checked before any further frame: the date must be in the
    // store when the delayed start message goes out, as the game that starts is the one for that
    // date.
    EXPECT_EQ(BoardStack::share()->size(), 0);
    EXPECT_EQ(store().getInt(SettingsKeys::kLastChallengeYear, 0), 2017);
    EXPECT_EQ(store().getInt(SettingsKeys::kLastChallengeMonth, 0), 3);
    EXPECT_EQ(store().getInt(SettingsKeys::kLastChallengeDay, 0), 4);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sound/main_menu_slide_out-wav.wav"});
    std::vector<std::string> started;
    // Adding the observer after the tap is early enough, because the message waits for
    // kStartDelay.
    engine::MessageBus::share()->addObserver(this, "msgDailyChallengeGameStart",
                                             [&started](intptr_t) { started.push_back("start"); });
    // Stops one frame short of the delay, where nothing may have been sent; two more frames then
    // carry it past the moment, with a frame to spare.
    step(framesFor(DailyChallengeBoard::kStartDelay) - 1);
    EXPECT_TRUE(started.empty());
    step(2);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"ClickDailyChallengePlayButton"});
    step(framesFor(BaseBoard::kCloseTime));
    EXPECT_EQ(held->getParent(), nullptr);

    // The reference above makes this tap possible at all; the count must stay at one.
    tapChildOf(*held, "BtnPlay");  // a board that has left starts nothing more
    step(framesFor(0.5f));
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(DailyChallengeBoardTest, HelpOpensTheHelpBoardAndCloseSlidesTheBoardDown) {
    setChallengeToday("2017-03-10");
    DailyChallengeBoard* board = openBoard();
    settle();
    takeMessages();
    host_->clearCalls();
    tapChildOf(*board, "BtnHelp");
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"ClickDailyChallengeHelpButton"});
    const auto messages = takeMessages();
    ASSERT_FALSE(messages.empty());
    // Compares the first message alone, since opening the help board may send others after it.
    EXPECT_EQ(messages.front(), (Message{"msgShowOptionBoard", DAILY_CHALLENGE_HELP}));
    ASSERT_EQ(BoardStack::share()->size(), 2);
    // Closes the help board through its own done callback, with no sender. The challenge board is
    // on top again after that, and its close button can be tapped.
    BoardStack::share()->getTheLastBoard()->menuDoneCallBack(nullptr);
    step(framesFor(0.3f));

    // The height is taken before closing. Halfway through the closing time the board must be
    // lower; a further full closing time is more than enough for it to be removed from the table.
    const float y = board->getPositionY();
    tapChildOf(*board, "ButtonClose");
    EXPECT_EQ(BoardStack::share()->size(), 0);
    step(framesFor(BaseBoard::kCloseTime / 2));
    EXPECT_LT(board->getPositionY(), y);
    step(framesFor(BaseBoard::kCloseTime));
    EXPECT_EQ(table_->getChildrenCount(), 0u);
}

TEST_F(DailyChallengeBoardTest, TheReminderSwitchIsStoredAndReported) {
    // Sets the switch off before the board opens, so the box must start unselected and the first
    // tap turns it on.
    store().setBool(SettingsKeys::kIsNotifyChallenge, false);
    setChallengeToday("2017-03-10");
    DailyChallengeBoard* board = openBoard();
    settle();
    auto* box = dynamic_cast<engine::CheckBox*>(child(*board, "CheckBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected());
    host_->clearCalls();
    tapChildOf(*board, "CheckBox");
    // The fallback is the opposite of the expected value here and after the second tap, so a key
    // that was not written fails the check both times.
    EXPECT_TRUE(store().getBool(SettingsKeys::kIsNotifyChallenge, false));
    tapChildOf(*board, "CheckBox");
    EXPECT_FALSE(store().getBool(SettingsKeys::kIsNotifyChallenge, true));
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"ReceiveNotifyButtonOn", "ReceiveNotifyButtonOff"}));
}

TEST_F(DailyChallengeBoardTest, AfterAFirstSolutionItShowsThatMonthAndCelebratesOnce) {
    setChallengeToday("2017-04-02");
    ChallengeRecords* records = ChallengeRecords::share();
    // Sets up the state after a first solution: the chosen date, its solved record and the
    // just-solved flag. The flag must be raised before the board opens, because opening reads it
    // and clears it.
    records->setChallengeData(2017, 3, 30);
    records->success(2017, 3, 30);
    records->setJustNowSuccess(true);
    // The default date is today (2 April, unsolved), yet the solved date's month shows.
    DailyChallengeBoard* board = openBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getCalendar()->getCurMonth(), 3);
    EXPECT_FALSE(records->getJustNowSuccess());
    engine::Node* effect = child(*board, "WinEffectNode");
    EXPECT_TRUE(effect->isVisible());
    // The effect gets a drawing order of its own; its place in the layout is not relied on to keep
    // it visible over the other children.
    EXPECT_EQ(effect->getLocalZOrder(), DailyChallengeBoard::kWinEffectZ);
    // Item 29 is 30 March. The day is already recorded as solved, but its crown is held back for
    // the celebration and must still be hidden.
    engine::Node* crown = board->getCalendar()->getItems().at(29)->getCrown();
    EXPECT_FALSE(crown->isVisible());

    // One frame past the show time the effect is still visible, as it is then fading; it is hidden
    // once the fade time has passed as well.
    step(framesFor(DailyChallengeBoard::kWinShowTime) + 1);
    EXPECT_TRUE(effect->isVisible());
    step(framesFor(DailyChallengeBoard::kWinFadeTime) + 1);
    EXPECT_FALSE(effect->isVisible());
    // The wait for the crown is counted from the opening. The show and fade times have been
    // stepped already, so they are taken off the total; the two extra frames absorb rounding.
    step(framesFor(Calendar::kSuccessCrownDelay + 1.0f - DailyChallengeBoard::kWinShowTime -
                   DailyChallengeBoard::kWinFadeTime) +
         2);
    EXPECT_TRUE(crown->isVisible());

    board->removeFromParent();
    // The flag was used up by the first opening, so this board goes to the default date, 2 April,
    // and shows no effect.
    DailyChallengeBoard* again = openBoard();
    EXPECT_EQ(again->getCalendar()->getCurMonth(), 4);
    EXPECT_FALSE(child(*again, "WinEffectNode")->isVisible());
}

// In portrait the design width is 720: a window of 900 x 1280 pixels becomes 720 x 1024 units, and
// the board shrinks to 1024 / 1280 = 0.8 to fit the height. A window of 720 x 1600 keeps scale 1
// and has 320 units to spare; half of that, 160, is the lift. In landscape the width is 1280, so
// 1600 x 720 becomes 1280 x 576 with scale 576 / 720 = 0.8, and 1280 x 800 is lifted by 40.
TEST_F(DailyChallengeBoardTest, TheBackdropFillsTallAndWideWindowsWithTheCloseButtonInTheCorner) {
    // Window pixels; the window in design units (fixed width); the board's scale and how far the
    // layout is lifted so that a taller window's extra room lies below it.
    const struct {
        float pixelsWide, pixelsHigh;
        bool portrait;
        float width, height, scale, lift;
    } cases[] = {
        {720, 1280, true, 720, 1280, 1, 0},     {720, 1600, true, 720, 1600, 1, 160},
        {900, 1280, true, 720, 1024, 0.8f, 0},  {1080, 1920, true, 720, 1280, 1, 0},
        {1280, 720, false, 1280, 720, 1, 0},    {1280, 800, false, 1280, 800, 1, 40},
        {1600, 720, false, 1280, 576, 0.8f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pixelsWide << " x " << c.pixelsHigh);
        useWindow(c.pixelsWide, c.pixelsHigh, c.portrait);
        setChallengeToday("2017-03-10");
        DailyChallengeBoard* board = openBoard(false);
        ASSERT_NE(board, nullptr);
        EXPECT_FLOAT_EQ(board->getScaleX(), c.scale);
        engine::Node* backdrop = child(*board, "BoardBg");
        // The backdrop lies inside the scaled board, so its own size must be the window's divided
        // by the scale: 720 / 0.8 = 900 wide and 1024 / 0.8 = 1280 high in the third row.
        EXPECT_NEAR(backdrop->getContentSize().width, c.width / c.scale, 1e-3);
        EXPECT_NEAR(backdrop->getContentSize().height, c.height / c.scale, 1e-3);
        const engine::Vec2 close = child(*board, "ButtonClose")->getPosition();
        // The button keeps 50 board units from the right and upper edges of the backdrop, not of
        // the layout's design size. In the third row that is x 850 and y 1230.
        EXPECT_NEAR(close.x, c.width / c.scale - 50, 1e-3);
        EXPECT_NEAR(close.y, c.height / c.scale - 50, 1e-3);
        EXPECT_NEAR(board->getRootNode()->getPositionY(), c.lift / c.scale, 1e-3);
        // The backdrop's corners are the window's.
        const engine::Size size = backdrop->getContentSize();
        // Sizes alone would pass with a backdrop that is shifted, so two opposite corners are
        // converted to world space and compared with the window, half a unit of rounding allowed.
        const engine::Vec2 low = backdrop->convertToWorldSpace({0, 0});
        const engine::Vec2 high = backdrop->convertToWorldSpace({size.width, size.height});
        EXPECT_NEAR(low.x, 0, 0.5f);
        EXPECT_NEAR(low.y, 0, 0.5f);
        EXPECT_NEAR(high.x, c.width, 0.5f);
        EXPECT_NEAR(high.y, c.height, 0.5f);
        board->removeFromParent();
    }
}

TEST_F(DailyChallengeBoardTest, TheLayoutDropsInFromAboveToItsLiftedPlace) {
    useWindow(720, 1600, true);
    setChallengeToday("2017-03-10");
    DailyChallengeBoard* board = openBoard(true);
    ASSERT_NE(board, nullptr);
    // The start is one window height above the resting place: 160 + 1600 = 1760. The lift has to
    // be part of both ends of the movement, or the layout would settle 160 units too low.
    EXPECT_FLOAT_EQ(board->getRootNode()->getPositionY(), 160 + 1600);
    step(framesFor(DailyChallengeBoard::kAppearTime) + 1);
    EXPECT_NEAR(board->getRootNode()->getPositionY(), 160, 1e-3);
}

TEST_F(DailyChallengeBoardTest, PicturesOfTheBoardInBothOrientations) {
    const struct {
        float width, height;
        bool portrait;
        const char* file;
    } shots[] = {{720, 1280, true, "daily-challenge-port.png"},
                 {1280, 720, false, "daily-challenge-land.png"},
                 {720, 1520, true, "daily-challenge-port-tall.png"}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        useWindow(shot.width, shot.height, shot.portrait);
        // The rows solve the same days again, so the records are emptied to give the three
        // pictures the same content.
        freshRecords();
        setChallengeToday("2017-03-17");
        solveDays(2017, 3, 1, 6);
        solveDays(2017, 3, 9, 14);
        // Must follow freshRecords(), which puts a new store in place; a value written earlier
        // would be lost with the old one. The picture thus has solved days, a gap on the 7th and
        // 8th, a best day and a selected solved day.
        store().setInt("Best_Day_2017_3", 5);
        DailyChallengeBoard* board = openBoard();
        ASSERT_NE(board, nullptr);
        settle();
        selectDay(*board, 12);
        const std::string path =
            savePicture(shot.file, static_cast<int>(shot.width), static_cast<int>(shot.height));
        EXPECT_FALSE(path.empty());
        board->removeFromParent();
    }
}

// The calendar's title writes the selected day as the language writes a date; pictures of the
// board in five languages (daily-challenge-date-<language>.png) are written for a person.
TEST_F(DailyChallengeBoardTest, TheCalendarTitleIsADateOfThePlayersLanguage) {
    const struct {
        int language;
        const char* date;
        const char* file;
    } cases[] = {{Language::kEnglish, "March 12", "daily-challenge-date-english.png"},
                 {4, "12. März", "daily-challenge-date-german.png"},
                 {7, "12 марта", "daily-challenge-date-russian.png"},
                 {9, "3月12日", "daily-challenge-date-japanese.png"},
                 {5, "3월 12일", "daily-challenge-date-korean.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        freshRecords();
        // Must follow freshRecords(), which sets the language back to English, and come before the
        // board opens and builds its texts.
        useLanguage(c.language);
        setChallengeToday("2017-03-17");
        DailyChallengeBoard* board = openBoard();
        ASSERT_NE(board, nullptr);
        settle();
        selectDay(*board, 12);
        const Calendar* calendar = board->getCalendar();
        ASSERT_NE(calendar, nullptr);
        // The date label belongs to the calendar's own layout, so the search starts from the
        // calendar's root and not from the board's, where the other labels are found.
        auto* title = dynamic_cast<engine::Label*>(LayoutHelper::seekNodeByName(
            calendar->getRootNode(), std::string("TextDate") + LayoutHelper::kLabelSuffix));
        ASSERT_NE(title, nullptr);
        // The languages differ in the order of day and month and in the marks around them, not
        // just in the month's name, so the full text is compared.
        EXPECT_EQ(title->getString(), c.date);
        EXPECT_FALSE(savePicture(c.file, 720, 1280).empty());
        board->removeFromParent();
    }
}
