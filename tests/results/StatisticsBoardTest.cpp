// The statistics board and its reset confirmation: the values it shows from the stored
// counters, the captions in the current language, the reset path through the confirmation,
// its closes, its drop-in, and its backdrop over the whole window in both orientations.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "engine/render/NineSliceSprite.h"
#include "game/ChallengeRecords.h"
#include "game/StatisticsKeys.h"
#include "game/WinRecorder.h"
#include "results/BoardWidgets.h"
#include "results/ResetDataBoard.h"
#include "results/StatisticsBoard.h"
#include "results/StatisticsValues.h"
#include "screen/RulesName.h"

namespace {

// Tests the statistics from the conversion of bare numbers up to a reset through two boards. The
// plain tests use an in-memory store or no store at all; the others open boards through the
// fixture, step frames until the layout has landed, then tap and read the labels back by their
// layout names. Tests that follow a posted message to a new board call actAsTable first. Recorded
// messages and sounds are taken out before the action under test, so that the comparison
// afterwards sees just what that action caused.
struct Counters {
    int played, won, streak, bestMoves, bestTime, bestScore, cumulative;
};

// Writes under the plain keys, which belong to the default rule set. Brace lists in the tests fill
// the fields in the order played, won, streak, best moves, best time in seconds, best score,
// cumulative score. The percentage is not stored; it comes from won and played.
void storeCounters(engine::SettingsStore& store, const Counters& c) {
    store.setInt(SettingsKeys::kTotalPlayNum, c.played);
    store.setInt(SettingsKeys::kTotalWinNum, c.won);
    store.setInt(SettingsKeys::kWinStreakNum, c.streak);
    store.setInt(SettingsKeys::kBestMovesOfWin, c.bestMoves);
    store.setInt(SettingsKeys::kBestTimeOfWin, c.bestTime);
    store.setInt(SettingsKeys::kBestScoreOfWin, c.bestScore);
    store.setInt(SettingsKeys::kCumulativeScoreOfWin, c.cumulative);
}

// The order is part of the tests: expected lists are compared position by position, with the
// percentage fourth, between the streak and the best moves.
const std::vector<std::string> kValueLabels = {"ValueGamePlayed", "ValueGameWon",        "ValueWinStreak",
                                               "ValueWinPercent", "ValueBestMoves",      "ValueBestTime",
                                               "ValueBestScore",  "ValueCumulativeScore"};

}  // namespace

class StatisticsBoardTest : public ResultsTest {
protected:
    std::vector<std::string> shownValues(const BaseBoard& board) {
        std::vector<std::string> values;
        for (const std::string& name : kValueLabels) values.push_back(placed(board, name));
        return values;
    }
};

TEST(StatisticsValuesTest, TextsOfTheCountersPercentageAndBestTime) {
    struct Case {
        Counters counters;
        std::vector<std::string> texts;
    };
    // The percentage has two rounded decimals: 2 of 3 gives 66.67%, 2 of 7 gives 28.57%. With no
    // games played it is 0.00%, so the division by zero has to be avoided. A best time of zero
    // reads "-:-", meaning that there is none yet.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, {"0", "0", "0", "0.00%", "0", "-:-", "0", "0"}},
        {{3, 1, 1, 90, 59, 140, 140}, {"3", "1", "1", "33.33%", "90", "00:59", "140", "140"}},
        {{3, 2, 2, 85, 75, 150, 290}, {"3", "2", "2", "66.67%", "85", "01:15", "150", "290"}},
        {{3, 3, 3, 70, 3600, 160, 450}, {"3", "3", "3", "100.00%", "70", "01:00:00", "160", "450"}},
        {{7, 2, 0, 64, 3725, 95, 170}, {"7", "2", "0", "28.57%", "64", "01:02:05", "95", "170"}},
    };
    for (const Case& c : cases) {
        // A new store for each case, so no counter carries over from the case before.
        auto store = engine::SettingsStore::makeInMemory();
        storeCounters(*store, c.counters);
        const auto texts = StatisticsValues::read(*store).texts();
        // Copied into a vector so that it can be compared with the expected list; the number of
        // games played tells which case failed.
        EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end()), c.texts) << c.counters.played;
    }
}

TEST(StatisticsValuesTest, TimeTextHasNoTimeForZeroAndHoursFromOneHourOn) {
    // The pairs sit on the borders. Zero and negative seconds count as no time, 3599 is the last
    // value without hours (59:59) and 3600 the first with them (01:00:00). 3725 is one hour, two
    // minutes and five seconds.
    const std::pair<int, const char*> cases[] = {{0, "-:-"},         {-5, "-:-"},        {1, "00:01"},
                                                 {59, "00:59"},      {75, "01:15"},      {3599, "59:59"},
                                                 {3600, "01:00:00"}, {3725, "01:02:05"}, {36000, "10:00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(StatisticsValues::timeText(seconds), text) << seconds;
    }
}

TEST_F(StatisticsBoardTest, ShowsTheStoredResultsUnderTheirCaptionsInTheCurrentLanguage) {
    // 5 wins in 12 games give 41.67%, and 203 seconds are 3 minutes 23, shown as 03:23.
    storeCounters(store(), {12, 5, 2, 71, 203, 180, 655});
    // The expected values are the same in the three languages: only the captions are translated.
    for (int language : {Language::kEnglish, 3, 9}) {
        useLanguage(language);
        BaseBoard* board = open(STATISTICS);
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->getRootNode(), nullptr);
        EXPECT_EQ(shownValues(*board),
                  (std::vector<std::string>{"12", "5", "2", "41.67%", "71", "03:23", "180", "655"}));
        Language* lang = Language::shared();
        // Each row pairs a language key with the name of its layout label, so a caption placed on
        // the wrong row fails here.
        for (const StatisticsValues::Row& row : StatisticsValues::rows()) {
            const std::string caption = lang->getValue(row.captionKey);
            // An empty caption would equal an empty label and pass unnoticed, so it is ruled out
            // before the comparison.
            ASSERT_FALSE(caption.empty()) << row.captionKey;
            // The board capitalises first letters, so the expected text goes through the same
            // conversion as the label.
            EXPECT_EQ(placed(*board, row.captionLabel), FontLabel::convertFirstLetterToCapital(caption));
        }
        EXPECT_EQ(placed(*board, "TextTitle"),
                  FontLabel::convertFirstLetterToCapital(lang->getValue("STATISTICS")));
        EXPECT_EQ(placed(*board, "TextReset"),
                  FontLabel::convertFirstLetterToCapital(lang->getValue("RESET")));
        EXPECT_EQ(placed(*board, "TextOk"), FontLabel::convertFirstLetterToCapital(lang->getValue("OK")));
        // Under the title, the set shown: without a saved game, the default set.
        EXPECT_EQ(placed(*board, "TextAllStatistics"),
                  FontLabel::convertFirstLetterToCapital(RulesName::ofStatistics(GameRules())));
        // The next language needs a newly opened board, and this one must be gone by then.
        board->removeFromParent();
    }
}

TEST_F(StatisticsBoardTest, EveryCaptionEndsInTheSameColonInEachLanguage) {
    // The rows stand one above the other: "Winning Streak:" under "Games Played :" looks wrong.
    const auto colonEnding = [](const std::string& caption) -> std::string {
        // The spaced ending has to be tried before the plain one. "Games Played :" also ends in
        // ":", so with the plain colon first both styles would give the same answer and the
        // difference would be lost.
        for (const char* ending : {" :", "\xEF\xBC\x9A", ":"}) {  // spaced, full-width, plain
            const std::string e = ending;
            // The length test comes first because the sizes are unsigned: for a caption shorter
            // than the ending the subtraction would wrap round to a huge position, and compare
            // would throw.
            if (caption.size() >= e.size() && caption.compare(caption.size() - e.size(), e.size(), e) == 0)
                return e;
        }
        return "no colon";
    };
    for (int language = 0; language < Language::kLanguageCount; ++language) {
        useLanguage(language);
        SCOPED_TRACE(Language::shared()->getLangName(language));
        // The first row sets the style and the others are measured against it, so a language may
        // use any of the three colons as long as it keeps to one.
        const std::string first = Language::shared()->getValue(StatisticsValues::rows().front().captionKey);
        for (const StatisticsValues::Row& row : StatisticsValues::rows()) {
            EXPECT_EQ(colonEnding(Language::shared()->getValue(row.captionKey)), colonEnding(first))
                << row.captionKey;
        }
    }
}

TEST_F(StatisticsBoardTest, TheTitleFitsItsPlateWithinItsScales) {
    BaseBoard* board = open(STATISTICS);
    ASSERT_NE(board, nullptr);
    const FontLabel* title = placedLabel(*board, "TextTitle");
    ASSERT_NE(title, nullptr);
    engine::Node* plate = LayoutHelper::seekNodeByName(board->getRootNode(), "ImgTitleBg");
    ASSERT_NE(plate, nullptr);
    // The small tolerances here and below absorb float rounding when the scale lands exactly on a
    // limit.
    EXPECT_GE(title->getScaleX(), StatisticsBoard::kTitleMinScale - 1e-4f);
    EXPECT_LE(title->getScaleX(), StatisticsBoard::kTitleMaxScale + 1e-4f);
    // The content size is unscaled, so it is multiplied by the scale to get the width on the
    // plate. The margin is taken off once and so covers both sides together.
    EXPECT_LE(title->getContentSize().width * title->getScaleX(),
              plate->getContentSize().width - StatisticsBoard::kTitleMargin + 1e-3f);
}

TEST_F(StatisticsBoardTest, DropsInFromAboveWithTheBaseHeadHidden) {
    BaseBoard* board = open(STATISTICS);
    ASSERT_NE(board, nullptr);
    engine::Node* root = board->getRootNode();
    ASSERT_NE(root, nullptr);
    // Read before any frame has run: the layout starts 1280 units, the height of the portrait
    // window, above its resting place at zero.
    EXPECT_EQ(root->getPosition(), (engine::Vec2{0, 1280}));
    // The title bar, title label and done button of the base board exist here but are hidden,
    // unlike on the reset confirmation, where they are not created.
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getTitleLabel()->isVisible());
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    // Halfway through the 0.3 seconds the layout must have left the top but not yet arrived. The
    // absolute value accepts a position on either side of zero.
    step(framesFor(0.15f));
    EXPECT_LT(root->getPositionY(), 1280);
    EXPECT_GT(std::abs(root->getPositionY()), 0.5f) << "still moving";
    // The extra frame makes sure that the movement has ended even if the frame count was rounded
    // down.
    step(framesFor(0.15f) + 1);
    EXPECT_NEAR(root->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(root->getPositionY(), 0, 1e-3);
    // The rebuild after a turn drops in as well.
    board->removeFromParent();
    board = open(STATISTICS, false);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getRootNode()->getPosition(), (engine::Vec2{0, 1280}));
}

TEST_F(StatisticsBoardTest, TheBackdropCoversTheWindowWithTheCloseButtonInItsCorner) {
    struct Case {
        float width, height;
        bool portrait;
    };
    // Each orientation gets its plain size and one window that is longer and one that is shorter
    // in proportion, so the backdrop has to adapt in both directions.
    for (const Case& c : {Case{720, 1280, true}, Case{720, 1600, true}, Case{720, 1080, true},
                          Case{1280, 720, false}, Case{1280, 640, false}, Case{1280, 960, false}}) {
        useWindow(c.width, c.height, c.portrait);
        BaseBoard* board = open(STATISTICS, false);
        ASSERT_NE(board, nullptr);
        // Measuring earlier would catch the backdrop above the window, still on its way down.
        step(framesFor(0.3f) + 1);  // the layout has dropped in
        engine::Node* backdrop = LayoutHelper::seekNodeByName(board->getRootNode(), "BoardBg");
        engine::Node* close = LayoutHelper::seekNodeByName(board->getRootNode(), "ButtonClose");
        ASSERT_NE(backdrop, nullptr);
        ASSERT_NE(close, nullptr);
        const engine::Rect box = testing_support::worldRect(*backdrop);
        const engine::Size win = CLDWinSize();
        const std::string where =
            std::to_string(static_cast<int>(c.width)) + "x" + std::to_string(static_cast<int>(c.height));
        EXPECT_NEAR(box.origin.x, 0, 1e-2) << where;
        EXPECT_NEAR(box.origin.y, 0, 1e-2) << where;
        EXPECT_NEAR(box.size.width, win.width, 1e-2) << where;
        EXPECT_NEAR(box.size.height, win.height, 1e-2) << where;
        // The inset is given in the board's own units, so it is multiplied by the board's scale
        // before being compared with window coordinates.
        const float inset = StatisticsBoard::kCloseInset * board->getScale();
        // Zero relative to the anchor gives the point by which the button is placed, in world
        // coordinates. That says nothing about its edges, so the whole button is checked against
        // the window below.
        const engine::Vec2 corner = close->convertToWorldSpaceAR({0, 0});
        EXPECT_NEAR(corner.x, win.width - inset, 1e-2) << where;
        EXPECT_NEAR(corner.y, win.height - inset, 1e-2) << where;
        EXPECT_TRUE(testing_support::liesInside(testing_support::worldRect(*close), window())) << where;
        board->removeFromParent();
    }
}

TEST_F(StatisticsBoardTest, OkAndCloseSlideTheBoardDownAndRemoveIt) {
    for (const char* button : {"ButtonOk", "ButtonClose"}) {
        // The counted pointer keeps the board alive after it has left its parent; the checks at
        // the end still read its parent and position.
        engine::RefPtr<BaseBoard> board = open(STATISTICS, false);
        ASSERT_TRUE(board);
        step(framesFor(0.3f) + 1);
        // Clears the sounds of opening, so the slide-out sound is the only one expected after the
        // tap.
        takeSounds();
        const engine::Vec2 rest = board->getPosition();
        tapChild(*board, button);
        // Closing takes effect at once: the board is marked and off the stack while it is still
        // visible and sliding. It leaves its parent only when the slide has ended.
        EXPECT_TRUE(board->isClosing()) << button;
        EXPECT_EQ(BoardStack::share()->size(), 0) << button;
        EXPECT_EQ(takeSounds(), std::vector<std::string>{BaseBoard::kSlideOutSound});
        step(framesFor(0.2f) + 1);
        EXPECT_EQ(board->getParent(), nullptr) << button;
        // Measured from the resting position noted before the tap; the slide moves the board down
        // by 1280 units.
        EXPECT_NEAR(board->getPositionY(), rest.y - 1280, 1e-3) << button;
        EXPECT_TRUE(takeMessages().empty()) << button;
    }
}

TEST_F(StatisticsBoardTest, ResetAsksFirstThenClearsOnlyTheStatisticsAndRedrawsAtOnce) {
    // From here on a posted msgShowOptionBoard opens the board, which both the post below and the
    // reset button rely on.
    actAsTable();
    storeCounters(store(), {9, 4, 3, 60, 240, 175, 640});
    // What a reset must leave alone: the day's best and win count, the challenge records.
    store().setInt("Best_Score_2024_5_17", 175);
    store().setInt("2024517", 2);
    store().setInt("Best_Challenge_Score_Of_2024_5", 160);
    // A challenge success is recorded beside the stored keys, because the reset must leave that
    // record alone too.
    ChallengeRecords::share()->success(2024, 5, 3);
    engine::MessageBus::share()->post("msgShowOptionBoard", STATISTICS);
    BaseBoard* board = BoardStack::share()->getTheLastBoard();
    ASSERT_NE(board, nullptr);
    step(framesFor(0.3f) + 1);
    // Drops the message that opened the board, so the next comparison holds just the one sent by
    // the reset button.
    takeMessages();

    tapChild(*board, "ButtonReset");
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", RESET_DATA}}));
    ASSERT_EQ(BoardStack::share()->size(), 2);
    auto* confirm = dynamic_cast<ResetDataBoard*>(BoardStack::share()->getTheLastBoard());
    ASSERT_NE(confirm, nullptr);
    step(framesFor(0.3f) + 1);
    // The default of -1 tells a missing key from a stored number.
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalPlayNum, -1), 9) << "nothing is cleared before the answer";

    engine::MenuItem* reset = menuItem(*confirm, ResetDataBoard::kResetMenuTag);
    ASSERT_NE(reset, nullptr);
    // Starts as false, so the test also fails if the reset message never arrives.
    bool confirmClosedFirst = false;
    // The order is checked inside the message. After the tap the confirmation would be closed
    // either way, and nothing would show whether it closed before or after the reset was
    // announced.
    engine::MessageBus::share()->addObserver(this, "msgResetStaData", [&](intptr_t) {
        confirmClosedFirst = confirm->isClosing() && BoardStack::share()->getTheLastBoard() == board;
    });
    tap(worldCentre(*reset));
    EXPECT_TRUE(confirmClosedFirst);
    // Reading 0 and not the default -1 shows that the keys are stored as zero and not removed.
    for (const char* key : StatisticsValues::storedKeys()) EXPECT_EQ(store().getInt(key, -1), 0) << key;
    // No frame is stepped between the tap and this line, so the board must redraw its labels while
    // the message is handled.
    EXPECT_EQ(shownValues(*board), (std::vector<std::string>{"0", "0", "0", "0.00%", "0", "-:-", "0", "0"}));
    EXPECT_EQ(store().getInt("Best_Score_2024_5_17", 0), 175);
    EXPECT_EQ(store().getInt("2024517", 0), 2);
    EXPECT_EQ(store().getInt("Best_Challenge_Score_Of_2024_5", 0), 160);
    EXPECT_TRUE(ChallengeRecords::share()->isChallengeSuccess(2024, 5, 3));
    // Only the confirmation leaves the stack; the statistics board stays open with its cleared
    // values.
    EXPECT_EQ(BoardStack::share()->size(), 1);
    EXPECT_FALSE(board->isClosing());
}

TEST_F(StatisticsBoardTest, CancelClosesTheConfirmationAndClearsNothing) {
    actAsTable();
    storeCounters(store(), {9, 4, 3, 60, 240, 175, 640});
    BaseBoard* board = open(STATISTICS);
    ASSERT_NE(board, nullptr);
    // Opens the confirmation on top of the statistics board by the message that the reset button
    // sends.
    engine::MessageBus::share()->post("msgShowOptionBoard", RESET_DATA);
    auto* confirm = dynamic_cast<ResetDataBoard*>(BoardStack::share()->getTheLastBoard());
    ASSERT_NE(confirm, nullptr);
    step(framesFor(0.3f) + 1);
    engine::MenuItem* cancel = menuItem(*confirm, ResetDataBoard::kCancelMenuTag);
    ASSERT_NE(cancel, nullptr);
    // Opening the confirmation left a message behind; without this the check for no messages after
    // the tap would fail.
    takeMessages();
    tap(worldCentre(*cancel));
    EXPECT_TRUE(confirm->isClosing());
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalPlayNum, -1), 9);
    // Store and label are both read, since either one could change without the other.
    EXPECT_EQ(placed(*board, "ValueGamePlayed"), "9");
    EXPECT_EQ(BoardStack::share()->getTheLastBoard(), board);
}

TEST_F(StatisticsBoardTest, TheConfirmationIsALightBoxWithTheQuestionAndTwoButtonsBelowIt) {
    BaseBoard* board = open(RESET_DATA, false);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getBackground(), nullptr);
    EXPECT_EQ(board->getBackground()->getContentSize(), ResetDataBoard::kBackgroundSize);
    // The confirmation has no title bar, title or done button at all, so these are null here and
    // must not be used without a check.
    EXPECT_EQ(board->getTitleBar(), nullptr);
    EXPECT_EQ(board->getTitleLabel(), nullptr);
    EXPECT_EQ(board->getChildByTag(BaseBoard::kDoneMenuTag), nullptr);

    auto* confirm = dynamic_cast<ResetDataBoard*>(board);
    ASSERT_NE(confirm, nullptr);
    const FontLabel* question = confirm->getQuestionLabel();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getString(), Language::shared()->getValue(ResetDataBoard::kQuestionKey));
    EXPECT_EQ(question->getPosition(), (engine::Vec2{0, 64}));
    EXPECT_EQ(question->getColor(), (engine::Color3B{90, 70, 80}));
    EXPECT_FLOAT_EQ(question->getScaleX(), 0.6f);
    // The width on screen is the content width times the scale of 0.6, and it may reach 0.95 * 640
    // = 608.
    EXPECT_LE(question->getContentSize().width * 0.6f, 0.95f * 640 + 1e-3f) << "wraps inside the box";

    struct Case {
        int tag;
        float x;
        const char* caption;
    };
    for (const Case& c : {Case{ResetDataBoard::kResetMenuTag, -160, "RESET"},
                          Case{ResetDataBoard::kCancelMenuTag, 160, "CANCEL"}}) {
        engine::MenuItem* item = menuItem(*board, c.tag);
        ASSERT_NE(item, nullptr) << c.caption;
        // The position belongs to the menu that holds the item, which is why the parent is asked.
        // The two menus stand at equal distances left and right of the middle.
        EXPECT_EQ(item->getParent()->getPosition(), (engine::Vec2{c.x, -96})) << c.caption;
        EXPECT_EQ(item->getContentSize(), ResetDataBoard::kButtonSize) << c.caption;
        const FontLabel* caption = BoardWidgets::captionOf(item);
        ASSERT_NE(caption, nullptr) << c.caption;
        EXPECT_EQ(caption->getString(), Language::shared()->getValue(c.caption));
        EXPECT_TRUE(caption->isShadowEnabled());
        // The caption is held to 176 by 45 units, whatever the length of the word in the current
        // language.
        EXPECT_LE(caption->getTextSize().width, 220 * 0.8f + 1e-3f);
        EXPECT_LE(caption->getTextSize().height, 75 * 0.6f + 1e-3f);
    }
}

// A win counts in the statistics of its own rules; the board opens on the set of the game in
// force, its arrows go through the others, and a reset clears only the set shown.
TEST_F(StatisticsBoardTest, EachRuleSetKeepsItsOwnResultsAndTheBoardSwitchesBetweenThem) {
    storeCounters(store(), {12, 5, 2, 71, 203, 180, 655});  // today's results, no limit
    // The recorder gets the store and the date through functions. The fixed date keeps the test
    // independent of the clock.
    WinRecorder recorder([] { return engine::SettingsStore::share(); }, [] { return LocalDate{2027, 1, 3}; });
    recorder.setRules(GameRules::classic());
    // The arguments are score, moves and seconds: further down they come back as best score 40,
    // best moves 60 and best time 05:00.
    recorder.recordWin(40, 60, 300);
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalWinNum, 0), 5);  // the default set is untouched
    // The default set uses the plain key, while another set gets a key derived from its rules, so
    // the same counter can be kept for both.
    EXPECT_EQ(store().getInt(StatisticsKeys::key(SettingsKeys::kTotalWinNum, GameRules::classic()), 0), 1);
    // The total adds up the sets: 5 wins of the default one and the classic win just recorded.
    EXPECT_EQ(StatisticsKeys::total(SettingsKeys::kTotalWinNum), 6);

    // The stored code of the last game's rules decides which set the board opens on, so it is
    // written before opening.
    store().setInt(SettingsKeys::kRulesOfLastGame, GameRules::classic().code());
    BaseBoard* opened = open(STATISTICS, false);
    auto* board = dynamic_cast<StatisticsBoard*>(opened);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getShownSet(), GameRules::classic());
    EXPECT_EQ(placed(*board, "TextAllStatistics"), "Classic");
    EXPECT_EQ(shownValues(*board),
              (std::vector<std::string>{"1", "1", "1", "100.00%", "60", "05:00", "40", "40"}));
    step(framesFor(0.3f) + 1);
    EXPECT_FALSE(savePicture("results-statistics-classic.png", 720, 1280).empty());

    // Round the sets with the arrows: every one is shown once, the default one among them.
    std::vector<std::string> names;
    // As many taps as there are sets lead once round and back to the start. The name is read after
    // the tap, so the classic set comes last in the list.
    for (size_t i = 0; i < StatisticsKeys::sets().size(); ++i) {
        tapChild(*board, StatisticsBoard::kNextSetName);
        names.push_back(placed(*board, "TextAllStatistics"));
        if (board->getShownSet() == GameRules()) {
            EXPECT_EQ(shownValues(*board),
                      (std::vector<std::string>{"12", "5", "2", "41.67%", "71", "03:23", "180", "655"}));
        }
    }
    EXPECT_EQ(board->getShownSet(), GameRules::classic());
    // A std::set drops duplicates, so equal sizes mean that no name appeared twice and no set was
    // skipped.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), StatisticsKeys::sets().size());
    // One step back and one forward must cancel out, which shows that the two arrows follow the
    // same order.
    tapChild(*board, StatisticsBoard::kPreviousSetName);
    tapChild(*board, StatisticsBoard::kNextSetName);
    EXPECT_EQ(board->getShownSet(), GameRules::classic());

    // Called directly, without the confirmation. The classic set is the one shown, so its counters
    // become zero while the default set keeps its 5 wins.
    board->resetData();
    EXPECT_EQ(store().getInt(StatisticsKeys::key(SettingsKeys::kTotalWinNum, GameRules::classic()), -1), 0);
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalWinNum, 0), 5);
}
