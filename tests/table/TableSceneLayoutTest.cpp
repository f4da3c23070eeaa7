// The table's layout: background fit, head labels, draw button, the orientation switch with its
// delay, the drag it cancels and the fly-offs it does not wait for; pictures of both layouts.

#include <gtest/gtest.h>

#include <algorithm>

#include "TableSceneFixture.h"
#include "engine/platform/MessageBus.h"
#include "screen/FontLabel.h"
#include "screen/ScreenMetrics.h"

using namespace table_test;
namespace keys = SettingsKeys;

namespace {

// The tests below check the effect on the very next line after a post, with no frame stepped
// between, so they rely on the message being handled before post returns. Messages that carry no
// value go out with 0.
void post(const char* name, intptr_t object = 0) { engine::MessageBus::share()->post(name, object); }

// At 60 frames a second, 12 frames make 12 / 60 = 0.2 s. Tests step one frame short of this to see
// the old layout and one frame past it to see the new one, so they do not hang on the exact frame
// of the switch.
constexpr int kSwitchFrames = 12;  // 0.2 s

}  // namespace

class TableSceneLayoutTest : public TableSceneTest {
protected:
    // A dealt game with a few moves made, shown in portrait.
    TableScene& gameInProgress() {
        TableScene& layer = startTable();  // first launch: a first-games deal
        // Touches are off while the cards are dealt, so the deal must run out before the first
        // draw. Each draw then gets its own settling time, and the caller receives a table with
        // nothing left in flight.
        step(kDealFrames);
        tapDraw();
        step(kSettle);
        tapDraw();
        step(kSettle);
        return layer;
    }

    // This only starts the turn: a drag is cancelled at once, but the new layout comes after the
    // delay, so a caller that wants to check it must step kSwitchFrames + 1 frames first. The host
    // is turned before the message goes out, so its orientation is already the new one when the
    // table reacts.
    void switchTo(bool portrait) {
        setHostPortrait(portrait);
        post("msgSwitchScreen", portrait ? 1 : 0);
    }
};

TEST_F(TableSceneLayoutTest, TheBackgroundCoversTheWindowAndIsCentred) {
    TableScene& layer = gameInProgress();
    engine::Sprite* background = layer.getBackground();
    ASSERT_NE(background, nullptr);
    const engine::Size picture = background->getContentSize();
    // The larger of the two ratios makes the picture cover both sides, and the surplus is cut off
    // on one of them. A 1000 x 1000 picture would get max(0.72, 1.28) = 1.28 and hang 280 beyond
    // each side; the smaller ratio would leave bare strips above and below.
    const float scale = std::max(720 / picture.width, 1280 / picture.height);
    EXPECT_NEAR(background->getScale(), scale, 1e-4);
    EXPECT_EQ(background->getPosition(), (engine::Vec2{360, 640}));
    EXPECT_EQ(background->getLocalZOrder(), TableScene::kBackgroundZ);
}

TEST_F(TableSceneLayoutTest, TheHeadLabelsShareTheSmallestFittedScaleOnOneLine) {
    saveGame(pyramidOf({{at(13, Spades, 0)}}), handOf({hand(2, Clubs)}, {}), 1234, 56, 3725);
    TableScene& layer = startTable();
    FontLabel* labels[3] = {layer.getScoreLabel(), layer.getTimeLabel(), layer.getMovesLabel()};
    for (auto* label : labels) ASSERT_NE(label, nullptr);
    EXPECT_EQ(labels[0]->getString(), "Score  1234");
    // The last three numbers saved are score, moves and seconds. 3725 s is 3600 + 120 + 5, which
    // is one hour, two minutes and five seconds.
    EXPECT_EQ(labels[1]->getString(), "Time  01:02:05");
    EXPECT_EQ(labels[2]->getString(), "Moves  56");
    // Each fitted alone into (180, 48); all drawn at the smallest of those scales.
    float smallest = 10;
    for (auto* label : labels) {
        const engine::Size size = label->getContentSize();
        // A label of 240 x 40 would allow 180 / 240 = 0.75 by width and 48 / 40 = 1.2 by height,
        // so it brings the common scale down to 0.75 at most. The starting value of 10 merely has
        // to be larger than a real fit.
        smallest = std::min({smallest, 180 / size.width, 48 / size.height});
    }
    for (auto* label : labels) {
        EXPECT_NEAR(label->getScale(), smallest, 1e-4);
        EXPECT_NEAR(label->getPositionY(), 1280 - 30, 1e-3);
    }
    EXPECT_NEAR(labels[0]->getPositionX(), 36, 1e-3);
    EXPECT_NEAR(labels[1]->getPositionX(), 360, 1e-3);
    EXPECT_NEAR(labels[2]->getPositionX(), 684, 1e-3);
    // The outer labels are anchored at their outer edges, 36 in from each side of the 720 window.
    // A longer score therefore grows to the right and a longer move count to the left, and neither
    // runs out of the window.
    EXPECT_EQ(labels[0]->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
    EXPECT_EQ(labels[2]->getAnchorPoint(), (engine::Vec2{1, 0.5f}));
}

// The play clock counts seconds of elapsed time: on a 30, 60 or 120 Hz display alike a second
// of frames is a second on the clock.
TEST_F(TableSceneLayoutTest, TheClockAdvancesOneSecondPerSecondAtAnyFrameRateOnceTheGameHasStarted) {
    for (const int fps : {30, 60, 120}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        // Starting at 58 s lets two seconds of play carry the clock over the minute, so the
        // label's change to 01:00 is covered as well.
        saveGame(pyramidOf({{at(13, Spades, 0)}}), handOf({hand(2, Clubs), hand(3, Clubs)}, {}), 0, 0, 58);
        TableScene& layer = restartTable();
        engine::Director::share()->setAnimationInterval(1.0f / static_cast<float>(fps));
        step(1);
        tapDraw();
        // The count runs from the draw. At 30 frames a second, 29 frames after it the clock still
        // reads 58 and the 30th makes it 59; if the frame stepped before the draw counted too, 59
        // would come one frame early.
        step(fps - 1);
        EXPECT_EQ(layer.getTime(), 58);
        step(1);
        EXPECT_EQ(layer.getTime(), 59);
        step(fps);
        EXPECT_EQ(layer.getTime(), 60);
        // Stored with each action and when the program pauses, not with every second.
        EXPECT_EQ(store().getInt(keys::kTimeOfLastGame, 0), 58);
        post("msgGameEnterBackGround");
        EXPECT_EQ(store().getInt(keys::kTimeOfLastGame, 0), 60);
        EXPECT_EQ(layer.getTimeLabel()->getString(), "Time  01:00");
        // The background message stores the time but does not stop the clock in this test, so 30
        // more seconds of frames take it from 60 to 90.
        step(fps * 30);
        EXPECT_EQ(layer.getTime(), 90) << "half a minute later";
    }
}

TEST_F(TableSceneLayoutTest, TheDrawButtonSitsRightOfAndBelowTheStock) {
    TableScene& layer = gameInProgress();
    const engine::Size card = CardSprite::getCardSize();
    EXPECT_NEAR(drawButton().x, stock().x + card.width, 1e-3);
    // The y axis points up, so below the stock means a smaller y.
    EXPECT_NEAR(drawButton().y, stock().y - 1.2f * card.height, 1e-3);
    EXPECT_EQ(layer.getDrawButton()->getContentSize(), (engine::Size{300, 100}));
    EXPECT_EQ(layer.getDrawLabel()->getPosition(), layer.getDrawButton()->getPosition());
}

TEST_F(TableSceneLayoutTest, TheSwitchWaitsAFifthOfASecondWithoutTouchesThenLaysTheTableOutAgain) {
    TableScene& layer = gameInProgress();
    // Kept from before the first turn, so that the end of the test can tell whether turning there
    // and back lands the pyramid on the same spot.
    const engine::Vec2 top = cardAt(0, 0);
    switchTo(false);
    // No listener during the delay: a tap on a card is not taken.
    tap(cardAt(6, 0));
    EXPECT_TRUE(layer.getHeldSpot().isNone());
    step(kSwitchFrames - 1);
    EXPECT_EQ(Orientation::share()->getScreenType(), ScreenType::Portrait);
    step(2);
    EXPECT_EQ(Orientation::share()->getScreenType(), ScreenType::Landscape);
    const engine::Size window = CLDWinSize();
    EXPECT_EQ(window, (engine::Size{1280, 720}));
    const engine::Size card = CardSprite::getCardSize();
    // The width still comes from the portrait window: (720 - 16) / 7 is about 100.57. Worked out
    // from the 1280 of the landscape window it would be about 180.57.
    EXPECT_NEAR(card.width, (720 - 16) / 7.0f, 1e-3) << "the card size is kept";
    EXPECT_NE(cardAt(0, 0).x, top.x);
    EXPECT_NEAR(stock().x, 0.6f * 1280 + 1.5f * card.width, 1e-3);
    EXPECT_NEAR(layer.getScoreLabel()->getPositionX(), 0.15f * 1280, 1e-3);
    EXPECT_NEAR(layer.getMovesLabel()->getPositionX(), 0.85f * 1280, 1e-3);
    EXPECT_NEAR(layer.getBackground()->getPositionX(), 640, 1e-3);
    EXPECT_NEAR(drawButton().x, stock().x + card.width, 1e-3);
    // Touches work again: a pair is played in the new layout.
    const int moves = layer.getMoves();
    tapDraw();
    step(kSettle);
    EXPECT_EQ(layer.getMoves(), moves + 1);

    switchTo(true);
    step(kSwitchFrames + 1);
    EXPECT_EQ(Orientation::share()->getScreenType(), ScreenType::Portrait);
    EXPECT_EQ(CLDWinSize(), (engine::Size{720, 1280}));
    EXPECT_NEAR(layer.getScoreLabel()->getPositionX(), 36, 1e-3);
    // Turned there and back, the pyramid lies where it was made.
    EXPECT_NEAR(cardAt(0, 0).y, top.y, 1e-3);
    EXPECT_NEAR(cardAt(0, 0).x, top.x, 1e-3);
}

TEST_F(TableSceneLayoutTest, TurningTheDeviceDuringADragPutsTheCardBackAndMovesNothing) {
    TableScene& layer = gameInProgress();
    const engine::Vec2 from = cardAt(6, 0);
    const int moves = layer.getMoves();
    const engine::Vec2 over = cardAt(6, 1);
    press(from);
    // The finger first goes well clear of the card and then on to its neighbour, so that the drag
    // is under way and has a target to mark when the device turns.
    moveTo(from + engine::Vec2{0, -100});
    moveTo(over);
    ASSERT_TRUE(layer.isDragging());
    ASSERT_TRUE(layer.getTargetBox()->isVisible()) << "the box marks the card under the finger";
    CardSprite* source = spriteAt(6, 0);
    EXPECT_EQ(source->getPosition(), over) << "the card itself follows the finger";
    switchTo(false);
    EXPECT_FALSE(layer.isDragging());
    EXPECT_TRUE(source->isVisible());
    // No frame has passed since the turn, so the table still has its portrait layout and the place
    // read at the start is still the right one to compare with.
    EXPECT_EQ(source->getPosition(), from) << "back in its place";
    EXPECT_FALSE(layer.getTargetBox()->isVisible()) << "no frame is left over a card";
    EXPECT_TRUE(layer.getHeldSpot().isNone());
    EXPECT_TRUE(layer.isTouchEnabled());
    EXPECT_EQ(layer.getCardsInFlight(), 0);
    EXPECT_TRUE(layer.isIdle());
    release(over);  // the listener has gone: nothing happens
    step(kSwitchFrames + 1);
    EXPECT_EQ(layer.getMoves(), moves);
    // 28 is the full pyramid, 1 + 2 + ... + 7. The game in progress was made with draws alone, so
    // a smaller count would mean the cancelled drag had played a pair.
    EXPECT_EQ(game().place().cardCount(), 28);
    // Touches are taken again after the switch.
    press(cardAt(6, 0));
    EXPECT_FALSE(layer.getHeldSpot().isNone());
    release(cardAt(6, 0));
}

TEST_F(TableSceneLayoutTest, TurningTheDeviceDuringTwoFlyOffsLeavesInputOnAndIdleWhenTheNextEnds) {
    // Two free pairs in row 6: 5♦ + 8♣, Q♠ + A♥.
    saveGame(pyramidOf({{},
                        {},
                        {},
                        {},
                        {},
                        {},
                        {at(5, Diamonds, 0), at(8, Clubs, 1), at(12, Spades, 4), at(1, Hearts, 5)}}),
             handOf({hand(2, Clubs)}, {}));
    TableScene& layer = startTable();
    step(1);
    tap(cardAt(6, 0));
    step(2);
    // The second tap comes two frames after the first, so the two flights overlap. Each tapped
    // card goes with the partner that makes 13: 5 + 8 and 12 + 1.
    tap(cardAt(6, 4));
    step(20);  // both have arrived and are flying off
    ASSERT_EQ(layer.getCardsInFlight(), 2);
    ASSERT_FALSE(layer.isIdle());
    switchTo(false);
    EXPECT_TRUE(layer.isTouchEnabled());
    // The flights have to stay in the count until they end by themselves. If the switch reset it
    // to 0, the table would call itself idle with cards still in the air.
    EXPECT_EQ(layer.getCardsInFlight(), 2) << "both moves still fly off; the switch counts nothing";
    EXPECT_FALSE(layer.isIdle());
    step(kSettle);
    EXPECT_TRUE(layer.isIdle());
    EXPECT_EQ(layer.getCardsInFlight(), 0);
    EXPECT_EQ(layer.getMoves(), 2);
    // Saved rows are numbered from 1, so place_7 is the row the tests address as 6.
    EXPECT_EQ(savedPile("place_7").size(), 0u);
}

TEST_F(TableSceneLayoutTest, ATableCreatedInLandscapeSwitchesAfterAFifthOfASecond) {
    saveGame(pyramidOf({{at(13, Spades, 0)}, {at(1, Hearts, 0), at(12, Clubs, 1)}}),
             handOf({hand(2, Clubs)}, {}));
    setHostPortrait(false);
    TableScene& layer = startTable();
    EXPECT_EQ(CLDWinSize(), (engine::Size{1280, 720}))
        << "the portrait window turned to the host's orientation";
    press(cardAt(1, 0));
    EXPECT_TRUE(layer.getHeldSpot().isNone()) << "no touches before the switch";
    // Laid out for portrait in a landscape window the table would show jumbled: it waits unseen.
    EXPECT_FALSE(layer.isVisible());
    step(kSwitchFrames - 1);
    EXPECT_FALSE(layer.isVisible());
    step(2);
    EXPECT_TRUE(layer.isVisible());
    EXPECT_EQ(Orientation::share()->getScreenType(), ScreenType::Landscape);
    tap(cardAt(1, 0));  // A♥ with Q♣ of its own row
    step(kSettle);
    EXPECT_EQ(layer.getMoves(), 1);
    EXPECT_TRUE(game().place()[1].isEmpty());
}

TEST_F(TableSceneLayoutTest, ATableCreatedInPortraitShowsAtOnceAndATurnBackBeforeTheSwitchShowsItToo) {
    saveGame(pyramidOf({{at(13, Spades, 0)}}), handOf({hand(2, Clubs)}, {}));
    EXPECT_TRUE(startTable().isVisible());
    restartTable();
    setHostPortrait(false);
    TableScene& layer = restartTable();
    ASSERT_FALSE(layer.isVisible());
    // Five frames are fewer than the twelve of the delay, so the landscape switch is still pending
    // and the table still hidden when the device turns back.
    step(5);
    switchTo(true);  // turned back before the landscape layout came
    // The orientation ends as it began, so there is no real change of layout here. The table must
    // be shown all the same; if showing it depended on a change, it would stay hidden.
    step(kSwitchFrames + 1);
    EXPECT_TRUE(layer.isVisible());
    EXPECT_EQ(Orientation::share()->getScreenType(), ScreenType::Portrait);
}

TEST_F(TableSceneLayoutTest, PicturesOfAGameInProgressInBothOrientations) {
    TableScene& layer = gameInProgress();
    // A hint lights the card to move; a card is carried by the finger.
    layer.newTip(false);
    press(cardAt(6, 0));
    // The finger is not lifted, so the portrait picture catches the card in mid-drag. The turn
    // that follows cancels the drag, and the landscape picture has no carried card. The test
    // checks just that both files were written, not what they show.
    moveTo(cardAt(6, 0) + engine::Vec2{60, -180});
    const std::string portrait = savePicture("gamelayer-portrait.png");
    ASSERT_FALSE(portrait.empty());
    switchTo(false);
    step(kSwitchFrames + 1);
    layer.newTip(false);
    const std::string landscape = savePicture("gamelayer-landscape.png");
    ASSERT_FALSE(landscape.empty());
    std::printf("pictures: %s %s\n", portrait.c_str(), landscape.c_str());
}

TEST_F(TableSceneLayoutTest, AThemeChangeReloadsTheBackground) {
    TableScene& layer = gameInProgress();
    const std::string before = layer.getBackground()->getTexture()->key();
    Themes::share()->selectGameBg(3);
    post("msgUpdateGameLayer");
    ASSERT_NE(layer.getBackground(), nullptr);
    EXPECT_NE(layer.getBackground()->getTexture()->key(), before);
    EXPECT_NE(
        layer.getBackground()->getTexture()->key().find(Themes::share()->getGameBgFileNameByGameBgId(3)),
        std::string::npos);
    int backgrounds = 0;
    for (const auto& child : layer.getChildren())
        backgrounds += child->getLocalZOrder() == TableScene::kBackgroundZ;
    // Counting by z-order catches an old background left behind the new one, which getBackground
    // alone would not reveal.
    EXPECT_EQ(backgrounds, 1) << "the old one is replaced";
    // The themes object is shared beyond this table, so the choice is put back to 1 at the end.
    Themes::share()->selectGameBg(1);
}

TEST_F(TableSceneLayoutTest, AcceptingTheAnnouncedThemeMakesItCurrentAndRedrawsTheTable) {
    TableScene& layer = gameInProgress();
    Themes* skins = Themes::share();
    // Ids count from 1 and the name lists from 0, so entry 2 here becomes background 3 and entry 3
    // below becomes card back 4.
    skins->setNewGameBgName(skins->getGameBgFileNames().at(2));
    skins->setNewCardBackName(skins->getCardBgFileNames().at(3));
    post("msgChangeToNewTheme");
    EXPECT_EQ(skins->getGameBgID(), 3);
    EXPECT_EQ(skins->getCardBackID(), 4);
    EXPECT_NE(layer.getBackground()->getTexture()->key().find(skins->getGameBgFileNameByGameBgId(3)),
              std::string::npos)
        << "the table has redrawn with the new backdrop";
    // A name the catalogue does not know changes nothing.
    skins->setNewGameBgName("gone.jpg");
    // The card back is a known name this time, which shows that the two are taken separately: the
    // unknown background leaves id 3 in force while the back still changes to 2.
    skins->setNewCardBackName(skins->getCardBgFileNames().at(1));
    post("msgChangeToNewTheme");
    EXPECT_EQ(skins->getGameBgID(), 3);
    EXPECT_EQ(skins->getCardBackID(), 2);
    skins->selectGameBg(1);
    skins->selectCardBack(1);
}

namespace {

// A bottom menu that records what the table asks of it.
class RecordingMenu : public engine::Node, public TableBottomMenu {
public:
    // Toggles and language updates are counted so that a doubled call would show, while the hand
    // side and the effect keep just the last value asked for.
    void switchShowAndHide() override { ++toggles; }
    void setHandType(bool left) override { leftHand = left; }
    void addPlayEffect() override { playEffect = true; }
    void stopPlayEffect() override { playEffect = false; }
    void updateLanguage() override { ++languageUpdates; }
    int toggles = 0;
    int languageUpdates = 0;
    bool leftHand = false;
    bool playEffect = false;
};

}  // namespace

TEST_F(TableSceneLayoutTest, TheTableBuildsItsBottomMenuAndTogglesItFromTheFelt) {
    std::vector<bool> asked;  // `empty` of every menu made
    // The factory and the left-hand setting must be in place before the table starts, because the
    // table makes its menu while it is being built.
    TableScene::setBottomMenuFactory([&asked](bool empty) {
        asked.push_back(empty);
        return engine::RefPtr<engine::Node>(engine::makeRef<RecordingMenu>());
    });
    store().setBool(keys::kIsLeftHand, true);
    saveGame(Pyramid(), StockAndWaste());
    store().setInt(keys::kTotalPlayNum, 0);  // nothing played yet: the table starts empty
    TableScene& layer = startTable();
    auto* menu = dynamic_cast<RecordingMenu*>(layer.getBottomMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(asked, (std::vector<bool>{true}));
    EXPECT_TRUE(menu->leftHand);
    EXPECT_TRUE(menu->playEffect) << "an empty table invites a game";
    EXPECT_EQ(menu->getLocalZOrder(), TableScene::kBottomMenuZ);
    tap(engine::Vec2{360, 900});
    EXPECT_EQ(menu->toggles, 1);

    post("msgNewGame");
    EXPECT_FALSE(menu->playEffect) << "stopped once the table has cards";
    // The felt takes no touch during the deal, so the next tap has to wait until it is over.
    step(kDealFrames);
    tap(engine::Vec2{40, 200});  // the felt, away from every card
    EXPECT_EQ(menu->toggles, 2);
    tap(cardAt(6, 0));
    EXPECT_EQ(menu->toggles, 2) << "a card is no felt";

    switchTo(false);
    step(kSwitchFrames + 1);
    // The first menu was made for an empty table and the second for one with cards. The switch
    // replaces the menu, so the pointer taken earlier is not used after it and the layer is asked
    // again.
    EXPECT_EQ(asked, (std::vector<bool>{true, false})) << "rebuilt by the layout switch";
    EXPECT_NE(layer.getBottomMenu(), nullptr);
}

TEST_F(TableSceneLayoutTest, ALanguageChangeReCaptionsTheBottomMenu) {
    TableScene::setBottomMenuFactory(
        [](bool) { return engine::RefPtr<engine::Node>(engine::makeRef<RecordingMenu>()); });
    saveGame(Pyramid(), StockAndWaste());
    TableScene& layer = startTable();
    auto* menu = dynamic_cast<RecordingMenu*>(layer.getBottomMenu());
    ASSERT_NE(menu, nullptr);
    // Building the menu must not count as a language change, so the single update below can be put
    // down to the message.
    EXPECT_EQ(menu->languageUpdates, 0);
    post("msgUpdateLanguage");
    EXPECT_EQ(menu->languageUpdates, 1);
}
