/*
 * Keeps per-frame updates sorted by priority and timed calls in scheduling order, and runs both
 * lists once per frame. Unscheduling during a pass only marks an entry, and a new update waits in
 * a pending list; compact() applies both once the loops are done, because the loops walk the lists
 * by index. Functions posted through the queue run last, after the lists have been tidied. The
 * mutex covers only that queue and the wake handler, so the lists themselves must be used from one
 * thread.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"

namespace engine {

namespace {

// Same tolerance as actions: a delay of 0.1 s is due on frame 6 despite rounding noise.
constexpr double kTimeEpsilon = 1e-4;

// An entry without a node is never paused. The node pointer is not owned, so entries must be
// unscheduled before their node is destroyed.
bool paused(const Node* node) { return node && !node->isRunning(); }

}  // namespace

Scheduler* Scheduler::share() { return Director::share()->getScheduler(); }

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback, Node* node) {
    // Dropping the old entry first keeps one update per target; the replacement goes behind others
    // of equal priority.
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, std::move(callback), node, false};
    // Inserting into the sorted list now would shift the indices runUpdates is walking.
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
        return;
    }
    // upper_bound lands after equal priorities, which keeps scheduling order: with 0, 0, 5 in the
    // list, a new 0 goes in at index 2.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const UpdateEntry& e) { return p < e.priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    bool changed = false;
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry.target == target && !entry.removed) entry.removed = changed = true;
        }
    }
    // During a pass the marked entries stay in place and update() compacts them afterwards.
    if (changed && !updating_) compact();
}

void Scheduler::schedule(const void* target, const std::string& key, float interval, Callback callback,
                         Node* node) {
    schedule(target, key, interval, kRepeatForever, 0, std::move(callback), node);
}

void Scheduler::schedule(const void* target, const std::string& key, float interval, unsigned timesToRun,
                         float delay, Callback callback, Node* node) {
    unschedule(target, key);
    // Zero runs therefore acts as a plain unschedule of the key.
    if (timesToRun == 0) return;
    // Negative times are clamped to zero. Without a delay the timer starts in its interval phase,
    // so its first call comes after one interval.
    timers_.push_back(Timer{target, key, std::max(0.0f, interval), std::max(0.0f, delay), timesToRun,
                            std::move(callback), node, 0.0, delay > 0, false});
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, float delay, Callback callback,
                             Node* node) {
    // Interval 0 with one run: the timer fires on the first pass where the delay is over, then is
    // marked removed.
    schedule(target, key, 0, 1, delay, std::move(callback), node);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    bool changed = false;
    for (auto& timer : timers_) {
        if (timer.target == target && timer.key == key && !timer.removed) timer.removed = changed = true;
    }
    if (changed && !updating_) compact();
}

void Scheduler::unscheduleAll(const void* target) {
    unscheduleUpdate(target);
    bool changed = false;
    for (auto& timer : timers_) {
        if (timer.target == target && !timer.removed) timer.removed = changed = true;
    }
    if (changed && !updating_) compact();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.target == target && t.key == key; });
}

// Pending entries count too, so an update scheduled during the current pass is already reported.
bool Scheduler::isUpdateScheduled(const void* target) const {
    auto match = [&](const UpdateEntry& e) { return !e.removed && e.target == target; };
    return std::any_of(updates_.begin(), updates_.end(), match) ||
           std::any_of(pendingUpdates_.begin(), pendingUpdates_.end(), match);
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.push_back(std::move(fn));
        // Copied under the lock but called after it is released, so a handler that calls back into
        // the queue does not deadlock on the non-recursive mutex.
        wake = wake_;
    }
    if (wake) wake();
}

void Scheduler::setWakeHandler(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    wake_ = std::move(wake);
}

bool Scheduler::hasQueuedWork() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return !queue_.empty();
}

double Scheduler::getTimeUntilNextCall() const {
    double soonest = kNever;
    for (const Timer& timer : timers_) {
        if (timer.removed || paused(timer.node)) continue;
        // A timer still in its delay phase is measured against the delay, later against its
        // interval. Overdue timers give 0 rather than a negative time.
        const double due = timer.waitingForDelay ? timer.delay : timer.interval;
        soonest = std::min(soonest, std::max(0.0, due - timer.elapsed));
    }
    return soonest;
}

void Scheduler::update(float dt) {
    updating_ = true;
    runUpdates(dt);
    runTimers(dt);
    updating_ = false;
    // Must follow the reset of updating_ and precede the queue, whose functions may then change
    // the lists directly.
    compact();
    drainMainThreadQueue();
}

void Scheduler::runUpdates(float dt) {
    // Entries are only marked while updating, never moved, so indices stay valid.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].removed || paused(updates_[i].node)) continue;
        RefPtr<Node> keep(updates_[i].node);
        Callback callback = updates_[i].callback;  // the entry may be replaced during the call
        callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Timers added during this frame are appended and wait for the next one.
    const size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        if (timers_[i].removed || paused(timers_[i].node)) continue;
        timers_[i].elapsed += dt;
        if (timers_[i].waitingForDelay) {
            if (timers_[i].elapsed < timers_[i].delay - kTimeEpsilon) continue;
            // The overshoot counts toward the first interval. With delay and interval both 0.1 and
            // a frame of 0.35, this fires once and keeps 0.25; the next frame pays the two calls
            // still owed.
            timers_[i].elapsed -= timers_[i].delay;
            timers_[i].waitingForDelay = false;
            fire(i, dt);
            continue;
        }
        if (timers_[i].interval <= 0) {
            fire(i, dt);
            continue;
        }
        // A long frame can owe several calls of a short interval.
        while (!timers_[i].removed && timers_[i].elapsed >= timers_[i].interval - kTimeEpsilon) {
            // Subtracting instead of zeroing keeps the rhythm: interval 0.1 and a frame of 0.35
            // fire three times and leave 0.05. Each call receives the whole frame's dt, not the
            // interval.
            timers_[i].elapsed -= timers_[i].interval;
            fire(i, dt);
        }
    }
}

void Scheduler::fire(size_t index, float dt) {
    // Copy what the call needs: the call may schedule more timers and move the vector.
    RefPtr<Node> keep(timers_[index].node);
    Callback callback = timers_[index].callback;
    // Counted down before the call, so on its last run the timer already reads as unscheduled and
    // the callback can schedule the same key again.
    if (timers_[index].remaining != kRepeatForever && --timers_[index].remaining == 0) {
        timers_[index].removed = true;
    }
    callback(dt);
}

void Scheduler::drainMainThreadQueue() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Taking the whole batch lets the functions run without the lock; what they post waits for
        // the next drain.
        due.swap(queue_);
    }
    for (auto& fn : due) fn();
}

// Must not run while the update or timer loops are active, since it moves entries. Pending updates
// are merged in the order they were scheduled, so ties in priority keep that order.
void Scheduler::compact() {
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.removed; });
    for (auto& entry : pendingUpdates_) {
        if (entry.removed) continue;
        auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                                   [](int p, const UpdateEntry& e) { return p < e.priority; });
        updates_.insert(at, std::move(entry));
    }
    pendingUpdates_.clear();
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

// Queued functions are dropped without being run; the wake handler stays set.
void Scheduler::clear() {
    updates_.clear();
    pendingUpdates_.clear();
    timers_.clear();
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}

}  // namespace engine
