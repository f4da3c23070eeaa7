// The rating board and its thanks, and the two invitation boards: what they show, where, and
// what each button does, through the real host facade and theme locks (the first rating unlocks
// the card backs, the first invitation the backdrops).

#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "results/BoardWidgets.h"
#include "results/InviteFriendBoard.h"
#include "results/InviteFriendSimpleBoard.h"
#include "results/RateBoard.h"
#include "results/RateSuccessBoard.h"
#include "screen/ThemeLocks.h"

namespace {

// Drives the rating and invitation boards as a player would: open one, step past its opening, tap
// a star or button by its world position, then read the events, host calls, messages, stored
// counters and locks that result. Layout tests compare positions with fractions of the board's
// size, written out as numbers. Tests that loop over cases keep the store and the locks from one
// round to the next, so the order of their cases matters: the first round shows what happens once,
// the later ones what repeats.
constexpr engine::Color3B kBody{90, 70, 80};

}  // namespace

// Both groups of locks are closed again before each test, so finding one open proves that the
// test's own tap opened it.
class RateAndInviteBoardsTest : public ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // A first run: card backs 6-10 and backdrops 7-9 locked.
        ThemeLocks::share()->initFirstRunLocks();
    }

    // Stars count from 1 while their tags start at kFirstStarTag, so star 3 has the tag
    // kFirstStarTag + 2. Gives null if there is no such child or it is not a button.
    static engine::Button* star(const BaseBoard& board, int number) {
        return dynamic_cast<engine::Button*>(board.getChildByTag(RateBoard::kFirstStarTag + number - 1));
    }
    // Insists on exactly one child, so that front() is surely the close button. A failed ASSERT
    // returns from this helper only; the caller sees no tap and carries on.
    static void tapCloseMenu(const BaseBoard& board) {
        engine::Node* menu = board.getChildByTag(BaseBoard::kDoneMenuTag);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->getChildrenCount(), 1u);
        tap(worldCentre(*menu->getChildren().front()));
    }
    // True only while each of the five is locked. False therefore means that at least one is open,
    // not that all of them are.
    static bool cardBacksLocked() {
        for (int id = 6; id <= 10; ++id) {
            if (!ThemeLocks::share()->isBackStyleLock(id)) return false;
        }
        return true;
    }
    // Reads like cardBacksLocked(): a single open backdrop makes it false, so a true result shows
    // that none was unlocked.
    static bool backdropsLocked() {
        for (int id = 7; id <= 9; ++id) {
            if (!ThemeLocks::share()->isBgLock(id)) return false;
        }
        return true;
    }
};

TEST_F(RateAndInviteBoardsTest, TheRatingBoardOffersFiveStarsUnderItsInvitation) {
    // Language 9 is included because its invitation text is drawn smaller, at 0.4 instead of 0.5.
    for (int language : {Language::kEnglish, 9}) {
        useLanguage(language);
        auto* board = dynamic_cast<RateBoard*>(open(RATE, false));
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getBackground()->getContentSize(), RateBoard::kBackgroundSize);
        // The bar exists but is hidden, while the label stays visible; on the thanks board both
        // getters return null instead.
        EXPECT_FALSE(board->getTitleBar()->isVisible());
        EXPECT_TRUE(board->getTitleLabel()->isVisible());
        EXPECT_EQ(
            board->getTitleLabel()->getString(),
            FontLabel::convertFirstLetterToCapital(Language::shared()->getValue("Enjoying Solitaire?")));

        const FontLabel* invite = board->getInviteLabel();
        ASSERT_NE(invite, nullptr);
        EXPECT_EQ(invite->getString(), Language::shared()->getValue(RateBoard::kInviteKey));
        EXPECT_FLOAT_EQ(invite->getScaleX(), language == 9 ? 0.4f : 0.5f);
        // Anchored at the middle of its top edge, the text grows downwards from y = 225 - 126.5 =
        // 98.5, however many lines it takes.
        EXPECT_EQ(invite->getAnchorPoint(), (engine::Vec2{0.5f, 1}));
        EXPECT_NEAR(invite->getPositionY(), 225 - 1.1f * 115, 1e-3);
        EXPECT_EQ(invite->getColor(), kBody);
        // The drawn width counts, so the scale is multiplied in: at most 576 of the board's 640.
        EXPECT_LE(invite->getContentSize().width * invite->getScaleX(), 0.9f * 640 + 1e-3f);

        for (int number = 1; number <= RateBoard::kStarCount; ++number) {
            engine::Button* button = star(*board, number);
            ASSERT_NE(button, nullptr) << number;
            EXPECT_EQ(button->getNormalFile(), RateBoard::kStarFile);
            // Star 3 is in the middle; the five stand at -192, -96, 0, 96 and 192.
            EXPECT_NEAR(button->getPositionX(), (number - 3) * 96.0f, 1e-3) << number;
            EXPECT_NEAR(button->getPositionY(), -0.23f * 450, 1e-3) << number;
            // Fixes the drawn width at 57.6 whatever the size of the star's image, leaving a gap
            // between neighbours 96 apart.
            EXPECT_NEAR(button->getContentSize().width * button->getScaleX(), 0.6f * 96, 1e-3) << number;
        }
        const FontLabel* hint = board->getHintLabel();
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->getString(),
                  FontLabel::convertFirstLetterToCapital(Language::shared()->getValue(RateBoard::kHintKey)));
        EXPECT_NEAR(hint->getPositionY(), -0.38f * 450, 1e-3);
        // The hint has three limits together: scale 0.7, width 608 and height 67.5. Whichever is
        // tightest for the translated text decides its size.
        EXPECT_LE(hint->getScaleX(), 0.7f + 1e-4f);
        EXPECT_LE(hint->getContentSize().width * hint->getScaleX(), 0.95f * 640 + 1e-3f);
        EXPECT_LE(hint->getContentSize().height * hint->getScaleY(), 0.15f * 450 + 1e-3f);
        EXPECT_EQ(hint->getColor(), (engine::Color3B{139, 129, 129}));
        // Takes the board away before the next language opens its own; the pointer is not to be
        // used after this.
        board->removeFromParent();
    }
}

TEST_F(RateAndInviteBoardsTest, AStarRatesWithItsNumberOnceAndThanksForTheFirstRating) {
    actAsTable();
    struct Case {
        int star;
        const char* reported;
        bool storePage;
    };
    // The dividing line runs between 3 and 4 stars: from 4 on the store page opens. A low rating
    // comes first to show that the unlock and the thanks do not depend on a high one.
    const Case cases[] = {{3, "RateUsDone:UnderFiveStars", false},
                          {4, "RateUsDone:FiveStars", true},
                          {1, "RateUsDone:UnderFiveStars", false},
                          {5, "RateUsDone:FiveStars", true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Only the flag is reset. The rating count and the locks carry over, so the thanks missing
        // from later rounds cannot be explained by this flag.
        store().setBool(SettingsKeys::kHasAlreadyRateUs, false);
        // Cleared before the board opens, not after, because the opening sends an event that is
        // expected in the list below.
        host_->clearCalls();
        engine::MessageBus::share()->post("msgShowOptionBoard", RATE);
        BaseBoard* board = BoardStack::share()->getTheLastBoard();
        ASSERT_NE(dynamic_cast<RateBoard*>(board), nullptr);
        step(framesFor(0.3f) + 1);
        // Removes the message that opened the board, which would otherwise stand in front of the
        // tap's own.
        takeMessages();
        ASSERT_NE(star(*board, c.star), nullptr);
        tap(worldCentre(*star(*board, c.star)));
        EXPECT_TRUE(board->isClosing()) << c.star;
        // The first entry comes from the opening and the second from the star, in that order.
        EXPECT_EQ(eventsSent(), (std::vector<std::string>{"RateUsCannel", c.reported})) << c.star;
        EXPECT_EQ(hostCalls("urlView"), c.storePage ? 1u : 0u) << c.star;
        EXPECT_TRUE(store().getBool(SettingsKeys::kHasAlreadyRateUs, false)) << c.star;
        EXPECT_FALSE(cardBacksLocked()) << "unlocked by the first rating";
        // Counts each rating, first or not: after the case with index 2 it is 3.
        EXPECT_EQ(store().getInt(SettingsKeys::kTotalRateNum, 0), static_cast<int>(i) + 1);
        if (i == 0) {
            // The order is part of the check: the request for the thanks board goes out before
            // msgRateSuccess.
            EXPECT_EQ(takeMessages(),
                      (std::vector<Message>{{"msgShowOptionBoard", RATE_SUCCESS}, {"msgRateSuccess", 0}}));
            EXPECT_NE(dynamic_cast<RateSuccessBoard*>(BoardStack::share()->getTheLastBoard()), nullptr)
                << "the thanks open over the table";
            // Closes the thanks directly through its callback, so that the stack is empty at the
            // end of this round too.
            BoardStack::share()->getTheLastBoard()->menuDoneCallBack(nullptr);
        } else {
            EXPECT_TRUE(takeMessages().empty()) << "later ratings show no thanks";
        }
        step(framesFor(0.2f) + 1);
        EXPECT_EQ(BoardStack::share()->size(), 0);
    }
}

TEST_F(RateAndInviteBoardsTest, ClosingTheRatingBoardLeavesThePlayerUnrated) {
    BaseBoard* board = open(RATE);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"RateUsCannel"})
        << "reported before anything is touched";
    step(framesFor(0.3f) + 1);
    tapCloseMenu(*board);
    EXPECT_TRUE(board->isClosing());
    EXPECT_FALSE(store().getBool(SettingsKeys::kHasAlreadyRateUs, false));
    EXPECT_TRUE(cardBacksLocked());
    EXPECT_EQ(hostCalls("urlView"), 0u);
    // Still the single event from the opening: closing adds none of its own.
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"RateUsCannel"});
}

TEST_F(RateAndInviteBoardsTest, AnOpeningIsReportedOnceHoweverOftenTheDeviceTurns) {
    actAsTable();
    ASSERT_NE(open(RATE), nullptr);
    step(framesFor(0.3f) + 1);
    for (int turn = 0; turn < 2; ++turn) {
        // Boards are rebuilt here, so a pointer from before the call may be stale; the test asks
        // the stack for the current one each time.
        BoardStack::share()->refreshBoards();
        ASSERT_NE(dynamic_cast<RateBoard*>(BoardStack::share()->getTheLastBoard()), nullptr)
            << "rebuilt after turn " << turn;
    }
    EXPECT_EQ(eventsSent(), std::vector<std::string>{"RateUsCannel"});
    // Ends this opening for good, so that the next open() counts as a new one and not as another
    // rebuild.
    BoardStack::share()->getTheLastBoard()->menuDoneCallBack(nullptr);
    step(framesFor(0.2f) + 1);
    ASSERT_NE(open(RATE), nullptr);
    // The host's calls were not cleared in between, so the list holds both openings.
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"RateUsCannel", "RateUsCannel"}))
        << "a new opening is reported again";
}

TEST_F(RateAndInviteBoardsTest, TheRatingThanksHaveNoTitleAndAnOkThatCloses) {
    auto* board = dynamic_cast<RateSuccessBoard*>(open(RATE_SUCCESS));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getBackground()->getContentSize(), RateSuccessBoard::kBackgroundSize);
    EXPECT_EQ(board->getTitleBar(), nullptr);
    EXPECT_EQ(board->getTitleLabel(), nullptr);
    // The close menu is still built and merely hidden, which is why it can be looked up by its
    // tag.
    EXPECT_FALSE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    ASSERT_NE(board->getTextLabel(), nullptr);
    EXPECT_EQ(board->getTextLabel()->getString(), Language::shared()->getValue(RateSuccessBoard::kTextKey));
    EXPECT_EQ(board->getTextLabel()->getColor(), kBody);
    engine::MenuItem* ok = menuItem(*board, RateSuccessBoard::kOkMenuTag);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getContentSize(), RateSuccessBoard::kButtonSize);
    EXPECT_EQ(ok->getParent()->getPosition(), (engine::Vec2{0, -0.3f * 320}));
    EXPECT_EQ(BoardWidgets::captionOf(ok)->getString(), "OK");
    step(framesFor(0.3f) + 1);
    tap(worldCentre(*ok));
    EXPECT_TRUE(board->isClosing());
    // The stack is empty straight after the tap, without waiting for the closing to play.
    EXPECT_EQ(BoardStack::share()->size(), 0);
}

TEST_F(RateAndInviteBoardsTest, TheInvitationShowsAFannedHandOfTheBackdropsItUnlocks) {
    auto* board = dynamic_cast<InviteFriendBoard*>(open(INVITE_FRIEND, false));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getBackground()->getContentSize(), InviteFriendBoard::kBackgroundSize);
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_TRUE(board->getTitleLabel()->isVisible());
    struct Preview {
        int id;
        engine::Vec2 where;
        float rotation;
    };
    // Lower than the angles in the list, so the first comparison passes; after it each card must
    // be turned further than the one before: -20, -18, -15.
    float previousRotation = -90;
    for (const Preview& p :
         {Preview{7, {-30, -15}, -20}, Preview{8, {0, -15}, -18}, Preview{9, {30, -20}, -15}}) {
        engine::Node* preview = board->getChildByTag(InviteFriendBoard::kPreviewTagBase + p.id);
        ASSERT_NE(preview, nullptr) << p.id;
        EXPECT_EQ(preview->getPosition(), p.where) << p.id;
        EXPECT_FLOAT_EQ(preview->getRotation(), p.rotation) << p.id;
        // Turning about the middle of the lower edge keeps the feet together and spreads the tops,
        // like cards held in a hand.
        EXPECT_EQ(preview->getAnchorPoint(), (engine::Vec2{0.5f, 0})) << p.id;
        EXPECT_GT(p.rotation, previousRotation);
        previousRotation = p.rotation;
        // Each stands below the title bar, inside the board.
        const engine::Rect box = testing_support::worldRect(*preview);
        const engine::Rect bg = testing_support::worldRect(*board->getBackground());
        EXPECT_TRUE(testing_support::liesInside(box, bg)) << p.id;
        // The card's top edge must stay under the title's lower edge, with one unit of tolerance.
        // The rotated box is measured, so changing an angle can break this as well as changing a
        // position.
        EXPECT_LT(box.origin.y + box.size.height,
                  testing_support::worldRect(*board->getTitleLabel()).origin.y + 1)
            << p.id;
    }
    ASSERT_NE(board->getGiftLabel(), nullptr);
    EXPECT_EQ(board->getGiftLabel()->getString(), InviteFriendBoard::kGiftText);
    EXPECT_EQ(board->getGiftLabel()->getColor(), (engine::Color3B{0, 180, 0}));
    EXPECT_EQ(board->getGiftLabel()->getPosition(), (engine::Vec2{0, -85}));
    EXPECT_FLOAT_EQ(board->getGiftLabel()->getScaleX(), 0.8f);
    // The gift label has to be drawn over the cards; it is compared with the last of them.
    EXPECT_GT(board->getGiftLabel()->getLocalZOrder(),
              board->getChildByTag(InviteFriendBoard::kPreviewTagBase + 9)->getLocalZOrder());
    ASSERT_NE(board->getTextLabel(), nullptr);
    EXPECT_EQ(board->getTextLabel()->getString(), Language::shared()->getValue(InviteFriendBoard::kTextKey));
    EXPECT_EQ(board->getTextLabel()->getPosition(), (engine::Vec2{0, -130}));
    EXPECT_EQ(board->getTextLabel()->getAnchorPoint(), (engine::Vec2{0.5f, 1}));
    engine::MenuItem* invite = menuItem(*board, InviteFriendBoard::kInviteMenuTag);
    ASSERT_NE(invite, nullptr);
    // -350 + 65 = -285, that is 65 above a lower edge at -350.
    EXPECT_EQ(invite->getParent()->getPosition(), (engine::Vec2{0, -350 + 65}));
    EXPECT_EQ(BoardWidgets::captionOf(invite)->getString(), "INVITE");
    EXPECT_LE(BoardWidgets::captionOf(invite)->getScaleX(), 0.7f + 1e-4f);
}

TEST_F(RateAndInviteBoardsTest, InvitingReportsWhereFromAndUnlocksTheBackdropsTheFirstTime) {
    actAsTable();
    struct Case {
        int kind;
        const char* from;  // set before opening; "" for the simple board
        const char* reported;
    };
    // The simple board comes last on purpose of the check: the string set for the round before is
    // still "RootOptionBoard", so "BackDropBoard" cannot have come from it.
    const Case cases[] = {{INVITE_FRIEND, "WinBoard", "InviteFriend:WinBoard"},
                          {INVITE_FRIEND, "RootOptionBoard", "InviteFriend:RootOptionBoard"},
                          {INVITE_FRIEND_SIMPLE, "", "InviteFriend:BackDropBoard"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        host_->clearCalls();
        if (*c.from != '\0') InviteFriendBoard::setResString(c.from);
        BaseBoard* board = open(c.kind);
        ASSERT_NE(board, nullptr);
        step(framesFor(0.3f) + 1);
        // Leaves only the messages of the coming tap for the comparison.
        takeMessages();
        const int tag = c.kind == INVITE_FRIEND ? InviteFriendBoard::kInviteMenuTag
                                                : InviteFriendSimpleBoard::kInviteMenuTag;
        engine::MenuItem* invite = menuItem(*board, tag);
        ASSERT_NE(invite, nullptr);
        tap(worldCentre(*invite));
        EXPECT_TRUE(board->isClosing()) << c.reported;
        EXPECT_EQ(eventsSent(), std::vector<std::string>{c.reported});
        EXPECT_EQ(hostCalls("googleInvite"), 1u) << c.reported;
        // The locks stay open from the first round on, so only that round proves the unlock; the
        // later ones show that nothing locks them again.
        EXPECT_FALSE(backdropsLocked());
        // Goes up with every invitation, while the two messages below are sent for the first
        // alone.
        EXPECT_EQ(store().getInt(SettingsKeys::kTotalInviteNum, 0), static_cast<int>(i) + 1);
        const std::vector<Message> firstTime = {{"msgShowOptionBoard", INVITE_SUCCESS},
                                                {"msgInviteSuccess", 0}};
        EXPECT_EQ(takeMessages(), i == 0 ? firstTime : std::vector<Message>{}) << c.reported;
        // After the closing, whatever is left on the stack is popped, such as the thanks of the
        // first round, so the next board opens on an empty stack.
        step(framesFor(0.2f) + 1);
        while (BoardStack::share()->size() > 0) BoardStack::share()->pop();
    }
}

// A host that put the invitation on the clipboard, or passed it nowhere: the board stays and
// says so, its invite button gone; only the clipboard unlocks the backdrops.
TEST_F(RateAndInviteBoardsTest, AnInvitationNotSharedIsToldOnTheBoardAndUnlocksOnlyWhenCopied) {
    // "failed" has to come before "copied": the locks are not reset between cases, and once a copy
    // has opened the backdrops the check for a failed one could no longer hold.
    const struct {
        const char* answer;
        const char* told;
        bool unlocked;
    } cases[] = {{"failed", "invite_failed", false}, {"copied", "invite_copied", true}};
    for (const auto& c : cases) {
        for (const int kind : {INVITE_FRIEND, INVITE_FRIEND_SIMPLE}) {
            SCOPED_TRACE(std::string(c.answer) + " " + std::to_string(kind));
            // The answer must be in place before the tap, since the board acts on it at once.
            host_->answer("shareInvitation", c.answer);
            BaseBoard* board = open(kind);
            ASSERT_NE(board, nullptr);
            step(framesFor(0.3f) + 1);
            const int tag = kind == INVITE_FRIEND ? InviteFriendBoard::kInviteMenuTag
                                                  : InviteFriendSimpleBoard::kInviteMenuTag;
            tap(worldCentre(*menuItem(*board, tag)));
            // Unlike a shared invitation, the board stays open, because its text now carries the
            // result.
            EXPECT_FALSE(board->isClosing());
            EXPECT_FALSE(board->getChildByTag(tag)->isVisible());
            // The label is reached through the concrete class, so the cast has to follow the kind
            // that was opened.
            const FontLabel* text = kind == INVITE_FRIEND
                                        ? dynamic_cast<InviteFriendBoard*>(board)->getTextLabel()
                                        : dynamic_cast<InviteFriendSimpleBoard*>(board)->getTextLabel();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getString(), Language::shared()->getValue(c.told));
            // For "copied" the first kind opens the backdrops; the second finds them open already.
            EXPECT_EQ(!backdropsLocked(), c.unlocked);
            while (BoardStack::share()->size() > 0) BoardStack::share()->pop();
            // This board did not start closing, so it is taken off its parent by hand before the
            // next one opens.
            board->removeFromParent();
        }
    }
}

TEST_F(RateAndInviteBoardsTest, TheSimpleInvitationCancelsWithoutInviting) {
    auto* board = dynamic_cast<InviteFriendSimpleBoard*>(open(INVITE_FRIEND_SIMPLE));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getBackground()->getContentSize(), InviteFriendSimpleBoard::kBackgroundSize);
    ASSERT_NE(board->getTextLabel(), nullptr);
    // 0.05 * 450 is 22.5 above the centre.
    EXPECT_EQ(board->getTextLabel()->getPosition(), (engine::Vec2{0, 0.05f * 450}));
    EXPECT_FLOAT_EQ(board->getTextLabel()->getScaleX(), 0.6f);
    struct Case {
        int tag;
        float x;
        const char* key;
    };
    // The two buttons mirror each other at 160 left and right of the centre, both at y = -157.5.
    for (const Case& c : {Case{InviteFriendSimpleBoard::kCancelMenuTag, -160, "CANCEL"},
                          Case{InviteFriendSimpleBoard::kInviteMenuTag, 160, "Invite Button"}}) {
        engine::MenuItem* item = menuItem(*board, c.tag);
        ASSERT_NE(item, nullptr) << c.key;
        EXPECT_EQ(item->getParent()->getPosition(), (engine::Vec2{c.x, -0.35f * 450})) << c.key;
        EXPECT_EQ(BoardWidgets::captionOf(item)->getString(),
                  FontLabel::convertFirstLetterToCapital(Language::shared()->getValue(c.key)));
    }
    // Waits for the opening to finish, since the tap aims at where the button is at that moment.
    step(framesFor(0.3f) + 1);
    tap(worldCentre(*menuItem(*board, InviteFriendSimpleBoard::kCancelMenuTag)));
    EXPECT_TRUE(board->isClosing());
    // Cancelling must leave no trace: no host call, no event, and the backdrops still locked.
    EXPECT_EQ(hostCalls("googleInvite"), 0u);
    EXPECT_TRUE(eventsSent().empty());
    EXPECT_TRUE(backdropsLocked());
}
