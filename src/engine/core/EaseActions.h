/*
 * Declares a decorator for timed actions that keeps their duration and changes how progress is
 * spread over it. ActionEase does all the work, and the named classes differ in the curve their
 * create() supplies. Since an ease is itself an ActionInterval, eases can be nested, the outer
 * curve being applied first.
 */
#pragma once

#include <functional>

#include "engine/core/Action.h"

namespace engine {

// Wraps a timed action and reshapes its progress by an easing curve (see Easing.h). The wrapped
// action still ends exactly on its end value.
class ActionEase : public ActionInterval {
public:
    using Curve = std::function<float(float)>;

    // Returns null without an action; an empty curve means linear.
    static RefPtr<ActionEase> create(RefPtr<ActionInterval> inner, Curve curve);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;
    // The pointer is borrowed: the ease holds a reference, so keep the ease alive while using it.
    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // Needs a non-null action, because it reads the duration from it at once.
    ActionEase(RefPtr<ActionInterval> inner, Curve curve);

private:
    // Set at construction and not replaced afterwards; the duration of the ease was copied from it
    // then.
    RefPtr<ActionInterval> inner_;
    // Not consulted once progress reaches 1.
    Curve curve_;
};

// The named easings. Each create() returns null (and logs) when given no action.
class EaseSineIn : public ActionEase {
public:
    static RefPtr<EaseSineIn> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
};

// Starts at full speed and slows to a stop, the reverse of EaseSineIn.
class EaseSineOut : public ActionEase {
public:
    static RefPtr<EaseSineOut> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
};

class EaseSineInOut : public ActionEase {
public:
    static RefPtr<EaseSineInOut> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
};

class EaseIn : public ActionEase {
public:
    // A rate above 1 starts slowly: rate 2 has covered 0.25 of the way at half time.
    static RefPtr<EaseIn> create(RefPtr<ActionInterval> inner, float rate);

private:
    using ActionEase::ActionEase;
};

class EaseOut : public ActionEase {
public:
    // A rate above 1 starts fast: rate 2 has covered half the way at a quarter of the time.
    static RefPtr<EaseOut> create(RefPtr<ActionInterval> inner, float rate);

private:
    using ActionEase::ActionEase;
};

// Rate 1 is linear; larger rates accelerate harder into the middle.
class EaseInOut : public ActionEase {
public:
    static RefPtr<EaseInOut> create(RefPtr<ActionInterval> inner, float rate);

private:
    using ActionEase::ActionEase;
};

// Progress goes below 0 at first, so the inner action must cope with negative values.
class EaseBackIn : public ActionEase {
public:
    static RefPtr<EaseBackIn> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
};

// Progress passes 1 before coming back, so the inner action must be able to go beyond its end
// value.
class EaseBackOut : public ActionEase {
public:
    static RefPtr<EaseBackOut> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
};

class EaseElasticIn : public ActionEase {
public:
    // A smaller period packs more swings into the same duration.
    static RefPtr<EaseElasticIn> create(RefPtr<ActionInterval> inner, float period = 0.3f);

private:
    using ActionEase::ActionEase;
};

class EaseElasticOut : public ActionEase {
public:
    static RefPtr<EaseElasticOut> create(RefPtr<ActionInterval> inner, float period = 0.3f);

private:
    using ActionEase::ActionEase;
};

// Reaches the end early, then falls back and returns in three shrinking bounces without passing 1.
class EaseBounceOut : public ActionEase {
public:
    static RefPtr<EaseBounceOut> create(RefPtr<ActionInterval> inner);

private:
    using ActionEase::ActionEase;
};

}  // namespace engine
