// The win board: the numbers of the game just won, its texts, the go-on button after an ordinary
// and after a challenge game, the celebration of a challenge date's first solution when it
// closes, the invitation, its drop-in, and the rating prompt the online configuration asks for.

#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "engine/render/NineSliceSprite.h"
#include "game/ChallengeRecords.h"
#include "game/DealCode.h"
#include "game/Dealer.h"
#include "game/GameNumber.h"
#include "game/PyramidSolverTrials.h"
#include "game/WinRecorder.h"
#include "results/InviteFriendBoard.h"
#include "results/WinBoard.h"

// The win numbers and the challenge flags live in shared, static state, so every test starts here
// from known numbers and freshly initialised records, and a test that needs others sets them
// before it opens the board.
class WinBoardTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // The order is moves, seconds, score, today's best and record, so 203 would be shown as
        // 03:23.
        WinBoard::setData(64, 203, 145, 160, 190);
        ChallengeRecords::share()->init();
    }
    void TearDown() override {
        // The flag belongs to the shared records and would outlive the test; left raised, it would
        // make a later test see a celebration it never caused.
        ChallengeRecords::share()->setJustNowSuccess(false);
        ResultsTest::TearDown();
    }

    // Both halves are needed: the setting says that the current game is a challenge, and the date
    // says which challenge a win will solve. Call it before winChallenge().
    void playedChallenge(int year, int month, int day) {
        store().setBool(SettingsKeys::kCurrentGameIsChallenge, true);
        ChallengeRecords::share()->setChallengeData(year, month, day);
    }
    // Records a won game as the table does, handing the board its numbers.
    static void winChallenge() {
        // The recorder reaches the store and the date through functions, so a test can fix the
        // day. The first of August is none of the challenge dates used below, so a solution stored
        // under the day of playing would not pass for one stored under the challenge's own date.
        WinRecorder recorder([] { return engine::SettingsStore::share(); },
                             [] {
                                 return LocalDate{2024, 8, 1};
                             });
        recorder.setShowWinBoard([](const WinBoardData& data) { WinBoard::setData(data); });
        // The order here is score, moves, seconds, unlike that of setData(): 120 points in 40
        // moves and 200 seconds.
        recorder.recordWin(120, 40, 200);
    }

    // Opens the board as the win does and lets it land.
    // Held, so that the board can still be looked at once it has gone.
    engine::RefPtr<BaseBoard> openAfterWin() {
        engine::RefPtr<BaseBoard> board = open(WIN);
        // The drop takes 0.3 seconds, and the extra frame makes sure that it has ended. This stays
        // short of the half second after which a rating prompt may come. A board that failed to
        // open is returned as null for the test to assert on.
        if (board) step(framesFor(0.3f) + 1);
        return board;
    }

    // The names stand in the order in which the expected lists are written: moves, time, score,
    // today's best, record.
    std::vector<std::string> shownNumbers(const BaseBoard& board) {
        std::vector<std::string> shown;
        for (const char* name : {"ValueMoves", "ValueTime", "ValueScore", "ValueTodayBest", "ValueRecord"}) {
            shown.push_back(placed(board, name));
        }
        return shown;
    }
};

TEST_F(WinBoardTest, ShowsTheNumbersOfTheGameJustWon) {
    struct Case {
        int moves, time, score, todayBest, record;
        std::vector<std::string> shown;
    };
    // The time has minutes and seconds below an hour and gains hours above it: 3725 is 3600 + 2 *
    // 60 + 5, shown as 01:02:05. Zero seconds is shown as dashes, while a zero score or record
    // stays a plain 0.
    const Case cases[] = {
        {64, 59, 145, 160, 190, {"64", "00:59", "145", "160", "190"}},
        {120, 3725, 80, 95, 300, {"120", "01:02:05", "80", "95", "300"}},
        {31, 0, 0, 0, 0, {"31", "-:-", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        WinBoard::setData(c.moves, c.time, c.score, c.todayBest, c.record);
        // With false the board is put in place at once, without the drop, so its texts can be read
        // with no frames run.
        BaseBoard* board = open(WIN, false);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(shownNumbers(*board), c.shown);
        // Each pass takes its board away again, so that the next one is built from its own
        // numbers.
        board->removeFromParent();
    }
}

TEST_F(WinBoardTest, ShowsTheCodeOfTheDealJustWonInItsDrawMode) {
    const std::vector<Card> deck = StockTrials::fullDeck();
    for (const bool drawThree : {false, true}) {
        // The first 28 cards fill a pyramid of seven rows, 1 + 2 + ... + 7, and the rest of the
        // deck follows as the second part. The draw mode is part of the deal, so the two passes
        // encode different deals from the same card order.
        const DealDeck deal{{deck.begin(), deck.begin() + 28}, {deck.begin() + 28, deck.end()}, drawThree};
        Dealer().initDeal(deal);
        // The stored setting is kept in step with the deal's own draw mode, so that the board
        // finds the same mode wherever it looks.
        store().setBool(SettingsKeys::kIsDraw3, drawThree);
        BaseBoard* board = open(WIN, false);
        ASSERT_NE(board, nullptr);
        const std::string shown = placed(*board, "TextDealCode");
        // The label may hold more than the code, such as a game number, so the code is searched
        // for instead of compared with the whole text.
        EXPECT_NE(shown.find(DealCode::grouped(DealCode::encode(deal))), std::string::npos) << shown;
        board->removeFromParent();
    }
}

// Upright, the code stands beside a COPY button that puts its groups on the clipboard.
TEST_F(WinBoardTest, TheCopyButtonPutsTheDealCodeOnTheClipboard) {
    const std::vector<Card> deck = StockTrials::fullDeck();
    const DealDeck deal{{deck.begin(), deck.begin() + 28}, {deck.begin() + 28, deck.end()}, false};
    Dealer().initDeal(deal);
    BaseBoard* board = open(WIN, false);
    ASSERT_NE(board, nullptr);
    step(framesFor(1.0f));
    engine::Node* copy = LayoutHelper::seekNodeByName(board->getRootNode(), "BtnCopyCode");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(placed(*board, "TextCopyCode"), "COPY");
    // The centre is worked out after the frames have run, so the tap goes to where the button
    // stands now.
    tap(worldCentre(*copy));
    EXPECT_EQ(host_->getClipboardText(), DealCode::grouped(DealCode::encode(deal)));
    // The caption is the player's only visible answer to the tap, so it has to change along with
    // the clipboard.
    EXPECT_EQ(placed(*board, "TextCopyCode"), "COPIED");
    board->removeFromParent();
}

// A game won from a game number shows the number beside its code; COPY copies the number.
TEST_F(WinBoardTest, TheDealOfAGameNumberShowsAndCopiesItsNumber) {
    const GameNumber number{777, GameRules(false, 1)};
    Dealer().initDeal(number.deal(), number.rules);
    // This step sets the test apart from the one before, where a deal that was only initialised
    // had its code copied. Once the number is kept as the last deal, the board shows it and copies
    // it in place of the code.
    number.keepAsLastDeal();
    BaseBoard* board = open(WIN, false);
    ASSERT_NE(board, nullptr);
    step(framesFor(1.0f));
    const std::string shown = placed(*board, "TextDealCode");
    EXPECT_NE(shown.find("Game number: " + number.text()), std::string::npos) << shown;
    EXPECT_NE(shown.find(DealCode::grouped(DealCode::encode(number.deal()))), std::string::npos) << shown;
    tap(worldCentre(*LayoutHelper::seekNodeByName(board->getRootNode(), "BtnCopyCode")));
    // Only the number itself is copied, without the words that stand before it in the label.
    EXPECT_EQ(host_->getClipboardText(), number.text());
    board->removeFromParent();
}

TEST_F(WinBoardTest, TheNumbersAndTheInvitationsSourceArriveByMessage) {
    // The table and the options board cannot reach these boards; they post what they have.
    WinBoardData won;
    won.moves = 57;
    won.time = 61;
    won.score = 88;
    won.todayBest = 90;
    won.record = 91;
    // The message carries the address of the struct, not its contents, so the struct has to stay
    // alive while the message is handled. Here it is a local that lasts to the end of the test.
    engine::MessageBus::share()->post("msgWinBoardData", reinterpret_cast<intptr_t>(&won));
    BaseBoard* board = open(WIN, false);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(shownNumbers(*board), (std::vector<std::string>{"57", "01:01", "88", "90", "91"}));
    engine::MessageBus::share()->post("msgWinBoardData", 0);  // nothing to tell: the numbers stay
    EXPECT_EQ(WinBoard::m_score, 88);

    InviteFriendBoard::setResString("");
    // The text goes by address too; as a static constant it stays valid however long the receiver
    // holds on to it.
    static constexpr const char* kFrom = "RootOptionBoard";
    engine::MessageBus::share()->post("msgInviteFriendFrom", reinterpret_cast<intptr_t>(kFrom));
    EXPECT_EQ(InviteFriendBoard::m_resString, "RootOptionBoard");
}

TEST_F(WinBoardTest, ANewBestScoreShowsTheSameNumberAsScoreAndRecord) {
    // The old best of 120 is below the 175 won here, so this win becomes the record. It also
    // becomes today's best, and 175 appears three times. The 240 seconds are shown as 04:00.
    store().setInt(SettingsKeys::kBestScoreOfWin, 120);
    WinRecorder recorder([] { return engine::SettingsStore::share(); },
                         [] {
                             return LocalDate{2024, 5, 17};
                         });
    recorder.setShowWinBoard([](const WinBoardData& data) { WinBoard::setData(data); });
    recorder.recordWin(175, 58, 240);
    BaseBoard* board = open(WIN, false);
    ASSERT_TRUE(board);
    EXPECT_EQ(shownNumbers(*board), (std::vector<std::string>{"58", "04:00", "175", "175", "175"}));
}

TEST_F(WinBoardTest, TextsInTheCurrentLanguageWithCapitalsWhereTheyBelong) {
    for (int language : {Language::kEnglish, 4, 0}) {
        useLanguage(language);
        Language* lang = Language::shared();
        BaseBoard* board = open(WIN, false);
        ASSERT_NE(board, nullptr);
        // The expected texts come from the language table itself, so these checks hold for
        // whichever language is set. The fixed English words at the end make sure that the table
        // and the capitals give what a player should read.
        EXPECT_EQ(placed(*board, "TextTitle"),
                  FontLabel::convertAllLetterToCapital(lang->getValue("GAME SCORE")));
        EXPECT_EQ(placed(*board, "TextInvite"),
                  FontLabel::convertAllLetterToCapital(lang->getValue("Invite Button")));
        EXPECT_EQ(placed(*board, "TextNewGame"),
                  FontLabel::convertAllLetterToCapital(lang->getValue("NEW GAME")));
        for (const auto& [name, key] :
             std::vector<std::pair<const char*, const char*>>{{"TextMoves", "moves"},
                                                              {"TextTime", "time"},
                                                              {"TextScore", "score"},
                                                              {"TextTodayBest", "Today Best :"},
                                                              {"TextRecord", "Record :"}}) {
            // A missing key would leave both sides of the next comparison empty, and it would pass
            // without proving anything.
            ASSERT_FALSE(lang->getValue(key).empty()) << key;
            EXPECT_EQ(placed(*board, name), FontLabel::convertFirstLetterToCapital(lang->getValue(key)))
                << key;
        }
        board->removeFromParent();
    }
    // The loop ends in another language, so English has to be set again before the fixed words are
    // compared.
    useLanguage(Language::kEnglish);
    BaseBoard* board = open(WIN, false);
    ASSERT_TRUE(board);
    EXPECT_EQ(placed(*board, "TextTitle"), "GAME SCORE");
    EXPECT_EQ(placed(*board, "TextInvite"), "INVITE");
    EXPECT_EQ(placed(*board, "TextMoves"), "Moves");
}

TEST_F(WinBoardTest, DropsInAndRestsWithEveryPartOfTheFrameworkHidden) {
    BaseBoard* board = open(WIN);
    ASSERT_TRUE(board);
    ASSERT_NE(board->getRootNode(), nullptr);
    // The drop moves the root inside the board, starting one portrait height of 1280 above its
    // place. The board node itself stays put, which is why its own position is checked separately
    // at the end.
    EXPECT_EQ(board->getRootNode()->getPosition(), (engine::Vec2{0, 1280}));
    ASSERT_NE(board->getBackground(), nullptr);
    EXPECT_EQ(board->getBackground()->getContentSize(), WinBoard::kBackgroundSize);
    EXPECT_FALSE(board->getBackground()->isVisible());
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_FALSE(board->getTitleLabel()->isVisible());
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    step(framesFor(0.3f) + 1);
    EXPECT_NEAR(board->getRootNode()->getPositionY(), 0, 1e-3);
    // At 0.3 seconds the root has arrived but an action still runs on it; another 0.3 seconds let
    // that end.
    EXPECT_GT(board->getRootNode()->getNumberOfRunningActions(), 0u) << "resting after the drop";
    step(framesFor(0.3f));
    EXPECT_EQ(board->getRootNode()->getNumberOfRunningActions(), 0u);
    // The middle of a 720 by 1280 window is (360, 640), and the win board is raised by 90 from
    // there.
    EXPECT_EQ(board->getPosition(), (engine::Vec2{360, 640 + 90}))
        << "the win board rests higher in portrait";
}

TEST_F(WinBoardTest, AfterAnOrdinaryGameTheButtonDealsAWinnableDeal) {
    engine::RefPtr<BaseBoard> board = openAfterWin();
    ASSERT_TRUE(board);
    EXPECT_EQ(placed(*board, "TextNewGame"), "NEW GAME");
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"WinNumNewGame"});
    // Empties what opening the board posted and played, so that the lists below hold only what the
    // tap caused. The reported events are not emptied, so the opening's event is still first in
    // the later list.
    takeMessages();
    takeSounds();
    tapChild(*board, "ButtonNewGame");
    EXPECT_TRUE(board->isClosing());
    // The board leaves the stack and asks for the deal as soon as it is tapped, while it is still
    // sliding out. It leaves its parent only after the 0.2 seconds of the slide.
    EXPECT_EQ(BoardStack::share()->size(), 0);
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgWinDealGame", 0}}));
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"WinNumNewGame", "ClickWinBoardNewGameButton"}));
    EXPECT_EQ(takeSounds(), std::vector<std::string>{BaseBoard::kSlideOutSound});
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_TRUE(takeMessages().empty()) << "no challenge board after an ordinary game";
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalChallengeSuccessNum, 0), 0);
}

TEST_F(WinBoardTest, AfterAChallengeTheButtonClosesAndAFirstSolutionIsCelebratedOnce) {
    playedChallenge(2024, 5, 3);
    // Both rounds win the same date. The first is a first solution, counted and celebrated; the
    // second must leave the total at 1 and stay quiet.
    for (int round = 0; round < 2; ++round) {
        winChallenge();
        EXPECT_TRUE(ChallengeRecords::share()->isChallengeSuccess(2024, 5, 3)) << "stored with the win";
        EXPECT_EQ(store().getInt(SettingsKeys::kTotalChallengeSuccessNum, 0), 1);
        engine::RefPtr<BaseBoard> board = openAfterWin();
        ASSERT_TRUE(board);
        EXPECT_EQ(placed(*board, "TextNewGame"), "OK");
        takeMessages();
        tapChild(*board, "ButtonNewGame");
        EXPECT_TRUE(board->isClosing());
        EXPECT_TRUE(takeMessages().empty()) << "no new deal after a challenge";
        // The flag must stay down during the slide and rise only when the board is gone, together
        // with the message that opens the challenge board.
        EXPECT_FALSE(ChallengeRecords::share()->getJustNowSuccess()) << "celebrated once it is gone";
        step(framesFor(0.2f) + 1);
        EXPECT_EQ(board->getParent(), nullptr);
        if (round == 0) {
            EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", DAILY_CHALLENGE}}));
            EXPECT_TRUE(ChallengeRecords::share()->getJustNowSuccess());
        } else {
            EXPECT_TRUE(takeMessages().empty()) << "a date solved before is not celebrated again";
            EXPECT_FALSE(ChallengeRecords::share()->getJustNowSuccess());
        }
        EXPECT_EQ(store().getInt(SettingsKeys::kTotalChallengeSuccessNum, 0), 1) << "closing counts nothing";
        // The first round leaves the flag raised. Without this reset the second round would find
        // it still up and fail, though nothing new had been celebrated.
        ChallengeRecords::share()->setJustNowSuccess(false);
    }
    // The event is reported at each opening, so a repeated solution is reported like the first.
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"WinNumDailyChallenge", "WinNumDailyChallenge"}));
}

TEST_F(WinBoardTest, TheBackButtonAfterAChallengeCelebratesTooEvenAfterATurn) {
    playedChallenge(2024, 6, 12);
    winChallenge();
    // The board is not kept, because the rebuild below replaces it; it is fetched from the stack
    // afterwards instead.
    ASSERT_TRUE(openAfterWin());
    actAsTable();
    BoardStack::share()->refreshBoards();  // the device turned: the board is rebuilt
    ASSERT_NE(dynamic_cast<WinBoard*>(BoardStack::share()->getTheLastBoard()), nullptr);
    takeMessages();
    // The back button goes past the board's own OK button, so this shows that the celebration
    // hangs on the closing and not on one way of closing. It must also survive the change to a new
    // board object.
    BoardStack::share()->getTheLastBoard()->menuDoneCallBack(nullptr);
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", DAILY_CHALLENGE}}));
    EXPECT_TRUE(ChallengeRecords::share()->getJustNowSuccess());
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalChallengeSuccessNum, 0), 1);
}

TEST_F(WinBoardTest, AnOrdinaryWinAfterAChallengeCelebratesNothing) {
    playedChallenge(2024, 7, 1);
    // No board is opened for this win, so its celebration is still waiting when the next game's
    // numbers arrive.
    winChallenge();
    // The next game is no challenge; its numbers alone replace the challenge's.
    store().setBool(SettingsKeys::kCurrentGameIsChallenge, false);
    WinBoard::setData(10, 20, 30, 40, 50);
    engine::RefPtr<BaseBoard> board = openAfterWin();
    ASSERT_TRUE(board);
    takeMessages();
    // Closing directly instead of through the button leaves out the request for a new deal, so the
    // message list has to be completely empty.
    board->closeEffect();
    step(framesFor(0.2f) + 1);
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(WinBoardTest, InviteOpensTheInvitationFromTheWinBoardAndStaysOpen) {
    // Starts from another source, so that finding WinBoard later proves that the button set it.
    InviteFriendBoard::setResString("RootOptionBoard");
    engine::RefPtr<BaseBoard> board = openAfterWin();
    ASSERT_TRUE(board);
    takeMessages();
    tapChild(*board, "ButtonInvite");
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", INVITE_FRIEND}}));
    EXPECT_EQ(InviteFriendBoard::m_resString, "WinBoard");
    EXPECT_FALSE(board->isClosing());
}

TEST_F(WinBoardTest, TheRatingPromptOpensHalfASecondAfterTheWinTheConfigurationNames) {
    struct Case {
        const char* config;
        int wins;
        bool rated;
        std::vector<Message> expected;
    };
    // The prompt needs a win count equal to rate_pop, a type of 1 or 2 and a player who has not
    // rated yet. With rate_pop=5, neither 4 nor 6 wins will do. Spaces around the equals sign are
    // accepted. The rows with 0 wins make sure that a zero, unreadable or absent count never
    // matches a player without wins.
    const Case cases[] = {
        {"{rate_pop=5}{rate_pop_type=1}", 5, false, {{"msgShowOptionBoard", RATE}}},
        {"{rate_pop=5}{rate_pop_type=1}", 6, false, {}},
        {"{rate_pop=5}{rate_pop_type=1}", 4, false, {}},
        {"{rate_pop = 3}\n{rate_pop_type=2}", 3, false, {{"msgShowOptionBoard", OTHER_RATE}}},
        {"{rate_pop=5}{rate_pop_type=3}", 5, false, {}},
        {"{rate_pop=5}", 5, false, {}},
        {"{rate_pop=0}{rate_pop_type=1}", 0, false, {}},
        {"{rate_pop=soon}{rate_pop_type=1}", 0, false, {}},
        {"", 0, false, {}},
        {"{rate_pop=5}{rate_pop_type=1}", 5, true, {}},
    };
    for (const Case& c : cases) {
        host_->setOnlineConfig("in_app_opts", c.config);
        store().setInt(SettingsKeys::kTotalWinNum, c.wins);
        store().setBool(SettingsKeys::kHasAlreadyRateUs, c.rated);
        // The board is opened with its drop, since one put straight in place does not prompt.
        BaseBoard* board = open(WIN);
        ASSERT_NE(board, nullptr);
        takeMessages();
        // One frame short of half a second nothing may have been posted; the two frames after it
        // go just past that moment.
        step(framesFor(0.5f) - 1);
        EXPECT_TRUE(takeMessages().empty()) << c.config << " before half a second";
        step(2);
        EXPECT_EQ(takeMessages(), c.expected) << c.config << " wins " << c.wins;
        board->removeFromParent();
    }
}

TEST_F(WinBoardTest, TheRebuildAfterATurnNeitherCountsTheWinAgainNorPromptsAgain) {
    // The same configuration and win count open the prompt in the test above. Only the opening
    // without a drop differs, so the silence must come from that.
    host_->setOnlineConfig("in_app_opts", "{rate_pop=5}{rate_pop_type=1}");
    store().setInt(SettingsKeys::kTotalWinNum, 5);
    BaseBoard* board = open(WIN, false);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->getRootNode()->getPosition(), (engine::Vec2{0, 0}));
    // A full second is twice the delay of the prompt, so one that was merely waiting would have
    // shown up.
    step(framesFor(1.0f));
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_TRUE(eventsSent().empty());
}

TEST(WinBoardRuleTest, RatingPromptOnlyOnTheConfiguredWinCount) {
    struct Case {
        int wins;
        const char* ratePop;
        const char* type;
        std::optional<BoardKind> board;
    };
    // The rule takes the configured values as text. The type has to match exactly, so " 1" with a
    // space is refused, and the win count has to be above zero: -2 against "-2" is equal and still
    // gives no board.
    const Case cases[] = {
        {5, "5", "1", RATE},        {5, "5", "2", OTHER_RATE},     {6, "5", "1", std::nullopt},
        {5, "5", "", std::nullopt}, {5, "5", " 1", std::nullopt},  {0, "0", "1", std::nullopt},
        {0, "", "1", std::nullopt}, {-2, "-2", "1", std::nullopt}, {12, "12", "2", OTHER_RATE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WinBoard::ratePromptBoard(c.wins, c.ratePop, c.type), c.board)
            << c.wins << " " << c.ratePop;
    }
}
