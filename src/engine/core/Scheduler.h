#pragma once

#include <climits>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Node;

// Timed calls driven by the frame loop: per-frame updates, one-shot calls after a delay,
// repeating calls, and a queue that other threads use to run code on the main thread.
//
// Entries belong to a target (any address; a node uses itself) and timed calls have a key that
// is unique per target (scheduling the same key again replaces the call). When an entry names a
// node, the entry is paused while that node is not running and the node is kept alive during the
// call. Calls scheduled during a frame first run on the next frame.
//
// Order within a frame: updates by priority (lower first, then order of scheduling), then timed
// calls in order of scheduling, then the main-thread queue.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;
    // No timed call is waiting.
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // The director's scheduler.
    static Scheduler* share();

    // Calls `callback(dt)` every frame until unscheduled. One update per target.
    void scheduleUpdate(const void* target, int priority, Callback callback, Node* node = nullptr);
    void unscheduleUpdate(const void* target);

    // Calls `callback` every `interval` seconds (0 = every frame), forever.
    void schedule(const void* target, const std::string& key, float interval, Callback callback,
                  Node* node = nullptr);
    // First call after `delay` seconds (after `interval` when delay is 0), then every `interval`,
    // `timesToRun` calls in all (kRepeatForever for no end).
    void schedule(const void* target, const std::string& key, float interval, unsigned timesToRun,
                  float delay, Callback callback, Node* node = nullptr);
    // One call, `delay` seconds from now (0 = next frame).
    void scheduleOnce(const void* target, const std::string& key, float delay, Callback callback,
                      Node* node = nullptr);

    void unschedule(const void* target, const std::string& key);
    // Removes the target's update and all of its timed calls.
    void unscheduleAll(const void* target);
    [[nodiscard]] bool isScheduled(const void* target, const std::string& key) const;
    [[nodiscard]] bool isUpdateScheduled(const void* target) const;

    // Thread-safe: queues `fn` to run on the main thread during the next frame, and calls the
    // wake handler so that a host waiting for events runs that frame soon.
    void performInMainThread(std::function<void()> fn);
    // Called from the posting thread after each performInMainThread (set it before any worker
    // thread starts; null for none).
    void setWakeHandler(std::function<void()> wake);
    [[nodiscard]] bool hasQueuedWork() const;
    // Seconds until the soonest timed call of a running target is due: 0 for a call every
    // frame, kNever when there is none. Per-frame updates are not counted: they run on every
    // frame the host runs, with the time since the frame before.
    [[nodiscard]] double getTimeUntilNextCall() const;

    // One frame: runs what is due after dt seconds, then drains the main-thread queue.
    void update(float dt);
    // Runs the functions queued so far (also while the world is paused).
    void drainMainThreadQueue();
    // Forgets every entry and queued function (director reset).
    void clear();

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        Callback callback;
        Node* node;
        bool removed;
    };
    struct Timer {
        const void* target;
        std::string key;
        double interval;
        double delay;
        unsigned remaining;
        Callback callback;
        Node* node;
        double elapsed;
        bool waitingForDelay;
        bool removed;
    };

    void runUpdates(float dt);
    void runTimers(float dt);
    void runTimer(Timer& timer, float dt);
    void fire(size_t index, float dt);
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer> timers_;
    bool updating_ = false;

    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    std::function<void()> wake_;
};

}  // namespace engine
