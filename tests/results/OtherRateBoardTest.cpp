// The other rating board and its thanks, and the thanks after the first invitation: the line
// the online configuration chooses, the three buttons through the real host facade and locks,
// and the board's size in both orientations.

#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "engine/render/NineSliceSprite.h"
#include "results/BoardWidgets.h"
#include "results/InviteSuccessBoard.h"
#include "results/OtherRateBoard.h"
#include "results/OtherRateSuccessBoard.h"
#include "screen/ThemeLocks.h"

// Opens the boards with the fixture's open(), steps frames until the opening has finished, taps
// menu items found by tag, and then compares what the host double, the message list, the settings
// store and the theme locks have recorded. Each test starts with first-run locks, so a lock found
// open was opened by the test itself. Calls, messages and sounds pile up until they are taken or
// cleared, which is why tests empty them just before the tap they want to measure.
class OtherRateBoardTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // Comes after the base set-up and puts card back 6 under lock, the state that the unlock
        // checks start from.
        ThemeLocks::share()->initFirstRunLocks();
    }
    // Returns null if the opened board is of another type, so callers assert on the result first.
    // The steps run one frame past 0.3 seconds, so the board stands at rest before anything is
    // tapped or measured.
    OtherRateBoard* openOtherRate() {
        auto* board = dynamic_cast<OtherRateBoard*>(open(OTHER_RATE));
        if (board != nullptr) step(framesFor(0.3f) + 1);
        return board;
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without
    // the tap.
    void tapItem(OtherRateBoard& board, int tag) {
        engine::MenuItem* item = menuItem(*board.getContent(), tag);
        ASSERT_NE(item, nullptr) << tag;
        tap(worldCentre(*item));
    }
};

TEST_F(OtherRateBoardTest, TheLineComesFromTheOnlineConfiguration) {
    // A number without a line of its own (7), a different key and an empty configuration should
    // each end at the third line.
    const std::pair<const char*, const char*> cases[] = {
        {"{rate_pop_text=1}", "rate_pop_text_1"}, {"{rate_pop_text=2}", "rate_pop_text_2"},
        {"{rate_pop_text=3}", "rate_pop_text_3"}, {"{rate_pop_text=7}", "rate_pop_text_3"},
        {"{rate_pop=5}", "rate_pop_text_3"},      {"", "rate_pop_text_3"}};
    for (const auto& [config, key] : cases) {
        host_->setOnlineConfig("in_app_opts", config);
        OtherRateBoard* board = openOtherRate();
        ASSERT_NE(board, nullptr) << config;
        ASSERT_NE(board->getTextLabel(), nullptr);
        // Without this check a missing translation could pass unnoticed, with an empty label equal
        // to an empty text.
        ASSERT_FALSE(Language::shared()->getValue(key).empty()) << key;
        EXPECT_EQ(board->getTextLabel()->getString(), Language::shared()->getValue(key)) << config;
        board->removeFromParent();
    }
}

TEST_F(OtherRateBoardTest, RateItUnlocksOnceMarksThePlayerAsRatedAndAlwaysOpensTheStorePage) {
    // The thanks are looked up on the board stack below, so msgShowOptionBoard needs somebody to
    // answer it.
    actAsTable();
    // Locks and the rated flag are not reset between the rounds: the second one meets a player who
    // has already rated, and expects the store page and the event again but no thanks.
    for (int round = 0; round < 2; ++round) {
        OtherRateBoard* board = openOtherRate();
        ASSERT_NE(board, nullptr);
        // Drops what the opening posted, so the later comparison sees the tap's messages alone.
        takeMessages();
        host_->clearCalls();
        tapItem(*board, OtherRateBoard::kRateMenuTag);
        EXPECT_TRUE(board->isClosing());
        EXPECT_EQ(hostCalls("urlView"), 1u) << round;
        EXPECT_EQ(eventsSent(), std::vector<std::string>{"RateUsDone:NoReward"}) << round;
        EXPECT_TRUE(store().getBool(SettingsKeys::kHasAlreadyRateUs, false));
        EXPECT_FALSE(ThemeLocks::share()->isBackStyleLock(6));
        const std::vector<Message> thanks = {{"msgShowOptionBoard", OTHER_RATE_SUCCESS}};
        EXPECT_EQ(takeMessages(), round == 0 ? thanks : std::vector<Message>{}) << round;
        if (round == 0) {
            EXPECT_NE(dynamic_cast<OtherRateSuccessBoard*>(BoardStack::share()->getTheLastBoard()), nullptr);
        }
        // Lets the closing run out, then empties the stack, where the first round's thanks still
        // lie.
        step(framesFor(0.2f) + 1);
        while (BoardStack::share()->size() > 0) BoardStack::share()->pop();
    }
}

TEST_F(OtherRateBoardTest, AnIdeaOpensTheMailAndTheThanks) {
    OtherRateBoard* board = openOtherRate();
    ASSERT_NE(board, nullptr);
    takeMessages();
    tapItem(*board, OtherRateBoard::kContactMenuTag);
    EXPECT_TRUE(board->isClosing());
    ASSERT_EQ(hostCalls("mailTo"), 1u);
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the
    // address starts with "mailto:".
    EXPECT_EQ(host_->callsTo("mailTo").front().args.at(0).rfind("mailto:", 0), 0u);
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"ContactUs"});
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", OTHER_RATE_SUCCESS}}));
    EXPECT_TRUE(ThemeLocks::share()->isBackStyleLock(6)) << "an idea unlocks nothing";
}

TEST_F(OtherRateBoardTest, NoThanksSlidesTheBoardDownByOneWindowHeight) {
    // Holds a reference of its own, because the board's parent and position are read after it has
    // left the scene.
    engine::RefPtr<BaseBoard> held = open(OTHER_RATE);
    auto* board = dynamic_cast<OtherRateBoard*>(held.get());
    ASSERT_NE(board, nullptr);
    step(framesFor(0.3f) + 1);
    takeSounds();
    // Taken after the opening has finished; the slide is measured from here.
    const engine::Vec2 rest = board->getPosition();
    tapItem(*board, OtherRateBoard::kCancelMenuTag);
    EXPECT_TRUE(board->isClosing());
    // The stack has let go of the board right after the tap, while its removal from the parent is
    // checked only once the slide has had its time.
    EXPECT_EQ(BoardStack::share()->size(), 0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{BaseBoard::kSlideOutSound});
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_NEAR(board->getPositionY(), rest.y - 1280, 1e-3);
    EXPECT_EQ(hostCalls("urlView") + hostCalls("mailTo"), 0u);
    EXPECT_FALSE(store().getBool(SettingsKeys::kHasAlreadyRateUs, false));
}

TEST_F(OtherRateBoardTest, ThreeButtonsUnderTheLogoAndTheWholeBoardInsideTheWindowInLandscape) {
    for (bool portrait : {true, false}) {
        useWindow(portrait ? 720 : 1280, portrait ? 1280 : 720, portrait);
        OtherRateBoard* board = openOtherRate();
        ASSERT_NE(board, nullptr);
        // In landscape 680 / 800 gives 0.85, so 800 units of height become 680 and fit a window
        // 720 high.
        EXPECT_FLOAT_EQ(board->getContentScale(), portrait ? 1.0f : 680.0f / 800.0f);
        EXPECT_EQ(board->getBackground()->getContentSize(), OtherRateBoard::kBackgroundSize);
        EXPECT_TRUE(testing_support::liesInside(testing_support::worldRect(*board->getBackground()), window()))
            << (portrait ? "portrait" : "landscape");
        // The tags below run from top to bottom, 105 apart: y is -115, then -220, then -325.
        float y = -115;
        for (int tag : {OtherRateBoard::kRateMenuTag, OtherRateBoard::kContactMenuTag,
                        OtherRateBoard::kCancelMenuTag}) {
            engine::MenuItem* item = menuItem(*board->getContent(), tag);
            ASSERT_NE(item, nullptr) << tag;
            // The place is read from the item's parent, since that node carries the offset.
            EXPECT_EQ(item->getParent()->getPosition(), (engine::Vec2{0, y})) << tag;
            EXPECT_EQ(item->getContentSize(), OtherRateBoard::kButtonSize);
            const FontLabel* caption = BoardWidgets::captionOf(item);
            ASSERT_NE(caption, nullptr);
            // An upper bound, not an exact scale: a long caption may be shrunk further. The small
            // term absorbs float rounding.
            EXPECT_LE(caption->getScaleX(), 0.7f + 1e-4f);
            y -= 105;
        }
        engine::Node* logo = board->getContent()->getChildByTag(OtherRateBoard::kLogoTag);
        engine::Node* shine = board->getContent()->getChildByTag(OtherRateBoard::kShineTag);
        ASSERT_NE(logo, nullptr);
        ASSERT_NE(shine, nullptr);
        // 400 - 258.75 puts the logo at 141.25.
        EXPECT_NEAR(logo->getPositionY(), 400 - 2.25f * 115, 1e-3);
        // The shine is placed relative to the logo, so moving one means moving the other.
        EXPECT_EQ(shine->getPosition(), (logo->getPosition() + engine::Vec2{-25, -50}));
        board->removeFromParent();
    }
}

TEST_F(OtherRateBoardTest, TheThanksShowTheLogoTheLineAndAnOkThatCloses) {
    auto* board = dynamic_cast<OtherRateSuccessBoard*>(open(OTHER_RATE_SUCCESS));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getBackground()->getContentSize(), OtherRateSuccessBoard::kBackgroundSize);
    ASSERT_NE(board->getChildByTag(OtherRateBoard::kLogoTag), nullptr);
    // The same 258.75 below a top edge at 300, giving 41.25; the line further down stands at 300 -
    // 402.5 = -102.5.
    EXPECT_NEAR(board->getChildByTag(OtherRateBoard::kLogoTag)->getPositionY(), 300 - 2.25f * 115, 1e-3);
    ASSERT_NE(board->getTextLabel(), nullptr);
    // The same text that the rating board falls back to without a usable configuration.
    EXPECT_EQ(board->getTextLabel()->getString(), Language::shared()->getValue("rate_pop_text_3"));
    EXPECT_NEAR(board->getTextLabel()->getPositionY(), 300 - 3.5f * 115, 1e-3);
    engine::MenuItem* ok = menuItem(*board, OtherRateSuccessBoard::kOkMenuTag);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getParent()->getPosition(), OtherRateSuccessBoard::kButtonWhere);
    // The tap goes to a world position, so the board has to be at rest before the button's centre
    // is computed.
    step(framesFor(0.3f) + 1);
    tap(worldCentre(*ok));
    EXPECT_TRUE(board->isClosing());
}

TEST_F(OtherRateBoardTest, TheInvitationThanksHaveNoTitleAndAnOkThatCloses) {
    auto* board = dynamic_cast<InviteSuccessBoard*>(open(INVITE_SUCCESS));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getBackground()->getContentSize(), InviteSuccessBoard::kBackgroundSize);
    // Both getters return null here, so code that handles boards in general has to check them
    // before use.
    EXPECT_EQ(board->getTitleBar(), nullptr);
    EXPECT_EQ(board->getTitleLabel(), nullptr);
    ASSERT_NE(board->getTextLabel(), nullptr);
    EXPECT_EQ(board->getTextLabel()->getString(), Language::shared()->getValue(InviteSuccessBoard::kTextKey));
    engine::MenuItem* ok = menuItem(*board, ThanksBoard::kOkMenuTag);
    ASSERT_NE(ok, nullptr);
    // -0.3 * 320 is 96 below the board's centre.
    EXPECT_EQ(ok->getParent()->getPosition(), (engine::Vec2{0, -0.3f * 320}));
    step(framesFor(0.3f) + 1);
    tap(worldCentre(*ok));
    EXPECT_TRUE(board->isClosing());
}
