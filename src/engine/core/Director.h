#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ActionRunner.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/View.h"

namespace engine {

class FrameDrawer;
class Scene;

// Runs the game: one scene at a time, a frame loop, the window metrics, and the services every
// node uses (actions, scheduler, touch dispatch).
//
// Tests call stepFrames(n), which advances the world by exactly one frame interval (1/60 s) per
// frame. The desktop loop calls mainLoop(dt) with the time since its last frame, and between
// frames asks getTimeUntilNextFrame() how long it may wait for input: a table at rest runs no
// frames at all until a touch, a key or its next timed call.
class Director {
public:
    static constexpr float kDefaultFrameInterval = 1.0f / 60.0f;

    // Created on first use, never destroyed.
    static Director* share();

    // --- scenes
    // Starts the first scene (replaces the running one if there is one).
    void runWithScene(RefPtr<Scene> scene);
    // Replaces the running scene at once, without a transition. The old scene leaves the tree now
    // (its actions and calls stop) and is released after the next frame, so code of the old scene
    // that is still on the stack (a call-back, a touch handler) finishes safely.
    void replaceScene(RefPtr<Scene> scene);
    [[nodiscard]] Scene* getRunningScene() const { return running_.get(); }

    // --- frame loop
    // One frame of one frame interval: actions, then scheduled calls, then the main-thread
    // queue, then drawing.
    void mainLoop();
    // One frame that advances the world by dt seconds.
    void mainLoop(float dt);
    // How long the host may wait for input before the next frame is due, in seconds: 0 while
    // anything moves (an action steps, the picture changed since the last frame, work is
    // queued for the main thread), else the time to the next scheduled call or to the soonest
    // requestFrameWithin; Scheduler::kNever when nothing is due. Per-frame updates run only on
    // the frames that happen: one that moves things without actions (particles) or keeps time
    // (a clock) asks for its next frame with requestFrameWithin.
    [[nodiscard]] double getTimeUntilNextFrame() const;
    // For per-frame updates whose work falls due in time (a clock's next second, an idle
    // timer): a frame is wanted within `seconds` from now. Asked again by every frame that
    // needs it; the soonest request since the last frame holds.
    void requestFrameWithin(double seconds);
    void stepFrames(int frames);
    [[nodiscard]] float getAnimationInterval() const { return interval_; }
    void setAnimationInterval(float seconds);
    // Frames the world has advanced since start (or reset).
    [[nodiscard]] uint64_t getTotalFrames() const { return totalFrames_; }

    // Freezes world time (no actions, no scheduled calls) but keeps drawing and draining the
    // main-thread queue.
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }
    // Stops / restarts the frame loop altogether (the app in the background): mainLoop does nothing.
    void stopAnimation();
    void startAnimation();
    [[nodiscard]] bool isAnimating() const { return animating_; }
    // Ends the main loop: the host loop sees isEnded() and quits; frames stop.
    void end();
    [[nodiscard]] bool isEnded() const { return ended_; }

    // --- window
    // The view, null until one is set.
    [[nodiscard]] View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view);
    // The window size in design units after the resolution policy; (0, 0) without a view.
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    // A window pixel (top-left origin) to design units; unchanged without a view.
    [[nodiscard]] Vec2 convertToDesign(Vec2 framePixel) const;

    // --- drawing
    // Not owned; null to run headless.
    void setFrameDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
    [[nodiscard]] FrameDrawer* getFrameDrawer() const { return drawer_; }
    // Changes whenever anything drawn may have changed (see Node::getTreeRevision).
    [[nodiscard]] uint64_t getTreeRevision() const;

    // --- services
    [[nodiscard]] Scheduler* getScheduler() { return &scheduler_; }
    [[nodiscard]] ActionRunner* getActionManager() { return &actions_; }
    [[nodiscard]] TouchDispatcher* getTouchDispatcher() { return &touches_; }

    // Back to a fresh start for the next test: no scene, no scheduled calls, no listeners,
    // frame loop running, frame count 0. The view and the frame drawer are kept.
    void reset();

private:
    Director() = default;
    void swapScene(RefPtr<Scene> scene);

    RefPtr<Scene> running_;
    std::vector<RefPtr<Scene>> retired_;
    std::unique_ptr<View> view_;
    FrameDrawer* drawer_ = nullptr;
    Scheduler scheduler_;
    ActionRunner actions_;
    TouchDispatcher touches_;
    float interval_ = kDefaultFrameInterval;
    uint64_t totalFrames_ = 0;
    uint64_t revisionAfterFrame_ = 0;
    double frameWantedWithin_ = Scheduler::kNever;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
};

}  // namespace engine
