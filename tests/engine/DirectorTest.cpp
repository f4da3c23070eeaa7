/*
 * Exercises the view's conversion between frame pixels and design units, and the director's
 * control of scenes, frames and waiting time. The view tests build their own View, while the
 * others start from a running scene on the shared director and move time with step() or
 * mainLoop(). A drawer that counts frames separates what is drawn from what is advanced. The later
 * tests cover how long a host may rest before the next frame and what can end that rest early.
 */
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestScene.h"
#include "engine/core/Actions.h"
#include "engine/core/FrameDrawer.h"
#include "engine/core/Layer.h"
#include "engine/core/View.h"

using namespace engine;

namespace {

TEST(DirectorViewTest, FixedWidthWindowFollowsTheFrameShape) {
    struct Case {
        Size frame;
        Size design;
        Size window;
    };
    // The design width fixes the scale and the height follows from the frame. For 1080 x 2400 the
    // scale is 1080 / 720 = 1.5, so the height is 2400 / 1.5 = 1600. The design height passed in
    // has no effect, as the square frame shows.
    const std::vector<Case> cases = {
        {{720, 1280}, {720, 1280}, {720, 1280}},
        {{1080, 2400}, {720, 1280}, {720, 1600}},  // 720 × long ÷ short
        {{1440, 2560}, {720, 1280}, {720, 1280}},
        {{720, 720}, {720, 1280}, {720, 720}},     // a square frame
        {{2400, 1080}, {1280, 720}, {1280, 576}},  // landscape: 1280 × short ÷ long
        {{1280, 640}, {1280, 720}, {1280, 640}},
    };
    for (const auto& c : cases) {
        View view("test", c.frame);
        view.setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::FixedWidth);
        EXPECT_FLOAT_EQ(view.getVisibleSize().width, c.window.width);
        EXPECT_FLOAT_EQ(view.getVisibleSize().height, c.window.height);
        // The fitted size replaces the design size that was passed in, so both getters must agree.
        EXPECT_EQ(view.getDesignResolutionSize(), view.getVisibleSize());
        EXPECT_EQ(view.getVisibleOrigin(), (Vec2{0, 0}));
    }
}

// Frame y runs down from the top and design y runs up from the bottom, at a scale of 1.5. Frame
// point (540, 2400) is on the bottom edge and becomes (360, 0). In the other direction, design y
// 200 is 300 pixels above the bottom, at 2400 - 300.
TEST(DirectorViewTest, FramePixelsConvertToDesignUnitsWithYUp) {
    View view("test", {1080, 2400});
    view.setDesignResolutionSize(720, 1280, ResolutionPolicy::FixedWidth);
    const Vec2 topLeft = view.convertFrameToDesign({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1600);
    const Vec2 p = view.convertFrameToDesign({540, 2400});
    EXPECT_FLOAT_EQ(p.x, 360);
    EXPECT_FLOAT_EQ(p.y, 0);
    const Vec2 back = view.convertDesignToFrame({100, 200});
    EXPECT_FLOAT_EQ(back.x, 150);
    EXPECT_FLOAT_EQ(back.y, 2400 - 300);
}

// The smaller of 1000 / 500 and 1000 / 250 wins, so the scale is 2 and the picture is 1000 x 500.
// The 500 pixels left over are split into two bars of 250. The middle of the frame therefore maps
// to (500 / 2, (500 - 250) / 2) = (250, 125).
TEST(DirectorViewTest, ShowAllLetterboxesAndKeepsTheDesign) {
    View view("test", {1000, 1000});
    view.setDesignResolutionSize(500, 250, ResolutionPolicy::ShowAll);
    EXPECT_EQ(view.getVisibleSize(), (Size{500, 250}));
    EXPECT_EQ(view.getViewport(), Rect(0, 250, 1000, 500));
    const Vec2 p = view.convertFrameToDesign({500, 500});
    EXPECT_FLOAT_EQ(p.x, 250);
    EXPECT_FLOAT_EQ(p.y, 125);
}

TEST(DirectorViewTest, ResizingTheFrameRefitsTheDesign) {
    View view("test", {720, 1280});
    view.setDesignResolutionSize(720, 1280, ResolutionPolicy::FixedWidth);
    // The policy and design width are remembered: 360 / 720 is a scale of 0.5, and 800 / 0.5 is
    // 1600.
    view.setFrameSize({360, 800});
    EXPECT_EQ(view.getVisibleSize(), (Size{720, 1600}));
    view.setFrameSize({0, 100});  // ignored
    EXPECT_EQ(view.getFrameSize(), (Size{360, 800}));
}

class DirectorTest : public CoreSceneTest {};

// Counts frames drawn.
class CountingDrawer : public FrameDrawer {
public:
    // Only the address of the scene is kept, for comparison; the drawer does not hold the scene
    // alive.
    void draw(Scene& scene) override {
        ++frames;
        last = &scene;
    }
    int frames = 0;
    Scene* last = nullptr;
};

TEST_F(DirectorTest, ReplaceSceneSwapsAtOnceAndStopsTheOldScene) {
    auto oldChild = Node::create();
    scene->addChild(oldChild);
    // The move needs a full second and no frame is run, so a count of zero later means that the
    // swap removed it.
    oldChild->runAction(MoveBy::create(1, {100, 0}));
    auto next = Scene::create();
    director->replaceScene(next);
    EXPECT_EQ(director->getRunningScene(), next.get());
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(oldChild->isRunning());
    EXPECT_EQ(oldChild->getNumberOfRunningActions(), 0u);
}

TEST_F(DirectorTest, SceneReplacedFromItsOwnCallBackStaysAliveUntilTheCallBackEnds) {
    auto layer = Layer::create();
    scene->addChild(layer);
    bool finished = false;
    Scene* oldScene = scene.get();
    // The replacement happens in the middle of a frame, while an action of the old tree is still
    // executing.
    layer->runAction(CallFunc::create([&](Node* n) {
        director->replaceScene(Scene::create());
        // Still safe to touch the old tree here.
        n->setPosition(1, 1);
        finished = n->getScene() == oldScene;
    }));
    // Dropping the test's own references leaves the director responsible for keeping the old scene
    // alive during the callback.
    scene.reset();
    layer.reset();
    step(1);
    EXPECT_TRUE(finished);
    // From here oldScene serves as an address to compare and is not dereferenced.
    EXPECT_NE(director->getRunningScene(), oldScene);
    step(1);
}

TEST_F(DirectorTest, StoppedFrameLoopAdvancesNothing) {
    auto node = Node::create();
    scene->addChild(node);
    // 0.1 s is six frames of 1/60 s, so the six frames after the restart are just enough to finish
    // the move.
    node->runAction(MoveTo::create(0.1f, {6, 0}));
    CountingDrawer drawer;
    director->setFrameDrawer(&drawer);
    director->stopAnimation();
    step(10);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(drawer.frames, 0);
    director->startAnimation();
    step(6);
    EXPECT_EQ(node->getPosition(), (Vec2{6, 0}));
    EXPECT_EQ(drawer.frames, 6);
    EXPECT_EQ(drawer.last, scene.get());
    // The drawer is a local and the director is shared, so it must be detached before this
    // function returns.
    director->setFrameDrawer(nullptr);
}

// Unlike stopAnimation(), pausing keeps the picture drawn: three frames reach the drawer while the
// frame total stays at zero.
TEST_F(DirectorTest, PausedDirectorStillDraws) {
    CountingDrawer drawer;
    director->setFrameDrawer(&drawer);
    director->pause();
    step(3);
    EXPECT_EQ(drawer.frames, 3);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    director->setFrameDrawer(nullptr);
}

TEST_F(DirectorTest, EndingTheMainLoopStopsFrames) {
    director->end();
    EXPECT_TRUE(director->isEnded());
    step(5);
    EXPECT_EQ(director->getTotalFrames(), 0u);
}

TEST_F(DirectorTest, WindowSizeComesFromTheView) {
    EXPECT_EQ(director->getWinSize(), (Size{720, 1280}));
    // The frame changes after the view was handed over, so the director has to ask the view each
    // time instead of keeping a size.
    director->getView()->setFrameSize({1080, 2400});
    EXPECT_EQ(director->getWinSize(), (Size{720, 1600}));
    EXPECT_EQ(director->getVisibleSize(), (Size{720, 1600}));
    const Vec2 p = director->convertToDesign({1080, 0});
    EXPECT_FLOAT_EQ(p.x, 720);
    EXPECT_FLOAT_EQ(p.y, 1600);
}

// The test still holds a reference to the node, so the silence must come from the reset and not
// from the node's destruction.
TEST_F(DirectorTest, ResetLeavesNothingRunning) {
    int calls = 0;
    auto node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { ++calls; }, 0, "tick");
    director->reset();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    step(3);
    EXPECT_EQ(calls, 0);
}

// A node whose per-frame update asks for its next frame within `within` seconds.
class TimeKeeper : public Node {
public:
    explicit TimeKeeper(double within) : within_(within) {}
    // The request is made during the frame itself, so the full interval remains when the frame
    // ends.
    void update(float) override { Director::share()->requestFrameWithin(within_); }

private:
    double within_;
};

// Each case prepares a fresh scene, runs one frame and compares the time until the next. Zero asks
// for a frame at once, and kNever lets the host sleep until something wakes it.
TEST_F(DirectorTest, TheHostMayRestExactlyWhileNothingMovesOrFallsDue) {
    struct Case {
        std::string what;
        std::function<void(Scene&)> setUp;  // before one frame
        std::function<void(Scene&)> after;  // after it
        double expected;
    };
    const double frame = 1.0 / 60;
    // This node is never added to a scene, so a call scheduled on it must not keep the host awake.
    RefPtr<Node> outside = Node::create();
    auto nodeIn = [](Scene& s) {
        auto node = Node::create();
        s.addChild(node);
        return node;
    };
    // The frame that is run uses up part of a scheduled delay, hence 0.5 - 1/60, about 0.483 s.
    // The actions give zero because they are stepped on each frame, even a plain delay. Pausing or
    // stopping turns a pending call into kNever, since its time no longer advances.
    const std::vector<Case> cases = {
        {"nothing at all", [](Scene&) {}, nullptr, Scheduler::kNever},
        {"a call in half a second",
         [&](Scene& s) { nodeIn(s)->scheduleOnce([](float) {}, 0.5f, "later"); }, nullptr, 0.5 - frame},
        {"a call every frame", [&](Scene& s) { nodeIn(s)->schedule([](float) {}, 0, "tick"); }, nullptr, 0},
        {"a call of a node out of the scene",
         [&](Scene&) { outside->scheduleOnce([](float) {}, 0.5f, "later"); },
         nullptr, Scheduler::kNever},
        {"a moving card", [&](Scene& s) { nodeIn(s)->runAction(MoveBy::create(1, {10, 0})); }, nullptr, 0},
        {"a delay whose end is not known",
         [&](Scene& s) { nodeIn(s)->runAction(DelayTime::create(1)); }, nullptr, 0},
        {"an update that keeps time",
         [](Scene& s) {
             auto keeper = makeRef<TimeKeeper>(0.3);
             s.addChild(keeper);
             keeper->scheduleUpdate();
         },
         nullptr, 0.3},
        {"the picture changed since the frame", [](Scene&) {},
         [](Scene& s) { s.addChild(Node::create()); }, 0},
        {"work queued by another thread", [](Scene&) {},
         [](Scene&) { Scheduler::share()->performInMainThread([] {}); }, 0},
        {"a call due while the world is paused",
         [&](Scene& s) { nodeIn(s)->scheduleOnce([](float) {}, 0.5f, "later"); },
         [](Scene&) { Director::share()->pause(); }, Scheduler::kNever},
        {"a call due while the frame loop is stopped",
         [&](Scene& s) { nodeIn(s)->scheduleOnce([](float) {}, 0.5f, "later"); },
         [](Scene&) { Director::share()->stopAnimation(); }, Scheduler::kNever},
    };
    for (const Case& c : cases) {
        director->reset();
        auto fresh = Scene::create();
        director->runWithScene(fresh);
        c.setUp(*fresh);
        step(1);
        if (c.after) c.after(*fresh);
        // The marker is compared exactly, while measured times get a tolerance because they come
        // from floating-point sums.
        if (c.expected == Scheduler::kNever) {
            EXPECT_EQ(director->getTimeUntilNextFrame(), Scheduler::kNever) << c.what;
        } else {
            EXPECT_NEAR(director->getTimeUntilNextFrame(), c.expected, 1e-4) << c.what;
        }
        // Runs the work left by the queued-work case, which would otherwise be carried into the
        // next one.
        director->getScheduler()->drainMainThreadQueue();
    }
}

TEST_F(DirectorTest, AFrameAfterARestAdvancesTheWorldByTheTimeThatPassed) {
    auto node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 1, "second");
    node->runAction(MoveBy::create(2, {100, 0}));
    // One second is half of the two-second move, so x is 50, and the one-second call falls due
    // once.
    director->mainLoop(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    // Three seconds at once owe three calls; the move ends where it ends.
    director->mainLoop(3.0f);
    EXPECT_EQ(calls, 4);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // The long step counts as a single frame; it is not cut into pieces of 1/60 s.
    EXPECT_EQ(director->getTotalFrames(), 2u);
}

TEST_F(DirectorTest, WorkPostedByAnotherThreadWakesTheHost) {
    // The wake handler runs on the worker thread, so its counter is atomic. The plain counter
    // below changes on the main thread, inside step().
    std::atomic<int> wakes{0};
    director->getScheduler()->setWakeHandler([&] { ++wakes; });
    int ran = 0;
    std::thread worker([&] { director->getScheduler()->performInMainThread([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(wakes.load(), 1);
    // Queued work makes the next frame due at once, but the work itself waits for that frame.
    EXPECT_EQ(director->getTimeUntilNextFrame(), 0);
    step(1);
    EXPECT_EQ(ran, 1);
    director->getScheduler()->setWakeHandler(nullptr);
}

}  // namespace
