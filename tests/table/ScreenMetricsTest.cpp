/*
 * Checks how the window in design units follows from the frame in pixels, the resolution policy
 * and the orientation the host reports. Each test installs a view and an orientation through
 * useFrame, calls the sizing functions, and reads the result from the view, the host's call count
 * or the log. The director is shared by the process, so the fixture resets it first and leaves a
 * plain view behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridge/HostBridge.h"
#include "bridge/RecordingHost.h"
#include "engine/FontTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/platform/SettingsStore.h"
#include "screen/ScreenMetrics.h"
#include "support/ScopedServices.h"

using engine::Size;
using engine::Vec2;

namespace {

// A view of a chosen frame and a recording host that says the orientation and screen size.
class ScreenMetricsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = services_.host();
        engine::Director::share()->reset();
    }
    void TearDown() override {
        // The director outlives the test and would otherwise hand this test's odd frame to
        // whatever runs next.
        engine::Director::share()->setView(std::make_unique<engine::View>("test", Size{720, 1280}));
    }

    // The frame in pixels with the portrait design, as the view stands before any of our calls.
    void useFrame(Size frame, bool portraitHost) {
        auto view = std::make_unique<engine::View>("test", frame);
        // Fixed width keeps 720 units across and lets the height follow the frame: 1080 x 2400
        // gives 720 x 1600.
        view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedWidth);
        engine::Director::share()->setView(std::move(view));
        host_->answer("isScreenOriatationPortrait", portraitHost ? "true" : "false");
    }
    void hostScreen(int width, int height) {
        host_->answer("getScreenWidth", std::to_string(width));
        host_->answer("getScreenHeight", std::to_string(height));
    }
    static engine::View& view() { return *engine::Director::share()->getView(); }

    std::shared_ptr<RecordingHost> host_;

private:
    testing_support::ScopedServices services_;
};

TEST_F(ScreenMetricsTest, WindowSidesFollowTheHostsOrientation) {
    struct Case {
        Size frame;
        bool portrait;
        Size window;
    };
    // Both rows of a frame have the same two sides; the host's answer decides which is the width.
    // The frame 1920 x 1080 gives 720 x 405, turned to 405 x 720 when the host says portrait.
    const Case cases[] = {
        {{1080, 1920}, true, {720, 1280}},
        {{1080, 1920}, false, {1280, 720}},
        {{1080, 2400}, true, {720, 1600}},
        {{1080, 2400}, false, {1600, 720}},
        {{1000, 1000}, true, {720, 720}},
        {{1000, 1000}, false, {720, 720}},
        {{1920, 1080}, true, {405, 720}},
        {{1920, 1080}, false, {720, 405}},  // a wide frame, portrait design
    };
    for (const Case& c : cases) {
        useFrame(c.frame, c.portrait);
        const Size w = CLDWinSize();
        EXPECT_FLOAT_EQ(w.width, c.window.width)
            << c.frame.width << "x" << c.frame.height << " " << c.portrait;
        EXPECT_FLOAT_EQ(w.height, c.window.height)
            << c.frame.width << "x" << c.frame.height << " " << c.portrait;
        EXPECT_EQ(CLDWinCenter(), (Vec2{w.width / 2, w.height / 2}));
        EXPECT_EQ(CLDWinPos(0.25f, 1), (Vec2{w.width / 4, w.height}));
    }
}

TEST_F(ScreenMetricsTest, EveryWindowQueryAsksTheHostAgain) {
    useFrame({1080, 1920}, true);
    host_->clearCalls();
    (void)CLDWinSize();
    EXPECT_EQ(host_->countOf("isScreenOriatationPortrait"), 1);
    (void)CLDWinCenter();
    // The count runs on from clearCalls: the centre costs two queries (1 to 3) and the position
    // two more (3 to 5). A cached answer would fail here and miss the turn below.
    EXPECT_EQ(host_->countOf("isScreenOriatationPortrait"), 3);
    (void)CLDWinPos(0.5f, 0.5f);
    EXPECT_EQ(host_->countOf("isScreenOriatationPortrait"), 5);
    host_->answer("isScreenOriatationPortrait", "false");  // the device turned
    EXPECT_EQ(CLDWinSize(), (Size{1280, 720}));
}

TEST_F(ScreenMetricsTest, LaunchGetsThePortraitWindowWhateverItIsTold) {
    for (bool portrait : {true, false}) {
        useFrame({1920, 1080}, false);  // a device started in landscape
        testing_support::LogCapture log;
        setFrameAndDesignSize(portrait);
        EXPECT_EQ(view().getFrameSize(), (Size{1080, 1920}));
        EXPECT_EQ(view().getDesignResolutionSize(), (Size{720, 1280}));
        EXPECT_EQ(view().getResolutionPolicy(), engine::ResolutionPolicy::FixedWidth);
        EXPECT_EQ(CLDWinSize(), (Size{1280, 720}));  // the portrait window, turned to the host
        EXPECT_EQ(log.count("screenFix,frameSize,w:1920.000000,h:1080.000000"), 1);
    }
}

TEST_F(ScreenMetricsTest, ASquareFrameKeepsTheHeightTheTableNeedsInBothOrientations) {
    for (bool portrait : {true, false}) {
        useFrame({900, 900}, portrait);
        setFrameAndDesignSize(true);
        // Fixed width would leave a square only 720 units of height. With the height held at 1120
        // the width is 1120 x 900 / 900 = 1120.
        EXPECT_EQ(view().getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
        EXPECT_EQ(CLDWinSize(), (Size{1120, 1120}));
    }
}

TEST_F(ScreenMetricsTest, TheTableSetsEachOrientationFromTheHostsScreen) {
    struct Case {
        int width, height;
        bool landscape;
        Size frame;
        // Fixed width on the phone shapes: 720 x long / short, 1280 x short / long. Squatter
        // portrait frames keep 1120 units of height, wider landscape frames 720.
        Size window;
    };
    // The host may give its sides in either order. Upright 1536 x 2048 is too squat for fixed
    // width, so its width is 1120 x 1536 / 2048 = 840; turned 1280 x 590 keeps 720 of height and
    // gets 720 x 1280 / 590 = 1562.03. At 720 x 1120 both rules give the same window.
    const Case cases[] = {
        {1080, 1920, false, {1080, 1920}, {720, 1280}}, {1920, 1080, false, {1080, 1920}, {720, 1280}},
        {2400, 1080, false, {1080, 2400}, {720, 1600}}, {1080, 1920, true, {1920, 1080}, {1280, 720}},
        {1080, 2400, true, {2400, 1080}, {1600, 720}},  {1536, 2048, true, {2048, 1536}, {1280, 960}},
        {1536, 2048, false, {1536, 2048}, {840, 1120}}, {1280, 590, true, {1280, 590}, {1562.0339f, 720}},
        {720, 1120, false, {720, 1120}, {720, 1120}},   {800, 1280, false, {800, 1280}, {720, 1152}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same frame, so a different one can only come from the host's
        // screen size. The orientation matches the function called; otherwise CLDWinSize would
        // swap the sides.
        useFrame({1080, 1920}, !c.landscape);
        hostScreen(c.width, c.height);
        testing_support::LogCapture log;
        if (c.landscape) {
            setFrameAndDesignSizeWhenLandscape();
        } else {
            setFrameAndDesignSizeWhenPortrait();
        }
        EXPECT_EQ(view().getFrameSize(), c.frame) << c.width << "x" << c.height;
        EXPECT_EQ(view().getDesignResolutionSize(), c.window) << c.width << "x" << c.height;
        EXPECT_EQ(CLDWinSize(), c.window);
        const std::string prefix =
            c.landscape ? "setFrameAndDesignSizeWhenLandscape," : "setFrameAndDesignSizeWhenPortrait,";
        // The logged width is the host's own, before the sides are put in order: 1920 in the
        // portrait case whose frame ends as 1080 x 1920.
        EXPECT_EQ(log.count(prefix + "fframeSize,w:" + std::to_string(c.width) + ".000000, h:"), 1);
        EXPECT_EQ(log.count(prefix + "afterDesign,w:"), 1);
        EXPECT_EQ(log.count("designSize.height ================ 720"), c.landscape ? 1 : 0);
        EXPECT_EQ(log.count(prefix + "beforeframeSize"), c.landscape ? 0 : 1);
    }
}

TEST_F(ScreenMetricsTest, AHostWithoutAScreenSizeLeavesTheFrameAsItWas) {
    useFrame({1080, 1920}, true);  // no answers: the host reports 0 x 0
    testing_support::LogCapture log;
    setFrameAndDesignSizeWhenLandscape();
    EXPECT_EQ(view().getFrameSize(), (Size{1080, 1920}));
    EXPECT_EQ(log.count("[view] frame size 0 x 0 ignored"), 1);
}

}  // namespace
