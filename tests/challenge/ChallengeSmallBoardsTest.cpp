// The help board's four pages and their turning, and the invitation to the day's challenge;
// pictures of both.

#include <algorithm>
#include <string>
#include <vector>

#include "ChallengeBoardFixture.h"
#include "challenge/ChallengeBoards.h"
#include "challenge/DailyChallengeHelpBoard.h"
#include "challenge/InviteDailyChallengeBoard.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/SettingsKeys.h"
#include "screen/FontLabel.h"

namespace {

// The picture items of a board's own menus (not the base close button, not the touch blocker),
// left to right.
std::vector<engine::MenuItem*> ownItems(const BaseBoard& board) {
    // The pointers are borrowed from the board and hold only as long as it keeps these children.
    // Sorting by x makes index 0 the left button and index 1 the right one, whatever order the
    // board added them in.
    std::vector<engine::MenuItem*> items;
    for (const auto& node : board.getChildren()) {
        if (node->getTag() == BaseBoard::kDoneMenuTag) continue;
        if (dynamic_cast<engine::Menu*>(node.get()) == nullptr) continue;
        for (const auto& item : node->getChildren()) {
            if (auto* menuItem = dynamic_cast<engine::MenuItemSprite*>(item.get())) items.push_back(menuItem);
        }
    }
    std::sort(items.begin(), items.end(),
              [](engine::MenuItem* a, engine::MenuItem* b) { return a->getPositionX() < b->getPositionX(); });
    return items;
}

// The labels a board draws itself, in the order they were added.
std::vector<FontLabel*> ownLabels(const engine::Node& node) {
    // Looks at direct children alone, so a label nested deeper, such as one inside a button, is
    // not returned. Callers rely on the order: the invitation's title comes before its text and
    // its captions.
    std::vector<FontLabel*> labels;
    for (const auto& child : node.getChildren()) {
        if (auto* label = dynamic_cast<FontLabel*>(child.get())) labels.push_back(label);
    }
    return labels;
}

}  // namespace

// Opens the two small boards by their ids, with the challenge boards registered and the fixture
// standing in for the table. The open helpers cast to the concrete type, so a board of another
// type comes back as null and fails the test's ASSERT_NE.
class ChallengeSmallBoardsTest : public ChallengeBoardTest {
protected:
    void SetUp() override {
        ChallengeBoardTest::SetUp();
        registerChallengeBoards();
        actAsTable();
    }
    DailyChallengeHelpBoard* openHelp() {
        return dynamic_cast<DailyChallengeHelpBoard*>(open(DAILY_CHALLENGE_HELP));
    }
    InviteDailyChallengeBoard* openInvite() {
        return dynamic_cast<InviteDailyChallengeBoard*>(open(INVITE_DAILY_CHALLENGE));
    }
    static std::string pictureOf(const DailyChallengeHelpBoard& board) {
        const engine::Sprite* picture = board.getPagePicture();
        return picture != nullptr && picture->getTexture() ? picture->getTexture()->key() : "<none>";
    }
    static std::string pageText(const DailyChallengeHelpBoard& board) {
        const engine::Node* node = board.getPageText();
        if (node == nullptr || node->getChildren().empty()) return "<none>";
        auto* label = dynamic_cast<engine::Label*>(node->getChildren().front().get());
        return label != nullptr ? label->getString() : "<none>";
    }
};

TEST_F(ChallengeSmallBoardsTest, TheHelpBoardOpensOnTheStoredPageAndTurnsRound) {
    // Pages run from 0 to 3. A stored number outside that range, above (7) or below (-1), opens
    // the first page.
    const struct {
        int stored;
        int opened;
    } cases[] = {{0, 0}, {2, 2}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store().setInt(SettingsKeys::kLastChallengeHelpIdx, c.stored);
        DailyChallengeHelpBoard* board = openHelp();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getPageIndex(), c.opened);
        EXPECT_EQ(pictureOf(*board), DailyChallengeHelpBoard::pagePicture(c.opened));
        board->removeFromParent();
    }

    // The last row left -1 in the store, so the starting page is set again before the arrows are
    // tried.
    store().setInt(SettingsKeys::kLastChallengeHelpIdx, 0);
    DailyChallengeHelpBoard* board = openHelp();
    // The taps below aim at the arrows' places on the screen, so the board first gets time to
    // finish coming in.
    step(framesFor(0.4f));
    const std::vector<engine::MenuItem*> arrows = ownItems(*board);
    ASSERT_EQ(arrows.size(), 2u);
    tap(worldCentre(*arrows[0]));  // left from the first page: the last
    EXPECT_EQ(board->getPageIndex(), 3);
    // The fallback of -1 is no page number, so reading 3 proves that turning the page wrote the
    // key.
    EXPECT_EQ(store().getInt(SettingsKeys::kLastChallengeHelpIdx, -1), 3);
    EXPECT_EQ(pictureOf(*board), "Pic/Img-DaliyGuide04.png");
    tap(worldCentre(*arrows[1]));  // right from the last: the first
    EXPECT_EQ(board->getPageIndex(), 0);
    tap(worldCentre(*arrows[1]));
    EXPECT_EQ(board->getPageIndex(), 1);
    EXPECT_EQ(store().getInt(SettingsKeys::kLastChallengeHelpIdx, -1), 1);
    // One picture and one text at a time.
    int pictures = 0;
    // Three turns have been made by now; a picture left behind by an earlier page would raise the
    // count above one.
    for (const auto& node : board->getChildren()) {
        if (dynamic_cast<engine::Sprite*>(node.get()) != nullptr) ++pictures;
    }
    EXPECT_EQ(pictures, 1);
}

TEST_F(ChallengeSmallBoardsTest, AHelpPageShowsItsTextWithoutColourMarksAndItsPictureInPlace) {
    store().setInt(SettingsKeys::kLastChallengeHelpIdx, 1);
    DailyChallengeHelpBoard* board = openHelp();
    ASSERT_NE(board, nullptr);
    const std::string expected = FontLabel::filterColorSign(Language::shared()->getValue(
        "[000000]Beating any deal on the challenge will earn you a [ffaa00]crown[-] for that day.[-]"));
    // Two empty strings would compare equal and let the next check pass without any text.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(pageText(*board), expected);
    // The expected text went through the same filter as the label may have, so equality alone
    // would miss a filter that does nothing. Looking for a bracket does not depend on it.
    EXPECT_EQ(pageText(*board).find('['), std::string::npos);

    const engine::Size bg = DailyChallengeHelpBoard::kBackgroundSize;
    EXPECT_EQ(board->getBackground()->getContentSize(), bg);
    const engine::Sprite* picture = board->getPagePicture();
    EXPECT_EQ(picture->getPosition(), (engine::Vec2{0, -0.2f * bg.height}));
    EXPECT_NEAR(picture->getContentSize().height * picture->getScaleY(), 0.4f * bg.height, 1e-3);
    const engine::Node* text = board->getPageText();
    // With the board's origin in its centre, the text starts 2.5% of the width in from the left
    // edge and 1.1 * 115 = 126.5 units below the top. The anchor checked below is the label's
    // upper left corner, so the text grows right and down from there.
    EXPECT_EQ(text->getPosition(), (engine::Vec2{-0.475f * bg.width, 0.5f * bg.height - 1.1f * 115}));
    auto* label = dynamic_cast<engine::Label*>(text->getChildren().front().get());
    EXPECT_EQ(label->getAnchorPoint(), (engine::Vec2{0, 1}));
    EXPECT_EQ(label->getColor(), DailyChallengeHelpBoard::kTextColor);
    EXPECT_FLOAT_EQ(label->getScaleX(), DailyChallengeHelpBoard::kTextScale);
    // The title bar is hidden; the title and the close button stay.
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_TRUE(board->getTitleLabel()->isVisible());
    EXPECT_TRUE(board->getChildByTag(BaseBoard::kDoneMenuTag)->isVisible());
    step(framesFor(0.4f));
    EXPECT_FALSE(savePicture("daily-help-port.png", 720, 1280).empty());
}

TEST_F(ChallengeSmallBoardsTest, TheInvitationsLaterClosesAndItsOkAsksForTheChallenge) {
    InviteDailyChallengeBoard* board = openInvite();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getBackground()->getContentSize(), InviteDailyChallengeBoard::kBackgroundSize);
    EXPECT_FALSE(board->getTitleBar()->isVisible());
    EXPECT_TRUE(board->getTitleLabel()->isVisible());
    const std::vector<FontLabel*> labels = ownLabels(*board);
    ASSERT_EQ(labels.size(), 4u);  // the title, the text and the two captions
    EXPECT_EQ(labels[1]->getString(), Language::shared()->getValue("New Daily Challenge is ready."));
    EXPECT_EQ(labels[1]->getPosition(), (engine::Vec2{0, 0.05f * 450}));
    EXPECT_EQ(labels[2]->getString(), Language::shared()->getValue("Later"));
    EXPECT_EQ(labels[3]->getString(), Language::shared()->getValue("OK"));
    step(framesFor(0.4f));
    EXPECT_FALSE(savePicture("daily-invite-port.png", 720, 1280).empty());

    std::vector<engine::MenuItem*> buttons = ownItems(*board);
    ASSERT_EQ(buttons.size(), 2u);
    // The buttons mirror each other: x is -160 and 160, y is -157.5 for both. Index 0 is the left
    // one, tapped first below.
    EXPECT_EQ(buttons[0]->getPosition(), (engine::Vec2{-0.25f * 640, -0.35f * 450}));
    EXPECT_EQ(buttons[1]->getPosition(), (engine::Vec2{0.25f * 640, -0.35f * 450}));
    EXPECT_EQ(buttons[0]->getContentSize(), InviteDailyChallengeBoard::kButtonSize);
    // Empties the record of messages from the opening, so that the check after the tap sees what
    // the tap itself sent.
    takeMessages();
    tap(worldCentre(*buttons[0]));
    // The board leaves the stack with the tap, while its node stays on the table until the closing
    // movement has run. The child count is therefore checked only after more frames.
    EXPECT_EQ(BoardStack::share()->size(), 0);
    EXPECT_TRUE(takeMessages().empty());
    step(framesFor(0.3f));
    EXPECT_EQ(table_->getChildrenCount(), 0u);

    board = openInvite();
    step(framesFor(0.4f));
    // The first board has gone, and its buttons with it, so the pointers are fetched again from
    // the new board.
    buttons = ownItems(*board);
    takeMessages();
    std::vector<std::string> connects;
    engine::MessageBus::share()->addObserver(this, "msgConnectNetwork",
                                             [&connects](intptr_t) { connects.push_back("connect"); });
    tap(worldCentre(*buttons[1]));
    EXPECT_EQ(BoardStack::share()->size(), 0);
    EXPECT_EQ(connects.size(), 1u);
    // The node is still on the table during its closing movement and can be hit; a second tap must
    // not ask for the connection twice.
    tap(worldCentre(*buttons[1]));  // already leaving
    EXPECT_EQ(connects.size(), 1u);
}

TEST_F(ChallengeSmallBoardsTest, TheHelpButtonsBoardOpensOverTheChallengeBoard) {
    setChallengeToday("2017-03-10");
    ASSERT_NE(open(DAILY_CHALLENGE), nullptr);
    step(framesFor(0.7f));
    // Posts the message that the challenge board's help button sends, so the help board opens by
    // that route and not through open(). The stack then holds both, with the help board on top.
    engine::MessageBus::share()->post("msgShowOptionBoard", DAILY_CHALLENGE_HELP);
    ASSERT_EQ(BoardStack::share()->size(), 2);
    EXPECT_NE(dynamic_cast<DailyChallengeHelpBoard*>(BoardStack::share()->getTheLastBoard()), nullptr);
    step(framesFor(0.4f));
    EXPECT_FALSE(savePicture("daily-help-over-board-port.png", 720, 1280).empty());
}
