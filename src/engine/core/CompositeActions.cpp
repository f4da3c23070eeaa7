/*
 * Combines actions into one: in a row, side by side, or repeated. The timed composites turn the
 * progress they receive back into seconds and pass each part its own progress, so they can be
 * nested in one another; RepeatForever has no end and works from step() instead. Whoever drives a
 * part must start it, bring it to progress 1 and stop it, in that order. A part's call-back may
 * stop the whole composite, so running_ is checked after a part is brought to its end.
 */
#include "engine/core/CompositeActions.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr double kEpsilon = ActionInterval::kTimeEpsilon;

// The constructors and updates use the parts without null checks, so nulls must be gone before
// either sees the list.
FiniteActions withoutNulls(FiniteActions actions) {
    const auto before = actions.size();
    std::erase_if(actions, [](const RefPtr<FiniteTimeAction>& a) { return a == nullptr; });
    if (actions.size() != before) Log::debug("[action] null parts of a sequence or spawn dropped");
    return actions;
}

float sumOfDurations(const FiniteActions& actions) {
    double total = 0;
    for (const auto& a : actions) total += a->getDuration();
    return static_cast<float>(total);
}

float longestDuration(const FiniteActions& actions) {
    float longest = 0;
    for (const auto& a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}

// Progress of a part that started `start` seconds in, given the seconds elapsed `now`. Time
// reaches a composite as float progress, so a part that has just begun may see a hair of
// time; it starts exactly at its start value.
float localProgress(double now, double start, float duration) {
    // Guards the division below and makes an instant part complete as soon as it is reached.
    if (duration <= 0) return 1.0f;
    if (now - start < kEpsilon) return 0.0f;
    return static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0));
}

}  // namespace

// --- Sequence

RefPtr<Sequence> Sequence::create(FiniteActions actions) {
    auto parts = withoutNulls(std::move(actions));
    return RefPtr<Sequence>(new Sequence(std::move(parts)));
}

// The base class is initialised first, so the durations are summed before the list is moved into
// actions_.
Sequence::Sequence(FiniteActions actions)
    : ActionInterval(sumOfDurations(actions)), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStart_ = 0;
    currentStarted_ = false;
}

// Only the current part can be under way: earlier ones were stopped as they ended and later ones
// have not started.
void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size() && actions_[current_]->isRunning()) {
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

// Finishes each part whose end has passed, then shows the one under way. With parts of 0.2 s and
// 0.3 s, progress 0.5 means 0.25 s: the first gets 1 and is stopped, the second starts and gets
// 0.05 / 0.3, about 0.17. Progress 1 runs all remaining parts to their end, whatever the rounding.
void Sequence::update(float progress) {
    const double now = progress >= 1.0f ? duration_ : static_cast<double>(progress) * duration_;
    while (current_ < actions_.size()) {
        // Hold the part: a call-back inside may stop this sequence and drop its parts.
        RefPtr<FiniteTimeAction> part = actions_[current_];
        if (!currentStarted_) {
            // Started only when its turn comes, so the part takes its start values from where the
            // earlier parts left the node.
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double end = currentStart_ + part->getDuration();
        if (now < end - kEpsilon && progress < 1.0f) {
            part->update(localProgress(now, currentStart_, part->getDuration()));
            return;
        }
        part->update(1.0f);
        if (!running_) return;  // stopped from inside the part
        part->stop();
        ++current_;
        // The planned end, not the current time, so a late frame does not delay the later parts.
        currentStart_ = end;
        currentStarted_ = false;
    }
}

// --- Spawn

RefPtr<Spawn> Spawn::create(FiniteActions actions) {
    auto parts = withoutNulls(std::move(actions));
    return RefPtr<Spawn>(new Spawn(std::move(parts)));
}

Spawn::Spawn(FiniteActions actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions)) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared on each start, so a spawn inside a repeat runs all its parts again.
    finished_.assign(actions_.size(), false);
    for (auto& part : actions_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i] && actions_[i]->isRunning()) actions_[i]->stop();
    }
    ActionInterval::stop();
}

// Each part runs on its own duration. With parts of 0.2 s and 0.5 s, progress 0.5 means 0.25 s:
// the short one gets 1 and is stopped, the long one gets 0.5. The finished_ flags keep an ended
// part from being updated or stopped twice.
void Spawn::update(float progress) {
    const double now = progress >= 1.0f ? duration_ : static_cast<double>(progress) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        RefPtr<FiniteTimeAction> part = actions_[i];
        const bool ends = progress >= 1.0f || now >= part->getDuration() - kEpsilon;
        part->update(ends ? 1.0f : localProgress(now, 0, part->getDuration()));
        if (!running_) return;
        if (ends) {
            finished_[i] = true;
            part->stop();
        }
    }
}

// --- Repeat

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) {
        Log::debug("[action] repeat of nothing");
        return nullptr;
    }
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

// The duration is read from action before inner_ takes it over; the base class comes first in the
// order of initialisation.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)),
      inner_(std::move(action)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With times 0 the inner action is never started, and update() has nothing to do.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_->isRunning()) inner_->stop();
    ActionInterval::stop();
}

// Catches up on each run that has ended, then shows the current one. Three runs of 0.2 s at
// progress 0.75 are at 0.45 s: two runs are completed and the third gets 0.05 / 0.2 = 0.25. An
// instant inner action does all its runs in a single update.
void Repeat::update(float progress) {
    const double length = inner_->getDuration();
    const double now = progress >= 1.0f ? duration_ : static_cast<double>(progress) * duration_;
    RefPtr<FiniteTimeAction> inner = inner_;
    while (completed_ < times_) {
        const double runStart = completed_ * length;
        const double runEnd = runStart + length;
        if (now < runEnd - kEpsilon && progress < 1.0f) {
            inner->update(localProgress(now, runStart, inner->getDuration()));
            return;
        }
        inner->update(1.0f);
        if (!running_) return;
        inner->stop();
        ++completed_;
        // No restart after the last run, so the inner action is left stopped.
        if (completed_ < times_) inner->startWithTarget(target_);
    }
}

// --- RepeatForever

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    if (!action) {
        Log::debug("[action] repeat forever of nothing");
        return nullptr;
    }
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

RepeatForever::RepeatForever(RefPtr<FiniteTimeAction> action) : inner_(std::move(action)) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    completed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

// With runs of 0.2 s, a frame that brings elapsed_ to 0.207 ends one run and shows the next at
// 0.007 / 0.2 = 0.035. Runs shorter than a frame may end several times in one step.
void RepeatForever::step(float dt) {
    RefPtr<FiniteTimeAction> inner = inner_;
    const double length = inner->getDuration();
    elapsed_ += dt;
    // A run that ends within this frame hands the rest of the frame to the next run; an
    // instant inner action runs once per frame.
    while (elapsed_ >= length - kEpsilon) {
        inner->update(1.0f);
        if (!running_) return;
        inner->stop();
        ++completed_;
        inner->startWithTarget(target_);
        elapsed_ -= length;  // may dip a hair below 0: keeps later runs on time
        // With a length of 0 the subtraction changes nothing and the loop would never end.
        if (length <= 0) return;
    }
    inner->update(localProgress(elapsed_, 0, inner->getDuration()));
}

}  // namespace engine
