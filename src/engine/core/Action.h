#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something a node does over time, driven by the frame loop: the director steps every running
// action by the frame interval (exactly 1/60 s). An action instance runs on one node at a time;
// make a new one per node.
//
// The life of an action: startWithTarget(node) when it is run, step(dt) once per frame until
// isDone(), then stop(). Composite actions drive their parts through update(progress) instead.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to its node and takes the start values (a move starts where the node is
    // now). Overrides call the base first.
    virtual void startWithTarget(Node* target);
    // Ends the action early or after its last step. Overrides call the base.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Shows the action at `progress` (0 = start, 1 = end; eased actions may overshoot).
    virtual void update(float progress);
    [[nodiscard]] virtual bool isDone() const = 0;

    [[nodiscard]] Node* getTarget() const { return target_; }
    // True from startWithTarget until stop.
    [[nodiscard]] bool isRunning() const { return running_; }
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;  // not owned: the node keeps its actions, not the reverse
    bool running_ = false;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration in seconds: the parts of sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration);
    float duration_ = 0;
};

// An action spread over its duration. Subclass it and override update(progress) for a custom
// effect (the card shake); progress reaches exactly 1 on the frame the duration is used up.
class ActionInterval : public FiniteTimeAction {
public:
    // Frames are 1/60 s; sums of them miss round durations by rounding noise only, so a duration
    // counts as reached this close to it (0.3 s is reached on frame 18, not 19).
    static constexpr double kTimeEpsilon = 1e-4;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration);

private:
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that happens at once (shows, hides, calls back). Run on its own it takes effect on
// the next frame; inside a sequence it takes effect when the sequence reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }

protected:
    ActionInstant();

private:
    bool done_ = false;
};

}  // namespace engine
