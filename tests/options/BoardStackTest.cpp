// The board framework: opening with and without the slide-in, the kinds that show nothing, the
// fit to the window in both orientations, the generic close, the stack under closes, turns and
// boards that go away, the title bar and its close button, and the touch blocker.

#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/ui/Button.h"
#include "screen/FontLabel.h"

namespace {

// A board of the framework with nothing of its own.
class PlainBoard : public BaseBoard {
public:
    // The kind reaches the board only through init, so a refused init gives null and the local
    // reference lets go of the half-built board.
    static engine::RefPtr<BaseBoard> create(BoardKind type) {
        auto board = engine::makeRef<PlainBoard>();
        if (!board->init(type)) return nullptr;
        return board;
    }
};

// Looks up the menu by its tag and takes its first child as the close button. The result is null
// when the menu is missing, has no children or starts with something other than a MenuItem, so
// callers check it before they tap.
engine::MenuItem* closeItemOf(const BaseBoard& board) {
    engine::Node* menu = board.getChildByTag(BaseBoard::kDoneMenuTag);
    if (menu == nullptr || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::MenuItem*>(menu->getChildren().front().get());
}

}  // namespace

class BoardStackTest : public BoardTest {
protected:
    // Plain boards stand in for the boards of these kinds.
    void usePlainBoards(std::initializer_list<BoardKind> kinds) {
        // The factory runs later, when a board is opened, so it captures the kind by value; a
        // reference to the loop variable would dangle by then. Its bool argument is ignored, and
        // the same plain board comes back for either value.
        for (BoardKind kind : kinds) {
            replaceBoard(kind, [kind](bool) { return PlainBoard::create(kind); });
        }
    }
};

// In the 720x1280 window the board starts centred on the top edge, at y 1280, and comes to rest at
// 1280 / 2 = 640. The slide is stepped in two halves of 0.15 s, so after 0.3 s no action may still
// be running.
TEST_F(BoardStackTest, OpeningSlidesTheBoardFromTheTopEdgeToTheMiddleWithItsSound) {
    usePlainBoards({ROOT_OPTION});
    engine::RefPtr<BaseBoard> board = open(ROOT_OPTION);
    ASSERT_TRUE(board);
    EXPECT_EQ(manager().size(), 1);
    EXPECT_EQ(manager().getTheLastBoard(), board.get());
    EXPECT_EQ(board->getParent(), table_.get());
    EXPECT_EQ(board->getLocalZOrder(), BoardStack::kBoardZ);
    EXPECT_EQ(board->getPosition(), (engine::Vec2{360, 1280}));
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sound/main_menu_slide_in-wav.wav"});
    EXPECT_EQ(hostCalls("hideBanner"), 1u);
    EXPECT_EQ(hostCalls("tryToHideMoreGameIcon"), 1u);

    // Halfway, the board only has to have left the edge and not be standing at 640. The check does
    // not say on which side of the middle it is, so a movement that overshoots and comes back
    // passes too.
    step(framesFor(0.15f));
    EXPECT_LT(board->getPositionY(), 1280);
    EXPECT_NE(board->getPositionY(), 640);
    step(framesFor(0.15f));
    EXPECT_NEAR(board->getPositionX(), 360, 1e-3);
    EXPECT_NEAR(board->getPositionY(), 640, 1e-3);
    EXPECT_EQ(board->getNumberOfRunningActions(), 0u);
}

TEST_F(BoardStackTest, WithoutEffectTheBoardStandsAtRestAtOnceInSilence) {
    usePlainBoards({BACK_DROP});
    BaseBoard* board = open(BACK_DROP, false);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(manager().getTheLastBoard(), board);
    EXPECT_EQ(board->getPosition(), (engine::Vec2{360, 640}));
    EXPECT_EQ(board->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(hostCalls("hideBanner"), 1u);
    // The banner is hidden on both ways of opening, but the icon is left alone when the board
    // appears without its effect.
    EXPECT_EQ(hostCalls("tryToHideMoreGameIcon"), 0u);
}

TEST_F(BoardStackTest, KindsWithoutABoardShowNothing) {
    usePlainBoards({OTHER_RATE});
    struct Case {
        intptr_t kind;
        bool withEffect;
    };
    // Outside the kinds; the other rating board is never rebuilt after a turn; the statistics
    // board is not part of the framework (no factory here).
    for (const Case& c : {Case{kBoardKindCount, true}, Case{-1, true}, Case{1000, false},
                          Case{OTHER_RATE, false}, Case{STATISTICS, true}}) {
        // Goes straight to openBoard, whose kind is a plain integer, because -1 and 1000 are not
        // values of BoardKind. Size and child count are checked too, since a refused kind must
        // leave neither an entry on the stack nor a node on the table.
        EXPECT_EQ(BoardStack::share()->openBoard(c.kind, c.withEffect, table_.get()), nullptr) << c.kind;
        EXPECT_EQ(manager().size(), 0) << c.kind;
        EXPECT_EQ(table_->getChildrenCount(), 0u) << c.kind;
    }
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(hostCalls("hideBanner"), 0u);
    // With the effect the other rating board does open.
    EXPECT_NE(open(OTHER_RATE, true), nullptr);
}

// The expected scale is the smaller of the two ratios to 720x1280, or to 1280x720 in landscape. A
// 720x1080 window gives min(720 / 720, 1080 / 1280) = 0.84375, and 1280x960 gives min(1, 960 /
// 720) = 1. The offset stays 120 at these scales, so it is not multiplied by them.
TEST_F(BoardStackTest, ScaleAndOffsetFitTheWindowInBothOrientations) {
    usePlainBoards({ROOT_OPTION});
    struct Case {
        float width, height;
        bool portrait;
        float scale, offset;
        engine::Vec2 rest;
    };
    const Case cases[] = {
        {720, 1280, true, 1.0f, 120, {360, 640}},
        {720, 1600, true, 1.0f, 120, {360, 800}},  // the width ratio is the smaller
        {720, 1080, true, 0.84375f, 120, {360, 540}},
        {1280, 720, false, 1.0f, 120, {640, 360}},
        {1280, 640, false, 640.0f / 720.0f, 120, {640, 320}},
        {1280, 960, false, 1.0f, 120, {640, 480}},
    };
    for (const Case& c : cases) {
        // The window has to be set before the board opens, because the board takes its scale,
        // background and resting place from the window it is opened in.
        useWindow(c.width, c.height, c.portrait);
        EXPECT_FLOAT_EQ(BoardStack::boardScale(), c.scale) << c.width << "x" << c.height;
        BaseBoard* board = open(ROOT_OPTION, false);
        ASSERT_NE(board, nullptr);
        EXPECT_FLOAT_EQ(board->getScale(), c.scale);
        // The background covers the window at the board's scale, whatever the window's shape.
        EXPECT_NEAR(board->getBgSize().width, c.width, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(board->getBgSize().height, c.height, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(manager().getOffsetY(board), c.offset, 1e-3) << c.width << "x" << c.height;
        EXPECT_EQ(board->getPosition(), c.rest);
        // Taking the board off the table also takes it off the stack, so the next window starts
        // with an empty one.
        board->removeFromParent();
    }
    EXPECT_EQ(manager().getOffsetY(nullptr), 0);
}

// The board rests at half the window height and leaves to a point below the bottom edge. With the
// offset of 120, a height of 1280 gives -(640 + 120) = -760 and 1080 gives -(540 + 120) = -660; in
// landscape the offset is not added, so 720 gives -360.
TEST_F(BoardStackTest, TheCloseButtonDropsTheBoardOutThroughTheBottom) {
    usePlainBoards({ROOT_OPTION});
    struct Case {
        float width, height;
        bool portrait;
        float targetY;
    };
    // Portrait: half the window and the offset below the bottom edge; landscape: half the window.
    for (const Case& c :
         {Case{720, 1280, true, -760}, Case{720, 1080, true, -660}, Case{1280, 720, false, -360}}) {
        useWindow(c.width, c.height, c.portrait);
        // Held by a reference because the table drops the board at the end of the exit, and its
        // position is still read after that.
        engine::RefPtr<BaseBoard> board = open(ROOT_OPTION, false);
        ASSERT_TRUE(board);
        // Reading the sounds also empties the record, so the check after the tap sees only what
        // the close itself plays.
        takeSounds();
        engine::MenuItem* close = closeItemOf(*board);
        ASSERT_NE(close, nullptr);
        tap(worldCentre(*close));
        EXPECT_TRUE(board->isClosing());
        // The board is off the stack as soon as the button is tapped, while it stays a child of
        // the table until the movement is over. Code that asks the stack for the top board
        // therefore does not meet one that is leaving.
        EXPECT_EQ(manager().size(), 0);
        EXPECT_EQ(takeSounds(), std::vector<std::string>{"sound/main_menu_slide_out-wav.wav"});
        step(framesFor(0.1f));
        EXPECT_EQ(board->getParent(), table_.get()) << "still leaving";
        EXPECT_LT(board->getPositionY(), c.height * 0.5f);
        // The exit takes 0.2 s. The extra frame leaves room for the removal that follows the last
        // bit of movement.
        step(framesFor(0.1f) + 1);
        EXPECT_EQ(board->getParent(), nullptr);
        EXPECT_NEAR(board->getPositionX(), c.width * 0.5f, 1e-3);
        EXPECT_NEAR(board->getPositionY(), c.targetY, 1e-3) << c.width << "x" << c.height;
    }
}

// In portrait the rest is 640 + 90 = 730, and the exit ends at -(640 + 120 + 90) = -850 instead of
// the -760 of the root options board. In landscape both values are the plain ones, 360 and -360.
TEST_F(BoardStackTest, TheWinBoardRestsAndLeaves90HigherInPortraitOnly) {
    usePlainBoards({WIN});
    struct Case {
        float width, height;
        bool portrait;
        engine::Vec2 rest;
        float targetY;
    };
    for (const Case& c :
         {Case{720, 1280, true, {360, 730}, -850}, Case{1280, 720, false, {640, 360}, -360}}) {
        useWindow(c.width, c.height, c.portrait);
        engine::RefPtr<BaseBoard> board = open(WIN);
        ASSERT_TRUE(board);
        // The slide-in has to finish before the close, so that the resting height can be read and
        // the exit starts from there.
        step(framesFor(0.3f));
        EXPECT_NEAR(board->getPositionY(), c.rest.y, 1e-3);
        board->menuDoneCallBack(nullptr);
        step(framesFor(0.2f) + 1);
        EXPECT_EQ(board->getParent(), nullptr);
        EXPECT_NEAR(board->getPositionY(), c.targetY, 1e-3);
    }
}

// The close is called directly with a null sender, as the back button has no menu item to pass.
// The second call has to come before the exit is stepped to its end: until then the table still
// holds the backdrop board, and the plain pointer stays valid.
TEST_F(BoardStackTest, TheBackButtonClosesOnlyTheTopBoardAndASecondCloseOfItNothingMore) {
    usePlainBoards({ROOT_OPTION, BACK_DROP});
    BaseBoard* root = open(ROOT_OPTION);
    BaseBoard* backdrop = open(BACK_DROP);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(manager().size(), 2);
    step(framesFor(0.3f));

    manager().getTheLastBoard()->menuDoneCallBack(nullptr);
    EXPECT_EQ(manager().size(), 1);
    EXPECT_EQ(manager().getTheLastBoard(), root);
    // Pressed again while it is still leaving: the root options board stays on the stack.
    backdrop->menuDoneCallBack(nullptr);
    EXPECT_EQ(manager().getTheLastBoard(), root);
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(manager().getBoards(), std::vector<BaseBoard*>{root});
    EXPECT_EQ(root->getParent(), table_.get());
    EXPECT_NEAR(root->getPositionY(), 640, 1e-3);
}

// The older board closes while the newer one is on top. A close that simply popped the last entry
// would drop the rate board here and keep the win board, so the entry has to be found by the board
// itself.
TEST_F(BoardStackTest, ABoardThatClosesUnderANewerOneLeavesTheNewerOneOnTheStack) {
    usePlainBoards({WIN, RATE});
    BaseBoard* win = open(WIN);
    BaseBoard* rate = open(RATE);
    win->menuDoneCallBack(nullptr);
    EXPECT_EQ(manager().getBoards(), std::vector<BaseBoard*>{rate});
}

// Clearing the table bypasses menuDoneCallBack. The stack hands out plain pointers, so a board
// that goes away with its parent has to leave the stack as well, or getTheLastBoard would return a
// destroyed one.
TEST_F(BoardStackTest, ABoardRemovedWithoutItsCloseLeavesTheStack) {
    usePlainBoards({ROOT_OPTION, BACK_DROP});
    open(ROOT_OPTION);
    open(BACK_DROP);
    table_->removeAllChildren();
    EXPECT_EQ(manager().size(), 0);
    EXPECT_EQ(manager().getTheLastBoard(), nullptr);
}

// refreshBoards posts one message per board with its kind, the older board first, and that order
// decides the new stack. The boards are replaced rather than adjusted, which the parent, pointer
// and background checks show from different sides.
TEST_F(BoardStackTest, TurningTheDeviceRebuildsEveryBoardInItsOrderWithoutSound) {
    usePlainBoards({ROOT_OPTION, LANGUAGE_SELECT});
    actAsTable();
    // These references keep the old boards alive after the turn. Without them a new board could be
    // given the freed address of an old one, and comparing pointers would prove nothing.
    engine::RefPtr<BaseBoard> root = open(ROOT_OPTION);
    engine::RefPtr<BaseBoard> language = open(LANGUAGE_SELECT);
    step(framesFor(0.3f));
    takeSounds();
    takeMessages();
    // This count runs on through the test, so the value from before the turn is kept; the rebuild
    // must not add to it.
    const size_t iconHides = hostCalls("tryToHideMoreGameIcon");

    setHostPortrait(false);
    manager().refreshBoards();

    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoardWithOutEffect", ROOT_OPTION},
                                                    {"msgShowOptionBoardWithOutEffect", LANGUAGE_SELECT}}));
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(language->getParent(), nullptr);
    // An assertion that ends the test, because the two entries are indexed right below.
    ASSERT_EQ(manager().size(), 2);
    const std::vector<BaseBoard*> rebuilt = manager().getBoards();
    EXPECT_EQ(rebuilt[0]->getOptionBoardType(), ROOT_OPTION);
    EXPECT_EQ(rebuilt[1]->getOptionBoardType(), LANGUAGE_SELECT);
    for (BaseBoard* board : rebuilt) {
        EXPECT_NE(board, root.get());
        EXPECT_EQ(board->getParent(), table_.get());
        EXPECT_EQ(board->getPosition(), (engine::Vec2{640, 360}));
        EXPECT_EQ(board->getBackground()->getContentSize(), (engine::Size{1280, 720}));
    }
    // The newer board is still drawn above the older one.
    const auto& children = table_->getChildren();
    EXPECT_EQ(children.back().get(), rebuilt[1]);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(hostCalls("tryToHideMoreGameIcon"), iconHides);

    manager().refreshBoards();  // and again, with nothing lost
    EXPECT_EQ(manager().size(), 2);
}

TEST_F(BoardStackTest, RefreshingAnEmptyStackPostsNothing) {
    manager().refreshBoards();
    EXPECT_TRUE(takeMessages().empty());
}

// The bar is 115 high and centred at 582.5, so its top edge lies at 582.5 + 57.5 = 640, half of
// the 1280 high background. Its right end is at -3 + 717 / 2 = 355.5, where the close button has
// to end too.
TEST_F(BoardStackTest, TheTitleBarSpansTheTopOfTheBackgroundWithTheCloseButtonAtItsEnd) {
    usePlainBoards({ROOT_OPTION, HOW_TO_PLAY});
    struct Case {
        BoardKind kind;
        std::string title;
    };
    for (const Case& c : {Case{ROOT_OPTION, "OPTIONS"}, Case{HOW_TO_PLAY, "HOW TO PLAY"}}) {
        BaseBoard* board = open(c.kind, false);
        ASSERT_NE(board, nullptr);
        engine::NineSliceSprite* bar = board->getTitleBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getContentSize(), (engine::Size{717, 115}));
        EXPECT_EQ(bar->getPosition(), (engine::Vec2{-3, 582.5f}));
        FontLabel* label = board->getTitleLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.title);
        EXPECT_EQ(label->getPosition(), bar->getPosition());
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_TRUE(label->isShadowEnabled());
        // The limit counts in the label's own units, before scaling. The 717 - 172.5 = 544.5 left
        // for the title therefore becomes 544.5 / 0.7, about 777.86.
        EXPECT_NEAR(label->getMaxLineWidth(), (717 - 172.5f) / 0.7f, 1e-3);

        engine::Node* menu = board->getChildByTag(BaseBoard::kDoneMenuTag);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->getLocalZOrder(), BaseBoard::kDoneMenuZ);
        engine::MenuItem* close = closeItemOf(*board);
        ASSERT_NE(close, nullptr);
        const engine::Rect box = close->getBoundingBox();
        EXPECT_NEAR(box.size.height, 110, 1e-3);
        EXPECT_NEAR(box.origin.x + box.size.width, -3 + 717 / 2.0f, 1e-3) << "flush with the bar's right end";
        EXPECT_NEAR(close->getPositionY(), 582.5f, 1e-3);
        board->removeFromParent();
    }
}

TEST_F(BoardStackTest, TitleScaleDependsOnTheBoardAndTheLanguage) {
    usePlainBoards({ROOT_OPTION, BACK_DROP, DAILY_CHALLENGE, DAILY_CHALLENGE_HELP});
    struct Case {
        BoardKind kind;
        int language;
        float scale;
    };
    const Case cases[] = {
        {ROOT_OPTION, 1, 0.7f},           {ROOT_OPTION, 7, 1.0f},      {BACK_DROP, 7, 0.7f},
        {DAILY_CHALLENGE_HELP, 9, 0.45f}, {DAILY_CHALLENGE, 9, 0.5f},  {ROOT_OPTION, 9, 0.7f},
        {DAILY_CHALLENGE_HELP, 10, 0.5f}, {DAILY_CHALLENGE, 10, 0.7f}, {DAILY_CHALLENGE_HELP, 1, 0.7f},
    };
    for (const Case& c : cases) {
        // Chosen before the board opens, so that the title is built in this language.
        useLanguage(c.language);
        BaseBoard* board = open(c.kind, false);
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->getTitleLabel(), nullptr);
        EXPECT_FLOAT_EQ(board->getTitleLabel()->getScale(), c.scale) << c.kind << " in " << c.language;
        board->removeFromParent();
    }
}

TEST_F(BoardStackTest, NothingBelowAnOpenBoardHearsATouch) {
    usePlainBoards({ROOT_OPTION});
    auto button = engine::Button::create("Pic/UI_Button_Blue.png");
    ASSERT_TRUE(button);
    button->setPosition(360, 300);
    int touched = 0;
    // Counts touch events of any type, so one tap may add more than one; the checks ask only for
    // some or none.
    button->addTouchEventListener([&](engine::Ref*, engine::TouchEventType) { ++touched; });
    table_->addChild(button);
    // A first tap without a board proves that the button can be reached at this point. Without it,
    // a count of zero under the board could just as well mean that the tap missed.
    tap({360, 300});
    EXPECT_GT(touched, 0) << "the button hears taps of its own";
    touched = 0;

    open(ROOT_OPTION, false);
    tap({360, 300});
    tap({20, 20});
    EXPECT_EQ(touched, 0);
}
