/*
 * Steps a fixture scene frame by frame and checks when scheduled callbacks fire, in what order and
 * how often. The callbacks write to locals of the test, either a count or the director's total
 * frame number, and the assertions read them after step(). Owners are either addresses of local
 * ints or nodes, whose calls also depend on the node being in the scene. The expected frame
 * numbers rest on a frame interval of 1/60 s.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestScene.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

using namespace engine;

namespace {

class SchedulerTest : public CoreSceneTest {
protected:
    Scheduler* scheduler() { return director->getScheduler(); }
};

// Counts its per-frame updates.
class Ticker : public Node {
public:
    void update(float dt) override {
        ++ticks;
        lastDt = dt;
    }
    int ticks = 0;
    float lastDt = 0;
};

TEST_F(SchedulerTest, NodeUpdatesRunEveryFrameWithTheFrameInterval) {
    auto ticker = makeRef<Ticker>();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    step(60);
    EXPECT_EQ(ticker->ticks, 60);
    EXPECT_FLOAT_EQ(ticker->lastDt, 1.0f / 60);
    ticker->unscheduleUpdate();
    step(5);
    EXPECT_EQ(ticker->ticks, 60);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    std::string order;
    // Only the addresses of these ints matter: they are the owner keys that keep the four updates
    // apart.
    int a = 0, b = 0, c = 0, d = 0;
    scheduler()->scheduleUpdate(&a, 5, [&](float) { order += "a"; });
    scheduler()->scheduleUpdate(&b, -1, [&](float) { order += "b"; });
    scheduler()->scheduleUpdate(&c, 5, [&](float) { order += "c"; });
    scheduler()->scheduleUpdate(&d, 0, [&](float) { order += "d"; });
    step(1);
    // Lower numbers run first: b at -1, d at 0, then a and c, which share 5 and keep the order
    // they were scheduled in.
    EXPECT_EQ(order, "bdac");
}

TEST_F(SchedulerTest, OneShotCallsFireOnTheFrameTheirDelayEnds) {
    // Pairs of a delay in seconds and the frame that must fire it: 0.1 s is 6 frames, 0.3 s is 18.
    // Neither delay is exact in binary, so a rounding error that made a call one frame late would
    // show here. A zero delay still waits for frame 1.
    const std::vector<std::pair<float, uint64_t>> cases = {
        {0.0f, 1}, {0.1f, 6}, {0.2f, 12}, {1.0f, 60}, {0.3f, 18}};
    // Zero stands for a call that never fired, as no case expects frame 0.
    std::vector<uint64_t> firedOn(cases.size(), 0);
    int owner = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case needs its own key, or it would replace the one before it under the same owner.
        scheduler()->scheduleOnce(&owner, "once" + std::to_string(i), cases[i].first,
                                  [&, i](float) { firedOn[i] = director->getTotalFrames(); });
    }
    step(120);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(firedOn[i], cases[i].second) << "delay " << cases[i].first;
    EXPECT_FALSE(scheduler()->isScheduled(&owner, "once0"));
}

TEST_F(SchedulerTest, RepeatingCallsKeepTheirIntervalAndCount) {
    int owner = 0;
    std::vector<uint64_t> frames;
    // First after 0.5 s, then every 1 s, three calls in all.
    scheduler()->schedule(&owner, "tick", 1.0f, 3, 0.5f,
                          [&](float) { frames.push_back(director->getTotalFrames()); });
    step(400);
    // 0.5 s is 30 frames and each further second adds 60. The 400 steps leave room for a fourth
    // call at 210, which must not come.
    EXPECT_EQ(frames, (std::vector<uint64_t>{30, 90, 150}));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesIt) {
    int owner = 0;
    int first = 0, second = 0;
    scheduler()->schedule(&owner, "k", 0.0f, [&](float) { ++first; });
    scheduler()->schedule(&owner, "k", 0.0f, [&](float) { ++second; });
    step(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);
}

TEST_F(SchedulerTest, ACallMayUnscheduleItselfAndScheduleOthers) {
    int owner = 0;
    int calls = 0, later = 0;
    scheduler()->schedule(&owner, "self", 0.0f, [&](float) {
        ++calls;
        // The lambda goes on using its captures after its own entry is unscheduled, so the
        // callable has to stay alive until it returns.
        scheduler()->unschedule(&owner, "self");
        for (int i = 0; i < 50; ++i) {  // enough to move the timer list in memory
            scheduler()->scheduleOnce(&owner, "later" + std::to_string(i), 0, [&](float) { ++later; });
        }
    });
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, 0);  // scheduled during a frame: first runs on the next
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, 50);
}

TEST_F(SchedulerTest, NodeCallsPauseWhileTheNodeIsOutOfTheScene) {
    auto node = Node::create();
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.1f, "once");
    // Twenty frames are far more than the 6 that 0.1 s takes, yet none count while the node is
    // outside the scene. Once it is added the whole delay is still to run, so the call comes on
    // the sixth frame.
    step(20);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    step(5);
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ADestroyedNodeLeavesNoCallsBehind) {
    int calls = 0;
    {
        auto node = Node::create();
        scene->addChild(node);
        node->schedule([&](float) { ++calls; }, 0, "tick");
        node->removeFromParent(false);  // no cleanup: only the destructor unschedules
    }
    step(3);
    EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, NodeMayRemoveItselfInItsOwnCall) {
    auto node = Node::create();
    scene->addChild(node);
    bool called = false;
    node->scheduleOnce(
        [&, raw = node.get()](float) {
            raw->removeFromParent();
            called = true;
        },
        0, "bye");
    // The test gives up its reference, so the removal inside the call may drop the last one while
    // that call is still running.
    node.reset();
    step(2);
    EXPECT_TRUE(called);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, MainThreadQueueRunsWorkerPostsOnTheNextFrameInOrder) {
    std::vector<int> seen;
    std::atomic<int> posted{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 100; ++i) {
                // seen needs no lock: the workers only post closures, which run later inside
                // step(). Post 37 of worker 2 is stored as 2037, so dividing by 1000 gives the
                // worker and the remainder gives the post.
                scheduler()->performInMainThread([&seen, w, i] { seen.push_back(w * 1000 + i); });
                ++posted;
            }
        });
    }
    for (auto& t : workers) t.join();
    EXPECT_TRUE(seen.empty());  // nothing runs off the frame loop
    step(1);
    ASSERT_EQ(seen.size(), 400u);
    // Each worker's posts keep their order.
    for (int w = 0; w < 4; ++w) {
        // Starting at -1 lets post 0 pass the strict comparison. The order between workers is left
        // unchecked, as it depends on thread timing.
        int last = -1;
        for (int v : seen) {
            if (v / 1000 != w) continue;
            EXPECT_GT(v % 1000, last);
            last = v % 1000;
        }
    }
}

TEST_F(SchedulerTest, QueueIsDrainedOncePerFrameEvenWhilePaused) {
    int runs = 0;
    scheduler()->performInMainThread([&] {
        ++runs;
        scheduler()->performInMainThread([&] { ++runs; });  // posted during the drain: next frame
    });
    director->pause();
    step(1);
    EXPECT_EQ(runs, 1);
    step(1);
    EXPECT_EQ(runs, 2);
}

}  // namespace
