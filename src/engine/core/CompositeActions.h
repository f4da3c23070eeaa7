#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

using FiniteActions = std::vector<RefPtr<FiniteTimeAction>>;

// Runs actions one after another; its duration is the sum of theirs. An action ending within a
// frame hands the rest of that frame to the next one, so the whole keeps exact time.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(FiniteActions actions);
    template <class... A>
    static RefPtr<Sequence> create(RefPtr<A>... actions) {
        return create(FiniteActions{RefPtr<FiniteTimeAction>(std::move(actions))...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    explicit Sequence(FiniteActions actions);
    FiniteActions actions_;
    std::size_t current_ = 0;  // the part now running
    double currentStart_ = 0;  // when it started, seconds into the sequence
    bool currentStarted_ = false;
};

// Runs actions together; its duration is the longest of theirs.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(FiniteActions actions);
    template <class... A>
    static RefPtr<Spawn> create(RefPtr<A>... actions) {
        return create(FiniteActions{RefPtr<FiniteTimeAction>(std::move(actions))...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    explicit Spawn(FiniteActions actions);
    FiniteActions actions_;
    std::vector<bool> finished_;
};

// Runs an action a number of times in a row.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    // Completed runs of the inner action.
    [[nodiscard]] unsigned getCompletedRuns() const { return completed_; }

private:
    Repeat(RefPtr<FiniteTimeAction> action, unsigned times);
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Runs an action again and again until stopped. Never done, so it cannot be part of a sequence.
class RepeatForever : public Action {
public:
    static RefPtr<RepeatForever> create(RefPtr<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] unsigned getCompletedRuns() const { return completed_; }

private:
    explicit RepeatForever(RefPtr<FiniteTimeAction> action);
    RefPtr<FiniteTimeAction> inner_;
    double elapsed_ = 0;  // into the current run
    unsigned completed_ = 0;
};

}  // namespace engine
