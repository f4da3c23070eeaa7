/*
 * Advances the world one frame at a time and tells the host when the next frame is due. mainLoop
 * steps the actions, then the scheduler, draws the running scene and notes the tree revision;
 * getTimeUntilNextFrame compares that revision with the current one to see whether something
 * changed since. A replaced scene waits in retired_ until the end of a frame.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/FrameDrawer.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine {

Director* Director::share() {
    // Never destroyed: nodes released during static destruction still reach the services.
    static Director* director = new Director();
    return director;
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (running_) Log::debug("[director] runWithScene with a scene running; replacing it");
    swapScene(std::move(scene));
}

void Director::replaceScene(RefPtr<Scene> scene) { swapScene(std::move(scene)); }

void Director::swapScene(RefPtr<Scene> scene) {
    if (!scene) {
        Log::debug("[director] null scene ignored");
        return;
    }
    // Swapping a scene for itself would otherwise run its exit and cleanup and then enter it
    // again.
    if (scene == running_) return;
    if (running_) {
        // running_ still names the old scene during onExit and cleanup, so getRunningScene returns
        // it to code called from there.
        RefPtr<Scene> old = running_;
        old->onExit();
        old->cleanup();
        retired_.push_back(std::move(old));
    }
    running_ = std::move(scene);
    if (!running_->isRunning()) running_->onEnter();
    Node::markDirty();
}

void Director::mainLoop() { mainLoop(interval_); }

void Director::mainLoop(float dt) {
    if (!animating_ || ended_) return;
    // Cleared before the updates run, so requests made during this frame count and those of the
    // frame before do not.
    frameWantedWithin_ = Scheduler::kNever;
    if (paused_) {
        scheduler_.drainMainThreadQueue();
    } else {
        ++totalFrames_;
        actions_.update(dt);
        scheduler_.update(dt);
    }
    if (drawer_ && running_) drawer_->draw(*running_);
    // Taken after drawing: changes made by this frame's own updates are already on screen and do
    // not ask for another frame.
    revisionAfterFrame_ = Node::getTreeRevision();
    // Scenes replaced before this frame are no longer on anyone's stack.
    if (!retired_.empty()) {
        // Emptied through a local list, because a scene's destructor may run code that reaches the
        // director while the list is being cleared.
        auto retired = std::move(retired_);
        retired_.clear();
        retired.clear();
    }
}

double Director::getTimeUntilNextFrame() const {
    if (!animating_ || ended_) return Scheduler::kNever;
    // Checked ahead of the pause, since a paused frame still draws and drains the queue.
    if (Node::getTreeRevision() != revisionAfterFrame_ || scheduler_.hasQueuedWork()) return 0;
    if (paused_) return Scheduler::kNever;
    if (actions_.hasRunningActions()) return 0;
    // With the next call due in 0.5 s and a frame requested within 0.2 s the answer is 0.2; an
    // overdue time gives 0, not a negative wait.
    return std::max(0.0, std::min(scheduler_.getTimeUntilNextCall(), frameWantedWithin_));
}

void Director::requestFrameWithin(double seconds) { frameWantedWithin_ = std::min(frameWantedWithin_, seconds); }

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) mainLoop();
}

void Director::setAnimationInterval(float seconds) {
    if (seconds <= 0) {
        Log::debug("[director] frame interval %f ignored", static_cast<double>(seconds));
        return;
    }
    interval_ = seconds;
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    animating_ = true;
    Node::markDirty();  // the window may have been covered: draw again
}

void Director::end() { ended_ = true; }

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
    Node::markDirty();
}

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size{}; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size{}; }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2{}; }

Vec2 Director::convertToDesign(Vec2 framePixel) const {
    return view_ ? view_->convertFrameToDesign(framePixel) : framePixel;
}

uint64_t Director::getTreeRevision() const { return Node::getTreeRevision(); }

void Director::reset() {
    if (running_) {
        // Unlike in swapScene, running_ is already null while the old scene exits. The scene's
        // reference is dropped at the end of this block, before the services are cleared, so nodes
        // freed with it can still unlist themselves from the action runner.
        RefPtr<Scene> old = std::move(running_);
        old->onExit();
        old->cleanup();
    }
    retired_.clear();
    scheduler_.clear();
    actions_.clear();
    touches_.clear();
    interval_ = kDefaultFrameInterval;
    totalFrames_ = 0;
    frameWantedWithin_ = Scheduler::kNever;
    paused_ = false;
    animating_ = true;
    ended_ = false;
    Node::markDirty();
}

}  // namespace engine
