// The play board: its items and the grey replay, the pop-in times, the opening and closing on the
// table, and the table's own path from the play button to the board.

#include <cmath>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/TextureCache.h"
#include "game/SettingsKeys.h"
#include "platform/TempDir.h"
#include "screen/FontLabel.h"
#include "screen/Language.h"
#include "shell/AppDelegate.h"
#include "shell/BottomMenuNode.h"
#include "shell/PlayBoard.h"
#include "table/TableScene.h"

namespace {

// Gives nullptr when the board has no menu under that tag, when the menu is empty, or when its
// first child is not a MenuItemSprite, so callers check the result before using it.
engine::MenuItemSprite* itemOf(const PlayBoard& board, int i) {
    engine::Node* menu = board.getChildByTag(PlayBoard::kMenuTagBase + i);
    if (menu == nullptr || menu->getChildren().empty()) return nullptr;
    return dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().front().get());
}

// Identifies a picture by its texture's key. A null node, a node of another type or a slice
// without a texture gives an empty string, so a comparison with a picture path fails instead of
// crashing.
std::string pictureOf(const engine::Node* node) {
    const auto* slice = dynamic_cast<const engine::NineSliceSprite*>(node);
    return slice && slice->getTexture() ? slice->getTexture()->key() : std::string();
}

}  // namespace

class PlayBoardTest : public ShellTest {
protected:
    // Adds the board straight to the scene instead of going through createOnTable. The scene's
    // reference keeps the board alive after the local one is gone, so a test that reads the board
    // after its close must hold a RefPtr of its own.
    PlayBoard* open(bool replayWanted, bool withEffect) {
        auto board = PlayBoard::create(replayWanted, withEffect);
        if (!board) return nullptr;
        board->setPosition(360, 640);
        scene_->addChild(board, PlayBoard::kZ, PlayBoard::kTag);
        return board.get();
    }
    // The board's item i, tapped in the middle.
    void tapItem(const PlayBoard& board, int i) {
        const engine::MenuItemSprite* item = itemOf(board, i);
        // A fatal assertion needs a function returning void and leaves this helper alone: after a
        // failure here the calling test still goes on to its next line.
        ASSERT_NE(item, nullptr) << i;
        tap(worldCentre(*item));
    }
};

TEST_F(PlayBoardTest, ReplayIsAllowedOnlyOnATableWithCardsAfterAGameWasPlayed) {
    struct Case {
        bool wanted;
        int played;
        bool allowed;
    };
    // Wanted with no game played, and not wanted with three played, are both refused, so neither
    // condition is enough by itself. The count is stored before the board is created.
    for (const Case& c : {Case{true, 0, false}, Case{false, 3, false}, Case{true, 1, true}}) {
        store().setInt(SettingsKeys::kTotalPlayNum, c.played);
        auto board = PlayBoard::create(c.wanted, false);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->isReplayAllowed(), c.allowed) << c.wanted << " " << c.played;
        const engine::MenuItemSprite* replay = itemOf(*board, 2);
        ASSERT_NE(replay, nullptr);
        EXPECT_EQ(replay->hasCallback(), c.allowed);
        // Compares two booleans, so it checks both ways: the grey picture must be there when
        // replay is refused and must be absent when it is allowed.
        EXPECT_EQ(pictureOf(replay->getNormalImage()) == "Pic/UI-Button-Grey-Press.png", !c.allowed);
    }
}

TEST_F(PlayBoardTest, TheGreyReplayDoesNothingWhileTheOtherItemsCloseTheBoardAndAct) {
    // With no game played, replay stays refused even though open() asks for it below, which is
    // what makes item 2 the grey one.
    store().setInt(SettingsKeys::kTotalPlayNum, 0);
    struct Case {
        int item;
        std::vector<Message> messages;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {0, {{"msgNewGame", 0}}, {"ClickPlayBoardNewGameButton"}},
        {1, {{"msgWinDealGame", 0}}, {"ClickPlayBoardWinDealButton"}},
        {2, {}, {}},
        {3, {{"msgShowOptionBoard", 4}}, {"ClickStatisticsButton"}},
    };
    for (const Case& c : cases) {
        PlayBoard* board = open(true, false);
        ASSERT_NE(board, nullptr);
        step(1);
        // Empties the records of messages, sounds and host calls left by the opening, so that the
        // comparisons below see what the tap caused and nothing from the previous round.
        takeMessages();
        takeSounds();
        host_->clearCalls();
        tapItem(*board, c.item);
        EXPECT_EQ(takeMessages(), c.messages) << "item " << c.item;
        EXPECT_EQ(eventsSent(), c.events) << "item " << c.item;
        EXPECT_EQ(board->isClosing(), c.item != 2) << "item " << c.item;
        // Takes the board away without waiting for its close. The board of item 2 is not closing
        // at all and would otherwise still be in the scene, under the same tag, when the next
        // round opens its own.
        board->removeFromParent();
    }
}

TEST_F(PlayBoardTest, ItemsPopInOneAfterAnotherAndEndWithCaptionsAtSevenTenths) {
    PlayBoard* board = open(true, true);
    ASSERT_NE(board, nullptr);
    const auto menu = [&](int k) { return board->getChildByTag(PlayBoard::kMenuTagBase + k); };
    const auto caption = [&](int k) { return board->getChildByTag(PlayBoard::kCaptionTagBase + k); };
    for (int k = 0; k < PlayBoard::kItemCount; ++k) {
        EXPECT_FALSE(menu(k)->isVisible()) << k;
        EXPECT_FLOAT_EQ(caption(k)->getScale(), 0.05f) << k;
        EXPECT_EQ(caption(k)->getPosition(), menu(k)->getPosition()) << k;
        // The items stand 110 units apart from the top down: 180, 70, -40 and -150 for k from 0 to
        // 3.
        EXPECT_FLOAT_EQ(menu(k)->getPositionY(), 180 - 110 * k) << k;
    }
    // Frames run so far. The delays count from the opening, so each wait has to subtract what
    // earlier rounds used.
    int stepped = 0;
    for (int k = 0; k < PlayBoard::kItemCount; ++k) {
        const int due = framesFor(PlayBoard::itemDelay(k));
        // Stops one frame before the item is due, and the two frames further down pass that
        // moment. If an item were due at frame 12, this would step 11 and end at 13; with the next
        // due at 18 it would step 18 - 1 - 13 = 4, to frame 17. Delays must therefore lie at least
        // two frames apart, or the count turns negative.
        step(due - 1 - stepped);
        EXPECT_FALSE(menu(k)->isVisible())
            << "item " << k << " came before " << PlayBoard::itemDelay(k) << " s";
        step(2);
        stepped = due + 1;
        EXPECT_TRUE(menu(k)->isVisible()) << k;
        EXPECT_TRUE(caption(k)->isVisible()) << k;
        if (k + 1 < PlayBoard::kItemCount) {
            EXPECT_FALSE(menu(k + 1)->isVisible()) << k + 1;
        }
    }
    // The last caption has only begun to grow when the loop ends, so its 0.2 s pop-in has to run
    // out before the final scales are compared.
    step(framesFor(0.2f) + 1);
    for (int k = 0; k < PlayBoard::kItemCount; ++k) EXPECT_NEAR(caption(k)->getScale(), 0.7f, 1e-3) << k;
}

TEST_F(PlayBoardTest, CaptionsAreTheItemsTextsInCapitalsFittedToTheItem) {
    PlayBoard* board = open(true, false);
    ASSERT_NE(board, nullptr);
    const char* texts[] = {"NEW GAME", "WINNING DEAL", "REPLAY", "STATISTICS"};
    for (int k = 0; k < PlayBoard::kItemCount; ++k) {
        auto* label = dynamic_cast<FontLabel*>(board->getChildByTag(PlayBoard::kCaptionTagBase + k));
        ASSERT_NE(label, nullptr) << k;
        EXPECT_EQ(label->getString(), texts[k]);
        EXPECT_LE(label->getScale(), 0.7f);
        // The scaled caption may fill 95% of the 450-unit item: 427.5 units, with half a unit of
        // tolerance. At the full scale of 0.7 that leaves room for a text about 610 units wide; a
        // wider one needs a smaller scale.
        EXPECT_LE(label->getContentSize().width * label->getScale(), 0.95f * 450 + 0.5f) << texts[k];
    }
}

TEST_F(PlayBoardTest, ABoardWithoutItsPicturesIsStillClosedByATap) {
    testing_support::TempDir empty;
    engine::FileSystem::share()->setResourceRoot(empty.path());
    // Pictures cached by earlier tests would still be found without their files, so the cache is
    // emptied after the root is moved to the empty folder.
    engine::TextureCache::share()->removeAllTextures();
    PlayBoard* board = open(true, true);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getChildByTag(PlayBoard::kMenuTagBase), nullptr) << "no items without a background";
    tap({30, 30});
    EXPECT_TRUE(board->isClosing());
    // The file system and the texture cache are shared by the whole process. The root is put back
    // first, then the cache is emptied again, so that later tests load their pictures from the
    // real folder.
    engine::FileSystem::share()->setResourceRoot(PYRAMID_RESOURCE_DIR);
    engine::TextureCache::share()->removeAllTextures();
}

TEST_F(PlayBoardTest, ALongCaptionPopsInToTheScaleThatFitsItsItem) {
    // Indonesian: "PERMAINAN PASTI MENANG" is wider than its item at 0.7.
    store().setBool(SettingsKeys::kHasAlreadySelectLanguage, true);
    Language::shared()->selectLanguage(10);
    PlayBoard* board = open(true, true);
    ASSERT_NE(board, nullptr);
    // Item 3 is the last to appear, so its delay plus the 0.2 s pop-in, with two spare frames,
    // leaves all four captions at their final scale.
    step(framesFor(PlayBoard::itemDelay(3) + 0.2f) + 2);
    bool anySmaller = false;
    for (int k = 0; k < PlayBoard::kItemCount; ++k) {
        auto* label = dynamic_cast<FontLabel*>(board->getChildByTag(PlayBoard::kCaptionTagBase + k));
        ASSERT_NE(label, nullptr) << k;
        EXPECT_NEAR(label->getScale(), board->getCaptionScale(k), 1e-3) << label->getString();
        EXPECT_LE(label->getContentSize().width * label->getScale(), 0.95f * 450 + 0.5f)
            << label->getString();
        // Keeps the test from passing for nothing: if all captions fitted at the normal scale, the
        // fitted scale would never be exercised. The 1e-3 margin stops a rounding difference from
        // counting as smaller.
        anySmaller = anySmaller || board->getCaptionScale(k) < PlayBoard::kCaptionScale - 1e-3f;
    }
    EXPECT_TRUE(anySmaller) << "no Indonesian caption needed a smaller scale";
    // The language object is shared, so the choice is set back for the tests that follow.
    Language::shared()->selectLanguage(1);
}

TEST_F(PlayBoardTest, OpensAboveTheMenuGrowingAndRisingAndIsHeardAndReported) {
    auto board = PlayBoard::createOnTable(true, 0, true);
    ASSERT_TRUE(board);
    // No tag is passed here, so the check below shows that createOnTable has set it itself.
    scene_->addChild(board, PlayBoard::kZ);
    EXPECT_EQ(board->getTag(), PlayBoard::kTag);
    EXPECT_EQ(board->getBgSize(), (engine::Size{530, 550}));
    EXPECT_FLOAT_EQ(board->getPositionX(), 365);
    // No frame has run yet, so this is the starting height, 181.5. After 0.1 s the board stands at
    // 0.73 * 550 = 401.5, while its scale is checked a further 0.4 s later.
    EXPECT_FLOAT_EQ(board->getPositionY(), 0.33f * 550);
    EXPECT_FLOAT_EQ(board->getScale(), 0);
    EXPECT_EQ(eventsSent(), (std::vector<std::string>{"ClickPlayButton"}));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"sound/main_menu_slide_in-wav.wav"}));
    EXPECT_EQ(host_->countOf("tryToHideMoreGameIcon"), 1);
    step(framesFor(0.1f) + 1);
    EXPECT_FLOAT_EQ(board->getPositionY(), 0.73f * 550);
    step(framesFor(0.4f) + 1);
    EXPECT_NEAR(board->getScale(), 1, 1e-3);
}

TEST_F(PlayBoardTest, AfterATurnItStandsAtOnceInTheMiddleWithoutSoundOrReport) {
    useWindow(1280, 720, false);
    auto board = PlayBoard::createOnTable(true, 0, false);
    ASSERT_TRUE(board);
    // The middle of the 1280-wide window; the height below comes to 0.8 * 550 = 440. Both are read
    // without a single step, so nothing may depend on an action still to run.
    EXPECT_FLOAT_EQ(board->getPositionX(), 640);
    EXPECT_FLOAT_EQ(board->getPositionY(), (0.4f + 0.4f) * 550);
    EXPECT_FLOAT_EQ(board->getScale(), 1);
    EXPECT_TRUE(eventsSent().empty());
    EXPECT_TRUE(takeSounds().empty());
    for (int k = 0; k < PlayBoard::kItemCount; ++k) {
        EXPECT_TRUE(board->getChildByTag(PlayBoard::kMenuTagBase + k)->isVisible()) << k;
    }
}

TEST_F(PlayBoardTest, ATapOutsideTheItemsShrinksItAndDropsItHalfItsHeightIn0_2s) {
    PlayBoard* board = open(true, false);
    ASSERT_NE(board, nullptr);
    step(1);
    takeSounds();
    // The scene drops its reference when the close ends. This one keeps the board alive for the
    // parent and position checks after that.
    engine::RefPtr<PlayBoard> keep(board);
    const float y = board->getPositionY();
    tap({40, 40});
    EXPECT_TRUE(board->isClosing());
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"sound/main_menu_slide_out-wav.wav"}));
    step(framesFor(0.1f));
    // Half of the 0.2 s close has passed, so the board has dropped half of 275 units, which is
    // itself half of its height of 550, and has shrunk to half size. The tolerances allow for the
    // close not being exactly at its midpoint on this frame.
    EXPECT_NEAR(board->getPositionY(), y - 137.5f, 1.0f);
    EXPECT_NEAR(board->getScale(), 0.5f, 0.02f);
    // A second tap while it leaves changes nothing.
    tap({40, 40});
    EXPECT_TRUE(takeSounds().empty());
    step(framesFor(0.1f) + 1);
    EXPECT_EQ(board->getParent(), nullptr);
    // The total drop is still 275, so the second tap neither restarted the close nor added another
    // drop to it.
    EXPECT_NEAR(board->getPositionY(), y - 275, 1e-3);
    EXPECT_EQ(scene_->getChildByTag(PlayBoard::kTag), nullptr);
}

// A game started without the board (the N key posts the new game) closes it, as its own item
// would.
TEST_F(PlayBoardTest, AGameStartedAnotherWayClosesTheBoard) {
    for (const char* started : {"msgNewGame", "msgWinDealGame", "msgReplayGame"}) {
        PlayBoard* board = open(true, false);
        ASSERT_NE(board, nullptr);
        engine::RefPtr<PlayBoard> keep(board);
        step(1);
        engine::MessageBus::share()->post(started);
        // Checked with no step after the post: the board reacts while the message is being
        // delivered. The steps below then let the close finish before the next round opens another
        // board.
        EXPECT_TRUE(board->isClosing()) << started;
        step(framesFor(0.2f) + 2);  // its close
        EXPECT_EQ(board->getParent(), nullptr) << started;
    }
}

TEST_F(PlayBoardTest, CloseOnTableClosesTheOpenBoardAndReportsWhetherThereWasOne) {
    // With no board in the scene the call must return false and do no harm. Later, true means that
    // a close was started; the board itself leaves the scene once the 0.2 s have run.
    EXPECT_FALSE(PlayBoard::closeOnTable(scene_.get()));
    PlayBoard* board = open(true, false);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(PlayBoard::closeOnTable(scene_.get()));
    EXPECT_TRUE(board->isClosing());
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(scene_->getChildByTag(PlayBoard::kTag), nullptr);
}

// The table with the shell's menu and play board, as launch wires them.
class PlayBoardOnTableTest : public PlayBoardTest {
protected:
    // These settings are written after the base set-up and before buildTable() launches the app. A
    // test that needs another value, such as no games played, sets it before calling buildTable().
    void SetUp() override {
        PlayBoardTest::SetUp();
        // Not the first launch, so no winning deal is started; nothing saved: an empty table.
        store().setInt(SettingsKeys::kEnterGameNum, 3);
        // No invitation to the day's challenge over the menu.
        store().setBool(SettingsKeys::kIsNotifyChallenge, false);
    }
    // The launch comes before the table is created, because it wires in the shell's menu and play
    // board. The delegate is gone on return, but that wiring stays in use. The scene owns the
    // returned table, so the pointer holds only while that scene lives.
    TableScene* buildTable() {
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        auto scene = engine::Scene::create();
        auto table = TableScene::create();
        if (!table) return nullptr;
        scene->addChild(table);
        engine::Director::share()->replaceScene(scene);
        step(2);
        return table.get();
    }
};

TEST_F(PlayBoardOnTableTest, AnEmptyTableGlowsAndThePlayButtonOpensTheBoardWithReplayGrey) {
    // Nothing played yet: the table starts empty (a start after games were played deals one).
    store().setInt(SettingsKeys::kTotalPlayNum, 0);
    TableScene* table = buildTable();
    ASSERT_NE(table, nullptr);
    // The table hands out its menu as a general type; the cast succeeding shows that the shell's
    // own menu was wired in.
    auto* menu = dynamic_cast<BottomMenuNode*>(table->getBottomMenu());
    ASSERT_NE(menu, nullptr);
    engine::Node* glow = menu->getChild("ImgPlayEffect");
    EXPECT_TRUE(glow->isVisible());
    step(30);
    EXPECT_EQ(savePicture("shell_table_empty_glow.png", 360, 640).empty(), false);

    tap(worldCentre(*menu->getChild("ButtonPlay")));
    EXPECT_FALSE(glow->isVisible());
    auto* board = dynamic_cast<PlayBoard*>(table->getChildByTag(PlayBoard::kTag));
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->isReplayAllowed()) << "replay allowed on an empty table";
    // Lets the opening and the items' pop-in play out, so that the picture shows the finished
    // board.
    step(framesFor(0.7f));
    EXPECT_EQ(savePicture("shell_table_play_board.png", 360, 640).empty(), false);
    tap({20, 1200});
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(table->getChildByTag(PlayBoard::kTag), nullptr);
}

TEST_F(PlayBoardOnTableTest, TheBackButtonClosesTheBoardWithItsAnimation) {
    TableScene* table = buildTable();
    ASSERT_NE(table, nullptr);
    engine::MessageBus::share()->post("msgShowPlayBoard");
    step(framesFor(0.7f));
    auto* board = table->getChildByTag(PlayBoard::kTag);
    ASSERT_NE(board, nullptr);
    // Drops the opening's sounds, so that a slide-out sound found later belongs to the close.
    takeSounds();
    engine::MessageBus::share()->post("msgClickAndroidReturnButton");
    step(framesFor(0.1f) + 2);  // the back button acts after its short delay
    // Looks at the table partway through the close: the same board must still be there and already
    // be smaller than full size. Removing it directly would give nullptr here.
    ASSERT_EQ(table->getChildByTag(PlayBoard::kTag), board) << "removed at once, without its animation";
    EXPECT_LT(board->getScale(), 1.0f);
    const std::vector<std::string> sounds = takeSounds();
    // Searches the list instead of comparing all of it, so other sounds played along the way do
    // not fail the test.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sound/main_menu_slide_out-wav.wav"), sounds.end());
    step(framesFor(0.2f) + 1);
    EXPECT_EQ(table->getChildByTag(PlayBoard::kTag), nullptr);
}

TEST_F(PlayBoardOnTableTest, TheTableIgnoresThePlayButtonWhileItIsBusy) {
    TableScene* table = buildTable();
    ASSERT_NE(table, nullptr);
    engine::MessageBus::share()->post("msgSetGameLayerTouchEnable", 0);
    engine::MessageBus::share()->post("msgShowPlayBoard");
    // The board would be added during the post itself, so no step is needed. The same message
    // opening it after the 1 shows that the touch setting was what held it back.
    EXPECT_EQ(table->getChildByTag(PlayBoard::kTag), nullptr);
    engine::MessageBus::share()->post("msgSetGameLayerTouchEnable", 1);
    engine::MessageBus::share()->post("msgShowPlayBoard");
    EXPECT_NE(table->getChildByTag(PlayBoard::kTag), nullptr);
}

TEST_F(PlayBoardOnTableTest, TurningTheDeviceRebuildsTheMenuAndTheOpenBoardInTheMiddle) {
    TableScene* table = buildTable();
    ASSERT_NE(table, nullptr);
    engine::MessageBus::share()->post("msgShowPlayBoard");
    step(framesFor(0.7f));
    ASSERT_NE(table->getChildByTag(PlayBoard::kTag), nullptr);
    takeSounds();
    host_->clearCalls();

    // The host's orientation and screen size are changed before the message is posted, so that the
    // switch finds the new window when it asks.
    setHostPortrait(false);
    host_->answer("getScreenWidth", "1280");
    host_->answer("getScreenHeight", "720");
    engine::MessageBus::share()->post("msgSwitchScreen", 0);
    step(framesFor(0.2f) + 2);
    auto* menu = dynamic_cast<BottomMenuNode*>(table->getBottomMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getChild("ButtonPlay")->getPositionX(), 640) << "the menu was not rebuilt for landscape";
    // Fetched again after the turn, because the board is rebuilt and a pointer from before it may
    // no longer be valid.
    auto* board = dynamic_cast<PlayBoard*>(table->getChildByTag(PlayBoard::kTag));
    ASSERT_NE(board, nullptr);
    EXPECT_FLOAT_EQ(board->getPositionX(), 640);
    EXPECT_FLOAT_EQ(board->getPositionY(), 0.8f * 550);
    // The rebuilt board has to appear silently and without a report: the records were emptied
    // before the turn, so anything in them now would come from the rebuild.
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_TRUE(eventsSent().empty());
    EXPECT_EQ(savePicture("shell_table_play_board_land.png", 640, 360).empty(), false);
}

// The options board's left-hand switch moves the real menu's side buttons at once.
TEST_F(PlayBoardOnTableTest, TheLeftHandSwitchMirrorsTheMenuAtOnce) {
    TableScene* table = buildTable();
    ASSERT_NE(table, nullptr);
    auto* menu = dynamic_cast<BottomMenuNode*>(table->getBottomMenu());
    ASSERT_NE(menu, nullptr);
    // Both places are read before the switch and serve as the expected values: the two buttons
    // must trade them exactly.
    const engine::Vec2 undoPlace = menu->getLayoutPosition("ButtonUndo");
    const engine::Vec2 optionsPlace = menu->getLayoutPosition("ButtonOptions");
    ASSERT_EQ(menu->getChild("ButtonOptions")->getPosition(), optionsPlace);
    store().setBool(SettingsKeys::kIsLeftHand, true);
    // The setting is stored before the message is posted, with 1 for left-handed and 0 for
    // right-handed. The positions are compared without a step, so the buttons must jump, not
    // glide.
    engine::MessageBus::share()->post("msgSwitchHandType", 1);
    EXPECT_EQ(menu->getChild("ButtonOptions")->getPosition(), undoPlace);
    EXPECT_EQ(menu->getChild("ButtonUndo")->getPosition(), optionsPlace);
    store().setBool(SettingsKeys::kIsLeftHand, false);
    engine::MessageBus::share()->post("msgSwitchHandType", 0);
    EXPECT_EQ(menu->getChild("ButtonOptions")->getPosition(), optionsPlace);
}
