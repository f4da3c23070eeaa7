/*
 * Turns frame times into progress for timed actions and into a single update(1) for instant ones.
 * startWithTarget() resets the clock and the done flag, so a finished action can be run again;
 * step() after the end does nothing.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    running_ = true;
}

void Action::stop() { running_ = false; }

void Action::update(float /*progress*/) {}

// A negative duration counts as 0.
FiniteTimeAction::FiniteTimeAction(float duration) : duration_(std::max(0.0f, duration)) {}

ActionInterval::ActionInterval(float duration) : FiniteTimeAction(duration) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    float progress = 1.0f;
    // A duration of 0 fails the first test, so the first step goes straight to progress 1 without
    // dividing by zero.
    if (duration_ > 0 && elapsed_ < duration_ - kTimeEpsilon) {
        progress = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    } else {
        done_ = true;
    }
    update(progress);
}

bool ActionInterval::isDone() const { return done_; }

ActionInstant::ActionInstant() : FiniteTimeAction(0) {}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float /*dt*/) {
    if (done_) return;
    done_ = true;
    update(1.0f);
}

}  // namespace engine
