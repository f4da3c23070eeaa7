/*
 * Checks timelines that set node properties from key frames while the director steps frames.
 * SetUp() puts a node named Root, with a child named Child, into the stage's scene. A timeline is
 * run on Root, finds the node of each track by name, and moves nothing until a goto or play call
 * starts it. Most tests use slide() and read the current frame back from the child's x position.
 * The last one plays a layout from the built resources instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestStage.h"
#include "engine/core/Easing.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::RefPtr;
using engine::Timeline;
using engine::TimelineKey;
using engine::TimelineTrack;
using engine::Vec2;

namespace {

class TimelineTest : public testing_support::UiStage {
protected:
    void SetUp() override {
        // The base goes first because it creates the scene_ that root_ is added to below.
        UiStage::SetUp();
        root_ = Node::create();
        root_->setName("Root");
        child_ = Node::create();
        child_->setName("Child");
        root_->addChild(child_);
        scene_->addChild(root_);
    }

    static void step(int frames) { engine::Director::share()->stepFrames(frames); }

    // A timeline of `duration` frames moving Child from (0, 0) at frame 0 to (100, 0) at `duration`.
    static RefPtr<Timeline> slide(int duration) {
        auto timeline = Timeline::create(duration);
        TimelineTrack track;
        track.node = "Child";
        // With these two keys x is 100 * frame / duration: a duration of 10 moves 10 units a
        // frame, and one of 100 makes x equal to the frame number.
        track.position = {{0, {0, 0}}, {duration, {100, 0}}};
        timeline->addTrack(track);
        return timeline;
    }

    RefPtr<Node> root_;
    RefPtr<Node> child_;
};

TEST_F(TimelineTest, ValuesBetweenKeyFramesFollowTheKeys) {
    // A key holds its frame, its value, whether it tweens towards the next key, and an optional
    // easing for that stretch.
    const std::vector<TimelineKey<float>> keys = {{10, 100, true, nullptr},
                                                  {20, 200, false, nullptr},
                                                  {30, 300, true, engine::easing::sineIn},
                                                  {40, 400}};
    struct Case {
        double frame;
        float value;
    };
    // Frame 15 is halfway between the first two keys, so the value is 100 + 100 * 0.5 = 150. Frame
    // 35 is halfway through an eased stretch, so the easing is applied to 0.5 before it scales the
    // step of 100. Frames before the first key or after the last take the value of that key.
    const Case cases[] = {
        {0, 100},    {10, 100},
        {15, 150},   {19, 190},  // linear from the first key
        {20, 200},   {25, 200},
        {29.9, 200},  // tween off: held until the next key
        {30, 300},   {35, 300 + 100 * engine::easing::sineIn(0.5f)},
        {40, 400},   {90, 400},  // after the last key
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Timeline::valueAt(keys, c.frame), c.value) << c.frame;

    // Flags are not blended: each value holds until the frame of the next key is reached, so 4.9
    // still gives true and 5 gives false.
    const std::vector<TimelineKey<bool>> shown = {{0, true}, {5, false}, {9, true}};
    EXPECT_TRUE(Timeline::valueAt(shown, 4.9));
    EXPECT_FALSE(Timeline::valueAt(shown, 5));
    EXPECT_FALSE(Timeline::valueAt(shown, 8.99));
    EXPECT_TRUE(Timeline::valueAt(shown, 9));
}

TEST_F(TimelineTest, EveryPropertyDrivesItsNode) {
    auto timeline = Timeline::create(10);
    TimelineTrack track;
    track.node = "Child";
    track.position = {{0, {0, 0}}, {10, {20, -10}}};
    track.scale = {{0, {1, 1}}, {10, {2, 3}}};
    track.rotation = {{0, 0}, {10, 90}};
    track.opacity = {{0, 255}, {10, 55}};
    track.visible = {{0, true}, {6, false}};
    timeline->addTrack(track);
    TimelineTrack own;  // "" is the node the timeline runs on
    own.rotation = {{0, 0}, {10, -40}};
    timeline->addTrack(own);
    root_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
    EXPECT_TRUE(child_->isVisible());
    step(5);
    // Frame 5 is halfway through the ten. Opacity, for example, is 255 - 200 * 0.5 = 155, while
    // the visible key at frame 6 has not been reached.
    EXPECT_EQ(child_->getPosition(), (Vec2{10, -5}));
    EXPECT_FLOAT_EQ(child_->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(child_->getScaleY(), 2.f);
    EXPECT_FLOAT_EQ(child_->getRotation(), 45);
    EXPECT_EQ(child_->getOpacity(), 155);
    EXPECT_TRUE(child_->isVisible());
    EXPECT_FLOAT_EQ(root_->getRotation(), -20);
    step(1);
    EXPECT_FALSE(child_->isVisible());
}

TEST_F(TimelineTest, PlayedOnceItStopsOnTheEndFrameAndIsDone) {
    auto timeline = slide(10);
    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    root_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 10, false);
    EXPECT_EQ(child_->getPositionX(), 0);
    step(9);
    // Nine steps show frame 9, so x is 90. The callback waits for the end frame itself.
    EXPECT_FLOAT_EQ(child_->getPositionX(), 90);
    EXPECT_EQ(ends, 0);
    step(1);
    EXPECT_FLOAT_EQ(child_->getPositionX(), 100);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(timeline->isDone());
    step(5);
    EXPECT_EQ(ends, 1);
    // Once done, the timeline is dropped from the node, which is why the extra steps bring no
    // second callback.
    EXPECT_EQ(root_->getNumberOfRunningActions(), 0u);
}

TEST_F(TimelineTest, ALoopShowsTheEndFrameThenStartsOver) {
    auto timeline = slide(100);
    int ends = 0;
    timeline->setLastFrameCallFunc([&] { ++ends; });
    root_->runAction(timeline);
    timeline->gotoFrameAndPlay(20, 40, true);
    std::vector<float> seen;
    for (int i = 0; i < 44; ++i) {
        // Recording before the step makes seen[0] the frame that gotoFrameAndPlay() set.
        seen.push_back(child_->getPositionX());
        step(1);
    }
    // 20, 21, ... 40, then 20 again: a cycle of 21 frames.
    for (int i = 0; i < 44; ++i)
        EXPECT_FLOAT_EQ(seen[static_cast<size_t>(i)], static_cast<float>(20 + i % 21)) << i;
    // The end frame 40 is shown after 20 steps and again after 41. A third time would need 62,
    // beyond the 44 taken.
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(timeline->isDone());
    EXPECT_EQ(root_->getNumberOfRunningActions(), 1u);
}

TEST_F(TimelineTest, PausingResumingSpeedAndNamedRanges) {
    auto timeline = slide(100);
    timeline->addAnimation("middle", 40, 60);
    root_->runAction(timeline);
    EXPECT_FALSE(timeline->play("nothing", true));
    step(3);
    EXPECT_EQ(child_->getPositionX(), 0);  // never told to play: nothing moves

    ASSERT_TRUE(timeline->play("middle", false));
    // The first frame of the range is applied at once, before any step.
    EXPECT_FLOAT_EQ(child_->getPositionX(), 40);
    timeline->setTimeSpeed(2);
    step(2);
    // At double speed two steps advance four frames, from 40 to 44.
    EXPECT_FLOAT_EQ(child_->getPositionX(), 44);
    timeline->pause();
    step(5);
    EXPECT_FLOAT_EQ(child_->getPositionX(), 44);
    timeline->resume();
    step(1);
    // Resuming keeps both the place and the speed: 44 + 2 = 46.
    EXPECT_FLOAT_EQ(child_->getPositionX(), 46);
    // A goto is not bound to the named range: 75 lies outside 40..60.
    timeline->gotoFrameAndPause(75);
    step(4);
    EXPECT_FLOAT_EQ(child_->getPositionX(), 75);
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(TimelineTest, ATrackWithoutItsNodeIsSkipped) {
    auto timeline = slide(10);
    TimelineTrack lost;
    lost.node = "Gone";
    lost.rotation = {{0, 0}, {10, 90}};
    timeline->addTrack(lost);
    // The capture has to be in place before either call that could report the missing node.
    testing_support::LogCapture log;
    root_->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    EXPECT_EQ(log.count("[timeline] no node \"Gone\""), 1);
    step(5);
    EXPECT_FLOAT_EQ(child_->getPositionX(), 50);
    child_->removeFromParent();  // the timeline keeps what it drives alive
    step(3);
    // The child is no longer under Root but is still driven: 50 + 3 * 10 = 80.
    EXPECT_FLOAT_EQ(child_->getPositionX(), 80);
}

// The hourglass of the network wait, as the table plays it.
TEST_F(TimelineTest, HourglassTurnsInASeamlessLoop) {
    if (!haveResources()) GTEST_SKIP() << "the resources are not built";
    auto glass = engine::LayoutLoader::createNode("Node_hourglass.csb");
    auto timeline = engine::LayoutLoader::createTimeline("Node_hourglass.csb");
    ASSERT_TRUE(glass);
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->getDuration(), 100);
    glass->setPosition(360, 640);
    scene_->addChild(glass, 100);
    glass->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 100, true);
    Node* hourglass = glass->getChildByName("ImgHourglass");
    ASSERT_TRUE(hourglass);

    // Rotation is taken modulo 360 so that a full turn reads as 0, the same as the start.
    auto state = [&] {
        return std::vector<float>{std::fmod(hourglass->getRotation(), 360.f), hourglass->getScaleX(),
                                  static_cast<float>(glass->getChildByName("SpriteGlow")->getOpacity())};
    };
    std::vector<std::vector<float>> cycle;
    float turned = 0;
    // Frames 0 to 100 inclusive make 101 states. The step after the last one wraps to frame 0, so
    // the second pass below lines up with this one.
    for (int frame = 0; frame <= 100; ++frame) {
        cycle.push_back(state());
        // The raw angle is compared here, as the modulo would hide a full turn.
        turned = std::max(turned, hourglass->getRotation());
        if (frame == 75) {
            // capture() has to come first because it creates the renderer that saveFrame() uses.
            capture();
            saveFrame("hourglass-frame75.png");
        }
        step(1);
    }
    EXPECT_GE(turned, 180.f) << "the glass does not turn over";
    // The end frame looks like the start, and the next cycle repeats the first.
    EXPECT_NEAR(cycle[100][0], cycle[0][0], 0.01);
    for (int frame = 0; frame <= 100; ++frame) {
        const auto now = state();
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_NEAR(now[i], cycle[static_cast<size_t>(frame)][i], 0.01) << frame;
        step(1);
    }
    EXPECT_TRUE(timeline->isRunning());
}

}  // namespace
