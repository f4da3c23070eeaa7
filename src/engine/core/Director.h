#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/core/View.h"

namespace engine {

class FrameDrawer;
class Scene;

// Runs the game: one scene at a time, a frame loop that advances the world by exactly one frame
// interval (1/60 s) per frame whatever the wall clock says, the window metrics, and the services
// every node uses (actions, scheduler, touch dispatch).
//
// The desktop loop calls mainLoop() once per displayed frame; tests call stepFrames(n).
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
    // One frame: actions, then scheduled calls, then the main-thread queue, then drawing.
    void mainLoop();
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
    [[nodiscard]] ActionManager* getActionManager() { return &actions_; }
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
    ActionManager actions_;
    TouchDispatcher touches_;
    float interval_ = kDefaultFrameInterval;
    uint64_t totalFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
};

}  // namespace engine
