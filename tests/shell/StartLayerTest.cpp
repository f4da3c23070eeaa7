// The launch sequence and the start screen: what launch sets up, the animation's steps and
// times, the hand-over to the table, the backdrop preload, a turn of the device and a missing
// picture on the way.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/SettingsKeys.h"
#include "screen/ScreenMetrics.h"
#include "shell/AppDelegate.h"
#include "shell/BackdropPreloader.h"
#include "shell/BottomMenuNode.h"
#include "shell/StartLayer.h"
#include "table/TableScene.h"

namespace fs = std::filesystem;

namespace {

// Looks through the direct children of the running scene and gives null when there is no scene or
// no such child, which the tests read as "the start screen is gone". The pointer is borrowed, so
// fetch it again after a hand-over instead of keeping it.
StartLayer* runningStartLayer() {
    engine::Scene* scene = engine::Director::share()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<StartLayer*>(child.get())) return layer;
    }
    return nullptr;
}

// The same search for the table; null before the hand-over, non-null after it.
TableScene* runningTable() {
    engine::Scene* scene = engine::Director::share()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (const auto& child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<TableScene*>(child.get())) return layer;
    }
    return nullptr;
}

// The whole animation: 0.7 s logo, 0.3 s fan, 0.68 s title.
constexpr float kStartScreenTime = 1.68f;

}  // namespace

// Adds to the shell fixture a launch through the real delegate and a way to run it with chosen
// pictures missing. The reduced folder has to become the resource root before launch, since launch
// already puts the logo up.
class StartLayerTest : public ShellTest {
protected:
    // A resources folder holding everything of the built one but the named files.
    std::string resourcesWithout(const std::vector<std::string>& missing) {
        // The copy lives in the test's own data directory, beside the "background" folder that the
        // backdrop test fills.
        const fs::path root = fs::path(dataDir()) / "resources";
        for (const auto& entry : fs::recursive_directory_iterator(PYRAMID_RESOURCE_DIR)) {
            if (!entry.is_regular_file()) continue;
            // Names are compared as paths relative to the resource folder, such as
            // "Pic/CompanyLogo.jpg". A misspelt name matches nothing and leaves the folder
            // complete without any error.
            const fs::path relative = fs::relative(entry.path(), PYRAMID_RESOURCE_DIR);
            bool skip = false;
            for (const auto& name : missing) skip = skip || relative == fs::path(name);
            if (skip) continue;
            fs::create_directories((root / relative).parent_path());
            // Links stand in for copies to keep this cheap. Their targets must be absolute, as a
            // relative target would be resolved from the link's own folder. An existing link makes
            // this throw, so call the helper once per test.
            fs::create_symlink(entry.path(), root / relative);
        }
        // Pictures read by earlier tests must be read again from the new folder.
        engine::TextureCache::share()->removeAllTextures();
        return root.string();
    }

    // The delegate is destroyed on return while the tests go on stepping frames, so nothing the
    // launch starts may depend on it. A failed assertion here leaves only this helper; the calling
    // test continues.
    void launch() {
        AppDelegate delegate;
        ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    }
};

TEST_F(StartLayerTest, LaunchSetsTheEngineUpAndShowsTheStartScreenWithTheBannerHidden) {
    // Starts from a different interval, so that the 1/60 s seen below can only have come from the
    // launch.
    engine::Director::share()->setAnimationInterval(1.0f / 30.0f);
    launch();
    auto* director = engine::Director::share();
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_EQ(director->getView()->getDesignResolutionSize(), (engine::Size{720, 1280}));
    const auto& paths = engine::FileSystem::share()->searchPaths();
    const std::vector<std::string> expected = {"Resources",  "res",          "uiforms",     "uiforms/Default",
                                               "uiforms/ui", "uiforms/land", "uiforms/port"};
    // More paths may follow, but these seven must come first and in this order, because the search
    // order decides which of two equally named files is found. The size check also keeps the range
    // below within bounds.
    ASSERT_GE(paths.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 7), expected);
    EXPECT_FLOAT_EQ(engine::AudioEngine::share()->effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::share()->backgroundMusicVolume(), 1.0f);
    EXPECT_NE(runningStartLayer(), nullptr);
    EXPECT_EQ(host_->countOf("hideBanner"), 1);
    // Through those search paths the start screen's pictures and the table's layouts are found.
    for (const char* file : {"Pic/CompanyLogo.jpg", "MainScene_port.csb", "MainScene_land.csb"}) {
        EXPECT_TRUE(engine::FileSystem::share()->isFileExist(file)) << file;
    }
}

TEST_F(StartLayerTest, TheEffectsAreDecodedOneAFrameFromTheSecondFrameOn) {
    // Shuts the shared audio engine down first; a device left open by an earlier test would spoil
    // the check after the first frame.
    engine::AudioEngine::share()->end();
    launch();
    auto* audio = engine::AudioEngine::share();
    EXPECT_TRUE(audio->hasPreloads());
    step(1);
    EXPECT_FALSE(audio->isDeviceOpen()) << "the first frame waited for a sound";
    // With twelve effects, frame 1 decodes none, frames 2 to 12 decode eleven and one is still
    // waiting. Frame 13 takes the last, so both a slower and a faster pace fail.
    step(static_cast<int>(AppDelegate::soundEffects().size()) - 1);
    EXPECT_TRUE(audio->hasPreloads()) << "more than one effect a frame";
    step(1);
    EXPECT_FALSE(audio->hasPreloads());
}

TEST_F(StartLayerTest, EverySoundPreloadedAtLaunchIsAResource) {
    // Pins the number as well, so adding or removing an effect means changing this figure too.
    ASSERT_EQ(AppDelegate::soundEffects().size(), 12u);
    for (const std::string& effect : AppDelegate::soundEffects()) {
        EXPECT_TRUE(engine::FileSystem::share()->isFileExist(effect)) << effect;
    }
}

TEST_F(StartLayerTest, TheTableReplacesTheStartScreenAfterTheTitleAnimation) {
    launch();
    const int total = framesFor(kStartScreenTime);
    // Brackets the hand-over: two frames before the computed end the start screen must still be
    // there, and one frame after it the table must be. The host call is counted on both sides,
    // which ties it to the hand-over and not to the launch.
    step(total - 2);
    EXPECT_NE(runningStartLayer(), nullptr) << "the start screen ended early";
    EXPECT_EQ(host_->countOf("popChildProtectWindow"), 0);
    step(3);
    EXPECT_EQ(runningStartLayer(), nullptr);
    EXPECT_NE(runningTable(), nullptr);
    EXPECT_EQ(host_->countOf("popChildProtectWindow"), 1);
}

TEST_F(StartLayerTest, EachStepStartsAtItsTime) {
    launch();
    StartLayer* start = runningStartLayer();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->getLogo(), nullptr);
    EXPECT_EQ(start->getCardFan(), nullptr);
    // The extra frame lets the step's end and the start of the next one take place despite
    // rounding to whole frames.
    step(framesFor(StartLayer::kLogoTime) + 1);
    EXPECT_EQ(start->getLogo(), nullptr) << "the logo stays after its 0.7 s";
    ASSERT_NE(start->getCardFan(), nullptr);
    EXPECT_EQ(start->getTitle(), nullptr);
    step(framesFor(StartLayer::kFanTime) + 1);
    ASSERT_NE(start->getTitle(), nullptr);
    ASSERT_NE(start->getTitleLight(), nullptr);
    // The title exists from the start of its step but stays at scale 0 through the delay; the next
    // wait therefore covers delay and growth together.
    EXPECT_FLOAT_EQ(start->getTitle()->getScale(), 0);
    step(framesFor(StartLayer::kTitleDelay + StartLayer::kTitleGrowTime));
    EXPECT_NEAR(start->getTitle()->getScale(), 1, 1e-3);
    EXPECT_NEAR(start->getTitleLight()->getScaleX(), 0.05f, 1e-3);
    EXPECT_NEAR(start->getTitleLight()->getScaleY(), 0.05f, 1e-3);
}

TEST_F(StartLayerTest, TheLogoFitsTheWindowWhole) {
    launch();
    const engine::Sprite* logo = runningStartLayer()->getLogo();
    ASSERT_NE(logo, nullptr);
    const engine::Rect box = logo->getBoundingBox();
    EXPECT_LE(box.size.width, 720.5f);
    EXPECT_LE(box.size.height, 1280.5f);
    // Together with the two upper limits this means the largest fit without cropping: at least one
    // side must meet the window's edge. A square picture, for example, would end 720 x 720,
    // touching left and right. Half a unit is allowed for rounding.
    EXPECT_TRUE(std::abs(box.size.width - 720) < 0.5f || std::abs(box.size.height - 1280) < 0.5f);
    EXPECT_EQ(logo->getPosition(), (engine::Vec2{360, 640}));
}

TEST_F(StartLayerTest, TheFourAcesEndFannedAroundTheirBottomMiddles) {
    launch();
    step(framesFor(StartLayer::kLogoTime + StartLayer::kFanTime) + 2);
    const engine::Node* fan = runningStartLayer()->getCardFan();
    ASSERT_NE(fan, nullptr);
    // Six tenths of the 1280-unit height, so y is 768.
    EXPECT_EQ(fan->getPosition(), (engine::Vec2{360, 1280 * 0.6f}));
    ASSERT_EQ(fan->getChildrenCount(), 4u);
    // Children are checked in the order they were added, which must also be left to right, 20
    // degrees apart. Positions are relative to the fan's middle, so the first ace has a negative x
    // and the last its mirror image.
    const float angles[] = {-30, -10, 10, 30};
    float previousX = -1e9f;
    for (size_t i = 0; i < 4; ++i) {
        const engine::Node& ace = *fan->getChildren()[i];
        EXPECT_FLOAT_EQ(ace.getRotation(), angles[i]) << "ace " << i;
        EXPECT_EQ(ace.getAnchorPoint(), (engine::Vec2{0.5f, 0})) << "ace " << i;
        EXPECT_GT(ace.getPositionX(), previousX) << "ace " << i << " is not right of the one before";
        previousX = ace.getPositionX();
    }
    EXPECT_LT(fan->getChildren()[0]->getPositionX(), 0);
    // The fan is symmetric about its middle.
    EXPECT_FLOAT_EQ(fan->getChildren()[0]->getPositionX(), -fan->getChildren()[3]->getPositionX());
}

// A start-screen picture that cannot be read skips its step but not the table.
class StartLayerMissingPictureTest : public StartLayerTest,
                                     public ::testing::WithParamInterface<const char*> {};

// Uses the same frame limits as the run with every picture present: a step without its picture
// must neither shorten nor lengthen the time to the table.
TEST_P(StartLayerMissingPictureTest, TheTableStillComesOnTime) {
    engine::FileSystem::share()->setResourceRoot(resourcesWithout({GetParam()}));
    launch();
    step(framesFor(kStartScreenTime) - 2);
    EXPECT_NE(runningStartLayer(), nullptr);
    step(3);
    EXPECT_NE(runningTable(), nullptr);
}

// Each name makes a separate test with just that one file gone; the next test removes all seven
// pictures together.
INSTANTIATE_TEST_SUITE_P(Pictures, StartLayerMissingPictureTest,
                         ::testing::Values("Pic/CompanyLogo.jpg", "Pic/Card-A-Hearts.png",
                                           "Pic/Card-A-Diamonds.png", "Pic/UI-Login-VelkorLight.png",
                                           "Pic/UI-Login-LogoText.png"));

TEST_F(StartLayerTest, WithNoStartPicturesAtAllTheTableComesAfterTheSameTime) {
    // With no picture left to animate, the hand-over has to come from the timing alone.
    engine::FileSystem::share()->setResourceRoot(resourcesWithout(
        {"Pic/CompanyLogo.jpg", "Pic/Card-A-Spades.png", "Pic/Card-A-Hearts.png", "Pic/Card-A-Clubs.png",
         "Pic/Card-A-Diamonds.png", "Pic/UI-Login-VelkorLight.png", "Pic/UI-Login-LogoText.png"}));
    launch();
    step(framesFor(kStartScreenTime) - 2);
    EXPECT_NE(runningStartLayer(), nullptr);
    step(3);
    EXPECT_NE(runningTable(), nullptr);
}

TEST_F(StartLayerTest, BackdropsArePreloadedUpToTheFirstMissingPicture) {
    // Twelve backdrops: the nine built in and three downloaded ones; the seventh picture is gone.
    const fs::path downloads = fs::path(dataDir()) / "background";
    // The three downloads are copies of a built-in backdrop, so they are readable pictures and
    // only BG07 can stop the preload.
    fs::create_directories(downloads);
    for (const char* name : {"Sea.jpg", "Dune.jpg", "Moss.jpg"}) {
        fs::copy_file(fs::path(PYRAMID_RESOURCE_DIR) / "uiforms/ui/GameBg/BG01.jpg", downloads / name);
    }
    // The list ends with a comma, which must not count as a further empty name: nine and three
    // have to give twelve.
    host_->answer("getBackGroundThemeNames", "Sea.jpg,Dune.jpg,Moss.jpg,");
    Themes::share()->refreshFileNames();
    ASSERT_EQ(Themes::share()->getGameBgFileNames().size(), 12u);
    engine::FileSystem::share()->setResourceRoot(resourcesWithout({"uiforms/ui/GameBg/BG07.jpg"}));

    // The layer is never put in a scene and no frame is stepped; loadPic is called directly and
    // its children are inspected at once.
    auto start = StartLayer::create();
    ASSERT_TRUE(start);
    start->loadPic();
    std::vector<int> preloaded;
    for (const auto& child : start->getChildren()) {
        // Preloaded backdrops are told from other children by a tag of 1 or more and a place at
        // (2000, 2000), outside the 720 x 1280 design area. Changing either in loadPic means
        // changing this filter.
        if (child->getTag() >= 1 && child->getPosition() == engine::Vec2{2000, 2000}) {
            preloaded.push_back(child->getTag());
            EXPECT_FLOAT_EQ(child->getScale(), 0.1f);
        }
    }
    // The tag is the backdrop's number. Pictures 8 to 12 are readable, yet the preload stops at
    // the missing 7 and does not skip over it.
    EXPECT_EQ(preloaded, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(StartLayerTest, TurningTheDeviceRePlacesTheStartScreenATenthOfASecondLater) {
    launch();
    // Stops a few frames into the title's growth, so its scale is still changing when the device
    // turns.
    step(framesFor(StartLayer::kLogoTime + StartLayer::kFanTime + StartLayer::kTitleDelay) + 4);
    StartLayer* start = runningStartLayer();
    ASSERT_NE(start->getCardFan(), nullptr);
    ASSERT_NE(start->getTitle(), nullptr);
    const float titleScale = start->getTitle()->getScale();

    // Orientation and both sizes are changed before the message is posted, so that code reacting
    // to the turn finds one consistent landscape screen.
    setHostPortrait(false);
    host_->answer("getScreenWidth", "1280");
    host_->answer("getScreenHeight", "720");
    engine::MessageBus::share()->post("msgSwitchScreen", 0);
    // One frame short of the delay the fan must still be at its portrait place, 720 x 0.5 and 1280
    // x 0.6.
    step(framesFor(StartLayer::kSwitchDelay) - 1);
    EXPECT_EQ(start->getCardFan()->getPosition(), (engine::Vec2{360, 768})) << "moved before 0.1 s";
    step(2);
    const auto expectAt = [](const engine::Node* node, engine::Vec2 where) {
        EXPECT_NEAR(node->getPositionX(), where.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), where.y, 1e-3);
    };
    // Checked against the helper and then against plain numbers, so a helper still using portrait
    // sizes would be caught: 1280 x 0.5 is 640 and 720 x 0.6 is 432. The title and its light stand
    // at 0.4 of the height, 288.
    expectAt(start->getCardFan(), CLDWinPos(0.5f, 0.6f));
    expectAt(start->getCardFan(), {640, 432});
    expectAt(start->getTitle(), {640, 288});
    expectAt(start->getTitleLight(), {640, 288});
    // The animation goes on where it was.
    EXPECT_GT(start->getTitle()->getScale(), titleScale);
}

TEST_F(StartLayerTest, TheTableIsMadeOnThePortraitWindowEvenInLandscape) {
    // Replaces the portrait window that SetUp made; this has to happen before the launch.
    useWindow(1280, 720, false);
    launch();
    EXPECT_EQ(engine::Director::share()->getWinSize(), (engine::Size{1280, 720}));
    step(framesFor(kStartScreenTime) + 1);
    ASSERT_NE(runningTable(), nullptr);
    // Until its own landscape switch the table has the 720-unit-wide portrait design.
    EXPECT_EQ(engine::Director::share()->getView()->getDesignResolutionSize().width, 720);
}

TEST_F(StartLayerTest, BackgroundStopsTheFramesAndTellsTheTableOnceForeGroundRestartsThem) {
    // Keeps its own delegate instead of calling launch(), because the background and foreground
    // calls below need one that is still alive.
    AppDelegate delegate;
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    // Drops whatever the launch posted, so the comparison below sees only the message sent on
    // entering the background.
    takeMessages();
    delegate.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::share()->isAnimating());
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgGameEnterBackGround", 0}}));
    // Calls the main loop by hand while stopped: the frame count must not move, which shows that
    // the loop itself holds back and not merely its caller.
    const uint64_t frames = engine::Director::share()->getTotalFrames();
    engine::Director::share()->mainLoop();
    EXPECT_EQ(engine::Director::share()->getTotalFrames(), frames);
    delegate.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::share()->isAnimating());
    EXPECT_TRUE(takeMessages().empty());
}

TEST_F(StartLayerTest, SavesAPictureOfEachStep) {
    launch();
    // The frame counts add up: 20, 60 and 95 frames are about 0.33, 1.0 and 1.58 s at 1/60 s each,
    // which falls in the logo, at the end of the fan and in the title, before the table comes at
    // 1.68 s.
    for (const auto& [frames, name] : std::vector<std::pair<int, std::string>>{
             {20, "shell_start_logo.png"}, {40, "shell_start_fan.png"}, {35, "shell_start_title.png"}}) {
        step(frames);
        EXPECT_FALSE(savePicture(name, 360, 640).empty()) << name;
    }
}

// --- the start screen never makes anyone wait

TEST_F(StartLayerTest, ATouchDuringTheStartScreenEndsItAndReachesTheTable) {
    // Where the table's PLAY button stands, from a table shown after a whole start screen.
    launch();
    // The button's place is measured on a real table, so moving the button in the layout does not
    // break this test.
    step(framesFor(kStartScreenTime) + 1);
    ASSERT_NE(runningTable(), nullptr);
    auto* menu = dynamic_cast<BottomMenuNode*>(runningTable()->getBottomMenu());
    ASSERT_NE(menu, nullptr);
    const engine::Vec2 play = worldCentre(*menu->getChild("ButtonPlay"));

    // A first start again: the first frames of the logo, then a touch on that place.
    engine::SettingsStore::share()->setInt(SettingsKeys::kEnterGameNum, 0);
    launch();
    step(2);
    ASSERT_NE(runningStartLayer(), nullptr);
    takeMessages();
    auto* touches = engine::Director::share()->getTouchDispatcher();
    // One touch does two jobs: its beginning ends the start screen and must also be passed to the
    // new table, so that its release counts as a press of PLAY. The table is therefore checked
    // between the two calls, with no frame stepped.
    touches->touchBegan(0, play);
    EXPECT_EQ(runningStartLayer(), nullptr) << "the start screen outlived the touch";
    ASSERT_NE(runningTable(), nullptr);
    touches->touchEnded(0, play);
    const std::vector<Message> posted = takeMessages();
    // Searches instead of comparing the whole list, as other watched messages may be posted by the
    // same touch.
    EXPECT_NE(std::find(posted.begin(), posted.end(), Message{"msgShowPlayBoard", 0}), posted.end())
        << "the touch did not reach the table's PLAY button";
    // One call for each of the two hand-overs in this test.
    EXPECT_EQ(host_->countOf("popChildProtectWindow"), 2);
}

TEST_F(StartLayerTest, AKeyDuringTheStartScreenEndsItAtOnce) {
    launch();
    // Lands in the fan step, with the rest of the animation still to come.
    step(framesFor(StartLayer::kLogoTime) + 3);
    ASSERT_NE(runningStartLayer(), nullptr);
    AppDelegate::endIntro();
    EXPECT_EQ(runningStartLayer(), nullptr);
    EXPECT_NE(runningTable(), nullptr);
    // The animation's own end, still on its way in the old scene, makes no second table.
    step(framesFor(kStartScreenTime));
    EXPECT_EQ(host_->countOf("popChildProtectWindow"), 1);
    AppDelegate::endIntro();  // no start screen: nothing
    EXPECT_NE(runningTable(), nullptr);
}

TEST_F(StartLayerTest, EveryLaterStartShowsTheTableAtOnceAndPreloadsTheBackdropsBehindIt) {
    // A counter above 0 marks a later start, for which the launch goes straight to the table.
    engine::SettingsStore::share()->setInt(SettingsKeys::kEnterGameNum, 1);
    // Textures kept from earlier tests would make the backdrops look loaded from the beginning.
    engine::TextureCache::share()->removeAllTextures();
    launch();
    EXPECT_EQ(runningStartLayer(), nullptr);
    ASSERT_NE(runningTable(), nullptr);
    EXPECT_EQ(host_->countOf("popChildProtectWindow"), 1);
    const std::vector<std::string> backdrops = Themes::share()->getGameBgFileNames();
    ASSERT_GE(backdrops.size(), 2u);
    // Counts the backdrops whose textures are in the cache at this moment; ids start at 1, unlike
    // the positions in the list of names.
    auto loaded = [&] {
        int count = 0;
        for (int id = 1; id <= static_cast<int>(backdrops.size()); ++id) {
            count += engine::TextureCache::share()->getTexture(
                         Themes::share()->getGameBgFileNameByGameBgId(id)) != nullptr;
        }
        return count;
    };
    // The table's own backdrop may be among them; the others come one a frame.
    const int atFirst = loaded();
    step(1);
    // An upper limit and not an exact count, since the frame may come to a backdrop that the table
    // has already loaded.
    EXPECT_LE(loaded(), atFirst + 1);
    // With the frame above this makes two more frames than there are backdrops, enough for one a
    // frame and for the preloader to leave the scene.
    step(static_cast<int>(backdrops.size()) + 1);
    EXPECT_EQ(loaded(), static_cast<int>(backdrops.size()));
    for (const auto& child : engine::Director::share()->getRunningScene()->getChildren()) {
        EXPECT_EQ(dynamic_cast<BackdropPreloader*>(child.get()), nullptr) << "the preloader stays";
    }
}

